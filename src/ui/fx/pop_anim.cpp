/*
 * Awake hides the object until Start runs. The settling takes 1.5 times `duration`, so the
 * defaults add up as 0.4 + 0.2 + 0.3 s.
 */
#include "ui/fx/pop_anim.h"

#include "engine/tween/tween_shortcuts.h"

namespace qv {

void PopAnim::Awake() { transform().SetLocalScale(Vector3::zero()); }

void PopAnim::Start() {
  Transform& t = transform();
  t.SetLocalScale({startScale, startScale, 1});
  const Vector3 target(scaleValue, scaleValue, 1);
  sequence_ = Sequence::Create();
  sequence_.AppendInterval(delayTime);
  sequence_.Append(DOScale(t, target * 1.1f, duration));
  sequence_.Append(DOScale(t, target, 1.5f * duration));
  LinkTo(sequence_, *this);
}

}  // namespace qv
