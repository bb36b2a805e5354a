#pragma once
// Sets the scale factor of the root canvas on its object so that the UI keeps its layout across
// screen sizes. With kScaleWithScreenSize the canvas is the reference resolution stretched to the
// screen's aspect: scale = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight), so 0 keeps
// the reference width and 1 the reference height. kConstantPixelSize uses scaleFactor as given.
// The factor is applied when the component is enabled, when a setting changes, when the screen
// size changes and in every layout phase.
#include "engine/scene/component.h"
#include "engine/util/math_types.h"

namespace qv {

class Canvas;

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { kConstantPixelSize, kScaleWithScreenSize };

  static constexpr Vector2 kDefaultReference{1080, 1920};

  // The factor a scaler with these settings gives on a screen of this size.
  static float ScaleFor(Vector2 screen, Vector2 reference, float match_width_or_height);

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode);
  Vector2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 r);
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);  // clamped to 0..1
  float scaleFactor() const { return scale_factor_; }
  void SetScaleFactor(float f);  // for kConstantPixelSize

  // Recomputes and applies the factor now.
  void Apply();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  ScaleMode mode_ = ScaleMode::kScaleWithScreenSize;
  Vector2 reference_ = kDefaultReference;
  float match_ = 0;
  float scale_factor_ = 1;
};

}  // namespace qv
