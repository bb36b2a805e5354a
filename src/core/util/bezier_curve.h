#pragma once
// Points along a quadratic Bezier curve, for laying out a curved movement.
#include <vector>

#include "engine/util/math_types.h"

namespace qv {

class BezierCurve {
 public:
  // count points at t = 1/count, 2/count, ..., 1: the start is left out, the last is the end.
  static std::vector<Vector3> GetBeizerList(Vector3 start, Vector3 control, Vector3 end, int count);
  static Vector3 PointAt(Vector3 start, Vector3 control, Vector3 end, float t);
};

}  // namespace qv
