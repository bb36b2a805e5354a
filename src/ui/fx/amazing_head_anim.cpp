/*
 * Records the resting pose on Awake, then builds one endless sequence from it on Start, so Awake
 * has to come first.
 */
#include "ui/fx/amazing_head_anim.h"

#include "engine/tween/tween_shortcuts.h"

namespace qv {

void AmazingHeadAnim::Awake() {
  originY = transform().localPosition().y;
  originEuler = transform().localEulerAngles();
}

void AmazingHeadAnim::Start() {
  Transform& t = transform();
  sequence_ = Sequence::Create();
  sequence_.Append(DOLocalMoveY(t, originY - distance, duration));
  sequence_.Append(DOLocalMoveY(t, originY, duration));
  sequence_.Join(DOLocalRotate(t, originEuler + Vector3(0, 0, angle), duration));
  sequence_.Append(DOLocalMoveY(t, originY - distance, duration));
  // Outlasts the dip it is joined to: with the default duration the tilt unwinds over 1.2 s, the
  // dip takes 0.8 s.
  sequence_.Join(DOLocalRotate(t, originEuler, 1.5f * duration));
  sequence_.Append(DOLocalMoveY(t, originY, duration));
  sequence_.SetDelay(delay).SetLoops(kInfiniteLoops, LoopType::kRestart);
  LinkTo(sequence_, *this);
}

}  // namespace qv
