/*
 * Keeps the heart count and the start of the running refill period, and mirrors both in the player
 * preferences. A start of 0 means that no period runs. Spending a heart from full sets the start,
 * which launches the countdown; its ticks announce the seconds and let AutoFillHearts turn elapsed
 * periods into hearts. The time left is derived from the clock and the start, so only these two
 * values need storing.
 */
#include "events/constellation/constellation_energy.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/events/event_names.h"
#include "core/time/count_down_center.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "engine/storage/player_prefs.h"
#include "engine/util/log.h"

namespace qv {
namespace {

std::unique_ptr<ConstellationEnergy>& Live() {
  static std::unique_ptr<ConstellationEnergy> instance;
  return instance;
}

int64_t Now() { return TimeUtil::GetCurrentUnixTimeStamp(); }

}  // namespace

ConstellationEnergy& ConstellationEnergy::Instance() {
  auto& live = Live();
  if (!live) {
    // The instance is in place before Load runs: filling hearts there dispatches an event, and a
    // listener that calls Instance() must find this object instead of starting a second load.
    live.reset(new ConstellationEnergy());
    live->Load();
  }
  return *live;
}

void ConstellationEnergy::ResetInstance() {
  if (Live()) {
    if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
      center->StopCountDown(EnergyCountDownKey);
    }
  }
  Live().reset();
}

void ConstellationEnergy::CountDownTick(int seconds) {
  // Tests Live() instead of calling Instance(), so a tick after ResetInstance does not bring the
  // store back.
  if (Live()) Live()->OnEnergyCountDownTick(seconds);
}

void ConstellationEnergy::Load() {
  const int stored = PlayerPrefs::GetInt(HeartsKey, DefaultHeartCount);
  hearts_ = std::clamp(stored, 0, MaxHeartCount);
  if (hearts_ != stored) {
    Log::Warning("constellation hearts: stored " + std::to_string(stored) + " kept as " +
                 std::to_string(hearts_));
    PlayerPrefs::SetInt(HeartsKey, hearts_);
  }
  int64_t start = PlayerPrefs::GetInt(CountDownStartKey, 0);
  const int64_t now = Now();
  if (start > now) {
    // A clock set back must not hold the hearts back until it catches up again.
    Log::Warning("constellation hearts: the refill start " + std::to_string(start) +
                 " lies in the future; counting from now");
    start = now;
  }
  // Zeroed first so that a stored period differs from start_ and SetStartCountDownTime launches
  // its countdown.
  start_ = 0;
  SetStartCountDownTime(start);
  if (hearts_ <= MaxHeartCount - 1) AutoFillHearts();
}

void ConstellationEnergy::SetHearts(int value) {
  if (value == hearts_) return;
  hearts_ = value;
  PlayerPrefs::SetInt(HeartsKey, value);
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ENERGY_COUNT_CHANGE, value);
}

void ConstellationEnergy::SetStartCountDownTime(int64_t value) {
  if (value == start_) return;
  start_ = value;
  PlayerPrefs::SetInt(CountDownStartKey, static_cast<int>(value));
  RestartCountdown();
}

void ConstellationEnergy::RestartCountdown() {
  CountDownCenter* center = CountDownCenter::DefaultCenter();
  if (!center) return;
  if (start_ < 1) {
    center->StopCountDown(EnergyCountDownKey);
    return;
  }
  center->StartCountDown(GetHeartCountingTimeLeft(), EnergyCountDownKey,
                         CountdownCallback(&CountDownTick));
}

int ConstellationEnergy::GetHeartCountingTimeLeft() const {
  // With a start of 1000 and a clock of 1120, 180 seconds are left. An overdue period gives zero
  // or less.
  return static_cast<int>(start_ - Now() + HeartRefillSeconds);
}

void ConstellationEnergy::AutoFillHearts() {
  if (hearts_ == MaxHeartCount) return;
  const int64_t now = Now();
  if (start_ > now) {
    // The device clock went back since the period began: the period starts again from now.
    SetStartCountDownTime(now);
    Save();
    return;
  }
  const int64_t elapsed = now - start_;
  if (elapsed <= HeartRefillSeconds - 1) return;
  const int64_t k = elapsed / HeartRefillSeconds;
  // The start moves on by whole periods, so the rest counts towards the next heart: 1 heart, start
  // 1000 and clock 1700 give k = 2, 3 hearts and a start of 1600, with 100 seconds already waited.
  int64_t start = start_ + k * HeartRefillSeconds;
  const int64_t count = hearts_ + k;
  if (count > MaxHeartCount - 1) {
    SetHearts(MaxHeartCount);
    start = 0;
  } else {
    SetHearts(static_cast<int>(count));
  }
  start_ = start;
  PlayerPrefs::SetInt(CountDownStartKey, static_cast<int>(start));
  RestartCountdown();
  Save();
}

void ConstellationEnergy::AddHearts(int n) {
  SetHearts(std::max(0, hearts_ + n));
  if (hearts_ > MaxHeartCount - 1) {
    SetHearts(MaxHeartCount);
    SetStartCountDownTime(0);
  }
  Save();
}

void ConstellationEnergy::RefillHearts() {
  SetHearts(MaxHeartCount);
  SetStartCountDownTime(0);
  Save();
}

int ConstellationEnergy::ConsumeHeart() {
  if (hearts_ > 0) {
    // Only a full store opens a period; below full the running one goes on. The start is set
    // before the count changes, so listeners of the heart event can already compute the time left.
    if (IsHeartsFull()) SetStartCountDownTime(Now());
    SetHearts(hearts_ - 1);
    Save();
  }
  return hearts_;
}

void ConstellationEnergy::Save() {
  PlayerPrefs::SetInt(HeartsKey, hearts_);
  PlayerPrefs::SetInt(CountDownStartKey, static_cast<int>(start_));
  PlayerPrefs::SaveLater();
}

void ConstellationEnergy::OnEnergyCountDownTick(int seconds) {
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ENERGY_COUNTDOWN_CHANGE, seconds);
  AutoFillHearts();
}

}  // namespace qv
