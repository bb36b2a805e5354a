#pragma once
// Holder of animation curves shared by screens: the wheel match dialog's show curve, and a reward
// curve kept for the scenes. No behaviour.
#include "core/objects/mono_singleton.h"
#include "engine/fx/animation_curve.h"

namespace qv {

class AnimatorManager : public MonoSingleton<AnimatorManager> {
 public:
  AnimationCurve matchPlayerCurve;
  AnimationCurve wheelRewardCurve;
};

}  // namespace qv
