/*
 * Lays out a string and sends its glyphs to the draw sink. Setters store a value and call Dirty,
 * which empties the cache; layout(), preferredWidth() and preferredHeight() each rebuild their own
 * part of it when next asked. OnDraw gathers the outline, shadow and mesh modifiers found on the
 * object, then sends the layout itself or, when there are modifiers, a mesh they have edited.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <exception>

#include "engine/render/font_cache.h"
#include "engine/scene/picture_epoch.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component_kinds.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// A line may pass the box height by this much, so rounding error does not drop one that just fits.
constexpr float kFitSlack = 0.5f;

// Drops the lines that do not fit the box height entirely and re-aligns the rest vertically, as
// if they had been the whole text.
void Truncate(TextLayout& layout, TextAnchor alignment) {
  if (layout.lines.empty()) return;
  // Heights are measured from the first line's own top, so the offset that alignment gave the
  // block does not count.
  float first_top = layout.lines.front().top;
  size_t keep = 0;
  while (keep < layout.lines.size()) {
    const TextLine& line = layout.lines[keep];
    if (line.top + line.height - first_top > layout.boxSize.y + kFitSlack) break;
    ++keep;
  }
  if (keep == layout.lines.size()) return;
  auto span = [&](size_t n) {
    return n == 0 ? 0.f : layout.lines[n - 1].top + layout.lines[n - 1].height - first_top;
  };
  // Three lines of 20 in a box 50 high keep two: full is 60 and visible 40, so the block moves
  // down 10 for middle and 20 for lower alignment.
  float full = span(layout.lines.size()), visible = span(keep);
  float dy = 0;
  int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
  if (row == 1) dy = (full - visible) / 2;
  if (row == 2) dy = full - visible;
  // Glyphs are stored in line order, so the end of the last kept line is where the array can be
  // cut.
  int glyph_end =
      keep == 0 ? 0 : layout.lines[keep - 1].firstGlyph + layout.lines[keep - 1].glyphCount;
  layout.glyphs.resize(static_cast<size_t>(glyph_end));
  layout.lines.resize(keep);
  for (TextLine& line : layout.lines) {
    line.top += dy;
    line.baseline += dy;
  }
  for (TextGlyph& g : layout.glyphs) g.pen.y += dy;
  layout.preferredHeight = visible;
}

}  // namespace

// Three results with separate validity: the drawn layout depends on the whole box, the preferred
// height on its width only, and the preferred width on neither.
struct Text::Cache {
  bool valid = false;
  Vector2 box;
  TextLayout layout;
  bool width_valid = false;
  float preferred_width = 0;
  bool height_valid = false;
  float height_box_width = 0;
  float preferred_height = 0;
};

Text::Text() { SetColor(kDefaultColor); }

// cache_ is not copied: a shared one would let the copy and the source overwrite each other's
// layouts. A new setting must be added to this list, or clones fall back to its default.
Text::Text(const Text& other)
    : Graphic(other),
      ILayoutElement(other),
      text_(other.text_),
      font_(other.font_),
      font_set_(other.font_set_),
      font_size_(other.font_size_),
      font_style_(other.font_style_),
      alignment_(other.alignment_),
      line_spacing_(other.line_spacing_),
      rich_text_(other.rich_text_),
      best_fit_(other.best_fit_),
      min_size_(other.min_size_),
      max_size_(other.max_size_),
      h_overflow_(other.h_overflow_),
      v_overflow_(other.v_overflow_) {}

std::unique_ptr<Component> Text::Clone() const {
  return std::unique_ptr<Component>(new Text(*this));
}

void Text::Dirty() {
  PictureEpoch::Bump();
  LayoutRebuilder::MarkDirty();  // the preferred size follows the text and its settings
  // Emptied in place, so a reference taken from layout() earlier now shows an empty layout.
  if (cache_) *cache_ = Cache();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Dirty();
}

std::shared_ptr<Font> Text::font() const {
  // A flag rather than a null test: after SetFont(nullptr) the text has no font instead of the
  // default one.
  if (!font_set_) return FontCache::Default();
  return font_;
}

void Text::SetFont(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  font_set_ = true;
  Dirty();
}

void Text::SetFontPath(std::string_view path) { SetFont(FontCache::Get(path)); }

void Text::SetFontSize(int size) {
  size = std::clamp(size, 0, Font::kMaxSize);
  if (size == font_size_) return;
  font_size_ = size;
  Dirty();
}

void Text::SetFontStyle(FontStyle style) {
  font_style_ = style;
  Dirty();
}

void Text::SetAlignment(TextAnchor a) {
  alignment_ = a;
  Dirty();
}

void Text::SetLineSpacing(float s) {
  line_spacing_ = s;
  Dirty();
}

void Text::SetSupportRichText(bool on) {
  rich_text_ = on;
  Dirty();
}

void Text::SetResizeTextForBestFit(bool on) {
  best_fit_ = on;
  Dirty();
}

void Text::SetResizeTextMinSize(int size) {
  min_size_ = std::clamp(size, 0, Font::kMaxSize);
  Dirty();
}

void Text::SetResizeTextMaxSize(int size) {
  max_size_ = std::clamp(size, 1, Font::kMaxSize);
  Dirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
  h_overflow_ = m;
  Dirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
  v_overflow_ = m;
  Dirty();
}

TextSettings Text::Settings(Vector2 box) const {
  TextSettings s;
  s.font = font();
  s.fontSize = font_size_;
  s.bold = font_style_ == FontStyle::kBold;
  s.boxSize = box;
  s.alignment = alignment_;
  s.lineSpacing = line_spacing_;
  s.wrap = h_overflow_ == HorizontalWrapMode::kWrap;
  s.bestFit = best_fit_;
  s.minSize = min_size_;
  s.maxSize = max_size_;
  s.richText = rich_text_;
  return s;
}

const TextLayout& Text::layout() const {
  if (!cache_) cache_ = std::make_shared<Cache>();
  RectTransform* rt = RectTransform::Of(*this);
  Vector2 box = rt ? rt->rect().size() : Vector2();
  // Resizing the rect does not call Dirty, so the box is compared at each read.
  if (!cache_->valid || cache_->box != box) {
    cache_->layout = TextLayout::Build(text_, Settings(box));
    if (v_overflow_ == VerticalWrapMode::kTruncate) Truncate(cache_->layout, alignment_);
    cache_->box = box;
    cache_->valid = true;
  }
  return cache_->layout;
}

float Text::preferredWidth() const {
  if (!cache_) cache_ = std::make_shared<Cache>();
  if (!cache_->width_valid) {
    // With wrapping and best fit off the result does not depend on the rect, so a zero box will do
    // and only Dirty discards it.
    TextSettings s = Settings({0, 0});
    s.wrap = false;
    s.bestFit = false;
    cache_->preferred_width = TextLayout::Build(text_, s).preferredWidth;
    cache_->width_valid = true;
  }
  return cache_->preferred_width;
}

float Text::preferredHeight() const {
  if (!cache_) cache_ = std::make_shared<Cache>();
  RectTransform* rt = RectTransform::Of(*this);
  float width = rt ? rt->rect().width : 0;
  if (!cache_->height_valid || cache_->height_box_width != width) {
    // Truncate is not run on this layout, so lines that the current box hides still count towards
    // the height.
    TextSettings s = Settings({width, 0});
    s.bestFit = false;
    cache_->preferred_height = TextLayout::Build(text_, s).preferredHeight;
    cache_->height_box_width = width;
    cache_->height_valid = true;
  }
  return cache_->preferred_height;
}

void Text::OnDraw(UiDrawContext& ctx, Color color) {
  if (ctx.alpha <= 0) return;
  const TextLayout& lay = layout();
  if (!lay.font || lay.glyphs.empty()) return;
  TextDraw cmd;
  cmd.origin = {0, 0};
  cmd.color = color;
  cmd.alpha = ctx.alpha;
  cmd.transform = ctx.BoxToDevice(DrawRect());

  // Effects and mesh modifiers, in component order. Offsets go from local (y up) to the box frame.
  std::vector<Ref<Component>> modifiers;
  SceneObject* o = gameObject();
  for (int i = 0; i < o->componentCount(); ++i) {
    Component* c = o->GetComponentAt(i);
    uint32_t kind = UiKind::Of(c);
    constexpr uint32_t kWanted = UiKind::kShadow | UiKind::kTextMeshModifier;
    if (!(kind & kWanted) || !c->isActiveAndEnabled()) continue;
    // kWanted has no kOutline, so an outline passes the filter on another bit such as kShadow.
    // Testing kOutline first keeps it from being taken for a plain shadow.
    if (kind & UiKind::kOutline) {
      auto* outline = static_cast<Outline*>(c);
      if (cmd.outline) continue;
      Vector2 d = outline->effectDistance();
      cmd.outline = true;
      cmd.outlineColor = outline->effectColor();
      cmd.outlineDistance = {std::abs(d.x), std::abs(d.y)};
    } else if (kind & UiKind::kShadow) {
      auto* shadow = static_cast<Shadow*>(c);
      if (cmd.shadow) continue;
      Vector2 d = shadow->effectDistance();
      cmd.shadow = true;
      cmd.shadowColor = shadow->effectColor();
      // Local y points up and the box frame's y down, so the default (1, -1) becomes (1, 1), right
      // and down.
      cmd.shadowOffset = {d.x, -d.y};
    }
    if (kind & UiKind::kTextMeshModifier) modifiers.emplace_back(c);
  }
  if (modifiers.empty()) {
    ctx.sink->DrawText(lay, cmd);
    return;
  }
  TextMesh mesh = lay.BuildMesh({0, 0}, color);
  for (auto& ref : modifiers) {
    Component* c = ref.get();
    // Modifiers are held by Ref because one may destroy another before its turn.
    if (!c) continue;
    // An exception ends only that modifier: edits it made before throwing stay in the mesh, and
    // the later ones still run.
    try {
      UiKind::AsTextMeshModifier(c)->ModifyTextMesh(mesh, *this);
    } catch (const std::exception& e) {
      Log::Error(std::string("text mesh modifier threw: ") + e.what());
    } catch (...) {
      Log::Error("text mesh modifier threw");
    }
  }
  ctx.sink->DrawTextMesh(mesh, cmd);
}

}  // namespace qv
