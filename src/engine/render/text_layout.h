#pragma once
// Text layout for the Text widget: rich-text tags, word wrap, nine alignments, line spacing and
// best fit. Everything is in canvas units with the box's top-left corner as origin and y down; a
// font size is the em size in canvas units.
//
// Rich text (when on): <b>..</b>, <color=#RRGGBB[AA]|name>..</color>, <size=N>..</size>, nested in
// any order. A tag without its partner, an unknown tag or a bad value is shown as written; with
// rich text off every tag is shown as written.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/font.h"
#include "engine/util/math_types.h"

namespace qv {

// Same order as the engine's text anchors: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight,
};

struct TextSettings {
  std::shared_ptr<Font> font;
  int fontSize = 40;
  bool bold = false;  // whole text bold
  Vector2 boxSize;    // canvas units
  TextAnchor alignment = TextAnchor::kUpperLeft;
  float lineSpacing = 1;  // multiplies the distance between baselines
  bool wrap = true;       // false: lines run past the box edge
  bool bestFit = false;   // choose the largest size in minSize..maxSize that fits the box
  int minSize = 10;
  int maxSize = 40;
  bool richText = true;
};

struct TextGlyph {
  char32_t codepoint = 0;
  Vector2 pen;  // on the baseline, box-local
  int size = 0;
  bool bold = false;
  bool hasColor = false;  // from a <color> tag; otherwise the text's own colour applies
  Color color;
  int line = 0;
  size_t sourceIndex = 0;  // byte offset of the character in the source string
};

struct TextLine {
  float top = 0, baseline = 0, height = 0;  // box-local
  float x = 0, width = 0;  // left edge after alignment; width without trailing spaces
  int firstGlyph = 0, glyphCount = 0;
};

// What the renderer draws: one entry per inked glyph, placed in canvas space. Mesh effects (text
// gradient, outline) may rewrite the colours; bounds tell them where each glyph's vertices are.
struct TextMeshGlyph {
  char32_t codepoint = 0;
  int size = 0;
  bool bold = false;
  Vector2 pen;      // canvas units, on the baseline
  Rect bounds;      // ink box from the font metrics, canvas units
  Color colors[4];  // top-left, top-right, bottom-right, bottom-left
};

struct TextMesh {
  std::shared_ptr<Font> font;
  std::vector<TextMeshGlyph> glyphs;
  // Replaces vertex colours with a vertical gradient across the whole mesh (top to bottom).
  void ApplyVerticalGradient(Color top, Color bottom);
};

struct TextLayout {
  std::shared_ptr<Font> font;
  std::vector<TextGlyph> glyphs;  // every visible character (spaces too, not tags or newlines)
  std::vector<TextLine> lines;
  Vector2 boxSize;
  int fontSize = 0;           // the size used: the best-fit choice or the set size
  float preferredWidth = 0;   // widest line without wrapping, at fontSize
  float preferredHeight = 0;  // height of the lines as laid out
  bool fits = false;  // every line inside the box, and no word cut because it alone was too wide

  int lineCount() const { return static_cast<int>(lines.size()); }

  // A missing font gives an empty layout (nothing to draw, sizes 0).
  static TextLayout Build(std::string_view text, const TextSettings& settings);
  // The glyphs placed with the box's top-left at origin; colour for glyphs without a tag colour.
  TextMesh BuildMesh(Vector2 origin, Color color) const;
  // A hash of what the glyphs draw (characters, places, sizes, colours), worked out on first use:
  // the layout is not to change after it is asked for.
  uint64_t Fingerprint() const;

 private:
  mutable uint64_t fingerprint_ = 0;
  mutable bool fingerprinted_ = false;
};

}  // namespace qv
