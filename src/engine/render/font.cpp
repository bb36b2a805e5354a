/*
 * Loads font files into memory and answers questions about glyphs and lines through SDL_ttf. Each
 * query goes through Impl::FaceAt, which opens a face for a size and weight on first use and keeps
 * it until the font is destroyed. Glyph metrics are cached in their face, while bitmaps are
 * rendered anew on each call. Even measuring can add to these caches and nothing locks them, so
 * calls on one Font must not overlap.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

namespace qv {
namespace {

std::atomic<uint64_t> g_next_font_id{1};

bool EnsureTtf() {
  // Runs once per process, so a failed start is remembered and every later load fails too.
  static bool ok = TTF_WasInit() > 0 || TTF_Init() == 0;
  return ok;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

struct Font::Impl {
  std::string name;
  uint64_t id = g_next_font_id++;
  // Open faces read straight from these buffers, because SDL_RWFromConstMem does not copy; leave
  // them unchanged while a face uses them.
  std::vector<uint8_t> regular;
  std::vector<uint8_t> bold;  // empty: synthesised from regular

  struct Face {
    TTF_Font* font = nullptr;
    std::unordered_map<char32_t, GlyphMetrics> glyphs;
  };
  std::map<std::pair<int, bool>, Face> faces;

  ~Impl() {
    // The destructor body runs before the members are destroyed, so faces close while their bytes
    // still exist.
    for (auto& [key, face] : faces) {
      if (face.font) TTF_CloseFont(face.font);
    }
  }

  Face& FaceAt(int size, bool want_bold) {
    // Clamping before the lookup makes every size above kMaxSize share one face.
    size = std::clamp(size, kMinSize, kMaxSize);
    auto [it, inserted] = faces.try_emplace({size, want_bold});
    Face& face = it->second;
    // A failed open stays in the map as a null font and is not tried again, so callers must test
    // face.font.
    if (inserted) {
      const std::vector<uint8_t>& bytes = (want_bold && !bold.empty()) ? bold : regular;
      SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
      // The 1 hands rw to SDL_ttf, which closes it with the font.
      face.font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
      if (face.font) {
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(face.font, 1);
        if (want_bold && bold.empty()) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
      }
    }
    return face;
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFiles(const std::string& regular_path,
                                      const std::string& bold_path) {
  if (!EnsureTtf()) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->regular = ReadFile(regular_path);
  // The limit keeps the cast to int in FaceAt from overflowing.
  if (impl->regular.empty() || impl->regular.size() > 0x7fffffff) return nullptr;
  if (!bold_path.empty()) impl->bold = ReadFile(bold_path);
  if (impl->bold.size() > 0x7fffffff) impl->bold.clear();
  impl->name = regular_path;
  // Directories go first, so a dot in one cannot cut the name: "ui.d/Sans.ttf" becomes "Sans".
  if (auto slash = impl->name.find_last_of('/'); slash != std::string::npos) {
    impl->name.erase(0, slash + 1);
  }
  if (auto dot = impl->name.find_last_of('.'); dot != std::string::npos) impl->name.erase(dot);
  // A file that is not a font fails here rather than at the first draw.
  if (!impl->FaceAt(16, false).font) return nullptr;
  if (!impl->bold.empty() && !impl->FaceAt(16, true).font) impl->bold.clear();
  return std::shared_ptr<Font>(new Font(std::move(impl)));
}

const std::string& Font::name() const { return impl_->name; }
uint64_t Font::id() const { return impl_->id; }

const GlyphMetrics& Font::Glyph(char32_t codepoint, int size, bool bold) {
  Impl::Face& face = impl_->FaceAt(size, bold);
  auto [it, inserted] = face.glyphs.try_emplace(codepoint);
  if (inserted && face.font) {
    GlyphMetrics& m = it->second;
    m.provided = TTF_GlyphIsProvided32(face.font, codepoint) != 0;
    if (TTF_GlyphMetrics32(face.font, codepoint, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) !=
        0) {
      // Clears provided as well, so a failed lookup is cached as default metrics.
      m = GlyphMetrics{};
    }
  }
  return it->second;
}

int Font::Kerning(char32_t previous, char32_t codepoint, int size, bool bold) {
  Impl::Face& face = impl_->FaceAt(size, bold);
  if (!face.font) return 0;
  return TTF_GetFontKerningSizeGlyphs32(face.font, previous, codepoint);
}

int Font::Ascent(int size, bool bold) {
  Impl::Face& face = impl_->FaceAt(size, bold);
  return face.font ? TTF_FontAscent(face.font) : 0;
}

int Font::Descent(int size, bool bold) {
  Impl::Face& face = impl_->FaceAt(size, bold);
  // SDL_ttf reports descent as negative below the baseline; -4 becomes 4 here.
  return face.font ? -TTF_FontDescent(face.font) : 0;
}

int Font::LineSkip(int size, bool bold) {
  Impl::Face& face = impl_->FaceAt(size, bold);
  return face.font ? TTF_FontLineSkip(face.font) : 0;
}

GlyphBitmap Font::RenderGlyph(char32_t codepoint, int size, bool bold) {
  GlyphBitmap out;
  Impl::Face& face = impl_->FaceAt(size, bold);
  if (!face.font) return out;
  const GlyphMetrics& m = Glyph(codepoint, size, bold);
  SDL_Surface* rendered =
      TTF_RenderGlyph32_Blended(face.font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return out;
  // RGBA32 puts alpha in the fourth byte on any byte order, which alpha_at relies on.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return out;
  SDL_LockSurface(surface);
  auto alpha_at = [&](int x, int y) {
    return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
  };
  // Crop to the ink so spaces cost nothing and quads stay tight.
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (alpha_at(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Without ink, right is still -1 and out stays as constructed. Ink in columns 2 to 6 gives a
  // width of 5.
  if (right >= left) {
    out.width = right - left + 1;
    out.height = bottom - top + 1;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        out.alpha[static_cast<size_t>(y) * out.width + x] = alpha_at(left + x, top + y);
      }
    }
    // SDL_ttf puts the pen at max(0, -minX) and the baseline at the ascent line.
    out.offsetX = left - std::max(0, -m.minX);
    // Negative means above the baseline: ink starting at row 3 with an ascent of 12 gives -9.
    out.offsetY = top - TTF_FontAscent(face.font);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return out;
}

}  // namespace qv
