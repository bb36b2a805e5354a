/*
 * Turns the screen size or a fixed setting into one factor and hands it to the root canvas on the
 * same object. Setters reapply at once while the component is active; otherwise the stored values
 * wait for the next Apply. Disabling puts the canvas factor back to 1.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"

namespace qv {

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Interpolating in log space keeps 2x-wider and 2x-narrower screens symmetric.
  float log_w = std::log2(screen.x / reference.x);
  float log_h = std::log2(screen.y / reference.y);
  // For a 2160x1920 screen against a 1080x1920 reference the logs are 1 and 0; a match of 0.5
  // gives 2^0.5, about 1.41.
  return std::exp2(Lerp(log_w, log_h, Clamp01(match)));
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  mode_ = mode;
  if (isActiveAndEnabled()) Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 r) {
  reference_ = r;
  if (isActiveAndEnabled()) Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = Clamp01(match);
  if (isActiveAndEnabled()) Apply();
}

void CanvasScaler::SetScaleFactor(float f) {
  scale_factor_ = f > 0.0001f ? f : 0.0001f;
  if (isActiveAndEnabled()) Apply();
}

void CanvasScaler::Apply() {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  float factor = mode_ == ScaleMode::kScaleWithScreenSize
                     ? ScaleFor(Screen::size(), reference_, match_)
                     : scale_factor_;
  canvas->SetScaleFactor(factor);
  // SetScaleFactor returns early when the factor is unchanged, so this call is what picks up a
  // moved camera or a new screen size in that case.
  canvas->FitToScreen();
}

void CanvasScaler::OnEnable() { Apply(); }

void CanvasScaler::OnDisable() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1);
}

}  // namespace qv
