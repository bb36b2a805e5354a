#pragma once
// The round clock of the wheel game: a filled ring with the whole seconds left. The controller
// starts it for a think, guess or solve round, stops it when the player acts (keeping the seconds
// left) and starts it again with them. The last five seconds tick once each.
//
// Objects: Canvas/WheelGame/CountDown (scaled to 0 while stopped), .../CountDown/Fill,
// .../CountDown/Seconds.
#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class Image;
class Text;

class GameCountDownController : public Component {
 public:
  Ref<SceneObject> selfRect;
  Ref<Image> countDownBg;
  Ref<Text> countDownTxt;
  float extraTime = 0;
  float totalTime = 0;
  std::function<void()> countDownComplete;
  bool isCountDown = false;
  Sequence mainTween;
  int lastCountDown = -1;

  void StartCountDown(int seconds, std::function<void()> onComplete);
  // The seconds left, rounded half to even.
  int StopCountDown();
  void Update() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // Nearest whole number, a half going to the even neighbour.
  static int RoundHalfEven(float seconds);

 private:
  void Tick(float t);
  void ScaleTo(float scale, float duration);
};

}  // namespace qv
