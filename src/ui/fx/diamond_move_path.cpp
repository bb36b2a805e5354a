/*
 * Samples a quadratic Bezier curve from start to end. Its control point is the midpoint moved by
 * an offset that depends on the style and scales with the distance.
 */
#include "ui/fx/diamond_move_path.h"

#include <algorithm>

#include "engine/util/random.h"

namespace qv {

std::vector<Vector3> DiamondMovePath::GetDiamondMovePath(Vector3 start, Vector3 end,
                                                         DiamondPathStyle style) {
  const Vector3 s(start.x, start.y, 0);
  const Vector3 e(end.x, end.y, 0);
  const float h = Vector3::Distance(e, s) / 2;
  Random& rnd = Random::Global();
  float ox, oy;
  switch (style) {
    case DiamondPathStyle::Circle:
      ox = rnd.Range(-h / 2, h / 2);
      oy = rnd.Range(-h / 2, h / 2);
      break;
    case DiamondPathStyle::RightUp:
      ox = h / 4;
      oy = h / 3;
      break;
    case DiamondPathStyle::LeftUp:
    default:
      // For points 400 apart h is 200, so x shifts by -200 to -50 and y by 50 to 200.
      ox = rnd.Range(-h, -h / 4);
      oy = rnd.Range(h / 4, h);
      break;
  }
  const Vector3 c((s.x + e.x) / 2 + ox, (s.y + e.y) / 2 + oy, 0);
  // The number of steps to reach the end. With n = 40, t hits 1 at k = 40 and the later samples
  // all repeat the end.
  const float n = rnd.Range(25.f, 50.f);

  std::vector<Vector3> p(kPointCount);
  for (int k = 0; k < kPointCount; ++k) {
    float t = std::min(static_cast<float>(k) / n, 1.f);
    p[k] = Vector3::Lerp(Vector3::Lerp(s, c, t), Vector3::Lerp(c, e, t), t);
  }
  // Drop the start itself: the list begins one step along the curve and ends on E twice.
  for (int i = 1; i < kPointCount; ++i) p[i - 1] = p[i];
  return p;
}

}  // namespace qv
