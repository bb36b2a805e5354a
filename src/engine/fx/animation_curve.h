#pragma once
// A curve of one float over time, defined by keys with tangents and evaluated piecewise as cubic
// Hermite segments. Used as a custom tween ease and by components that sample a designed curve.
#include <vector>

namespace qv {

struct Keyframe {
  float time = 0;
  float value = 0;
  float in_tangent = 0;   // slope arriving at the key; infinite makes the segment before it a step
  float out_tangent = 0;  // slope leaving the key; infinite holds the value until the next key
};

// What the curve does outside its first and last key.
enum class CurveWrap { kClamp, kLoop, kPingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys may come in any order; two keys at the same time keep the first.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, smooth in between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Adds a key and returns its index, or -1 when a key already sits at that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void RemoveKey(int index);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

  void set_pre_wrap(CurveWrap wrap) { pre_wrap_ = wrap; }
  void set_post_wrap(CurveWrap wrap) { post_wrap_ = wrap; }
  CurveWrap pre_wrap() const { return pre_wrap_; }
  CurveWrap post_wrap() const { return post_wrap_; }

  // 0 without keys; the key's value with one key.
  float Evaluate(float time) const;

 private:
  float WrapTime(float time) const;

  std::vector<Keyframe> keys_;  // sorted by time
  CurveWrap pre_wrap_ = CurveWrap::kClamp;
  CurveWrap post_wrap_ = CurveWrap::kClamp;
};

}  // namespace qv
