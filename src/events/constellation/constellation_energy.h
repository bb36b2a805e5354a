#pragma once
// The constellation event's hearts: at most five, one spent on each lost level, one back every
// 300 seconds of the device's clock until the five are full (also while the game is closed: the
// periods since the stored start are counted at the next use). The refill period runs as the
// countdown "cstengy" of the default CountDownCenter, whose ticks announce the seconds left.
//
//   ConstellationEnergy& e = ConstellationEnergy::Instance();
//   if (e.Hearts() == 0) ...;   // the map opens the refill dialog instead of a level
//   e.ConsumeHeart();           // a level given up
#include <cstdint>

namespace qv {

class ConstellationEnergy {
 public:
  static constexpr int EnergyCost = 200;
  static constexpr int AddTimeCost = 50;
  static constexpr int MaxHeartCount = 5;
  static constexpr int DefaultHeartCount = 5;
  static constexpr int HeartRefillSeconds = 300;
  static constexpr const char* EnergyCountDownKey = "cstengy";
  static constexpr const char* HeartsKey = "cst_hearts";
  static constexpr const char* CountDownStartKey = "cst_cdt";

  static ConstellationEnergy& Instance();
  // Drops the store; the next Instance() reads the preferences again (tests, restarts).
  static void ResetInstance();

  int Hearts() const { return hearts_; }
  void SetHearts(int value);
  int64_t StartCountDownTime() const { return start_; }
  void SetStartCountDownTime(int64_t value);

  void AutoFillHearts();
  void AddHearts(int n);
  void RefillHearts();
  // Returns the hearts left.
  int ConsumeHeart();
  bool IsHeartsFull() const { return hearts_ > MaxHeartCount - 1; }
  int GetHeartCountingTimeLeft() const;
  void Save();
  void OnEnergyCountDownTick(int seconds);

 private:
  ConstellationEnergy() = default;
  void Load();
  void RestartCountdown();
  static void CountDownTick(int seconds);

  int hearts_ = DefaultHeartCount;
  int64_t start_ = 0;
};

}  // namespace qv
