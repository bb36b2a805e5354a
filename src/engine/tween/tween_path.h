#pragma once
// A path through points, straight or smooth, walked by distance along it so that a tween along
// it moves at constant speed.
#include <vector>

#include "engine/util/math_types.h"

namespace qv {

enum class PathType {
  kLinear,      // straight segments
  kCatmullRom,  // a smooth curve through every point
};

class TweenPath {
 public:
  TweenPath() = default;
  // `resolution`: samples per segment of the table that measures a smooth path's length.
  TweenPath(std::vector<Vector3> points, PathType type, int resolution = 10);

  float Length() const { return length_; }
  // The point at `fraction` (0..1, clamped) of the length.
  Vector3 PointAtFraction(float fraction) const;
  // The point at `param` segments from the start (0..segment count): the curve's own parameter.
  Vector3 PointAtParam(float param) const;
  const std::vector<Vector3>& points() const { return points_; }
  PathType type() const { return type_; }

 private:
  std::vector<Vector3> points_;
  PathType type_ = PathType::kLinear;
  int resolution_ = 10;
  // Cumulative length at each sample; sample j sits at param j / samples_per_segment.
  std::vector<float> lengths_;
  int samples_per_segment_ = 1;
  float length_ = 0;
};

}  // namespace qv
