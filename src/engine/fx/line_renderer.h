#pragma once
// A polyline through points, drawn by the UI renderer among the world renderers (sorting layer
// and order as every WorldRenderer). Widths are world units (100 canvas units each) interpolated
// from start to end along the line's length; colours likewise from startColor to endColor, then
// multiplied by the material colour (whose alpha fades the whole line).
//
// With useWorldSpace (the default) the points are world positions; otherwise they are in the
// object's local space and follow the object.
#include <vector>

#include "engine/render/world_renderer.h"
#include "engine/scene/picture_epoch.h"
#include "engine/util/math_types.h"

namespace qv {

class LineRenderer : public WorldRenderer {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin or drops the last ones.
  void SetPositionCount(int count);
  void SetPosition(int index, Vector3 position);  // out of range: ignored
  Vector3 GetPosition(int index) const;           // out of range: zero
  void SetPositions(std::vector<Vector3> positions) {
    PictureEpoch::Bump();
    positions_ = std::move(positions);
  }
  const std::vector<Vector3>& positions() const { return positions_; }

  bool useWorldSpace() const { return use_world_space_; }
  void SetUseWorldSpace(bool on) {
    PictureEpoch::Bump();
    use_world_space_ = on;
  }
  bool loop() const { return loop_; }
  void SetLoop(bool on) {
    PictureEpoch::Bump();
    loop_ = on;
  }

  float startWidth() const { return start_width_; }
  void SetStartWidth(float w) {
    PictureEpoch::Bump();
    start_width_ = w < 0 ? 0 : w;
  }
  float endWidth() const { return end_width_; }
  void SetEndWidth(float w) {
    PictureEpoch::Bump();
    end_width_ = w < 0 ? 0 : w;
  }
  void SetWidth(float w) { SetStartWidth(w), SetEndWidth(w); }

  Color startColor() const { return start_color_; }
  void SetStartColor(Color c) {
    PictureEpoch::Bump();
    start_color_ = c;
  }
  Color endColor() const { return end_color_; }
  void SetEndColor(Color c) {
    PictureEpoch::Bump();
    end_color_ = c;
  }
  Color materialColor() const { return material_color_; }
  void SetMaterialColor(Color c) {
    PictureEpoch::Bump();
    material_color_ = c;
  }
  float materialAlpha() const { return material_color_.a; }
  void SetMaterialAlpha(float a) {
    PictureEpoch::Bump();
    material_color_.a = a;
  }

  // The points in world space, as drawn.
  std::vector<Vector3> WorldPositions() const;

  void DrawWorld(UiDrawContext& ctx) override;
  bool DrawsFromStateOnly() const override { return true; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  std::vector<Vector3> positions_;
  bool use_world_space_ = true;
  bool loop_ = false;
  float start_width_ = 1;
  float end_width_ = 1;
  Color start_color_ = Color::white();
  Color end_color_ = Color::white();
  Color material_color_ = Color::white();
};

}  // namespace qv
