/*
 * Moves a panel by its anchored x, relative to the resting x that Awake records. Show jumps to the
 * edge and plays three eased tweens; Dismiss is a single tween.
 */
#include "ui/fx/bounce_left_anim.h"

#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_shortcuts.h"

namespace qv {

void BounceLeftAnim::Awake() {
  targetRect = RectTransform::Of(*this);
  if (RectTransform* rt = targetRect.get()) originX = rt->anchoredPosition().x;
}

void BounceLeftAnim::Show() {
  RectTransform* rt = targetRect.get();
  if (!rt) return;
  rt->SetAnchoredPosition({originX - length, rt->anchoredPosition().y});
  Sequence s = Sequence::Create();
  // The three parts add up to delayTime. With the defaults and originX 0: -190 to 30, back to -10,
  // then 0.
  s.Append(DOAnchorPosX(*rt, originX + distance, delayTime / 2).SetEase(Ease::kOutQuart));
  s.Append(DOAnchorPosX(*rt, originX - distance / 3, delayTime / 4).SetEase(Ease::kInOutCubic));
  s.Append(DOAnchorPosX(*rt, originX, delayTime / 4).SetEase(Ease::kInQuad));
  LinkTo(s, *this);
}

void BounceLeftAnim::Dismiss(std::function<void()> callback) {
  RectTransform* rt = targetRect.get();
  if (!rt) return;
  DOAnchorPosX(*rt, originX - length, delayTime).OnComplete([cb = std::move(callback)] {
    if (cb) cb();
  });
}

}  // namespace qv
