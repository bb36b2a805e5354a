/*
 * Measures a path once and then finds points on it by distance travelled. The constructor fills a
 * table of cumulative lengths through PointAtParam; PointAtFraction searches that table and turns
 * the distance back into a curve parameter. Curved paths get a second, finer measurement inside
 * the sample found, which keeps the speed even.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>
#include <cmath>

namespace qv {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::max(1, resolution)) {
  const int segments = static_cast<int>(points_.size()) - 1;
  // Fewer than two points leave the table empty and the length 0, which PointAtFraction tests for.
  if (segments < 1) return;
  // Straight segments are measured exactly at their ends.
  samples_per_segment_ = type_ == PathType::kLinear ? 1 : resolution_;
  // Three points at resolution 10 give 2 segments, 20 samples and 21 table entries for a smooth
  // path, or 3 entries for a straight one.
  const int samples = segments * samples_per_segment_;
  lengths_.reserve(samples + 1);
  lengths_.push_back(0);
  Vector3 prev = points_.front();
  for (int j = 1; j <= samples; ++j) {
    Vector3 p = PointAtParam(static_cast<float>(j) / samples_per_segment_);
    lengths_.push_back(lengths_.back() + Vector3::Distance(prev, p));
    prev = p;
  }
  length_ = lengths_.back();
}

Vector3 TweenPath::PointAtParam(float param) const {
  if (points_.empty()) return {};
  const int segments = static_cast<int>(points_.size()) - 1;
  if (segments < 1) return points_.front();
  param = std::clamp(param, 0.f, static_cast<float>(segments));
  // At the very end param equals segments; staying on the last segment gives s = 1 and so the last
  // point.
  const int i = std::min(static_cast<int>(param), segments - 1);
  const float s = param - static_cast<float>(i);
  const Vector3& b = points_[i];
  const Vector3& c = points_[i + 1];
  if (type_ == PathType::kLinear) return Vector3::Lerp(b, c, s);
  // Uniform Catmull-Rom; the end points stand in for the missing neighbours.
  const Vector3& a = points_[std::max(0, i - 1)];
  const Vector3& d = points_[std::min(segments, i + 2)];
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Gives exactly b at s = 0 and c at s = 1, so neighbouring segments meet.
  return (b * 2.f + (c - a) * s + (a * 2.f - b * 5.f + c * 4.f - d) * s2 +
          (b * 3.f - a - c * 3.f + d) * s3) *
         0.5f;
}

// On a straight path through 0, 1 and 4 the lengths are 0, 1 and 4. Fraction 0.5 means distance 2,
// which falls in the second segment with local = 1/3, so param 4/3 gives the point 2.
Vector3 TweenPath::PointAtFraction(float fraction) const {
  if (points_.empty()) return {};
  if (lengths_.empty() || length_ <= 0.f) return points_.front();
  const float target = std::clamp(fraction, 0.f, 1.f) * length_;
  // Finds the first sample at or beyond the target, so the target lies between samples j - 1 and
  // j.
  auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
  if (it == lengths_.begin()) return points_.front();
  if (it == lengths_.end()) return points_.back();
  const int j = static_cast<int>(it - lengths_.begin());
  const float l0 = lengths_[j - 1];
  const float l1 = lengths_[j];
  const float local = l1 > l0 ? (target - l0) / (l1 - l0) : 0.f;
  const float p0 = static_cast<float>(j - 1) / samples_per_segment_;
  const float step = 1.f / samples_per_segment_;
  if (type_ == PathType::kLinear) return PointAtParam(p0 + local * step);
  // The curve's own speed can change a lot inside one sample (near the ends above all), so the
  // sample is measured again in finer chords and walked by distance.
  constexpr int kFine = 8;
  // Lengths of eight equal parameter steps across this one sample.
  float chords[kFine];
  float sum = 0;
  Vector3 prev = PointAtParam(p0);
  for (int k = 0; k < kFine; ++k) {
    Vector3 q = PointAtParam(p0 + step * (k + 1) / kFine);
    chords[k] = Vector3::Distance(prev, q);
    sum += chords[k];
    prev = q;
  }
  if (sum <= 0.f) return PointAtParam(p0 + local * step);
  // The chords add up to a little more than the table's single chord on a bend, so the share is
  // taken of their own sum.
  float want = local * sum;
  for (int k = 0; k < kFine; ++k) {
    // Rounding can leave want slightly above the last chord; that chord takes the remainder and f
    // is clamped to 1.
    if (want <= chords[k] || k == kFine - 1) {
      float f = chords[k] > 0.f ? std::clamp(want / chords[k], 0.f, 1.f) : 0.f;
      return PointAtParam(p0 + step * (k + f) / kFine);
    }
    want -= chords[k];
  }
  return PointAtParam(p0 + step);
}

}  // namespace qv
