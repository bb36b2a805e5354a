#pragma once
// A text drawn in the object's rect: font, size, colour, alignment, line spacing, wrap or
// overflow, vertical truncation, best fit between a min and max size, and rich text
// (<b>, <color=...>, <size=...>; shown literally when supportRichText is off).
//
// Vertical overflow kTruncate hides lines that do not fit the rect's height entirely; kOverflow
// shows them past the edge. Best fit takes the largest size in resizeTextMinSize..resizeTextMaxSize
// that fits the rect (the min size when none does) and never exceeds the max size.
//
// preferredWidth is the unwrapped width at fontSize, preferredHeight the height at fontSize when
// wrapped to the rect's width (best fit does not change either). A font that cannot be found draws
// nothing and measures 0 (logged once by the font cache); without a font set the default one is
// used.
//
// Mesh effects: ITextMeshModifier components on the same object (text gradients) receive the glyph
// mesh, in component order, before it is drawn. The first enabled Outline and the first enabled
// plain Shadow on the object are drawn with the text.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace qv {

class Text;

class ITextMeshModifier {
 public:
  virtual ~ITextMeshModifier() = default;
  // The mesh is in the text box's frame: origin at the rect's top-left, y down, canvas units.
  virtual void ModifyTextMesh(TextMesh& mesh, const Text& text) = 0;
};

enum class FontStyle { kNormal, kBold };
enum class HorizontalWrapMode { kWrap, kOverflow };
enum class VerticalWrapMode { kTruncate, kOverflow };

class Text : public Graphic, public ILayoutElement {
 public:
  bool DrawsFromStateOnly() const override { return true; }
  static constexpr Color kDefaultColor{0.196f, 0.196f, 0.196f, 1};

  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string text);

  // The font in use (the default font when none was set; nullptr when no font can be found).
  std::shared_ptr<Font> font() const;
  void SetFont(std::shared_ptr<Font> font);
  // By resource path ("Fonts/DejaVuSans").
  void SetFontPath(std::string_view path);

  int fontSize() const { return font_size_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return font_style_; }
  void SetFontStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  float lineSpacing() const { return line_spacing_; }
  void SetLineSpacing(float s);
  bool supportRichText() const { return rich_text_; }
  void SetSupportRichText(bool on);
  bool resizeTextForBestFit() const { return best_fit_; }
  void SetResizeTextForBestFit(bool on);
  int resizeTextMinSize() const { return min_size_; }
  void SetResizeTextMinSize(int size);
  int resizeTextMaxSize() const { return max_size_; }
  void SetResizeTextMaxSize(int size);
  HorizontalWrapMode horizontalOverflow() const { return h_overflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return v_overflow_; }
  void SetVerticalOverflow(VerticalWrapMode m);

  // The layout as drawn (best fit applied, truncated lines removed), rebuilt when something
  // changed.
  const TextLayout& layout() const;
  // The size actually used (the best-fit choice, else fontSize).
  int fittedFontSize() const { return layout().fontSize; }
  int lineCount() const { return layout().lineCount(); }

  // ILayoutElement.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

  std::unique_ptr<Component> Clone() const override;

 protected:
  Text(const Text& other);
  void OnDraw(UiDrawContext& ctx, Color color) override;
  bool DrawsOwnEffects() const override { return true; }

 private:
  TextSettings Settings(Vector2 box) const;
  void Dirty();

  std::string text_;
  std::shared_ptr<Font> font_;
  bool font_set_ = false;
  int font_size_ = 14;
  FontStyle font_style_ = FontStyle::kNormal;
  TextAnchor alignment_ = TextAnchor::kUpperLeft;
  float line_spacing_ = 1;
  bool rich_text_ = true;
  bool best_fit_ = false;
  int min_size_ = 10;
  int max_size_ = 40;
  HorizontalWrapMode h_overflow_ = HorizontalWrapMode::kWrap;
  VerticalWrapMode v_overflow_ = VerticalWrapMode::kTruncate;

  struct Cache;
  mutable std::shared_ptr<Cache> cache_;
};

}  // namespace qv
