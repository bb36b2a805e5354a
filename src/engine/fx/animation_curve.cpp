/*
 * Keeps keyframes sorted by time and evaluates a cubic Hermite curve between neighbours. Evaluate
 * first brings the time into the key range through WrapTime, then finds the surrounding pair by
 * binary search. Both rely on AddKey, which admits only finite, distinct times.
 */
#include "engine/fx/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace qv {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times get slope 0 instead of a division by zero; AddKey then drops the second key,
  // leaving a constant v0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) return -1;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

// Needs at least one key, which Evaluate ensures before calling.
float AnimationCurve::WrapTime(float time) const {
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  const float span = last - first;
  if (span <= 0.f) return first;
  CurveWrap wrap = time < first ? pre_wrap_ : time > last ? post_wrap_ : CurveWrap::kClamp;
  switch (wrap) {
    case CurveWrap::kClamp:
      return std::clamp(time, first, last);
    case CurveWrap::kLoop: {
      float x = std::fmod(time - first, span);
      // fmod keeps the sign of its first argument: with keys from 1 to 3, time 0 gives -1, then 1,
      // and so returns 2.
      if (x < 0.f) x += span;
      return first + x;
    }
    case CurveWrap::kPingPong: {
      float x = std::fmod(time - first, 2.f * span);
      if (x < 0.f) x += 2.f * span;
      // The second half of the period runs backwards: with keys from 0 to 2, time 3 maps to 1.
      return first + (x <= span ? x : 2.f * span - x);
    }
  }
  return time;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
  time = WrapTime(time);
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.begin()) return keys_.front().value;
  // The last key's own time lands here, since upper_bound looks for a strictly later key.
  if (next == keys_.end()) return keys_.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // An infinite tangent makes a step that holds the earlier value until the next key.
  if (std::isinf(a.out_tangent) || std::isinf(b.in_tangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt rescales them to the 0 to 1 range of s.
  return h00 * a.value + h10 * dt * a.out_tangent + h01 * b.value + h11 * dt * b.in_tangent;
}

}  // namespace qv
