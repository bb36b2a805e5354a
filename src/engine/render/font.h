#pragma once
// A font family (regular and bold face) read once into memory and opened through SDL_ttf at each
// size that is asked for. Sizes are em sizes in pixels; layout asks in canvas units, the renderer
// in screen pixels. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

struct GlyphMetrics {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;  // ink box, pixels, y up from the baseline
  int advance = 0;
  bool provided = false;  // false: the font has no glyph and draws its placeholder
};

// A glyph drawn white on clear; the alpha channel carries the shape.
struct GlyphBitmap {
  int width = 0, height = 0;
  int offsetX = 0;  // from the pen position to the left column
  int offsetY = 0;  // from the baseline to the top row (negative: above the baseline)
  std::vector<uint8_t> alpha;
};

class Font {
 public:
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 512;

  // Nothing when the regular face cannot be read. Without a bold file, bold is synthesised.
  static std::shared_ptr<Font> LoadFiles(const std::string& regular_path,
                                         const std::string& bold_path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const;
  uint64_t id() const;

  // Sizes outside kMinSize..kMaxSize are clamped.
  const GlyphMetrics& Glyph(char32_t codepoint, int size, bool bold);
  int Kerning(char32_t previous, char32_t codepoint, int size, bool bold);
  int Ascent(int size, bool bold);
  int Descent(int size, bool bold);  // positive, below the baseline
  int LineSkip(int size, bool bold);
  GlyphBitmap RenderGlyph(char32_t codepoint, int size, bool bold);

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
