/*
 * Runs one pass of a star between two marks. Start derives the pass time from their distance, and
 * StartAnimation resets the star through Init, then builds a fresh sequence whose tweens are
 * fractions of that time.
 */
#include "ui/fx/looping_star.h"

#include "engine/tween/tween_shortcuts.h"
#include "engine/util/random.h"
#include "ui/widgets/color_alpha_util.h"

namespace qv {

void LoopingStar::Start() {
  Transform* from = startTrans.get();
  Transform* to = endTrans.get();
  // Marks 20 units apart at velocity 5 give 4 s. Without both marks or a positive velocity, `time`
  // keeps the value it had.
  if (from && to && velocity > 0) {
    time = Vector2::Distance(from->position().xy(), to->position().xy()) / velocity;
  }
  Init();
}

void LoopingStar::Init() {
  Image* s = star.get();
  if (!s) return;
  Transform& t = s->transform();
  if (Transform* from = startTrans.get()) t.SetLocalPosition(from->localPosition());
  ColorAlphaUtil::SetAlpha(s, 0);
  t.SetLocalScale(Vector3::zero());
  t.SetLocalEulerAngles({0, 0, static_cast<float>(Random::Global().Range(-90, 90))});
}

void LoopingStar::StartAnimation() {
  Init();
  loopSequence.Kill();
  Image* s = star.get();
  Transform* to = endTrans.get();
  if (!s || !to) return;
  Transform& t = s->transform();
  loopSequence = Sequence::Create();
  LinkTo(loopSequence, *this);
  loopSequence.Append(DOLocalMove(t, to->localPosition(), time).SetEase(Ease::kOutQuad));
  // Two yoyo halves: full size midway, back to 0 at the end.
  loopSequence.Join(DOScale(t, 1, time / 2).SetEase(Ease::kOutCubic).SetLoops(2, LoopType::kYoyo));
  loopSequence.Join(
      DOLocalRotate(t, {0, 0, -90}, time, RotateMode::kLocalAxisAdd).SetEase(Ease::kOutSine));
  // With time 4 the fade starts at 0.2 s, peaks at 2 s and ends at 3.8 s.
  loopSequence.Insert(
      time / 20, DOFade(*s, 1, 9 * time / 20).SetEase(Ease::kOutQuad).SetLoops(2, LoopType::kYoyo));
  loopSequence.AppendInterval(1);
  Ref<LoopingStar> self(this);
  loopSequence.OnComplete([self] {
    if (self && self->completeCallback) self->completeCallback();
  });
}

}  // namespace qv
