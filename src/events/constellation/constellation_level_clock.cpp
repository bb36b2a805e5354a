/*
 * Turns the passing of fixed steps into a falling time bar, lost stars and the end of the level.
 * Step moves the glide, takes off a second once a whole one has gathered in temp_, then has
 * CheckLoseStar compare the fill with that of the last check. Refresh sets each new glide, and
 * Extend moves the fill and the last checked fill together, so added time is not read as a
 * crossing.
 */
#include "events/constellation/constellation_level_clock.h"

#include <algorithm>

namespace qv {
namespace {

constexpr float kTwoThirds = 2.f / 3.f;
constexpr float kOneThird = 1.f / 3.f;

// The bar went from `before` to `now` past `mark` (or sits on it).
bool Crossed(float before, float now, float mark) {
  return before > mark - ConstellationLevelClock::kTolerance &&
         now < mark + ConstellationLevelClock::kTolerance;
}

}  // namespace

void ConstellationLevelClock::Reset(int limit) {
  // At least 1, because the limit is the divisor of the fill.
  limit_ = std::max(1, limit);
  countDown_ = limit_;
  temp_ = 0;
  running_ = false;
  held_ = false;
  fill_ = lastCheckedFill_ = 1;
  glideFrom_ = glideTo_ = 1;
  glideTime_ = glideElapsed_ = 0;
  Refresh(1);
}

void ConstellationLevelClock::Refresh(float seconds) {
  if (countDown_ > limit_) {
    fill_ = glideFrom_ = glideTo_ = 1;
    glideTime_ = glideElapsed_ = 0;
    return;
  }
  glideFrom_ = fill_;
  glideTo_ = static_cast<float>(countDown_) / static_cast<float>(limit_);
  glideTime_ = std::max(0.f, seconds);
  glideElapsed_ = 0;
  if (glideTime_ <= 0) fill_ = glideTo_;
}

ConstellationLevelClock::Event ConstellationLevelClock::Step(float dt) {
  if (!running_ || held_) return Event::None;
  // glideElapsed_ starts at 0, so this test also means glideTime_ is above 0 and the division
  // holds.
  if (glideElapsed_ < glideTime_) {
    glideElapsed_ = std::min(glideTime_, glideElapsed_ + dt);
    fill_ = glideFrom_ + (glideTo_ - glideFrom_) * (glideElapsed_ / glideTime_);
  }
  if (temp_ >= 1) {
    countDown_ = std::max(countDown_ - 1, 0);
    Refresh(1);
    temp_ = 0;
  }
  const Event event = CheckLoseStar();
  temp_ += dt;
  return event;
}

ConstellationLevelClock::Event ConstellationLevelClock::CheckLoseStar() {
  const float before = lastCheckedFill_;
  lastCheckedFill_ = fill_;
  if (Crossed(before, fill_, kTwoThirds)) return Event::LoseFirstStar;
  if (Crossed(before, fill_, kOneThird)) return Event::LoseSecondStar;
  // The bar trails the count: with a limit of 60 it still shows 1/60 when the count reaches 0, and
  // comes within the tolerance about 0.88 s later. Stopping here reports the end once.
  if (fill_ <= kTolerance) {
    running_ = false;
    return Event::OutOfTime;
  }
  return Event::None;
}

void ConstellationLevelClock::Extend(int seconds) {
  countDown_ += seconds;
  // The unspent part of the current second still belongs to the bar: limit 60, count 30 after
  // adding and temp_ 0.25 give 30.75 / 60, which then glides to 30 / 60 in the remaining 0.75 s.
  fill_ = std::min((static_cast<float>(countDown_) + 1 - temp_) / static_cast<float>(limit_), 1.f);
  lastCheckedFill_ = fill_;
  Refresh(1 - temp_);
}

}  // namespace qv
