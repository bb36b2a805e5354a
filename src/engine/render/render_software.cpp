#include "engine/render/render_software.h"

#include <SDL.h>

#include "engine/util/log.h"
#include <algorithm>
#include <cmath>
#include <cstring>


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

bool SoftwareRenderer::FillRows(const Rect& output_rect, const Texture& texture, Color tint) {
  if (!renderer() || texture.height() <= 0 || texture.width() <= 0) return false;
  SDL_RenderFlush(renderer());  // what is queued lands first
  const Rect clip = ClipPixels();
  const int x0 = static_cast<int>(std::max(output_rect.xMin(), clip.xMin()));
  const int x1 = static_cast<int>(std::min(output_rect.xMax(), clip.xMax()));
  const int y0 = static_cast<int>(std::max(output_rect.yMin(), clip.yMin()));
  const int y1 = static_cast<int>(std::min(output_rect.yMax(), clip.yMax()));
  if (x1 <= x0 || y1 <= y0) return true;
  const int rows = texture.height();
  const uint8_t* texels = texture.pixels().data();
  const size_t pitch = static_cast<size_t>(texture.width()) * 4;
  auto channel = [](uint8_t v, float k) {
    return static_cast<uint8_t>(std::lround(std::clamp(v / 255.f * k, 0.f, 1.f) * 255));
  };
  SDL_LockSurface(surface_);
  int last_row = -1;
  uint32_t pixel = 0;
  for (int y = y0; y < y1; ++y) {
    const float t = (y + 0.5f - output_rect.y) / output_rect.height;
    const int k = std::clamp(static_cast<int>(t * rows), 0, rows - 1);
    if (k != last_row) {
      const uint8_t* c = texels + static_cast<size_t>(k) * pitch;
      pixel = SDL_MapRGBA(surface_->format, channel(c[0], tint.r), channel(c[1], tint.g),
                          channel(c[2], tint.b), 255);
      last_row = k;
    }
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                            static_cast<size_t>(y) * surface_->pitch);
    std::fill(row + x0, row + x1, pixel);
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
