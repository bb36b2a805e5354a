#include "engine/render/render_window.h"

#include <SDL.h>

#if defined(__unix__) && !defined(__ANDROID__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <string>

#include "engine/util/log.h"

namespace qv {
namespace {

// Whether the renderer is GL on a driver that draws on the processor (llvmpipe, softpipe, swrast).
bool RasterisesOnProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string(info.name).rfind("opengl", 0) != 0) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string gl = reinterpret_cast<const char*>(name);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (gl.find(soft) != std::string::npos) return true;
  }
  return false;
}

enum class Probe { kNo, kYes, kUnknown };

// Asks a child process, before video starts here, whether SDL's first renderer would be a GL
// drawing on the processor: a GL driver loaded once stays mapped, with its threads, for good.
Probe ProbeInChild(Uint32 flags) {
#if defined(__unix__) && !defined(__ANDROID__)
  int fds[2];
  if (pipe(fds) != 0) return Probe::kUnknown;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return Probe::kUnknown;
  }
  if (pid == 0) {
    close(fds[0]);
    char answer = 'u';
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
      SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, flags) : nullptr;
      if (r) answer = RasterisesOnProcessor(r) ? 'y' : 'n';
    }
    ssize_t ignored = write(fds[1], &answer, 1);
    (void)ignored;
    _exit(0);  // nothing of the parent's is torn down here
  }
  close(fds[1]);
  char answer = 'u';
  pollfd pfd{fds[0], POLLIN, 0};
  if (poll(&pfd, 1, 5000) == 1 && read(fds[0], &answer, 1) != 1) answer = 'u';
  close(fds[0]);
  if (answer == 'u') kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return answer == 'y' ? Probe::kYes : answer == 'n' ? Probe::kNo : Probe::kUnknown;
#else
  (void)flags;
  return Probe::kUnknown;
#endif
}

}  // namespace

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, int width,
                                                       int height, bool vsync) {
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  // A GL that rasterises on the processor spends more on its threads and copies than SDL's own
  // software renderer spends on the few pixels a frame changes; a choice made by hand stays.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  bool software = false;
  bool owns_video = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    software = !chosen && ProbeInChild(flags) == Probe::kYes;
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
  SDL_Renderer* renderer = nullptr;
  if (software) {
    Log::Info("window: the GL driver draws on the processor; using SDL's software renderer");
  } else {
    renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer && !chosen && RasterisesOnProcessor(renderer)) {
      Log::Info("window: the GL driver draws on the processor; using SDL's software renderer");
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    } else if (!renderer) {
      Log::Warning(std::string("window: no hardware renderer, using software: ") + SDL_GetError());
    }
  }
  if (!renderer) {
    // Else SDL would keep the window's pixels in a texture of some GL renderer.
    if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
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
  SDL_RendererInfo info{};
  keeps_output_ =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
  // The software renderer draws into the window's own pixels, which stay from one present to
  // the next until the window is resized: a picture of them would be a second copy.
  if (keeps_output_) {
    lost = w != picture_w_ || h != picture_h_;
    picture_w_ = w;
    picture_h_ = h;
    SetFrameTarget(nullptr);
    return lost;
  }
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
  const bool kept = keeps_output_ || (picture_ && frameTarget() == picture_);
  if (!frameChanged() && !must_present_ && kept) return;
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
