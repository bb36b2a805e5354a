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
    : RenderDevice(renderer, kReferenceCanvas), window_(window), owns_video_(owns_video) {
  SetDamageTracking(true);
}

WindowRenderer::~WindowRenderer() {
  SDL_Renderer* r = renderer();
  if (picture_) {
    if (r) SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(picture_);
    picture_ = nullptr;
  }
  ReleaseRenderer();
  if (r) SDL_DestroyRenderer(r);
  if (window_) SDL_DestroyWindow(window_);
  if (owns_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowRenderer::PrepareOutput() {
  SDL_Renderer* r = renderer();
  if (!r) return false;
  int w = 0, h = 0;
  SDL_SetRenderTarget(r, nullptr);
  SDL_GetRendererOutputSize(r, &w, &h);
  w = std::max(w, 1);
  h = std::max(h, 1);
  bool lost = false;
  if (!picture_ || w != picture_w_ || h != picture_h_) {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (picture_) {
      SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    } else {
      Log::Once("window-picture",
                std::string("window: frames drawn straight to the window: ") + SDL_GetError());
    }
    picture_w_ = w;
    picture_h_ = h;
    lost = true;
  }
  // Without a kept picture the window's own buffer is drawn, which presenting may lose.
  if (!picture_) {
    SetFrameTarget(nullptr);
    return true;
  }
  SetFrameTarget(picture_);
  SDL_SetRenderTarget(r, picture_);
  return lost;
}

void WindowRenderer::EndFrame() {
  SDL_Renderer* r = renderer();
  if (!r) return;
  Flush();
  // Presenting the same picture again costs a whole copy to the window for nothing.
  if (!frameChanged() && !must_present_ && picture_ && frameTarget() == picture_) return;
  must_present_ = false;
  if (picture_ && frameTarget() == picture_) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, picture_, nullptr, nullptr);
  }
  SDL_RenderPresent(r);
  presented_ = true;
  if (picture_ && frameTarget() == picture_) SDL_SetRenderTarget(r, picture_);
}

Vector2 WindowRenderer::WindowToCanvas(Vector2 window_point) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  Vector2 out = outputSize();
  float kx = ww > 0 ? out.x / ww : 1, ky = wh > 0 ? out.y / wh : 1;
  return OutputToCanvas({window_point.x * kx, window_point.y * ky});
}

}  // namespace qv
