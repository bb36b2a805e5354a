#pragma once
// Offscreen rendering into a memory surface with SDL's software renderer: no display, no GPU. Used
// for headless screenshots and for the render tests.
#include <memory>

#include "engine/render/render_device.h"

struct SDL_Surface;

namespace qv {

class SoftwareRenderer : public RenderDevice {
 public:
  // An output of width x height pixels showing the canvas (letterboxed when the aspects differ).
  // Nothing when the surface or renderer cannot be made.
  static std::unique_ptr<SoftwareRenderer> Create(int width, int height,
                                                  Vector2 canvas_size = kReferenceCanvas);
  ~SoftwareRenderer() override;

  void EndFrame() override;
  // The output pixel (straight RGBA) after everything drawn so far.
  Color PixelAt(int x, int y);

 protected:
  bool FillRows(const Rect& output_rect, const Texture& texture, Color tint) override;

 private:
  SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer, Vector2 canvas_size);
  SDL_Surface* surface_;
};

}  // namespace qv
