#include "engine/render/render_window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/util/log.h"

namespace qv {

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, int width,
                                                       int height, bool vsync) {
  bool owns_video = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("window: no video: ") + SDL_GetError());
      return nullptr;
    }
    owns_video = true;
  }
  SDL_Window* window = SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
      std::max(height, 1), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::Error(std::string("window: ") + SDL_GetError());
    if (owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) {
    Log::Warning(std::string("window: no hardware renderer, using software: ") + SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    Log::Error(std::string("window: no renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    if (owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer, owns_video));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, bool owns_video)
    : RenderDevice(renderer, kReferenceCanvas), window_(window), owns_video_(owns_video) {}

WindowRenderer::~WindowRenderer() {
  SDL_Renderer* r = renderer();
  ReleaseRenderer();
  if (r) SDL_DestroyRenderer(r);
  if (window_) SDL_DestroyWindow(window_);
  if (owns_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::EndFrame() {
  if (!renderer()) return;
  Flush();
  SDL_RenderPresent(renderer());
}

Vector2 WindowRenderer::WindowToCanvas(Vector2 window_point) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  Vector2 out = outputSize();
  float kx = ww > 0 ? out.x / ww : 1, ky = wh > 0 ? out.y / wh : 1;
  return OutputToCanvas({window_point.x * kx, window_point.y * ky});
}

}  // namespace qv
