#pragma once
// The free-hint videos a player may watch while the free-hint limit is on: a few ad hints, one used
// per rewarded free-hint video; with none left, one comes back 30 minutes after the count fell
// to 0. Persisted on every change, and its countdown is rebuilt from the stored start time.
#include <cstdint>
#include <functional>

namespace qv {

class HintAdCounter {
 public:
  static constexpr const char* kAdCountKey = "had_cnt";
  static constexpr const char* kCountDownTimeKey = "had_countdown_time";
  static constexpr const char* kCountDownName = "hadcntdn_key";
  static constexpr const char* kCountChangeEvent = "had_count_change";
  static constexpr const char* kCountDownChangeEvent = "had_countdown_change";
  static constexpr const char* kCountDownReminderEvent = "had_ctdn_reminder";
  static constexpr const char* kNoFillEvent = "had_no_fill";

  static constexpr int MinAutoFillAdCount = 1;
  static constexpr int MaxAdCount = 5;
  static constexpr int DefaultAdCount = 1;
  static constexpr int64_t kRefillSeconds = 1800;

  // Created on first use from the stored values, refilled at once when its time has come.
  static HintAdCounter& Instance();
  // Forgets the instance, so the next use reads the stored values again (a new run).
  static void ResetForTests();

  int AdCount() const { return ad_count_; }
  // Below 1 starts the refill clock now. Not saved by itself.
  void SetAdCount(int value);
  int64_t StartHintAdCountDownTime() const { return start_time_; }
  // Below 1 stops the countdown; otherwise (re)starts it towards start + 1800.
  void SetStartHintAdCountDownTime(int64_t value);

  bool IsNeedAutoFill() const { return ad_count_ < 1; }
  void AutoFillAdCount();
  void AddAdCount(int n);
  // The count left; nothing changes at 0.
  int ConsumeAdCount();
  int64_t GetHintADCountingTimeLeft() const;
  // 3, 2 or 0 ad hints drawn by the remote weights for kind 1; 0 for other kinds.
  static int GetRandomAddHint(int kind, int unused = 0);
  void RefillTick(int seconds_left);
  void SaveCounter();

 private:
  HintAdCounter();
  void RestartCountDown();

  int ad_count_ = DefaultAdCount;
  int64_t start_time_ = 0;
};

// Whether the game page offers the free-hint video, and the all-time video counts.
class FreeHintRules {
 public:
  static constexpr const char* kFreeHintVideoCountKey = "frhtvcnt";
  static constexpr const char* kVideoChestCountKey = "vdchscnt";

  static void RecordFreeHintAdVideoCnt();
  static void RecordVideoChestAdCnt();
  // Without the free-hint limit the offer follows the free-hint activity of the activity
  // scheduler. The HUD passes the highest available level.
  static bool ShouldShowFreeHint(int level);
  // The video chest is never offered.
  static bool ShouldShowVideoChest() { return false; }
};

}  // namespace qv
