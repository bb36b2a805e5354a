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
  // On (the default), gradients and 1:1 glyphs are written straight into the surface; off leaves
  // every draw to SDL's blitters, which the direct paths must match pixel for pixel.
  void SetDirectPixels(bool on) { direct_ = on; }
  // On (the default), filtered stretches (nine-slice buttons, scaled pictures) are kept at their
  // output size and copied 1:1 on later frames; off stretches them on every draw.
  void SetStretchCache(bool on) { stretch_cache_ = on; }

 protected:
  bool FillRows(const Rect& output_rect, const Texture& texture, Color tint) override;
  bool BlendCoverage(int x, int y, const Texture& texture, int tx, int ty, int w, int h,
                     Color tint) override;
  bool CachesStretches() const override { return stretch_cache_; }

 private:
  // What a texel of coverage a (0-255) puts down under the current tint: its alpha and its
  // colour already multiplied by that alpha, as SDL's blend works them out.
  struct Tinted {
    uint32_t alpha, r, g, b;
  };

  SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer, Vector2 canvas_size);
  // Runs what SDL has queued and locks the surface for writing; false when it cannot be written.
  bool BeginDirect();
  SDL_Surface* surface_;
  bool direct_ = true;
  bool stretch_cache_ = true;
  uint32_t lut_tint_ = 0;  // the tint lut_ was built for (ARGB bytes); lut_ empty until first use
  bool lut_ready_ = false;
  Tinted lut_[256] = {};
};

}  // namespace qv
