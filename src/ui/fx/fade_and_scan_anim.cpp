/*
 * Builds one looping sequence of scale tweens with an optional light sweep, which Pause, UnPause
 * and Stop then act on. `type` lets only the first Play through, since nothing here sets it back.
 */
#include "ui/fx/fade_and_scan_anim.h"

#include "core/time/delay_scheduler.h"
#include "engine/tween/tween_shortcuts.h"

namespace qv {

void FadeAndScanAnim::Awake() {
  if (!selfRectTransform) selfRectTransform = RectTransform::Of(*this);
}

void FadeAndScanAnim::Start() {
  if (!playOnAwake) return;
  Ref<FadeAndScanAnim> self(this);
  DelayScheduler::Schedule(
      kStartDelay,
      [self] {
        if (self) self->Play();
      },
      Ref<Component>(this));
}

void FadeAndScanAnim::Play() {
  // Also covers a Play made during the start delay: the timer's own call then does nothing.
  if (type == ScanState::Play) return;
  type = ScanState::Play;
  RectTransform* rt = selfRectTransform.get();
  if (!rt) return;

  // Nested so that the sweep can join the pulse as a whole; both last 8/15 s. With the two 0.2 s
  // steps and the rest, a cycle takes about 1.93 s.
  Sequence pulse = Sequence::Create();
  pulse.Append(DOScale(*rt, 1.05f, 4.f / 15).SetEase(Ease::kOutQuad));
  pulse.Append(DOScale(*rt, 1, 4.f / 15).SetEase(Ease::kOutQuad));

  mainTween.Kill();
  mainTween = Sequence::Create();
  mainTween.Append(DOScale(*rt, 1.1f, 0.2f).SetEase(Ease::kOutQuad));
  mainTween.Append(DOScale(*rt, 0.925f, 0.2f).SetEase(Ease::kOutQuad));
  mainTween.Append(pulse);
  if (RectTransform* light = scanLight.get()) {
    Sequence scan = Sequence::Create();
    scan.Append(DOAnchorPosX(*light, 0, 8.f / 15));
    mainTween.Join(scan);
  }
  mainTween.AppendInterval(1);
  mainTween.SetLoops(kInfiniteLoops, LoopType::kRestart);
  LinkTo(mainTween, *this);
}

// `type` stays at Play, so only UnPause resumes.
void FadeAndScanAnim::Pause() { mainTween.Pause(); }

void FadeAndScanAnim::UnPause() { mainTween.Play(); }

void FadeAndScanAnim::Stop() {
  if (RectTransform* rt = selfRectTransform.get()) rt->SetLocalScale(Vector3::one());
  mainTween.Kill();
  if (RectTransform* light = scanLight.get()) {
    light->SetAnchoredPosition({0, light->anchoredPosition().y});
  }
}

}  // namespace qv
