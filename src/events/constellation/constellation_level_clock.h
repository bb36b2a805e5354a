#pragma once
// The clock of a constellation level, stepped on the fixed physics step: whole seconds left, the
// time bar's fill gliding to the new value over the following second, a star lost when the bar
// crosses two thirds and one third, and "out of time" once it is empty. Found words add seconds;
// the count may go above the limit, the bar then stays full until the count falls below it.
//
// A crossing is judged between two checks, so a bar that jumps past a mark (a long step, a
// frame drop) still costs the star, and a bar pushed back up by added time does not give one.
namespace qv {

class ConstellationLevelClock {
 public:
  static constexpr float kTolerance = 0.002f;

  enum class Event { None, LoseFirstStar, LoseSecondStar, OutOfTime };

  // A new level: stopped, `limit` seconds left, the bar full.
  void Reset(int limit);
  void Start() { running_ = true; }
  void Stop() { running_ = false; }
  // A dialog holds the clock (and the bar's glide) without stopping it.
  void Hold(bool held) { held_ = held; }
  bool running() const { return running_; }
  bool held() const { return held_; }

  // One fixed step of `dt` seconds; what the bar crossed in it.
  Event Step(float dt);
  // Adds whole seconds (a found word, bought time).
  void Extend(int seconds);

  int countDown() const { return countDown_; }
  int limit() const { return limit_; }
  float fill() const { return fill_; }
  float elapsedInSecond() const { return temp_; }

 private:
  // The bar glides from its value now to countDown / limit in `seconds`.
  void Refresh(float seconds);
  Event CheckLoseStar();

  int limit_ = 60;
  int countDown_ = 60;
  float temp_ = 0;
  bool running_ = false;
  bool held_ = false;
  float fill_ = 1;
  float lastCheckedFill_ = 1;
  float glideFrom_ = 1, glideTo_ = 1, glideTime_ = 0, glideElapsed_ = 0;
};

}  // namespace qv
