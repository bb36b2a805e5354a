#pragma once
// The game window: a resizable window with SDL's hardware renderer (software when no GPU driver
// works, or when the only GL draws on the processor), showing the 9:16 canvas letterboxed at any
// window size. With a GPU, frames are drawn into a kept picture of the whole output and copied to
// the window when presented; the software renderer draws into the window's pixels, which stay.
// Either way a frame may redraw only what changed (damage tracking is on) and a frame where
// nothing did draws nothing.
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
  // Whether EndFrame has presented a picture yet. A frame where nothing changed presents nothing
  // (the window keeps showing the last picture), unless the window asked for its picture again.
  bool presented() const { return presented_; }
  // The window system lost or resized what the window shows: the next frame presents again.
  void RequestPresent() { must_present_ = true; }
  // Mouse and touch positions come in window coordinates, which differ from output pixels on
  // high-density screens.
  Vector2 WindowToCanvas(Vector2 window_point) const;
  SDL_Window* window() const { return window_; }

 private:
  WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, bool owns_video);
  bool PrepareOutput() override;
  SDL_Window* window_;
  bool owns_video_;
  SDL_Texture* picture_ = nullptr;
  int picture_w_ = 0, picture_h_ = 0;
  bool keeps_output_ = false;  // software: the window's pixels are drawn and kept
  bool presented_ = false;
  bool must_present_ = true;
};

}  // namespace qv
