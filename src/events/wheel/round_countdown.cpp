/*
 * Counts seconds down frame by frame: Update subtracts the frame time and Tick either redraws the
 * ring and number or ends the round. Stopping by hand and running out both go through
 * StopCountDown, but just running out calls the stored action.
 */
#include "events/wheel/round_countdown.h"

#include <cmath>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"

namespace qv {

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int GameCountDownController::RoundHalfEven(float seconds) {
  return static_cast<int>(std::nearbyint(static_cast<double>(seconds)));
}

void GameCountDownController::ScaleTo(float scale, float duration) {
  // Completing the old tween puts the clock at its end size before the next scaling starts.
  if (mainTween.IsActive()) mainTween.Complete();
  SceneObject* frame = selfRect ? selfRect.get() : gameObject();
  mainTween = Sequence::Create();
  mainTween.Append(DOScale(frame->transform(), scale, duration));
  LinkTo(mainTween, *this);
}

void GameCountDownController::StartCountDown(int seconds, std::function<void()> onComplete) {
  lastCountDown = -1;
  countDownComplete = std::move(onComplete);
  isCountDown = true;
  extraTime = totalTime = static_cast<float>(seconds);
  ScaleTo(1, 0.5f);
  // The first frame's tick plays the sound; until then the display shows the full time.
  if (Image* bg = countDownBg.get()) bg->SetFillAmount(1);
  if (Text* txt = countDownTxt.get()) txt->SetText(std::to_string(seconds));
}

int GameCountDownController::StopCountDown() {
  isCountDown = false;
  ScaleTo(0, 0.3f);
  return RoundHalfEven(extraTime);
}

void GameCountDownController::Update() {
  if (!isCountDown) return;
  extraTime -= Time::deltaTime();
  Tick(extraTime);
}

void GameCountDownController::Tick(float t) {
  if (t <= 0) {
    extraTime = 0;
    // Stops before the action runs; the other way round, a countdown started by the action would
    // be stopped at once.
    StopCountDown();
    if (countDownComplete) {
      // The action may start the next countdown, which replaces this one.
      auto action = countDownComplete;
      action();
    }
    return;
  }
  // Rounds up, so 4.2 seconds left show as 5 and 0 is not shown while time remains.
  const int n = static_cast<int>(std::ceil(t));
  // Frames at 4.9 and 4.1 both give 5, and the remembered number keeps the second from sounding
  // again.
  if (n <= 5 && n != lastCountDown) {
    lastCountDown = n;
    SoundHelper::PlaySound(SoundNames::WheelCountDown, 1);
  }
  if (Image* bg = countDownBg.get()) bg->SetFillAmount(totalTime > 0 ? t / totalTime : 0);
  if (Text* txt = countDownTxt.get()) txt->SetText(std::to_string(n));
}

void GameCountDownController::OnDestroy() { mainTween.Kill(); }

}  // namespace qv
