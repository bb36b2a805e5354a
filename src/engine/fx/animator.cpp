/*
 * Runs a state machine over a table of states. Advance takes at most one waiting trigger, then
 * walks the frame's time through the current state, firing events, sampling and handing leftover
 * time to the next state. Events and samples run outside code that may switch state, add states or
 * destroy the animator, so state is stored before they are called and checked again after events.
 * Enter is the one place that changes the current state, and it raises fresh_, which tells a
 * running Advance that it was overtaken. States are held by index, because adding one can move the
 * table.
 */
#include "engine/fx/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/message_registry.h"
#include "engine/scene/time.h"
#include "engine/util/log.h"

namespace qv {
namespace {
// Zero-length states with a `next` chain could hand over forever inside one frame.
constexpr int kMaxHandoversPerFrame = 16;
}  // namespace

int Animator::Find(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Animator::AddState(AnimatorState state) {
  // A stable sort keeps events of equal time in the order they were given, which is the order they
  // fire in.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
  if (int i = Find(state.name); i >= 0) {
    // Replacing in place keeps the index, so current_, default_ and a StateSetup still point at
    // this state. If it is running, its time carries on.
    states_[i] = std::move(state);
    return;
  }
  states_.push_back(std::move(state));
  if (default_ < 0) default_ = 0;
  if (current_ < 0) Enter(default_, 0);
}

Animator::StateSetup Animator::AddState(std::string name, float length) {
  AddState(AnimatorState(name, length));
  return StateSetup(this, Find(name));
}

// Looked up by index on each call, since a stored reference would dangle once another AddState
// grows the table.
AnimatorState& Animator::StateSetup::state() { return animator_->states_[index_]; }

Animator::StateSetup& Animator::StateSetup::Loop(bool loop) {
  state().loop = loop;
  return *this;
}

Animator::StateSetup& Animator::StateSetup::Speed(float speed) {
  state().speed = speed;
  return *this;
}

Animator::StateSetup& Animator::StateSetup::Next(std::string next) {
  state().next = std::move(next);
  return *this;
}

Animator::StateSetup& Animator::StateSetup::Event(float time, std::string function,
                                                  std::any argument) {
  auto& events = state().events;
  // upper_bound inserts behind events of the same time, matching the stable sort in AddState.
  auto at = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimatorEvent& e) { return t < e.time; });
  events.insert(at, AnimatorEvent(time, std::move(function), std::move(argument)));
  return *this;
}

Animator::StateSetup& Animator::StateSetup::Sample(
    std::function<void(Animator& animator, float time)> sample) {
  state().sample = std::move(sample);
  // The first state is entered by AddState before it has a sample function, so it is shown here,
  // once there is one.
  if (animator_->current_ == index_) animator_->Sample();
  return *this;
}

void Animator::SetDefaultState(std::string_view name) {
  int i = Find(name);
  if (i < 0) {
    Log::Once("animator-default:" + std::string(name),
              "animator: no state \"" + std::string(name) + "\" for the default");
    return;
  }
  // Not yet run: start in the new default instead.
  const bool untouched = current_ == default_ && fresh_ && time_ == 0;
  default_ = i;
  if (untouched) Enter(default_, 0);
}

bool Animator::HasState(std::string_view name) const { return Find(name) >= 0; }

void Animator::AddTransition(std::string_view from, std::string_view trigger, std::string_view to) {
  transitions_.push_back({std::string(from), std::string(trigger), std::string(to)});
}

void Animator::Play(std::string_view state, float normalized_time) {
  int i = Find(state);
  if (i < 0) {
    Log::Once("animator-play:" + std::string(state),
              "animator: no state \"" + std::string(state) + "\" on " + name());
    return;
  }
  const float length = std::max(states_[i].length, 0.f);
  // Only the lower bound is clamped. With a length of 0.5, Play at 0.5 enters at 0.25 s: an event
  // at 0.25 still fires on the next Advance, while earlier ones are skipped.
  Enter(i, std::max(normalized_time, 0.f) * length);
}

void Animator::SetTrigger(std::string_view trigger) {
  // Each name is held once, so setting a trigger twice before it is taken causes one transition.
  if (!IsTriggerSet(trigger)) triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) { std::erase(triggers_, trigger); }

bool Animator::IsTriggerSet(std::string_view trigger) const {
  return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return current_ >= 0 ? states_[current_].name : kNone;
}

float Animator::currentStateLength() const {
  return current_ >= 0 ? std::max(states_[current_].length, 0.f) : 0.f;
}

float Animator::normalizedTime() const {
  const float length = currentStateLength();
  if (current_ < 0) return 0;
  // A state without length counts as finished, which also avoids dividing by zero.
  if (length <= 0) return 1;
  return time_ / length;
}

// All fields are set before Sample, because the sample function may itself enter another state,
// and that later entry must win.
void Animator::Enter(int index, float time) {
  current_ = index;
  time_ = time;
  fresh_ = true;
  Sample();
}

bool Animator::TakeTrigger() {
  if (current_ < 0 || triggers_.empty()) return false;
  const std::string& here = states_[current_].name;
  for (const Transition& t : transitions_) {
    if (t.from != kAnyState && t.from != here) continue;
    if (!IsTriggerSet(t.trigger)) continue;
    int to = Find(t.to);
    if (to < 0) {
      Log::Once("animator-transition:" + t.to,
                "animator: transition to unknown state \"" + t.to + "\" on " + name());
      // The trigger stays set, and a later transition may still take it.
      continue;
    }
    // Used up before Enter, so that a sample function setting the same trigger again is not
    // undone.
    ResetTrigger(t.trigger);
    Enter(to, 0);
    return true;
  }
  return false;
}

void Animator::Sample() {
  if (current_ < 0) return;
  const AnimatorState& s = states_[current_];
  if (!s.sample) return;
  const float length = std::max(s.length, 0.f);
  float t = time_;
  if (s.loop && length > 0) {
    // A looping state of 0.5 s at time 1.2 samples at 0.2; a non-looping one holds at 0.5.
    t = std::fmod(time_, length);
  } else {
    t = std::min(time_, length);
  }
  const std::string name = s.name;  // the sample may add states and move the table
  try {
    // Runs a copy, since the function may replace its own state and so destroy the stored one
    // while it executes.
    auto sample = s.sample;
    sample(*this, t);
  } catch (...) {
    Log::Error("animator: state sample of \"" + name + "\" threw");
  }
}

void Animator::Advance(float dt) {
  // The negated test also rejects NaN. A dt of 0 goes on: it still takes a trigger and fires
  // events due at the entry time.
  if (current_ < 0 || !(dt >= 0)) return;
  Ref<Animator> self(this);
  TakeTrigger();

  float remaining = dt * speed_;
  for (int handover = 0; handover <= kMaxHandoversPerFrame; ++handover) {
    const int state_index = current_;
    const AnimatorState& s = states_[state_index];
    const float length = std::max(s.length, 0.f);
    const float state_speed = std::max(s.speed, 0.f);
    const float from = time_;
    const bool include_from = fresh_;
    // Cleared before any event runs, so finding it set afterwards means the state was entered anew
    // during this pass.
    fresh_ = false;
    float to = from + remaining * state_speed;
    float overflow = 0;
    // A looping state of zero length cannot loop, so it ends like any other when it has a next
    // state.
    const bool ends = !(s.loop && length > 0) && !s.next.empty() && to >= length;
    if (ends) {
      // Leftover time is turned back into time before state speed. With length 0.5, speed 2, from
      // 0.4 and 0.1 remaining, to is 0.6 and the overflow 0.05.
      overflow = state_speed > 0 ? (to - length) / state_speed : 0;
      // Never moves time backwards when the state was entered beyond its end.
      to = std::max(from, length);
    }
    time_ = to;
    const std::string next = ends ? s.next : std::string();
    if (!s.events.empty()) {
      // Copies: an event may add states (moving the table) or destroy the animator.
      const std::vector<AnimatorEvent> events = s.events;
      FireEvents(events, s.loop ? length : 0, from, to, include_from);
      // The index alone would miss an event that restarts this same state; fresh_ shows it.
      if (!self.alive() || current_ != state_index || fresh_) return;  // an event moved it on
    }
    Sample();
    if (!self.alive() || !ends) return;
    int next_index = Find(next);
    if (next_index < 0) {
      Log::Once("animator-next:" + next,
                "animator: next state \"" + next + "\" missing on " + name());
      return;
    }
    Enter(next_index, 0);
    if (!self.alive()) return;
    remaining = overflow;
  }
}

// The span excludes from and includes to, so an event on the border of two frames fires once.
// include_from adds the start for a state just entered.
void Animator::FireEvents(const std::vector<AnimatorEvent>& events, float loop_length, float from,
                          float to, bool include_from) {
  Ref<Animator> self(this);
  const int state_index = current_;
  auto fire = [&](const AnimatorEvent& e) {
    SendMessage(gameObject(), e.function, e.argument);
    // False stops the remaining events, as they belong to a state that has been left or restarted.
    return self.alive() && current_ == state_index && !fresh_;
  };
  auto in_span = [&](double t) { return (t > from || (include_from && t >= from)) && t <= to; };
  if (loop_length > 0) {
    // An event at the very end of loop k happens at the same time as the start of loop k + 1;
    // both fire, in loop order.
    const long first = static_cast<long>(std::floor(from / loop_length)) - 1;
    const long last = static_cast<long>(std::floor(to / loop_length));
    for (long k = std::max(first, 0L); k <= last; ++k) {
      for (const AnimatorEvent& e : events) {
        const double t = static_cast<double>(k) * loop_length +
                         std::clamp(static_cast<double>(e.time), 0.0, double{loop_length});
        if (in_span(t) && !fire(e)) return;
      }
    }
    return;
  }
  const float length = currentStateLength();
  for (const AnimatorEvent& e : events) {
    // An event set beyond the end is pulled back to it, so it fires when the state ends.
    const double t = std::clamp(e.time, 0.f, length);
    if (in_span(t) && !fire(e)) return;
  }
}

void Animator::Update() { Advance(Time::deltaTime()); }

void Animator::OnEnable() {
  // The first enable does not restart anything, so a state chosen during set-up is kept.
  if (was_disabled_ && !keep_state_ && default_ >= 0) {
    triggers_.clear();
    Enter(default_, 0);
  }
  was_disabled_ = false;
}

void Animator::OnDisable() { was_disabled_ = true; }

}  // namespace qv
