/*
 * Moves a node along its timeline and carries out what the handles ask for. Tick spends the delay
 * and then calls MoveTo, which renders, stores the new state and runs the callbacks; CompleteNow
 * and GotoNow use the same MoveTo with another target. User code can kill the node from inside any
 * callback, so Dead is checked again before going on. While busy_ is set, a complete, restart or
 * goto request waits in a single pending slot until the current operation is over. LeafTweenNode
 * turns the elapsed time into a loop number and eased progress.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"

namespace qv {

namespace {

// Bounds the loop ends that one move of an endless tween runs callbacks for.
constexpr double kMaxLoopEndsPerMove = 1000;

// Rounds away division error and clamps before the cast, since converting a double outside int's
// range is undefined.
int LoopCount(double loops) {
  return static_cast<int>(
      std::clamp(std::round(loops), 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

TweenNode::~TweenNode() = default;

void TweenNode::Invoke(const TweenCallback& callback) {
  if (!callback) return;
  // A copy, so that a callback may replace itself while it runs.
  TweenCallback run = callback;
  try {
    run();
  } catch (...) {
    ReportException();
  }
}

// Rethrows the current exception to learn its type. With none being handled, the bare throw would
// end the process.
void TweenNode::ReportException() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("tween callback failed: ") + e.what());
  } catch (...) {
    Log::Error("tween callback failed");
  }
}

// A nested node also counts as dead once any sequence above it is killed.
bool TweenNode::Dead() const {
  for (const TweenNode* n = this; n; n = n->parent_) {
    if (n->killed_) return true;
  }
  return false;
}

double TweenNode::TotalDuration() const {
  // Tested before the loop count, so an endless instant tween has length 0 and not infinity.
  if (duration_ <= kMinDuration) return 0;
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return duration_ * std::max(1, loops_);
}

void TweenNode::LoopAt(double elapsed, int* loop, double* position) const {
  const double d = duration_;
  if (d <= kMinDuration || elapsed <= 0) {
    *loop = 0;
    *position = 0;
    return;
  }
  // Stepping back by the epsilon keeps a loop's end in that loop: with d = 2, elapsed 4 gives loop
  // 1 at position 2, not loop 2 at position 0. The clamp below lifts the -1 that a tiny elapsed
  // yields.
  double l = std::floor((elapsed - kTimeEpsilon) / d);
  l = std::clamp(l, 0.0, static_cast<double>(std::numeric_limits<int>::max() - 1));
  if (loops_ > 0) l = std::min(l, static_cast<double>(loops_ - 1));
  *loop = static_cast<int>(l);
  *position = std::clamp(elapsed - l * d, 0.0, d);
}

// Turns the window into the node's own time, finds the loop multiples inside it and maps them
// back. The sign has to be 1 or -1 for the two conversions to undo each other. With origin 1, sign
// 1, d = 2, three loops and the window (0, 10), it adds 1, 3, 5 and 7; times equal to lo or hi are
// left out.
void TweenNode::CollectBoundaries(double origin, double sign, double lo, double hi,
                                  std::vector<double>& out) const {
  const double d = duration_;
  if (d <= kMinDuration) {
    if (origin > lo && origin < hi) out.push_back(origin);
    return;
  }
  double x0 = (lo - origin) * sign;
  double x1 = (hi - origin) * sign;
  if (x0 > x1) std::swap(x0, x1);
  x1 = std::min(x1, TotalDuration());
  if (x1 < 0) return;
  const double k0 = std::max(0.0, std::ceil(x0 / d));
  const double k1 = std::floor(x1 / d);
  constexpr double kMaxBoundaries = 100000;  // a bound against degenerate layouts
  for (double k = k0; k <= k1 && k - k0 < kMaxBoundaries; k += 1) {
    double t = origin + sign * k * d;
    if (t > lo && t < hi) out.push_back(t);
  }
}

// The order matters: ValueTweenNode measures its distance from the captured values once started_
// is set, and on_start_ runs when the duration is already final.
void TweenNode::StartNow(bool fire) {
  started_ = true;
  Capture();
  ResolveSpeedBased();
  if (fire) Invoke(on_start_);
}

// Until this runs, duration_ holds a speed: 12 units at speed 4 become 3 seconds. The flag keeps a
// finished duration from being taken for a speed again. A speed of 0 or less makes the tween
// instant.
void TweenNode::ResolveSpeedBased() {
  if (!speed_based_ || speed_resolved_) return;
  speed_resolved_ = true;
  const double speed = duration_;
  duration_ = speed > 0 ? SpeedDistance() / speed : 0;
}

// Renders the way to `to` and updates the loop state. False means that the node or a sequence
// above it died on the way, so the caller must not go on with it. State is stored before each
// callback, so a handle queried inside one sees the new values.
bool TweenNode::MoveTo(double to, bool fire) {
  if (!started_) {
    StartNow(fire);
    if (Dead()) return false;
  }
  const double d = duration_;
  // An instant node has no loop ends to walk: it shows its end once, counts one loop whatever
  // loops_ says, and does nothing on later calls while complete.
  if (d <= kMinDuration) {
    if (complete_) return true;
    Render(0, fire);
    if (Dead()) return false;
    elapsed_ = 0;
    completed_loops_ = 1;
    complete_ = true;
    if (fire) {
      Invoke(on_update_);
      if (Dead()) return false;
      Invoke(on_step_complete_);
      if (Dead()) return false;
      Invoke(on_complete_);
    }
    return !Dead();
  }
  const double total = TotalDuration();
  // Written as a negation so that NaN becomes 0 as well.
  if (!(to >= 0)) to = 0;
  to = std::min(to, total);
  // Land exactly on a loop end when within rounding of it.
  const double nearest = std::round(to / d) * d;
  if (std::abs(to - nearest) < kTimeEpsilon) to = std::min(nearest, total);
  const double from = elapsed_;

  // Going backwards runs only on_update_, never the loop or completion callbacks, and reopens a
  // completed node.
  if (to < from) {
    Render(to, fire);
    if (Dead()) return false;
    elapsed_ = to;
    complete_ = false;
    completed_loops_ = LoopCount(std::floor((to + kTimeEpsilon) / d));
    if (fire) Invoke(on_update_);
    return !Dead();
  }

  // The first loop end after `from`; a start within rounding of an end counts as past it, so that
  // end isn't run twice. With d = 2, from 1 to 5, the loop below stops at 2 and 4, and the last
  // Render shows 5.
  double next = (std::floor((from + kTimeEpsilon) / d) + 1) * d;
  const double last_end = std::floor((to + kTimeEpsilon) / d) * d;
  if (!fire || (!on_step_complete_ && !NeedsEveryLoop())) {
    // Nothing runs at the loop ends on the way: go straight to the last one.
    next = std::max(next, last_end);
  } else if (loops_ < 0 && (last_end - next) / d > kMaxLoopEndsPerMove) {
    // An endless tween far behind (a very long frame) runs only its latest loop ends.
    next = last_end - (kMaxLoopEndsPerMove - 1) * d;
  }
  while (next <= to + kTimeEpsilon) {
    const double b = std::min(next, total);
    Render(b, fire);
    if (Dead()) return false;
    elapsed_ = b;
    completed_loops_ = LoopCount(b / d);
    const bool last = loops_ > 0 && completed_loops_ >= loops_;
    const bool stop_here = last || b >= to - kTimeEpsilon;
    if (last) complete_ = true;
    if (fire) {
      // on_update_ runs once per move, where it stops, and not at each loop end passed.
      if (stop_here) {
        Invoke(on_update_);
        if (Dead()) return false;
      }
      Invoke(on_step_complete_);
      if (Dead()) return false;
      if (last) {
        Invoke(on_complete_);
        return !Dead();
      }
    }
    if (stop_here) return true;
    // Computed from the loop number, so rounding errors don't add up over many loops.
    next = (std::round(b / d) + 1) * d;
  }
  Render(to, fire);
  if (Dead()) return false;
  elapsed_ = to;
  if (fire) Invoke(on_update_);
  return !Dead();
}

// started_ stays set, so the next run reuses the captured start values and doesn't call on_start_
// again. A node that never started has no captured values to put back.
void TweenNode::Rewind() {
  elapsed_ = 0;
  completed_loops_ = 0;
  complete_ = false;
  if (started_) RewindValues();
}

bool TweenNode::LinkAlive() {
  if (!link_) return true;
  try {
    return link_();
  } catch (...) {
    ReportException();
    // A link that throws counts as gone, and the callers then kill the node.
    return false;
  }
}

void TweenNode::KillNow() {
  if (killed_) return;
  // Set before OnKilled and the callback, so a kill from inside them returns at once and on_kill_
  // runs a single time.
  killed_ = true;
  playing_ = false;
  pending_ = Pending::kNone;
  OnKilled();
  Invoke(on_kill_);
}

void TweenNode::Tick(double dt) {
  if (killed_) return;
  // Checked ahead of the complete and paused cases, so those nodes are also killed when their link
  // answers false.
  if (!LinkAlive()) {
    KillNow();
    return;
  }
  if (complete_) {
    FinishIfDone();
    return;
  }
  if (!playing_) return;
  dt *= time_scale_;
  // Drops zero, negative, NaN and infinite steps; a time scale of 0 stops the node here.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  busy_ = true;
  // Time left over from the delay goes to the tween in the same tick: with 0.1 of the delay
  // remaining and a step of 0.25, the tween advances by 0.15.
  if (delay_elapsed_ < delay_) {
    const double take = std::min(dt, delay_ - delay_elapsed_);
    delay_elapsed_ += take;
    dt -= take;
    if (delay_elapsed_ < delay_ - kTimeEpsilon) {
      busy_ = false;
      return;
    }
    delay_elapsed_ = delay_;
  }
  MoveTo(elapsed_ + dt, true);
  busy_ = false;
  // Has to come before FinishIfDone: a restart asked for in on_complete_ clears complete_ and so
  // saves the node from auto-kill.
  RunPending();
  FinishIfDone();
}

void TweenNode::CompleteNow() {
  if (killed_ || complete_) return;
  if (busy_) {
    pending_ = Pending::kComplete;
    return;
  }
  if (!LinkAlive()) {
    KillNow();
    return;
  }
  busy_ = true;
  delay_elapsed_ = delay_;
  // Started before the target is computed, because a speed-based duration is only known
  // afterwards.
  if (!started_) StartNow(true);
  double target;
  if (loops_ >= 0 || duration_ <= kMinDuration) {
    target = TotalDuration();
  } else {
    // The end of the current loop: with a duration of 2 and 5 elapsed, the target is 6.
    target = (std::floor((elapsed_ + kTimeEpsilon) / duration_) + 1) * duration_;
  }
  bool alive = !Dead() && MoveTo(target, true);
  if (alive && !complete_) {
    complete_ = true;  // an endless tween ends with its current loop
    Invoke(on_complete_);
  }
  busy_ = false;
  RunPending();
  FinishIfDone();
}

void TweenNode::RestartNow(bool include_delay) {
  if (killed_) return;
  if (busy_) {
    pending_ = Pending::kRestart;
    pending_flag_ = include_delay;
    return;
  }
  // Rewinding calls the user's setter, so requests made from it must be held back too.
  busy_ = true;
  Rewind();
  busy_ = false;
  delay_elapsed_ = include_delay ? 0 : delay_;
  playing_ = true;
}

void TweenNode::GotoNow(double position, bool and_play) {
  if (killed_) return;
  if (busy_) {
    pending_ = Pending::kGoto;
    pending_position_ = position;
    pending_flag_ = and_play;
    return;
  }
  busy_ = true;
  delay_elapsed_ = delay_;
  // Lands without callbacks. If this reaches the end, the next Tick kills an auto-kill node.
  MoveTo(position, false);
  busy_ = false;
  playing_ = and_play;
  RunPending();
}

void TweenNode::RunPending() {
  // A few rounds at most: a callback that keeps asking again must not hang the frame.
  for (int round = 0; round < 8 && pending_ != Pending::kNone && !killed_; ++round) {
    // The request is copied and the slot emptied first, since running it may queue another. The
    // slot holds only the latest request.
    const Pending op = pending_;
    const double position = pending_position_;
    const bool flag = pending_flag_;
    pending_ = Pending::kNone;
    switch (op) {
      case Pending::kComplete:
        CompleteNow();
        break;
      case Pending::kRestart:
        RestartNow(flag);
        break;
      case Pending::kGoto:
        GotoNow(position, flag);
        break;
      case Pending::kNone:
        break;
    }
  }
}

void TweenNode::FinishIfDone() {
  if (complete_ && auto_kill_ && !killed_ && !busy_) KillNow();
}

// ---- LeafTweenNode ----

void LeafTweenNode::Render(double elapsed, bool) {
  if (duration_ <= kMinDuration) {
    // An instant tween rests on its end value, even with yoyo loops.
    ApplyProgress(1, 0);
    return;
  }
  int loop;
  double position;
  LoopAt(elapsed, &loop, &position);
  ApplyProgress(position / duration_, loop);
}

void LeafTweenNode::RewindValues() { ApplyProgress(0, 0); }

void LeafTweenNode::ApplyProgress(double p, int loop) {
  // Flipped before the ease is applied, so a backward loop retraces the same curve: progress 0.25
  // in loop 1 is eased as 0.75.
  if (loop_type_ == LoopType::kYoyo && (loop & 1)) p = 1 - p;
  const float pf = static_cast<float>(std::clamp(p, 0.0, 1.0));
  const float u = curve_ ? curve_->Evaluate(pf) : EvaluateEase(ease_, pf, ease_params_);
  Apply(u, loop_type_ == LoopType::kIncremental ? loop : 0);
}

// ---- Tween handle ----

std::shared_ptr<TweenNode> Tween::Controllable() const {
  // The shared pointer keeps the node alive during the call, even if a callback drops the other
  // owners.
  std::shared_ptr<TweenNode> n = node_.lock();
  if (!n || n->Dead()) return nullptr;
  if (n->parent_) {
    Log::Once("tween-nested-control", "tween: a tween inside a sequence is run by the sequence");
    return nullptr;
  }
  return n;
}

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, EaseParams{}); }

// One number fills all three parameters, and each ease family reads its own. For flashes it is
// rounded, so 2.6 gives 3.
Tween& Tween::SetEase(Ease ease, float overshoot) {
  EaseParams params;
  params.overshoot = overshoot;
  params.amplitude = overshoot;
  params.flashes = std::max(1, static_cast<int>(std::lround(overshoot)));
  return SetEase(ease, params);
}

Tween& Tween::SetEase(Ease ease, const EaseParams& params) {
  if (auto n = node_.lock()) {
    n->ease_ = ease;
    n->ease_params_ = params;
    // ApplyProgress prefers a curve to the ease, so an old curve would hide the new ease.
    n->curve_.reset();
  }
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  return SetEase(std::make_shared<const AnimationCurve>(std::move(curve)));
}

Tween& Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
  // A null curve brings back the ease set before.
  if (auto n = node_.lock()) n->curve_ = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto n = node_.lock()) n->delay_ = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto n = node_.lock()) {
    // Any negative count means endless, and 0 plays once.
    n->loops_ = loops < 0 ? kInfiniteLoops : std::max(1, loops);
    n->loop_type_ = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto n = node_.lock()) n->relative_ = relative;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speed_based) {
  if (auto n = node_.lock()) n->speed_based_ = speed_based;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  if (auto n = node_.lock()) n->time_scale_ = scale > 0 ? scale : 0;
  return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
  if (auto n = node_.lock()) n->update_type_ = type;
  return *this;
}

Tween& Tween::SetAutoKill(bool auto_kill) {
  if (auto n = node_.lock()) n->auto_kill_ = auto_kill;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (auto n = node_.lock()) n->id_ = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (auto n = node_.lock()) n->target_ = target;
  return *this;
}

Tween& Tween::SetLink(std::function<bool()> owner_alive_and_active) {
  if (auto n = node_.lock()) n->link_ = std::move(owner_alive_and_active);
  return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
  if (auto n = node_.lock()) n->on_start_ = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
  if (auto n = node_.lock()) n->on_update_ = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
  if (auto n = node_.lock()) n->on_step_complete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
  if (auto n = node_.lock()) n->on_complete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
  if (auto n = node_.lock()) n->on_kill_ = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  auto n = Controllable();
  if (!n) return;
  if (complete) n->CompleteNow();
  // Does nothing if completing has already auto-killed the node.
  n->KillNow();
}

void Tween::Complete() {
  if (auto n = Controllable()) n->CompleteNow();
}

void Tween::Pause() {
  // An advance already under way still finishes; only later ticks stop.
  if (auto n = Controllable()) n->playing_ = false;
}

void Tween::Play() {
  if (auto n = Controllable()) n->playing_ = true;
}

void Tween::Restart(bool include_delay) {
  if (auto n = Controllable()) n->RestartNow(include_delay);
}

void Tween::Goto(float position, bool and_play) {
  if (auto n = Controllable()) n->GotoNow(position, and_play);
}

bool Tween::IsActive() const {
  auto n = node_.lock();
  return n && !n->Dead();
}

bool Tween::IsPlaying() const {
  auto n = node_.lock();
  if (!n || n->Dead() || n->complete_) return false;
  // A nested tween plays only while every sequence above it does.
  for (const TweenNode* p = n.get(); p; p = p->parent_) {
    if (!p->playing_) return false;
  }
  return true;
}

bool Tween::IsComplete() const {
  auto n = node_.lock();
  return n && !n->Dead() && n->complete_;
}

float Tween::Elapsed(bool include_loops) const {
  auto n = node_.lock();
  if (!n) return 0;
  if (include_loops) return static_cast<float>(n->elapsed_);
  int loop;
  double position;
  // At a loop's end this reports the full duration, not 0.
  n->LoopAt(n->elapsed_, &loop, &position);
  return static_cast<float>(position);
}

float Tween::Duration(bool include_loops) const {
  auto n = node_.lock();
  if (!n) return 0;
  // Infinity for an endless tween when loops are included.
  return static_cast<float>(include_loops ? n->TotalDuration() : n->duration_);
}

float Tween::TimeScale() const {
  auto n = node_.lock();
  return n ? n->time_scale_ : 0.f;
}

int Tween::CompletedLoops() const {
  auto n = node_.lock();
  return n ? n->completed_loops_ : 0;
}

const void* Tween::target() const {
  auto n = node_.lock();
  return n ? n->target_ : nullptr;
}

}  // namespace qv
