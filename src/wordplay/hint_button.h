#pragma once
// The hint button's look: the count badge when a hint can be had now (from stock or by paying),
// what a hint costs once the stock is used up, "free" while boosters cost nothing, the boost ring.
// Refreshed about once a second.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace qv {

class Image;
class RectTransform;
class SceneObject;
class Text;

class HintButton : public Component {
 public:
  static constexpr float kBadgeLarge = 61;
  static constexpr float kBadgeSmall = 44;

  Ref<Image> hintProgress;
  Ref<Text> countDownText;
  Ref<Text> hintCountText;
  Ref<Text> hintCoinText;
  Ref<Image> infiniteImg;
  Ref<SceneObject> hintCountBg;
  Ref<SceneObject> hintPriceModeObj;
  Ref<Image> hintPriceImg;
  Ref<Text> hintFreeText;
  float cycleTime = 30;
  bool isInfiniteHint = false;

  void Start() override;
  void FixedUpdate() override { TickRefresh(); }
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  void TickRefresh();
  void RefreshView();
  void OnHintChange();
  void OnHintButtonBoost();
  bool IsBoosting() const { return isInfiniteHint && isBoosting_; }

 private:
  float countDownTemp_ = 1;
  bool isBoosting_ = false;
  Tween boost_;
  bool listening_ = false;
};

}  // namespace qv
