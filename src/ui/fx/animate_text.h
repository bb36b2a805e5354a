#pragma once
// A number label that rolls to its new value instead of jumping (the base of the coin and star
// counters). Large values are shortened (150K+, 1M).
//
// `amount` is the target, `curAmount` what is on screen; a new target kills the running roll and
// continues from the value shown, so rapid changes never jump back.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class Text;

class AnimateText : public Component {
 public:
  // No value has been set yet.
  static constexpr int kUnset = -100;
  static constexpr float kDefaultDuration = 0.3f;

  // The label's rect (its own when not set up) and the text that shows the amount.
  TransformRef<RectTransform> myTransform;
  Ref<Text> amountLabel;
  int amount = kUnset;
  int curAmount = 0;
  Tween tweener;

  // Shows `value` at once; a running count is left alone.
  void Init(int value);
  // Nothing when `value` is already the requested amount. Otherwise counts to it over `duration`
  // (0.3 s when 0 or less) when animated, or shows it at once.
  void SetAmount(int value, float duration, bool animate);
  // Counts to `value` over exactly `duration`.
  void SetAmountDur(int value, float duration);
  // Writes curAmount into the label in short form.
  virtual void RefreshLabel();

  // "2B+", "1B", "12M+", "1M", "150K+", "100K", else the plain number (negatives included).
  static std::string ShortForm(int value);

  void Awake() override;
  void OnDestroy() override;

 private:
  void CountTo(int value, float duration);
};

}  // namespace qv
