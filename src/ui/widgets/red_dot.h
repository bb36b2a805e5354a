#pragma once
// The notification badge: it pops in once when created (invisible for 0.8 s, then growing for
// 0.8 s) and then wiggles every 6.55 s while it is shown; hidden, the wiggle pauses, and each time
// the badge is shown again the wiggle starts over.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"

namespace qv {

class RedDot : public Component {
 public:
  static constexpr float kPopDelay = 0.8f;
  static constexpr float kPopSeconds = 0.8f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool wiggleBuilt() const { return wiggle_.node() != nullptr; }

 private:
  void BuildWiggle();

  Ref<SceneObject> badge_;
  Sequence wiggle_;
  Tween pop_;
  Vector3 scale_ = Vector3::one();
};

}  // namespace qv
