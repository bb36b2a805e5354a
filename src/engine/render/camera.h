#pragma once
// Orthographic camera. It looks down +z at the world from its object's position; rotation is not
// taken into account (the game never turns a camera). The view is orthographicSize world units from
// the centre to the top edge and covers the whole screen, so at 9:16 with size 9.6 one world unit
// is 100 canvas units of the 1080x1920 reference.
//
// Screen points are pixels of Screen (origin bottom-left, y up); z of a screen point is the
// distance in front of the camera.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/picture_epoch.h"
#include "engine/util/math_types.h"

namespace qv {

class Camera : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 9.6f;

  // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
  static Camera* main();
  static std::vector<Camera*> allCameras();  // enabled, in the order they were enabled

  float orthographicSize() const { return orthographic_size_; }
  void SetOrthographicSize(float size) {
    PictureEpoch::Bump();
    orthographic_size_ = size > 0 ? size : 0.0001f;
  }
  // Cameras with a larger depth draw later (on top).
  float depth() const { return depth_; }
  void SetDepth(float d) {
    PictureEpoch::Bump();
    depth_ = d;
  }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) {
    PictureEpoch::Bump();
    background_ = c;
  }

  float aspect() const;      // screen width / height
  float pixelWidth() const;  // the screen's
  float pixelHeight() const;
  // World units per screen pixel.
  float WorldPerPixel() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Viewport: 0..1 across the screen, origin bottom-left.
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographic_size_ = kDefaultOrthographicSize;
  float depth_ = 0;
  Color background_ = Color::black();
};

}  // namespace qv
