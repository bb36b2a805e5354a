/*
 * Turns sparse points into dense curves. GetSmoothPoints pads the list with a guide point at each
 * end, then samples the padded list at even steps of t through Interpolate. GenSlerpPath works on
 * offsets from a centre instead, turning them with Slerp and adding the centre back. The functions
 * share no state, so each result depends only on its arguments.
 */
#include "ui/fx/smooth_path_util.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float SqrDistance(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return Dot(d, d);
}
}  // namespace

std::vector<Vector3> SmoothPathUtil::PadControlPoints(const std::vector<Vector3>& points) {
  const size_t n = points.size();
  std::vector<Vector3> out;
  if (n < 2) return points;
  out.reserve(n + 2);
  // Compares squared distance, so ends closer than 0.00001 units count as the same point.
  const bool closed = SqrDistance(points.front(), points.back()) < 1e-10f;
  out.push_back(closed ? points[n - 2] : points[0] * 2 - points[1]);
  out.insert(out.end(), points.begin(), points.end());
  out.push_back(closed ? points[1] : points[n - 1] * 2 - points[n - 2]);
  return out;
}

Vector3 SmoothPathUtil::Interpolate(const std::vector<Vector3>& padded, float t) {
  // Each section needs four neighbouring points: 5 points padded to 7 give 4 sections. Fewer than
  // four points give no section, and the last point is returned instead.
  const int sections = static_cast<int>(padded.size()) - 3;
  if (sections < 1) return padded.empty() ? Vector3{} : padded.back();
  const float u = sections * t;
  // At t = 1 with 4 sections u is 4, which would read past the end; the clamp gives i = 3 and s =
  // 1, the end of the last section.
  const int i = std::clamp(static_cast<int>(std::floor(u)), 0, sections - 1);
  const float s = u - static_cast<float>(i);
  const Vector3 a = padded[i], b = padded[i + 1], c = padded[i + 2], d = padded[i + 3];
  return ((-a + b * 3 - c * 3 + d) * (s * s * s) + (a * 2 - b * 5 + c * 4 - d) * (s * s) +
          (-a + c) * s + b * 2) *
         0.5f;
}

std::vector<Vector3> SmoothPathUtil::GetSmoothPoints(const std::vector<Vector3>& points,
                                                     int samples) {
  if (points.size() == 1) return {points[0]};
  std::vector<Vector3> out;
  if (points.empty()) return out;
  const std::vector<Vector3> padded = PadControlPoints(points);
  const int total = samples * static_cast<int>(padded.size());
  if (total <= 0) return out;
  out.reserve(total);
  for (int k = 1; k <= total; ++k) {
    // k starts at 1, so the first point itself is left out, and k = total gives t = 1, the last
    // point.
    out.push_back(Interpolate(padded, static_cast<float>(k) / total));
  }
  return out;
}

Vector3 SmoothPathUtil::Slerp(Vector3 a, Vector3 b, float t) {
  const float la = a.Magnitude(), lb = b.Magnitude();
  // A vector of almost no length has no direction to turn, and dividing by its length would blow
  // up.
  if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
  const Vector3 da = a / la, db = b / lb;
  // Rounding can push the dot product just past 1, where acos returns NaN.
  const float cos_theta = std::clamp(Dot(da, db), -1.f, 1.f);
  const float theta = std::acos(cos_theta);
  const float length = la + (lb - la) * t;
  Vector3 dir;
  // The general formula divides by sin(theta), which nears zero for equal and for opposite
  // directions, so both get their own branch.
  if (theta < 1e-4f) {
    dir = Vector3::Lerp(da, db, t).Normalized();
  } else if (kPi - theta < 1e-4f) {
    // Opposite directions: turn about any axis at right angles to them.
    Vector3 axis = Cross(da, Vector3(0, 0, 1));
    // When da lies along z the first cross product vanishes, so x serves as the second choice.
    if (axis.Magnitude() < 1e-4f) axis = Cross(da, Vector3(1, 0, 0));
    Vector3 perp = Cross(axis.Normalized(), da);
    float ang = theta * t;
    dir = da * std::cos(ang) + perp * std::sin(ang);
  } else {
    const float sin_theta = std::sin(theta);
    dir = da * (std::sin((1 - t) * theta) / sin_theta) + db * (std::sin(t * theta) / sin_theta);
  }
  return dir * length;
}

std::vector<Vector3> SmoothPathUtil::GenSlerpPath(Vector3 start, Vector3 end, int n,
                                                  Vector3 centre) {
  if (n < 0) n = 0;
  std::vector<Vector3> out(n + 2);
  out[0] = start;
  out[n + 1] = end;
  for (int k = 1; k <= n; ++k) {
    // Dividing by n + 1 spaces the inner points evenly between the ends: n = 3 gives t = 0.25, 0.5
    // and 0.75.
    out[k] = centre + Slerp(start - centre, end - centre, static_cast<float>(k) / (n + 1));
  }
  return out;
}

std::vector<Vector3> SmoothPathUtil::GenSlerpPath(Vector2 start, Vector2 end, int n,
                                                  Vector2 centre) {
  return GenSlerpPath(Vector3(start), Vector3(end), n, Vector3(centre));
}

}  // namespace qv
