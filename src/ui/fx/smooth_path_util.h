#pragma once
// Catmull-Rom smoothing of point lists (finger trails, line drawers) and arc paths around a centre.
#include <vector>

#include "engine/util/math_types.h"

namespace qv {

class SmoothPathUtil {
 public:
  // samples x (points + 2) positions from just past the first point to exactly the last. One point
  // gives a copy of it; no points, or samples <= 0, give nothing.
  static std::vector<Vector3> GetSmoothPoints(const std::vector<Vector3>& points, int samples);
  // The points with one mirrored guide point added at each end, so the curve starts and ends on
  // the first and last point; a closed path (first == last) wraps around instead.
  // Needs at least two points.
  static std::vector<Vector3> PadControlPoints(const std::vector<Vector3>& points);
  // Uniform Catmull-Rom through the padded points at t in [0, 1].
  static Vector3 Interpolate(const std::vector<Vector3>& padded, float t);

  // n + 2 positions: start, n points along the arc around centre, end.
  static std::vector<Vector3> GenSlerpPath(Vector3 start, Vector3 end, int n, Vector3 centre);
  static std::vector<Vector3> GenSlerpPath(Vector2 start, Vector2 end, int n, Vector2 centre);
  // Direction along the arc between a and b, length interpolated linearly.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};

}  // namespace qv
