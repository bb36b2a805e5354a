/*
 * Lays out rich text in a box and turns the result into coloured glyph quads. Build decodes the
 * text into styled characters, with tags already resolved, and a Layouter measures, breaks and
 * aligns them at one font size; under best fit Build repeats that step at several sizes. BuildMesh
 * then places the finished layout at an origin, and ApplyVerticalGradient may recolour the mesh.
 * Text coordinates grow downwards, and the glyphs of a line form one contiguous range in the
 * layout's glyph list.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/render/color_names.h"

namespace qv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Counted from '<' to '>', so at most 63 bytes can stand between them. Anything longer is plain
// text.
constexpr size_t kMaxTagLength = 64;
constexpr float kFitSlack = 0.5f;  // half a canvas unit of rounding is still a fit

// Malformed input gives one U+FFFD per broken sequence (the lead byte and the continuation bytes
// that did belong to it).
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  // The lead byte's high bits tell how many continuation bytes follow: 0xC3 gives 1, 0xE2 gives 2,
  // 0xF0 gives 3. A stray continuation byte gives -1 and is consumed alone.
  int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) {
    ++i;
    return kReplacement;
  }
  // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three
  // continuation bytes.
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) {
      // The byte that broke the sequence is not consumed and starts the next character. For E2 82
      // 41, k is 2 at the failure, so i moves by two and 'A' is still read. Since k is at least 1,
      // callers that loop on i make progress.
      i += k;
      return kReplacement;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  i += extra + 1;
  // Indexed by extra: the smallest code point that needs that many continuation bytes. C0 80
  // decodes to 0, below 0x80, so this overlong form becomes a replacement character, as do
  // surrogates.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

// ---- rich text ----

enum class TagKind { kBold, kColor, kSize };

// Either one decoded character or one whole tag. The byte range is kept for tags as well, so that
// a tag without a partner can be shown exactly as it was written.
struct Token {
  bool isTag = false;
  char32_t codepoint = 0;     // text token
  size_t begin = 0, end = 0;  // source bytes
  TagKind kind = TagKind::kBold;
  bool closing = false;
  Color color;
  int size = 0;
  bool matched = false;
};

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// The whole value must be a number above zero: "24.6" gives 25, while "24px", "0" and an empty
// value are refused. Sizes outside the font's range are clamped, not refused.
std::optional<int> ParseSize(std::string_view v) {
  float value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc() || end != v.data() + v.size() || !(value > 0)) return std::nullopt;
  return std::clamp(static_cast<int>(std::lround(value)), Font::kMinSize, Font::kMaxSize);
}

// Parses the inside of <...>; nothing when it is not one of our tags.
std::optional<Token> ParseTag(std::string_view inner) {
  // Tag names are compared exactly, so an upper-case B or a space inside the tag leaves it as
  // text.
  Token t;
  t.isTag = true;
  if (!inner.empty() && inner.front() == '/') {
    t.closing = true;
    inner.remove_prefix(1);
    if (inner == "b") {
      t.kind = TagKind::kBold;
    } else if (inner == "color") {
      t.kind = TagKind::kColor;
    } else if (inner == "size") {
      t.kind = TagKind::kSize;
    } else {
      return std::nullopt;
    }
    return t;
  }
  if (inner == "b") {
    t.kind = TagKind::kBold;
    return t;
  }
  size_t eq = inner.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string_view name = inner.substr(0, eq);
  std::string_view value = Unquote(inner.substr(eq + 1));
  if (name == "color") {
    auto c = ColorNames::Parse(value);
    if (!c) return std::nullopt;
    t.kind = TagKind::kColor;
    t.color = *c;
    return t;
  }
  if (name == "size") {
    auto s = ParseSize(value);
    if (!s) return std::nullopt;
    t.kind = TagKind::kSize;
    t.size = *s;
    return t;
  }
  return std::nullopt;
}

// One visible character with its style settled. The layout needs no knowledge of tags beyond this;
// sourceIndex is the byte offset in the original text.
struct StyledChar {
  char32_t codepoint = 0;
  int sizeTag = 0;  // 0: the text's size
  bool bold = false;
  bool hasColor = false;
  Color color;
  size_t sourceIndex = 0;
};

// Works in two passes: the first splits the text into characters and possible tags, the second
// decides which tags count. A tag's fate depends on what comes after it, so it cannot be settled
// while scanning.
std::vector<Token> Tokenize(std::string_view text, bool rich) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos && close - i <= kMaxTagLength) {
        std::string_view inner = text.substr(i + 1, close - i - 1);
        // A second '<' inside means the first one was a plain character. In "a < b" followed by a
        // real tag, only the first '<' becomes text and scanning resumes right after it, so the
        // real tag is still found.
        if (inner.find('<') == std::string_view::npos) {
          if (auto tag = ParseTag(inner)) {
            tag->begin = i;
            tag->end = close + 1;
            tokens.push_back(*tag);
            i = close + 1;
            continue;
          }
        }
      }
    }
    Token t;
    t.begin = i;
    t.codepoint = DecodeUtf8(text, i);
    t.end = i;
    tokens.push_back(t);
  }
  // Pair each closing tag with the latest open tag of its kind; the rest show as text.
  std::vector<size_t> open[3];
  // Each kind has its own stack, so overlapping tags still pair: b opened, color opened, b closed,
  // color closed matches all four. The array is indexed by TagKind and must have a slot for every
  // kind.
  for (size_t k = 0; k < tokens.size(); ++k) {
    Token& t = tokens[k];
    if (!t.isTag) continue;
    auto& stack = open[static_cast<int>(t.kind)];
    if (!t.closing) {
      stack.push_back(k);
    } else if (!stack.empty()) {
      tokens[stack.back()].matched = true;
      t.matched = true;
      stack.pop_back();
    }
  }
  return tokens;
}

// Replays the tokens in order, keeping the current colour and size on stacks, so closing an inner
// tag brings the outer value back. Bold only needs a depth, and base_bold holds whatever the tags
// say.
std::vector<StyledChar> ParseRichText(std::string_view text, bool rich, bool base_bold) {
  std::vector<Token> tokens = Tokenize(text, rich);
  std::vector<StyledChar> out;
  std::vector<Color> colors;
  std::vector<int> sizes;
  int bold_depth = 0;
  auto emit = [&](char32_t cp, size_t source) {
    StyledChar c;
    c.codepoint = cp;
    c.sourceIndex = source;
    c.bold = base_bold || bold_depth > 0;
    c.sizeTag = sizes.empty() ? 0 : sizes.back();
    c.hasColor = !colors.empty();
    if (c.hasColor) c.color = colors.back();
    out.push_back(c);
  };
  for (const Token& t : tokens) {
    if (!t.isTag) {
      emit(t.codepoint, t.begin);
      continue;
    }
    // A tag without a partner is decoded again from its source bytes and emitted one character at
    // a time, in the style around it.
    if (!t.matched) {
      for (size_t i = t.begin; i < t.end;) {
        size_t at = i;
        emit(DecodeUtf8(text, i), at);
      }
      continue;
    }
    switch (t.kind) {
      case TagKind::kBold:
        bold_depth += t.closing ? -1 : 1;
        break;
      case TagKind::kColor:
        // Only matched tags get here, and each matched closing tag follows its own opening one, so
        // the stack is not empty when popped.
        if (t.closing) {
          colors.pop_back();
        } else {
          colors.push_back(t.color);
        }
        break;
      case TagKind::kSize:
        if (t.closing) {
          sizes.pop_back();
        } else {
          sizes.push_back(t.size);
        }
        break;
    }
  }
  return out;
}

// ---- layout ----

struct PlacedChar {
  // Filled in by Run before lines are broken, because advances and kerning depend on it.
  int size = 0;
  float x = 0;  // pen, line-local
  float advance = 0;
};

// When a line wraps at a space, that space lies outside the range too, so it belongs to neither
// line and gets no glyph.
struct RawLine {
  size_t begin = 0, end = 0;  // chars [begin, end), the newline excluded
  float width = 0;
  bool brokeWord = false;  // ends inside a word that was wider than the box
};

// Lays out one fixed set of characters at any size asked for. Run changes no member, so Build can
// call it again and again while searching for a size.
class Layouter {
 public:
  Layouter(const std::vector<StyledChar>& chars, const TextSettings& s) : chars_(chars), s_(s) {}

  // Resolves each character's size, breaks lines, stacks them from y = 0, then aligns the block in
  // the box. The vector placed runs parallel to chars_, index for index.
  TextLayout Run(int size) const {
    TextLayout layout;
    layout.font = s_.font;
    layout.boxSize = s_.boxSize;
    layout.fontSize = size;
    std::vector<PlacedChar> placed(chars_.size());
    for (size_t i = 0; i < chars_.size(); ++i) placed[i].size = SizeOf(i, size);

    std::vector<RawLine> lines = BreakLines(placed, s_.wrap, s_.boxSize.x);
    if (s_.wrap) {
      // BreakLines overwrites the pens it is given, so the unwrapped measurement works on a copy.
      // Without it the wrapped positions used for the glyphs below would be lost.
      std::vector<PlacedChar> unwrapped = placed;
      for (const RawLine& l : BreakLines(unwrapped, false, 0)) {
        layout.preferredWidth = std::max(layout.preferredWidth, l.width);
      }
    } else {
      for (const RawLine& l : lines)
        layout.preferredWidth = std::max(layout.preferredWidth, l.width);
    }
    // BreakLines returns one empty line even for empty text. Dropping it gives no lines and zero
    // height, whereas a text of a single newline keeps two lines.
    if (chars_.empty()) lines.clear();

    float spacing = std::max(s_.lineSpacing, 0.f);
    float top = 0;
    float widest = 0;
    bool broke_word = false;
    for (size_t li = 0; li < lines.size(); ++li) {
      const RawLine& raw = lines[li];
      // The largest ascent and line skip on the line apply to all of it, so characters of
      // different sizes share one baseline.
      int ascent = 0, skip = 0;
      for (size_t i = raw.begin; i < raw.end; ++i) {
        ascent = std::max(ascent, s_.font->Ascent(placed[i].size, chars_[i].bold));
        skip = std::max(skip, s_.font->LineSkip(placed[i].size, chars_[i].bold));
      }
      // A blank line has no characters to measure, so it takes the height of the base size and
      // weight.
      if (raw.begin == raw.end) {
        ascent = s_.font->Ascent(size, s_.bold);
        skip = s_.font->LineSkip(size, s_.bold);
      }
      TextLine line;
      line.top = top;
      line.baseline = top + static_cast<float>(ascent);
      line.height = static_cast<float>(skip);
      line.width = raw.width;
      line.firstGlyph = static_cast<int>(layout.glyphs.size());
      for (size_t i = raw.begin; i < raw.end; ++i) {
        TextGlyph g;
        g.codepoint = chars_[i].codepoint;
        g.pen = {placed[i].x, line.baseline};
        g.size = placed[i].size;
        g.bold = chars_[i].bold;
        g.hasColor = chars_[i].hasColor;
        g.color = chars_[i].color;
        g.line = static_cast<int>(li);
        g.sourceIndex = chars_[i].sourceIndex;
        layout.glyphs.push_back(g);
      }
      line.glyphCount = static_cast<int>(layout.glyphs.size()) - line.firstGlyph;
      layout.lines.push_back(line);
      widest = std::max(widest, raw.width);
      broke_word = broke_word || raw.brokeWord;
      // Spacing stretches the step between lines but not the last line: two lines of 20 at spacing
      // 1.5 make 30 + 20 = 50.
      top += (li + 1 < lines.size()) ? line.height * spacing : line.height;
    }
    layout.preferredHeight = lines.empty() ? 0 : top;
    // A word cut in two only to make room does not count as fitting: best fit shrinks instead.
    layout.fits = layout.preferredHeight <= s_.boxSize.y + kFitSlack &&
                  widest <= s_.boxSize.x + kFitSlack && !broke_word;
    // Must follow the height calculation, which Align uses for the vertical offset.
    Align(layout);
    return layout;
  }

 private:
  int SizeOf(size_t i, int size) const {
    int tag = chars_[i].sizeTag;
    if (tag == 0) return size;
    // Under best fit, tag sizes scale with the chosen size so the whole text keeps its proportions.
    if (s_.bestFit && s_.fontSize > 0) {
      // A tag of 40 in text of size 20, tried at 10, becomes 40 * 10 / 20 = 20. The result is
      // clamped because scaling can leave the font's range.
      return std::clamp(
          static_cast<int>(std::lround(static_cast<double>(tag) * size / s_.fontSize)),
          Font::kMinSize, Font::kMaxSize);
    }
    return tag;
  }

  // The pen step after char i: its advance plus its kerning with the char that follows, so that a
  // pair like "Ta" pulls the second glyph in rather than the third.
  float Advance(const std::vector<PlacedChar>& placed, size_t i) const {
    const StyledChar& c = chars_[i];
    float adv = static_cast<float>(s_.font->Glyph(c.codepoint, placed[i].size, c.bold).advance);
    if (i + 1 < chars_.size()) {
      const StyledChar& n = chars_[i + 1];
      // The kerning lookup takes one size and one weight, so a pair that differs in either gets
      // none.
      if (n.bold == c.bold && placed[i + 1].size == placed[i].size) {
        adv +=
            static_cast<float>(s_.font->Kerning(c.codepoint, n.codepoint, placed[i].size, c.bold));
      }
    }
    return adv;
  }

  // These are the break points for wrapping. A no-break space (U+00A0) is not among them, so it
  // holds its neighbours together.
  static bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

  // Places pens line-locally and cuts lines at newlines and, when wrapping, at the last space
  // before the box edge (or inside a word that alone is wider than the box).
  std::vector<RawLine> BreakLines(std::vector<PlacedChar>& placed, bool wrap, float width) const {
    std::vector<RawLine> lines;
    size_t begin = 0;
    float pen = 0;
    bool has_ink = false;
    constexpr size_t kNoSpace = static_cast<size_t>(-1);
    size_t last_space = kNoSpace;
    auto finish = [&](size_t end) {
      RawLine l{begin, end, 0};
      // Only non-space characters set the width, so spaces at the end of a line do not count and
      // cannot shift centred or right-aligned text. Spaces between words count through the pen of
      // what follows.
      for (size_t k = begin; k < end; ++k) {
        if (!IsSpace(chars_[k].codepoint)) l.width = placed[k].x + placed[k].advance;
      }
      lines.push_back(l);
    };
    auto start_line = [&](size_t at) {
      begin = at;
      pen = 0;
      has_ink = false;
      last_space = kNoSpace;
    };
    for (size_t i = 0; i < chars_.size(); ++i) {
      char32_t cp = chars_[i].codepoint;
      if (cp == '\n') {
        finish(i);
        start_line(i + 1);
        continue;
      }
      // A carriage return stays in the line with no width, so text with CRLF line ends measures
      // like text with LF.
      if (cp == '\r') {
        placed[i].x = pen;
        placed[i].advance = 0;
        continue;
      }
      float adv = Advance(placed, i);
      // Spaces never cause a wrap; they may hang past the edge. Requiring has_ink puts at least
      // one visible character on every wrapped line, so even a box narrower than one glyph cannot
      // stall the loop.
      if (wrap && !IsSpace(cp) && has_ink && pen + adv > width + kFitSlack) {
        if (last_space != kNoSpace) {
          // Copied because start_line resets last_space. Take "aa bb" with advances of 10 and a
          // width of 45: at index 4 the pen is 40 and 50 exceeds 45.5, so the line is [0, 2) with
          // width 20, and i goes back to 2 so that the loop resumes at 3.
          size_t space = last_space;
          finish(space);
          start_line(space + 1);
          i = space;  // lay the carried-over word out again from the new line's start
          continue;
        }
        // No space to break at: the line ends just before i, and this character opens the next
        // one. The brokeWord mark later makes the layout count as not fitting.
        finish(i);
        lines.back().brokeWord = true;
        start_line(i);
        adv = Advance(placed, i);
      }
      placed[i].x = pen;
      placed[i].advance = adv;
      pen += adv;
      if (IsSpace(cp)) {
        if (has_ink) last_space = i;  // leading spaces are no break point
      } else {
        has_ink = true;
      }
    }
    // The last line is closed unconditionally, so the result has at least one line and a trailing
    // newline yields an empty one.
    finish(chars_.size());
    return lines;
  }

  // The alignment value counts row by row through a 3 by 3 grid: 5 gives column 2 (right) and row
  // 1 (middle). Text larger than the box gets a negative offset, so centred text overflows equally
  // on both sides. Offsets are added to the existing positions, so this may run only once per
  // layout.
  void Align(TextLayout& layout) const {
    int a = static_cast<int>(s_.alignment);
    int column = a % 3, row = a / 3;
    float dy = row == 0   ? 0
               : row == 1 ? (s_.boxSize.y - layout.preferredHeight) / 2
                          : s_.boxSize.y - layout.preferredHeight;
    for (TextLine& line : layout.lines) {
      float dx = column == 0   ? 0
                 : column == 1 ? (s_.boxSize.x - line.width) / 2
                               : s_.boxSize.x - line.width;
      line.x = dx;
      line.top += dy;
      line.baseline += dy;
      for (int k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) {
        layout.glyphs[k].pen += Vector2(dx, dy);
      }
    }
  }

  // References, not copies: the characters and settings must outlive the Layouter.
  const std::vector<StyledChar>& chars_;
  const TextSettings& s_;
};

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const TextSettings& settings) {
  TextLayout empty;
  empty.boxSize = settings.boxSize;
  empty.fontSize = std::clamp(settings.fontSize, Font::kMinSize, Font::kMaxSize);
  // Without a font nothing can be measured; the caller gets a layout with only the box and clamped
  // size set.
  if (!settings.font) return empty;
  std::vector<StyledChar> chars = ParseRichText(text, settings.richText, settings.bold);
  Layouter layouter(chars, settings);
  if (!settings.bestFit) return layouter.Run(empty.fontSize);

  int hi = std::clamp(settings.maxSize, Font::kMinSize, Font::kMaxSize);
  // Clamped against hi, so a minimum above the maximum collapses the search to one size.
  int lo = std::clamp(settings.minSize, Font::kMinSize, hi);
  TextLayout best = layouter.Run(hi);
  if (best.fits) return best;
  // Fit is nearly monotonic in the size; search, then step down past any wrap-induced wobble.
  int good = lo - 1, bad = hi;
  // bad is a size known not to fit; good is one that fits, or lo - 1 while none has been found.
  // From 10 to 40 the first probe is 9 + 31 / 2 = 24.
  while (bad - good > 1) {
    int mid = good + (bad - good) / 2;
    if (layouter.Run(mid).fits) {
      good = mid;
    } else {
      bad = mid;
    }
  }
  // If nothing fitted, good is still lo - 1 and the search falls back to lo. That layout is
  // returned with fits false, so callers have to check it if overflow matters.
  for (int size = std::max(good, lo); size >= lo; --size) {
    TextLayout candidate = layouter.Run(size);
    if (candidate.fits || size == lo) return candidate;
  }
  return layouter.Run(lo);
}

TextMesh TextLayout::BuildMesh(Vector2 origin, Color color) const {
  TextMesh mesh;
  mesh.font = font;
  if (!font) return mesh;
  for (const TextGlyph& g : glyphs) {
    const GlyphMetrics& m = font->Glyph(g.codepoint, g.size, g.bold);
    // Spaces and other glyphs without an area are left out, so indexes into the mesh do not match
    // indexes into the layout's glyphs.
    if (m.maxX <= m.minX || m.maxY <= m.minY) continue;  // blank
    TextMeshGlyph q;
    q.codepoint = g.codepoint;
    q.size = g.size;
    q.bold = g.bold;
    q.pen = origin + g.pen;
    // Glyph metrics grow upwards from the baseline while the layout grows downwards. With the pen
    // at y = 100, maxY 30 and minY -5, the quad starts at 70 and is 35 high.
    q.bounds = Rect(q.pen.x + m.minX, q.pen.y - m.maxY, static_cast<float>(m.maxX - m.minX),
                    static_cast<float>(m.maxY - m.minY));
    // A colour from a tag wins over the colour passed in, alpha included.
    Color c = g.hasColor ? g.color : color;
    for (Color& v : q.colors) v = c;
    mesh.glyphs.push_back(q);
  }
  return mesh;
}

// The gradient spans the whole mesh, not each glyph: over 0 to 100, a glyph from 25 to 75 runs
// from a quarter to three quarters of the blend. It overwrites all four corner colours, including
// those that came from tags.
void TextMesh::ApplyVerticalGradient(Color top, Color bottom) {
  if (glyphs.empty()) return;
  float y0 = glyphs[0].bounds.yMin(), y1 = glyphs[0].bounds.yMax();
  for (const auto& g : glyphs) {
    y0 = std::min(y0, g.bounds.yMin());
    y1 = std::max(y1, g.bounds.yMax());
  }
  float span = y1 - y0;
  auto at = [&](float y) { return Color::Lerp(top, bottom, span > 0 ? (y - y0) / span : 0.f); };
  for (auto& g : glyphs) {
    Color t = at(g.bounds.yMin()), b = at(g.bounds.yMax());
    g.colors[0] = g.colors[1] = t;
    g.colors[2] = g.colors[3] = b;
  }
}

}  // namespace qv

namespace qv {

// Hashes the glyphs once and keeps the result, so changes to them after the first call are not
// reflected. Line data, box size, font and source indexes do not take part.
uint64_t TextLayout::Fingerprint() const {
  if (fingerprinted_) return fingerprint_;
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  };
  for (const TextGlyph& g : glyphs) {
    // Values are copied into plain arrays before hashing, so padding bytes inside TextGlyph cannot
    // make equal glyphs hash differently.
    const float f[6] = {g.pen.x, g.pen.y, g.color.r, g.color.g, g.color.b, g.color.a};
    const int32_t k[4] = {static_cast<int32_t>(g.codepoint), g.size, g.bold ? 1 : 0,
                          g.hasColor ? 1 : 0};
    mix(f, sizeof f);
    mix(k, sizeof k);
  }
  fingerprint_ = h;
  fingerprinted_ = true;
  return h;
}

}  // namespace qv
