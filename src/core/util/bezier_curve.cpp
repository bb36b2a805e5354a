/*
 * Evaluates a quadratic curve and samples it at even steps of t, which are not even steps of
 * distance.
 */
#include "core/util/bezier_curve.h"

namespace qv {

Vector3 BezierCurve::PointAt(Vector3 start, Vector3 control, Vector3 end, float t) {
  // The three weights sum to 1; t = 0.5 gives 0.25, 0.5 and 0.25.
  float u = 1 - t;
  return start * (u * u) + control * (2 * u * t) + end * (t * t);
}

std::vector<Vector3> BezierCurve::GetBeizerList(Vector3 start, Vector3 control, Vector3 end,
                                                int count) {
  std::vector<Vector3> out;
  if (count <= 0) return out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) {
    out.push_back(PointAt(start, control, end, static_cast<float>(i + 1) / count));
  }
  return out;
}

}  // namespace qv
