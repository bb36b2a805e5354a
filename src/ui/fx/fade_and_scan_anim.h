#pragma once
// An attention pulse with an optional light bar sweeping across: grow, dip, a soft pulse while the
// light sweeps, a rest, and again, until stopped. With playOnAwake it starts itself shortly after
// its first frame. Stop puts everything back and is final: Play does nothing after it.
#include "engine/scene/component.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

enum class ScanState { Pause = 0, Play = 1 };

class FadeAndScanAnim : public Component {
 public:
  static constexpr float kStartDelay = 0.4f;

  TransformRef<RectTransform> selfRectTransform;  // its own rect when not set up
  TransformRef<RectTransform> scanLight;          // optional
  bool playOnAwake = true;
  Sequence mainTween;
  ScanState type = ScanState::Pause;

  void Play();
  void Pause();
  void UnPause();
  void Stop();

  void Awake() override;
  void Start() override;
  void OnDestroy() override { mainTween.Kill(); }
};

}  // namespace qv
