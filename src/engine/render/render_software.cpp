#include "engine/render/render_software.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/util/log.h"

namespace qv {

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height,
                                                           Vector2 canvas_size) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  // The format SDL's blitters have their fast blending and fill paths for.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(std::string("software renderer: no surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SoftwareRenderer>(new SoftwareRenderer(surface, renderer, canvas_size));
}

SoftwareRenderer::SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer,
                                   Vector2 canvas_size)
    : RenderDevice(renderer, canvas_size), surface_(surface) {}

SoftwareRenderer::~SoftwareRenderer() {
  SDL_Renderer* r = renderer();
  ReleaseRenderer();
  if (r) SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface_);
}

void SoftwareRenderer::EndFrame() {
  if (!renderer()) return;
  Flush();
  SDL_RenderPresent(renderer());
}

bool SoftwareRenderer::BeginDirect() {
  if (!direct_ || !renderer() || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  Flush();
  SDL_RenderFlush(renderer());  // what is queued lands first
  return SDL_LockSurface(surface_) == 0;
}

bool SoftwareRenderer::FillRows(const Rect& output_rect, const Texture& texture, Color tint) {
  if (texture.height() <= 0 || texture.width() <= 0 || !BeginDirect()) return false;
  const Rect clip = ClipPixels();
  const int x0 = static_cast<int>(std::max(output_rect.xMin(), clip.xMin()));
  const int x1 = static_cast<int>(std::min(output_rect.xMax(), clip.xMax()));
  const int y0 = static_cast<int>(std::max(output_rect.yMin(), clip.yMin()));
  const int y1 = static_cast<int>(std::min(output_rect.yMax(), clip.yMax()));
  SDL_UnlockSurface(surface_);
  if (x1 <= x0 || y1 <= y0) return true;
  const int rows = texture.height();
  const uint8_t* texels = texture.pixels().data();
  const size_t pitch = static_cast<size_t>(texture.width()) * 4;
  auto channel = [](uint8_t v, float k) {
    return static_cast<uint8_t>(std::lround(std::clamp(v / 255.f * k, 0.f, 1.f) * 255));
  };
  auto pixel_of_row = [&](int y) {
    const float t = (y + 0.5f - output_rect.y) / output_rect.height;
    const int k = std::clamp(static_cast<int>(t * rows), 0, rows - 1);
    const uint8_t* c = texels + static_cast<size_t>(k) * pitch;
    return SDL_MapRGBA(surface_->format, channel(c[0], tint.r), channel(c[1], tint.g),
                       channel(c[2], tint.b), 255);
  };
  // Runs of rows of one colour go to SDL's fill, which writes past the cache like a clear; the
  // surface's own clip is set aside, as SDL leaves it at whatever its last draw used.
  SDL_Rect saved;
  SDL_GetClipRect(surface_, &saved);
  SDL_SetClipRect(surface_, nullptr);
  int run_start = y0;
  uint32_t run_pixel = pixel_of_row(y0);
  for (int y = y0 + 1; y <= y1; ++y) {
    const uint32_t pixel = y < y1 ? pixel_of_row(y) : ~run_pixel;
    if (pixel == run_pixel) continue;
    SDL_Rect run{x0, run_start, x1 - x0, y - run_start};
    SDL_FillRect(surface_, &run, run_pixel);
    run_start = y;
    run_pixel = pixel;
  }
  SDL_SetClipRect(surface_, &saved);
  return true;
}

bool SoftwareRenderer::BlendCoverage(int x, int y, const Texture& texture, int tx, int ty, int w,
                                     int h, Color tint) {
  auto byte = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  const uint32_t mr = byte(tint.r), mg = byte(tint.g), mb = byte(tint.b), ma = byte(tint.a);
  const uint32_t key = ma << 24 | mr << 16 | mg << 8 | mb;
  // Untinted, SDL takes its plain per-pixel-alpha blitter, which rounds its own way: each term
  // is shifted down by 8 on its own.
  const bool plain = key == 0xFFFFFFFFu;
  if (w <= 0 || h <= 0 || tx < 0 || ty < 0 || tx + w > texture.width() ||
      ty + h > texture.height() || !BeginDirect()) {
    return false;
  }
  const Rect clip = ClipPixels();
  const int x0 = std::max(x, static_cast<int>(clip.xMin()));
  const int x1 = std::min(x + w, static_cast<int>(clip.xMax()));
  const int y0 = std::max(y, static_cast<int>(clip.yMin()));
  const int y1 = std::min(y + h, static_cast<int>(clip.yMax()));
  if (x1 <= x0 || y1 <= y0) {
    SDL_UnlockSurface(surface_);
    return true;
  }
  if (!lut_ready_ || key != lut_tint_) {
    // The same integer steps as SDL's tinted blend of a white texel, so both paths agree.
    for (uint32_t a = 0; a < 256; ++a) {
      Tinted& t = lut_[a];
      t.alpha = a * ma / 255;
      t.r = mr;
      t.g = mg;
      t.b = mb;
      if (t.alpha < 255) {
        t.r = t.r * t.alpha / 255;
        t.g = t.g * t.alpha / 255;
        t.b = t.b * t.alpha / 255;
      }
    }
    lut_tint_ = key;
    lut_ready_ = true;
  }
  const uint32_t solid = 0xFF000000u | mr << 16 | mg << 8 | mb;
  const uint8_t* texels = texture.pixels().data();
  const size_t tpitch = static_cast<size_t>(texture.width()) * 4;
  for (int row = y0; row < y1; ++row) {
    const uint8_t* src = texels + static_cast<size_t>(ty + row - y) * tpitch +
                         static_cast<size_t>(tx + x0 - x) * 4 + 3;
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                            static_cast<size_t>(row) * surface_->pitch) +
                x0;
    for (int i = 0, n = x1 - x0; i < n; ++i, src += 4) {
      const uint32_t a = *src;
      if (a == 0) continue;
      const uint32_t d = dst[i];
      if (plain) {
        if (a == 255) {
          dst[i] = solid;
          continue;
        }
        const uint32_t k = 255 - a, s = 255 * a >> 8;
        dst[i] = (s + ((d >> 24) * k >> 8)) << 24 | (s + ((d >> 16 & 0xFF) * k >> 8)) << 16 |
                 (s + ((d >> 8 & 0xFF) * k >> 8)) << 8 | (s + ((d & 0xFF) * k >> 8));
        continue;
      }
      const Tinted& t = lut_[a];
      if (t.alpha == 0) continue;
      if (t.alpha == 255) {
        dst[i] = solid;
        continue;
      }
      const uint32_t k = 255 - t.alpha;
      const uint32_t da = t.alpha + k * (d >> 24) / 255;
      const uint32_t dr = t.r + k * (d >> 16 & 0xFF) / 255;
      const uint32_t dg = t.g + k * (d >> 8 & 0xFF) / 255;
      const uint32_t db = t.b + k * (d & 0xFF) / 255;
      dst[i] = da << 24 | dr << 16 | dg << 8 | db;
    }
  }
  SDL_UnlockSurface(surface_);
  return true;
}

Color SoftwareRenderer::PixelAt(int x, int y) {
  if (!renderer() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
  Flush();
  SDL_RenderFlush(renderer());
  SDL_LockSurface(surface_);
  const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  uint32_t pixel = 0;
  std::memcpy(&pixel, p, 4);
  uint8_t r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  Color c = Color::FromBytes(r, g, b, a);
  SDL_UnlockSurface(surface_);
  return c;
}

}  // namespace qv
