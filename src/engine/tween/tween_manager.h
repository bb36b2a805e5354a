#pragma once
// Owns and advances every running tween and sequence. The frame loop calls Update once per frame
// (after tasks) and FixedUpdate at every fixed step; tests call Reset between cases.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/util/random.h"

namespace qv {

class TweenManager {
 public:
  static TweenManager& Instance();

  // Advances tweens on game time by `scaled_dt` and tweens on real time by `unscaled_dt`
  // (each times its own time scale). Tweens made during the call start on the next one.
  void Update(float scaled_dt, float unscaled_dt);
  // Advances the tweens that run on the fixed step.
  void FixedUpdate(float fixed_dt);

  // Kill every top-level tween with that target / id / all of them; `complete` first runs them to
  // their end. Return how many were killed.
  int KillTarget(const void* target, bool complete = false);
  int KillId(std::string_view id, bool complete = false);
  int KillAll(bool complete = false);
  // Whether a tween on `target` is playing.
  bool IsTweening(const void* target) const;
  // Top-level tweens and sequences not yet killed.
  int ActiveCount() const;

  // The source of shake offsets; seeded, so runs repeat.
  Random& random() { return random_; }

  // Drops every tween without running any callback and reseeds the random source (tests).
  void Reset();

  void Add(std::shared_ptr<TweenNode> node);

 private:
  static constexpr uint32_t kSeed = 0x7EE2u;

  template <class Pred>
  int KillWhere(Pred pred, bool complete);
  void Advance(bool fixed, double scaled_dt, double unscaled_dt);
  void Compact();

  std::vector<std::shared_ptr<TweenNode>> tweens_;
  int depth_ = 0;
  Random random_{kSeed};
};

}  // namespace qv
