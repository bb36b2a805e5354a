#pragma once
// The hint button's look: the count badge while hints are in stock, else what a hint costs, or
// "free" while boosters cost nothing (never two of them at once), and the boost ring. Refreshed
// about once a second.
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
  static constexpr float kBadgeSide = 61;

  // What the button shows for a stock, an endless stock, a lock and free boosters.
  struct HintLook {
    bool badge = false;  // the stock's count
    bool price = false;  // the coin price
    bool free = false;   // "free"
  };
  static HintLook Look(int hints, bool infinite, bool locked, bool propsFree);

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
