#pragma once
// Value animation. A tween drives one value from a start to an end over a duration with an ease,
// with delay, loops and callbacks; sequences (tween_sequence.h) lay tweens out on a timeline and
// TweenManager advances them every frame. Game code holds `Tween` handles: they stay safe after the
// tween is gone, and every call on a dead handle does nothing.
//
//   Tween t = To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.f, 0.3f)
//                 .SetEase(Ease::kInQuad).SetUpdate(UpdateType::kUnscaled).OnComplete(done);
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/fx/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/util/math_types.h"

namespace qv {

enum class LoopType {
  kRestart,      // every loop plays from the start again
  kYoyo,         // every second loop plays backwards
  kIncremental,  // every loop continues from where the last one ended
};
// The clock that drives a tween: game time (follows the time scale), real time, or the fixed step.
enum class UpdateType { kNormal, kUnscaled, kFixed };
constexpr int kInfiniteLoops = -1;

using TweenCallback = std::function<void()>;

class SequenceNode;
class Tween;
class TweenManager;

// The machinery shared by tweens and sequences. Only effect and value tween classes derive from
// it; everybody else goes through Tween and Sequence.
class TweenNode {
 public:
  virtual ~TweenNode();
  TweenNode(const TweenNode&) = delete;
  TweenNode& operator=(const TweenNode&) = delete;

 protected:
  TweenNode() = default;

  // Reads the start values; runs once, when the tween first starts.
  virtual void Capture() {}
  // Shows the state at `elapsed` seconds past the delay (across loops). `fire` runs the callbacks
  // of nested items that are passed.
  virtual void Render(double elapsed, bool fire) = 0;
  // Puts the values back to their start, without callbacks.
  virtual void RewindValues() = 0;
  // Length of the way from start to end, for speed-based durations; before the start values are
  // captured it looks at the current value.
  virtual double SpeedDistance() { return 0; }
  // Kills what this node owns (a sequence's items).
  virtual void OnKilled() {}
  // Adds the times (origin + sign * t) in (lo, hi) at which this node starts, ends a loop or, for
  // sequences, something inside it happens.
  virtual void CollectBoundaries(double origin, double sign, double lo, double hi,
                                 std::vector<double>& out) const;
  // True when something may happen at each loop end besides OnStepComplete (sequences).
  virtual bool NeedsEveryLoop() const { return false; }

  // Runs a user callback; an exception is logged and goes no further.
  static void Invoke(const TweenCallback& callback);
  // Logs the exception being handled (call only inside a catch block).
  static void ReportException();
  bool Dead() const;
  double TotalDuration() const;  // infinity for endless loops
  // The loop that `elapsed` falls in and the position inside it; a loop's end belongs to it.
  void LoopAt(double elapsed, int* loop, double* position) const;

  static constexpr double kTimeEpsilon = 1e-7;
  static constexpr double kMinDuration = 1e-6;  // shorter counts as instant

  // Configuration.
  double delay_ = 0;
  double duration_ = 0;  // one loop; the speed until resolved when speed-based
  int loops_ = 1;
  LoopType loop_type_ = LoopType::kRestart;
  Ease ease_ = kDefaultEase;
  EaseParams ease_params_;
  std::shared_ptr<const AnimationCurve> curve_;
  float time_scale_ = 1;
  UpdateType update_type_ = UpdateType::kNormal;
  bool auto_kill_ = true;
  bool relative_ = false;
  bool speed_based_ = false;
  std::string id_;
  const void* target_ = nullptr;
  std::function<bool()> link_;
  TweenCallback on_start_, on_update_, on_step_complete_, on_complete_, on_kill_;

  // State.
  TweenNode* parent_ = nullptr;  // the sequence that owns this node while nested
  bool started_ = false;
  bool playing_ = true;
  bool complete_ = false;
  bool killed_ = false;
  double delay_elapsed_ = 0;
  double elapsed_ = 0;
  int completed_loops_ = 0;

 private:
  friend class Tween;
  friend class SequenceNode;
  friend class TweenManager;
  friend Tween StartTween(std::shared_ptr<TweenNode> node);
  enum class Pending { kNone, kComplete, kRestart, kGoto };

  void StartNow(bool fire);
  void ResolveSpeedBased();
  bool MoveTo(double to, bool fire);
  void Rewind();
  bool LinkAlive();
  void KillNow();
  // Top-level operations; a call from inside the node's own update is run once that update ends.
  void Tick(double dt);
  void CompleteNow();
  void RestartNow(bool include_delay);
  void GotoNow(double position, bool and_play);
  void RunPending();
  void FinishIfDone();

  bool speed_resolved_ = false;
  bool busy_ = false;
  Pending pending_ = Pending::kNone;
  double pending_position_ = 0;
  bool pending_flag_ = false;
};

// A node whose state is one value computed from the eased progress of the current loop.
class LeafTweenNode : public TweenNode {
 protected:
  void Render(double elapsed, bool fire) override;
  void RewindValues() override;
  // `u` is the eased progress of the current loop (Back and Elastic leave 0..1); `loop` counts the
  // finished loops for incremental tweens and is 0 otherwise.
  virtual void Apply(float u, int loop) = 0;

 private:
  void ApplyProgress(double p, int loop);
};

// Handle to a tween or sequence. Setters chain; set them before the tween starts (time scale may
// change any time). Once a tween is placed in a sequence it is driven by the sequence: it runs on
// the sequence's clock and time scale, its control calls (Kill, Pause ...) do nothing, and its
// delay, loops and duration are taken as they were at placement (a speed-based one measures its
// way from the value at placement; endless loops play once).
class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<TweenNode>& node) : node_(node) {}

  Tween& SetEase(Ease ease);
  // Back's overshoot, Elastic's amplitude, or the Flash family's number of blinks.
  Tween& SetEase(Ease ease, float overshoot);
  Tween& SetEase(Ease ease, const EaseParams& params);
  // A custom ease: the curve is sampled at the linear progress 0..1.
  Tween& SetEase(AnimationCurve curve);
  Tween& SetEase(std::shared_ptr<const AnimationCurve> curve);
  Tween& SetDelay(float seconds);
  // `loops` plays in all (1 is once); kInfiniteLoops never ends.
  Tween& SetLoops(int loops, LoopType type = LoopType::kRestart);
  // The end value is an offset from the start value captured at the start.
  Tween& SetRelative(bool relative = true);
  // The duration given at creation is a speed in units per second.
  Tween& SetSpeedBased(bool speed_based = true);
  Tween& SetTimeScale(float scale);
  Tween& SetUpdate(UpdateType type);
  // Kept (false) tweens stay alive after completing so they can be queried or restarted.
  Tween& SetAutoKill(bool auto_kill);
  Tween& SetId(std::string id);
  Tween& SetTarget(const void* target);
  // Checked every update: when it answers false the tween is killed without completion
  // callbacks (OnKill still runs).
  Tween& SetLink(std::function<bool()> owner_alive_and_active);

  Tween& OnStart(TweenCallback callback);         // first start, after the delay
  Tween& OnUpdate(TweenCallback callback);        // every advance
  Tween& OnStepComplete(TweenCallback callback);  // end of every loop
  Tween& OnComplete(TweenCallback callback);      // end of the last loop
  Tween& OnKill(TweenCallback callback);          // whenever it stops for good

  // Stops it; with `complete` it first jumps to the end and runs the remaining callbacks.
  void Kill(bool complete = false);
  // Jumps to the end, running every callback still ahead in order; an endless tween ends with
  // its current loop.
  void Complete();
  void Pause();
  void Play();
  void Restart(bool include_delay = true);
  // Jumps to `position` seconds (past the delay, across loops) without running the callbacks in
  // between; it stays paused unless `and_play`.
  void Goto(float position, bool and_play = false);

  bool IsActive() const;   // not killed
  bool IsPlaying() const;  // active, not paused, not complete
  bool IsComplete() const;
  float Elapsed(bool include_loops = true) const;
  float Duration(bool include_loops = true) const;
  float TimeScale() const;
  int CompletedLoops() const;
  const void* target() const;

  std::shared_ptr<TweenNode> node() const { return node_.lock(); }

 protected:
  // The live node when it may be controlled (top-level), else null.
  std::shared_ptr<TweenNode> Controllable() const;

  std::weak_ptr<TweenNode> node_;
};

// Registers a new node with the global manager; it starts on the next update.
Tween StartTween(std::shared_ptr<TweenNode> node);

// ---- Values that can be tweened ----

template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
  static float Lerp(float a, float b, float u) { return a + (b - a) * u; }
  static float Add(float a, float b) { return a + b; }
  static float Sub(float a, float b) { return a - b; }
  static float Scale(float a, int k) { return a * static_cast<float>(k); }
  static double Distance(float a, float b) { return std::abs(b - a); }
};
template <>
struct TweenValueTraits<int> {
  static int Lerp(int a, int b, float u) {
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * u));
  }
  static int Add(int a, int b) { return a + b; }
  static int Sub(int a, int b) { return a - b; }
  static int Scale(int a, int k) { return a * k; }
  static double Distance(int a, int b) { return std::abs(static_cast<double>(b) - a); }
};
template <>
struct TweenValueTraits<Vector2> {
  static Vector2 Lerp(Vector2 a, Vector2 b, float u) { return a + (b - a) * u; }
  static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
  static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
  static Vector2 Scale(Vector2 a, int k) { return a * static_cast<float>(k); }
  static double Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
};
template <>
struct TweenValueTraits<Vector3> {
  static Vector3 Lerp(Vector3 a, Vector3 b, float u) { return a + (b - a) * u; }
  static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
  static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
  static Vector3 Scale(Vector3 a, int k) { return a * static_cast<float>(k); }
  static double Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
};
template <>
struct TweenValueTraits<Color> {
  static Color Lerp(Color a, Color b, float u) { return Color::Lerp(a, b, u); }
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color Scale(Color a, int k) {
    float f = static_cast<float>(k);
    return {a.r * f, a.g * f, a.b * f, a.a * f};
  }
  static double Distance(Color a, Color b) {
    Color d = Sub(b, a);
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
  }
};

template <class T>
concept TweenableValue = requires(T a, T b) {
  TweenValueTraits<T>::Lerp(a, b, 0.5f);
};

template <class Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

// Tween of one value through a getter and a setter.
template <TweenableValue T>
class ValueTweenNode final : public LeafTweenNode {
 public:
  using Traits = TweenValueTraits<T>;
  ValueTweenNode(std::function<T()> getter, std::function<void(T)> setter, std::optional<T> from,
                 T end, double duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), from_(from), end_input_(end) {
    duration_ = duration;
  }

 protected:
  void Capture() override {
    start_ = from_ ? *from_ : Read();
    T end = relative_ ? Traits::Add(start_, end_input_) : end_input_;
    change_ = Traits::Sub(end, start_);
  }
  void Apply(float u, int loop) override {
    T base = loop ? Traits::Add(start_, Traits::Scale(change_, loop)) : start_;
    T value = Traits::Lerp(base, Traits::Add(base, change_), u);
    if (!setter_) return;
    try {
      setter_(value);
    } catch (...) {
      ReportException();
    }
  }
  double SpeedDistance() override {
    if (started_) return Traits::Distance(start_, Traits::Add(start_, change_));
    T start = from_ ? *from_ : Read();
    return Traits::Distance(start, relative_ ? Traits::Add(start, end_input_) : end_input_);
  }

 private:
  T Read() {
    if (!getter_) return T{};
    try {
      return getter_();
    } catch (...) {
      ReportException();
      return T{};
    }
  }

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  std::optional<T> from_;
  T end_input_;
  T start_{};
  T change_{};
};

// From the getter's current value (read when the tween starts) to `end` over `duration` seconds.
// The value type is the getter's: int, float, Vector2, Vector3 or Color.
template <class Getter, class Setter>
requires TweenableValue<TweenValueOf<Getter>> Tween
To(Getter getter, Setter setter, std::type_identity_t<TweenValueOf<Getter>> end, float duration) {
  using T = TweenValueOf<Getter>;
  return StartTween(std::make_shared<ValueTweenNode<T>>(std::function<T()>(std::move(getter)),
                                                        std::function<void(T)>(std::move(setter)),
                                                        std::nullopt, end, duration));
}

// From `from` to `to`; name the type: FromTo<float>(set_alpha, 0, 1, 0.3f).
template <TweenableValue T>
Tween FromTo(std::function<void(T)> setter, std::type_identity_t<T> from,
             std::type_identity_t<T> to, float duration) {
  return StartTween(
      std::make_shared<ValueTweenNode<T>>(nullptr, std::move(setter), from, to, duration));
}

}  // namespace qv
