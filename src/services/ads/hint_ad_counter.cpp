/*
 * Keeps a small count of ad hints and the server time at which its refill clock started; a start
 * time of 0 means that no clock runs. Consuming the last hint starts the clock, each countdown
 * tick checks whether a refill is due, and a refill or a large enough addition stops it. The
 * setters change memory and send events, while the consuming, adding and refilling methods also
 * save. FreeHintRules decides separately whether the free-hint video is offered.
 */
#include "services/ads/hint_ad_counter.h"

#include <chrono>
#include <memory>

#include "core/events/app_event_dispatcher.h"
#include "core/player/pay_mode.h"
#include "core/player/user_behavior_stats.h"
#include "core/storage/prefs_store.h"
#include "core/time/count_down_center.h"
#include "core/time/install_date.h"
#include "core/util/app_globals.h"
#include "core/util/random_util.h"
#include "engine/storage/player_prefs.h"
#include "platform/platform_bridge.h"
#include "services/account/feature_config.h"
#include "services/account/remote_switches.h"
#include "services/ports.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

std::unique_ptr<HintAdCounter>& Slot() {
  static std::unique_ptr<HintAdCounter> counter;
  return counter;
}

void Dispatch(const char* name, int value) {
  AppGlobals::EventDispatcher().DispatchEventWith(name, value);
}

// Plain preference ints hold 32 bits; Unix seconds fit until 2038, which the stored form shares.
int ToStored(int64_t seconds) { return static_cast<int>(seconds); }

}  // namespace

HintAdCounter& HintAdCounter::Instance() {
  auto& slot = Slot();
  if (!slot) {
    // The slot is filled before the stored values are applied, so a listener that calls Instance()
    // during the refill event below gets this same object.
    slot.reset(new HintAdCounter());
    HintAdCounter& c = *slot;
    c.ad_count_ = PlayerPrefs::GetInt(kAdCountKey, DefaultAdCount);
    // A stored 0 equals the field's default, so the setter returns early and no countdown is
    // started.
    c.SetStartHintAdCountDownTime(PlayerPrefs::GetInt(kCountDownTimeKey, 0));
    if (c.ad_count_ < 1) c.AutoFillAdCount();
  }
  return *slot;
}

void HintAdCounter::ResetForTests() { Slot().reset(); }

HintAdCounter::HintAdCounter() = default;

void HintAdCounter::SetAdCount(int value) {
  if (value == ad_count_) return;
  ad_count_ = value;
  // Setting 0 again returns above and leaves a running clock alone; only a real change to a value
  // below 1 starts it from now.
  if (value < 1) SetStartHintAdCountDownTime(SyncData::GetServerTimestamp());
  Dispatch(kCountChangeEvent, value);
}

void HintAdCounter::SetStartHintAdCountDownTime(int64_t value) {
  if (value == start_time_) return;
  start_time_ = value;
  RestartCountDown();
}

void HintAdCounter::RestartCountDown() {
  CountDownCenter* center = CountDownCenter::DefaultCenter();
  if (!center) return;
  if (start_time_ < 1) {
    center->StopCountDown(kCountDownName);
    return;
  }
  // With a start of 10000 and a server time of 10600, 1200 seconds are left. The result is
  // negative when the time ran out while the game was closed; Instance then calls AutoFillAdCount
  // for an empty count.
  const int64_t left = start_time_ + kRefillSeconds - SyncData::GetServerTimestamp();
  center->StartCountDown(static_cast<int>(left), kCountDownName, CountdownCallback([](int seconds) {
                           // The counter may have been replaced since the countdown began.
                           if (Slot()) Slot()->RefillTick(seconds);
                         }));
}

void HintAdCounter::AutoFillAdCount() {
  if (ad_count_ == MinAutoFillAdCount || ad_count_ > 4) return;
  const int64_t elapsed = SyncData::GetServerTimestamp() - start_time_;
  if (elapsed < kRefillSeconds) return;
  // Count 0, start 10000 and now 14000 give 2 periods: the count becomes 2 and the start 13600,
  // then the cap below makes them 1 and 0. However long the absence, an empty count refills to 1.
  // Only a count still below 1 keeps the advanced start, so the rest of the period is not lost.
  const int64_t periods = elapsed / kRefillSeconds;
  // Assigned directly: a refill never restarts the clock through the setter.
  ad_count_ += static_cast<int>(periods);
  start_time_ += periods * kRefillSeconds;
  if (ad_count_ >= 1) {
    ad_count_ = MinAutoFillAdCount;
    start_time_ = 0;
  }
  Dispatch(kCountChangeEvent, ad_count_);
  // The start time was assigned without its setter, so the countdown has to be brought in line
  // here; at 0 this stops it.
  RestartCountDown();
  SaveCounter();
}

void HintAdCounter::AddAdCount(int n) {
  // From 3, adding 1 gives 4, while adding 2 or more ends at 5. A result of at least 1 also stops
  // the refill clock; one still below 1 is saved with the clock left running.
  if (ad_count_ + n < MaxAdCount) {
    SetAdCount(ad_count_ + n);
    if (ad_count_ < 1) {
      SaveCounter();
      return;
    }
  } else {
    SetAdCount(MaxAdCount);
  }
  SetStartHintAdCountDownTime(0);
  SaveCounter();
}

int HintAdCounter::ConsumeAdCount() {
  if (ad_count_ < 1) return ad_count_;
  SetAdCount(ad_count_ - 1);
  // Saved after the setter, so that when the last hint is used the new start time is stored along
  // with the count.
  SaveCounter();
  return ad_count_;
}

int64_t HintAdCounter::GetHintADCountingTimeLeft() const {
  // Meaningful only while the clock runs: with a start time of 0 the result is far below zero.
  return start_time_ + kRefillSeconds - SyncData::GetServerTimestamp();
}

int HintAdCounter::GetRandomAddHint(int kind, int /*unused*/) {
  if (kind != 1) return 0;
  const std::array<int, 4> w = RemoteSwitches::GetAddFreeHintCountPb();
  const UserBehaviorStats* stats = UserBehaviorStats::Current();
  const int shopViews = stats ? stats->GetShopViewCount()
                              : PrefsStore::GetInt(UserBehaviorStats::SHOP_VIEWED_COUNT, 0);
  // Players who have not purchased but have viewed the shop more than 5 times draw with the second
  // pair of weights.
  const bool browser = !pay_mode::IsPurchased() && shopViews > 5;
  const int first = browser ? w[2] : w[0];
  const int second = browser ? w[3] : w[1];
  const int r = RandomUtil::GetRandomInt(0, 100);
  // The weights are stacked: with 20 and 30, a draw below 20 gives 3 hints, 20 to 49 gives 2, and
  // the rest give none.
  if (r < first) return 3;
  if (r < first + second) return 2;
  return 0;
}

void HintAdCounter::RefillTick(int seconds_left) {
  Dispatch(kCountDownChangeEvent, seconds_left);
  // Runs on each tick but returns early until 1800 seconds have passed by the server time; the
  // tick's own number only goes into the event.
  AutoFillAdCount();
}

void HintAdCounter::SaveCounter() {
  PlayerPrefs::SetInt(kAdCountKey, ad_count_);
  PlayerPrefs::SetInt(kCountDownTimeKey, ToStored(start_time_));
  PlayerPrefs::SaveLater();
}

void FreeHintRules::RecordFreeHintAdVideoCnt() {
  PlayerPrefs::SetInt(kFreeHintVideoCountKey, PlayerPrefs::GetInt(kFreeHintVideoCountKey, 0) + 1);
  PlayerPrefs::SaveLater();
}

void FreeHintRules::RecordVideoChestAdCnt() {
  PlayerPrefs::SetInt(kVideoChestCountKey, PlayerPrefs::GetInt(kVideoChestCountKey, 0) + 1);
  PlayerPrefs::SaveLater();
}

bool FreeHintRules::ShouldShowFreeHint(int level) {
  if (!FeatureConfig::IsFreeHintLimitFuncEnable()) {
    const auto& api = AppGlobals::PlatformAPI;
    if (api && api->IsHill()) return false;
    return services::ports().freeHintActivityOn(level);
  }
  // With the limit on, level 20 is the first that can get the offer.
  if (level <= 19) return false;
  const PrefsStore::DateTime now = SyncData::ServerTime();
  // Without a stored install date the current time stands in, which makes the age 0 hours. An
  // install 90 minutes ago counts as 1.5 hours, so it does not meet a limit of 2.
  const PrefsStore::DateTime installed = PrefsStore::GetDateTime(InstallDate::kKey, now);
  const double hours = std::chrono::duration<double, std::ratio<3600>>(now - installed).count();
  return hours >= RemoteSwitches::GetFreeHintInstallHour();
}

}  // namespace qv
