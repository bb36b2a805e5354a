/*
 * Rolls a displayed integer towards a target with a tween. The setters compare against the target,
 * while the tween starts from the shown value and rewrites the label at each step.
 */
#include "ui/fx/animate_text.h"

#include "engine/ui/text.h"

namespace qv {

// Division truncates, so 1999999 gives "1M+" and 150000 gives "150K+", while 99999 is printed in
// full. The tests run from the largest down, so each one relies on those above having failed.
std::string AnimateText::ShortForm(int v) {
  // Strict thresholds: exactly a round number shows without the "+".
  if (v > 1000000000) return std::to_string(v / 1000000000) + "B+";
  if (v == 1000000000) return "1B";
  if (v > 1000000) return std::to_string(v / 1000000) + "M+";
  if (v == 1000000) return "1M";
  if (v > 100000) return std::to_string(v / 1000) + "K+";
  if (v == 100000) return "100K";
  return std::to_string(v);
}

void AnimateText::Awake() {
  if (!myTransform) myTransform = RectTransform::Of(*this);
}

void AnimateText::OnDestroy() {
  tweener.Kill();
  tweener = Tween();
}

void AnimateText::Init(int value) {
  amount = value;
  curAmount = value;
  RefreshLabel();
}

void AnimateText::SetAmount(int value, float duration, bool animate) {
  // Compares with the target, not the shown value: repeating a request mid-roll neither restarts
  // the roll nor, without animation, cuts it short.
  if (value == amount) return;
  if (!animate) {
    // Without this, a running roll would overwrite the value set below.
    tweener.Kill();
    tweener = Tween();
    amount = value;
    curAmount = value;
    RefreshLabel();
    return;
  }
  CountTo(value, duration > 0 ? duration : kDefaultDuration);
}

void AnimateText::SetAmountDur(int value, float duration) {
  if (value == amount) return;
  CountTo(value, duration);
}

void AnimateText::CountTo(int value, float duration) {
  tweener.Kill();
  amount = value;
  tweener = Tween();
  Ref<AnimateText> self(this);
  // Not linked to the object's active state: a counter hidden mid-count still ends on its amount.
  // The destruction hook kills it.
  tweener = To([self] { return self ? self->curAmount : 0; },
               [self](int v) {
                 if (!self) return;
                 self->curAmount = v;
                 self->RefreshLabel();
               },
               amount, duration);
}

void AnimateText::RefreshLabel() {
  if (Text* label = amountLabel.get()) label->SetText(ShortForm(curAmount));
}

}  // namespace qv
