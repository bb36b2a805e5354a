/*
 * Keeps the line's points and draws them as one polyline, converted from local or world space to
 * device space. Changes to the points bump PictureEpoch, as the setters in the header do, because
 * drawing depends on this stored state alone.
 */
#include "engine/fx/line_renderer.h"

#include "engine/render/world_affine.h"
#include "engine/scene/picture_epoch.h"
#include "engine/scene/transform.h"

namespace qv {

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(count < 0 ? 0 : static_cast<size_t>(count));
  PictureEpoch::Bump();
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < positionCount()) positions_[index] = position;
  PictureEpoch::Bump();
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[index] : Vector3{};
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (use_world_space_) return positions_;
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  for (const Vector3& p : positions_) out.push_back(transform().TransformPoint(p));
  return out;
}

void LineRenderer::DrawWorld(UiDrawContext& ctx) {
  // One point makes no line.
  if (positions_.size() < 2 || !ctx.sink) return;
  Affine2 world_to_device;
  if (!WorldToDevice(transform(), ctx, &world_to_device)) return;
  std::vector<Vector2> points;
  points.reserve(positions_.size());
  for (const Vector3& p : WorldPositions()) points.push_back(world_to_device.Apply(p.xy()));
  // Widths are world units, so they need the same scale as the points.
  const float scale = world_to_device.Scale();
  LineDraw cmd;
  // The command only points into the local vector, which must outlive the DrawLine call.
  cmd.points = points.data();
  cmd.count = points.size();
  cmd.startWidth = start_width_ * scale;
  cmd.endWidth = end_width_ * scale;
  Color tint = material_color_;
  // The context's alpha goes into a copy, leaving the stored material colour unchanged.
  tint.a *= ctx.alpha;
  cmd.startColor = start_color_ * tint;
  cmd.endColor = end_color_ * tint;
  cmd.loop = loop_;
  ctx.sink->DrawLine(cmd);
}

}  // namespace qv
