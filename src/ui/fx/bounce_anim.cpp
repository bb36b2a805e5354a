/*
 * One implementation serves both directions: side_ multiplies every offset from the resting x that
 * Awake records. Show and Dismiss share one sequence, so starting either replaces the other.
 */
#include "ui/fx/bounce_anim.h"

#include "engine/tween/tween_shortcuts.h"

namespace qv {

void BounceAnim::Awake() {
  targetRect = RectTransform::Of(*this);
  if (RectTransform* rt = targetRect.get()) originX = rt->anchoredPosition().x;
}

void BounceAnim::Show() {
  RectTransform* rt = targetRect.get();
  if (!rt) return;
  showSequence.Kill();
  // With the defaults, side_ -1 and originX 0, the panel starts at -190, overshoots to 30 in 0.2
  // s, swings to -10 in 0.1 s and settles at 0 in another 0.1 s.
  rt->SetAnchoredPosition({originX + side_ * length, rt->anchoredPosition().y});
  showSequence = Sequence::Create();
  showSequence.Append(
      DOAnchorPosX(*rt, originX - side_ * distance, delayTime / 2).SetEase(Ease::kOutQuart));
  showSequence.Append(
      DOAnchorPosX(*rt, originX + side_ * distance / 3, delayTime / 4).SetEase(Ease::kInOutCubic));
  showSequence.Append(DOAnchorPosX(*rt, originX, delayTime / 4).SetEase(Ease::kInQuad));
  LinkTo(showSequence, *this);
}

void BounceAnim::Dismiss(std::function<void()> callback) {
  RectTransform* rt = targetRect.get();
  if (!rt) return;
  showSequence.Kill();
  showSequence = Sequence::Create();
  showSequence.Append(DOAnchorPosX(*rt, originX + side_ * length, delayTime));
  showSequence.OnComplete([cb = std::move(callback)] {
    if (cb) cb();
  });
  LinkTo(showSequence, *this);
}

}  // namespace qv
