#pragma once
// A breathing highlight on a button: 1.5 s after Show the button swells to 1.05 while its outline
// light brightens, then both ease back (light to 0.2), forever with a period of 1.6 s.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class BreathLight : public Component {
 public:
  static constexpr float kShowDelay = 1.5f;

  Ref<Image> outlinelight;
  TransformRef<RectTransform> button;
  Sequence breathSequence;

  void Show();

  void OnDestroy() override { breathSequence.Kill(); }

 private:
  void Breathe();
};

}  // namespace qv
