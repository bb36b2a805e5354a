/*
 * A render device that draws into a 32-bit surface in memory through SDL's software renderer and
 * can read single pixels back. Create makes the surface and the renderer, and the finished object
 * owns both until its destructor.
 */
#include "engine/render_software.h"

#include <SDL.h>

#include <cstring>

#include "engine/log.h"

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
    // No object owns the surface yet, so it has to be freed by hand on this path.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SoftwareRenderer>(new SoftwareRenderer(surface, renderer, canvas_size));
}

SoftwareRenderer::SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer,
                                   Vector2 canvas_size)
    : RenderDevice(renderer, canvas_size), surface_(surface) {}

SoftwareRenderer::~SoftwareRenderer() {
  // The pointer is read before ReleaseRenderer so that it is still at hand to destroy; the surface
  // goes last because the renderer draws into it.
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

Color SoftwareRenderer::PixelAt(int x, int y) {
  if (!renderer() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
  Flush();
  // SDL may still hold batched commands, and without this the read could miss the latest drawing.
  SDL_RenderFlush(renderer());
  SDL_LockSurface(surface_);
  // Rows are pitch bytes apart, which may be more than width * 4: with a pitch of 64, pixel (3, 2)
  // starts at byte 2 * 64 + 3 * 4 = 140.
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
