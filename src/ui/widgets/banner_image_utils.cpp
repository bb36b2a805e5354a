/*
 * Shows a message and the time left on a banner. Init sets the text and starts the countdown,
 * whose ticks come back to ShowRemainingTime; destroying the banner stops it.
 */
#include "ui/widgets/banner_image_utils.h"

#include <algorithm>

#include "core/time/time_format.h"

namespace qv {

void BannerImageUtils::Listen() {
  CountDown* cd = countDown.get();
  // Awake and Init both call this, so an existing subscription is left as it is.
  if (!cd || cd->OnTick.Contains({this, &BannerImageUtils::ShowRemainingTime})) return;
  // The banner owns the countdown's ticks.
  cd->OnTick.Clear();
  cd->OnTick.Add(this, &BannerImageUtils::ShowRemainingTime);
}

void BannerImageUtils::Awake() { Listen(); }

void BannerImageUtils::OnDestroy() {
  if (CountDown* cd = countDown.get()) cd->StopCountDown();
}

void BannerImageUtils::Init(double seconds, const std::string& message) {
  if (Text* t = msgText.get()) t->SetText(message);
  Listen();  // a countdown wired after the banner woke
  if (CountDown* cd = countDown.get()) cd->StartCountDown(seconds, true);
}

void BannerImageUtils::ShowRemainingTime(double remaining) {
  // A tick slightly past the end, say -0.02, is shown as zero.
  if (Text* t = timeText.get()) t->SetText(TimeFormat::FormatTime(std::max(0.0, remaining)));
}

}  // namespace qv
