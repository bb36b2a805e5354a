/*
 * Derives 2D affine maps from transforms and inverts them, so that a context's local-to-device map
 * can be turned into a world-to-device one.
 */
#include "engine/render/world_affine.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace qv {

Affine2 LocalToWorldAffine(const Transform& t) {
  // The mapped origin is the translation; subtracting it from the mapped unit points leaves the
  // two axis columns.
  const Vector2 o = t.TransformPoint(Vector3(0, 0, 0)).xy();
  const Vector2 ex = t.TransformPoint(Vector3(1, 0, 0)).xy() - o;
  const Vector2 ey = t.TransformPoint(Vector3(0, 1, 0)).xy() - o;
  return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

bool InvertAffine(const Affine2& m, Affine2* out) {
  const float det = m.a * m.d - m.b * m.c;
  // The negated comparison also refuses a NaN determinant.
  if (!(std::fabs(det) > 1e-12f)) return false;
  Affine2 r{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
  // Scale 2 with shift (6, 4) gives r.a = r.d = 0.5 and a shift back of (-3, -2).
  r.tx = -(r.a * m.tx + r.c * m.ty);
  r.ty = -(r.b * m.tx + r.d * m.ty);
  *out = r;
  return true;
}

bool WorldToDevice(const Transform& t, const UiDrawContext& ctx, Affine2* out) {
  Affine2 world_to_local;
  if (!InvertAffine(LocalToWorldAffine(t), &world_to_local)) return false;
  *out = ctx.localToDevice * world_to_local;
  return true;
}

}  // namespace qv
