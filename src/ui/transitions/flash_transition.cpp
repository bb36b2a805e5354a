/*
 * Fades a full-screen image with one tween sequence at a time: a new enter or exit first kills the
 * running one. The completion callback is appended even when there is no image, so the base class
 * still hears that the step ended.
 */
#include "ui/transitions/flash_transition.h"

#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"

namespace qv {

void FlashTransition::OnEnter() {
  KillTween();
  Sequence seq = Sequence::Create();
  if (Image* image = targetImage.get()) {
    image->SetColor(Color(0, 0, 0, 0));
    seq.Append(DOFade(*image, 1, kFadeTime));
  }
  Ref<FlashTransition> self(this);
  seq.AppendCallback([self] {
    if (self) self->OnEnterComplete();
  });
  seq.SetUpdate(UpdateType::kUnscaled);
  LinkTo(seq, *this);
  tweener = seq;
}

void FlashTransition::OnExit() {
  KillTween();
  Sequence seq = Sequence::Create();
  if (Image* image = targetImage.get()) seq.Append(DOFade(*image, 0, kFadeTime));
  Ref<FlashTransition> self(this);
  seq.AppendCallback([self] {
    if (self) self->OnExitComplete();
  });
  seq.SetUpdate(UpdateType::kUnscaled);
  LinkTo(seq, *this);
  tweener = seq;
}

}  // namespace qv
