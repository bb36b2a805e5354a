#pragma once
// A timeline of tweens, callbacks and nested sequences, itself run and controlled like a tween.
// Items are placed before the sequence starts; every item captures its start values when the
// timeline reaches it, and everything passed in one frame runs in time order.
//
//   Sequence s = Sequence::Create();
//   s.Append(grow).Join(fade).AppendInterval(0.3f).AppendCallback(done);
//   s.SetUpdate(UpdateType::kUnscaled);
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace qv {

class SequenceNode final : public TweenNode {
 public:
  SequenceNode();
  ~SequenceNode() override;

  // False (and a log line) when the sequence may no longer change or the node cannot be placed.
  bool Place(double at, const std::shared_ptr<TweenNode>& node);
  bool PlaceCallback(double at, TweenCallback callback);
  void AddInterval(double seconds);
  void PrependInterval(double seconds);
  double end() const { return duration_; }
  double last_start() const { return last_start_; }

 protected:
  void Render(double elapsed, bool fire) override;
  void RewindValues() override;
  void OnKilled() override;
  void CollectBoundaries(double origin, double sign, double lo, double hi,
                         std::vector<double>& out) const override;
  bool NeedsEveryLoop() const override { return true; }

 private:
  struct Item {
    double at = 0;                    // when the item begins (a tween's own delay included)
    double length = 0;                // a tween's duration across its loops; 0 for callbacks
    std::shared_ptr<TweenNode> node;  // null for a callback
    TweenCallback callback;
  };

  bool Editable();
  void Add(Item item);
  double LocalTime(int loop, double position) const;
  bool Usable(Item& item);
  // Moves the playhead from t0 to t1, stopping at every time where an item starts, ends a loop
  // or calls back, so that everything runs in time order.
  void Drive(double t0, double t1, bool inclusive);
  bool Step(double a, double b, bool forward, bool inclusive);
  // Puts every item in the state it has at `t`, without callbacks.
  void Jump(double t);
  void ToStart();

  std::vector<Item> items_;  // by `at`, then by placement order
  double last_start_ = 0;
  int last_loop_ = 0;
  double last_local_ = 0;
  bool pass_fresh_ = true;  // nothing at the current playhead has run yet
};

class Sequence : public Tween {
 public:
  Sequence() = default;
  // A new, empty sequence; it starts on the next update.
  static Sequence Create();

  // At the current end.
  Sequence& Append(const Tween& tween);
  // Where the last placed item starts.
  Sequence& Join(const Tween& tween);
  // At `at` seconds.
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything placed so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float at, TweenCallback callback);

 private:
  explicit Sequence(const std::shared_ptr<SequenceNode>& node) : Tween(node) {}
  std::shared_ptr<SequenceNode> Node() const;
};

}  // namespace qv
