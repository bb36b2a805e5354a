#pragma once
// State-machine animator: named states with a length, played by name or moved on by triggers.
//
// There are no keyframed clips: a state is a length in seconds, an optional `sample` function
// (called every frame with the animator and the state's time, so builders can move, scale or fade
// things; it reaches its targets through the animator so that copies move their own), and
// animation events that call a named operation (message_registry.h) on the animator's object when
// the state's time passes them. Scene and template builders set the states up:
//
//   auto* anim = hammer->AddComponent<Animator>();
//   anim->AddState("Reset", 0.1f);
//   anim->AddState("Beat", 0.5f).Next("Reset").Event(0.25f, "OnBeat").Event(0.5f, "OnComplete");
//   anim->AddTransition("Reset", "Beat", "Beat");
//
// Each Update (scaled time x speed x state speed) first takes the set triggers: the first
// transition (from the current state, or from any state with from "*", in the order added) whose
// trigger is set moves to its state and uses up the trigger; triggers nobody takes stay set. Then
// time advances and the events in the passed span fire in time order, every loop for a looping
// state. A state that is not looping stops at its end (normalizedTime keeps growing past 1) and
// goes to `next` when it has one. Entering a state fires its events at time 0 on its first frame.
//
// Disabling the animator freezes it; re-enabling it (or its object) restarts the default state
// with no trigger set, unless keepStateOnDisable.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace qv {

class Animator;

struct AnimatorEvent {
  AnimatorEvent() = default;
  AnimatorEvent(float t, std::string fn, std::any arg = {})
      : time(t), function(std::move(fn)), argument(std::move(arg)) {}
  float time = 0;        // seconds into the state
  std::string function;  // operation sent to the animator's object
  std::any argument;     // passed to it (empty: none)
};

struct AnimatorState {
  AnimatorState() = default;
  AnimatorState(std::string n, float len) : name(std::move(n)), length(len) {}
  std::string name;
  float length = 1;  // seconds; 0 or less ends at once
  bool loop = false;
  float speed = 1;
  std::string next;  // entered when a non-looping state ends ("" stays on the last frame)
  std::vector<AnimatorEvent> events;
  // Shows the state at `time` seconds (optional).
  std::function<void(Animator& animator, float time)> sample;
};

class Animator : public Component {
 public:
  static constexpr std::string_view kAnyState = "*";

  // Chained set-up of a state just added (use it in the same statement).
  class StateSetup {
   public:
    StateSetup& Loop(bool loop = true);
    StateSetup& Speed(float speed);
    StateSetup& Next(std::string state);
    StateSetup& Event(float time, std::string function, std::any argument = {});
    StateSetup& Sample(std::function<void(Animator& animator, float time)> sample);

   private:
    friend class Animator;
    StateSetup(Animator* a, int i) : animator_(a), index_(i) {}
    AnimatorState& state();
    Animator* animator_;
    int index_;
  };

  // The first state added becomes the default unless SetDefaultState names another. A state of
  // an existing name replaces it.
  StateSetup AddState(std::string name, float length);
  void AddState(AnimatorState state);
  void SetDefaultState(std::string_view name);
  bool HasState(std::string_view name) const;
  // A transition taken when `trigger` is set while in `from` ("*": any state). Going to the state
  // it is in restarts it.
  void AddTransition(std::string_view from, std::string_view trigger, std::string_view to);

  // Enters the state at `normalized_time` (0..1 of its length). An unknown name logs once and
  // changes nothing.
  void Play(std::string_view state, float normalized_time = 0);
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
  bool keepStateOnDisable() const { return keep_state_; }
  void SetKeepStateOnDisable(bool keep) { keep_state_ = keep; }

  // "" before any state exists.
  const std::string& currentState() const;
  bool IsInState(std::string_view name) const { return currentState() == name; }
  // Seconds into the current state, and that over its length (loops counted in the whole part).
  float stateTime() const { return time_; }
  float normalizedTime() const;
  float currentStateLength() const;

  // Advances by `dt` seconds of animator time (before speeds), as Update does with the frame's
  // time. For tests and for callers that drive an animator by hand.
  void Advance(float dt);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Transition {
    std::string from, trigger, to;
  };
  int Find(std::string_view name) const;
  void Enter(int index, float time);
  bool TakeTrigger();
  // loop_length > 0: the events repeat every loop.
  void FireEvents(const std::vector<AnimatorEvent>& events, float loop_length, float from, float to,
                  bool include_from);
  void Sample();

  std::vector<AnimatorState> states_;
  std::vector<Transition> transitions_;
  std::vector<std::string> triggers_;
  int default_ = -1;
  int current_ = -1;
  float time_ = 0;
  bool fresh_ = false;  // entered and not yet advanced: events at the entry time still fire
  float speed_ = 1;
  bool keep_state_ = false;
  bool was_disabled_ = false;
};

}  // namespace qv
