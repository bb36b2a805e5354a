#pragma once
// The game window: a resizable window with SDL's hardware renderer (software when no GPU driver
// works), showing the 9:16 canvas letterboxed at any window size.
#include <memory>
#include <string>

#include "engine/render/render_device.h"

struct SDL_Window;

namespace qv {

class WindowRenderer : public RenderDevice {
 public:
  // Nothing when no window can be opened (no display). Initialises SDL video when needed.
  static std::unique_ptr<WindowRenderer> Create(const std::string& title, int width, int height,
                                                bool vsync = true);
  ~WindowRenderer() override;

  void EndFrame() override;
  // Mouse and touch positions come in window coordinates, which differ from output pixels on
  // high-density screens.
  Vector2 WindowToCanvas(Vector2 window_point) const;
  SDL_Window* window() const { return window_; }

 private:
  WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, bool owns_video);
  SDL_Window* window_;
  bool owns_video_;
};

}  // namespace qv
