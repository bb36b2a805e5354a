/*
 * Keeps a registry of enabled cameras and converts points between world, screen and viewport
 * space. OnEnable appends a camera and OnDisable removes it, so the registry stands in enabling
 * order, which main() and allCameras() rely on. The conversions use the current Screen size,
 * camera position and orthographic size, so a stored result goes out of date when one of them
 * changes.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/ui_frame.h"

namespace qv {
namespace {

std::vector<Ref<Camera>>& Registry() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

}  // namespace

Camera* Camera::main() {
  Camera* first = nullptr;
  for (auto& ref : Registry()) {
    Camera* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (auto& ref : Registry()) {
    if (Camera* c = ref.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  }
  return out;
}

void Camera::OnEnable() {
  UiFrame::EnsureInstalled();
  auto& r = Registry();
  // Dropping its own entry first keeps the camera from being listed twice and puts it at the end;
  // entries of destroyed cameras go too.
  std::erase_if(r, [this](const Ref<Camera>& c) { return !c.alive() || c.get() == this; });
  r.emplace_back(this);
}

void Camera::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<Camera>& c) { return !c.alive() || c.get() == this; });
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / Screen::height(); }
float Camera::pixelWidth() const { return static_cast<float>(Screen::width()); }
float Camera::pixelHeight() const { return static_cast<float>(Screen::height()); }
float Camera::WorldPerPixel() const { return 2 * orthographic_size_ / Screen::height(); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 p = transform().position();
  float k = WorldPerPixel();
  // At 1080x1920 and 0.01 units per pixel, pixel (640, 960) is 100 pixels right of the centre, so
  // 1 unit right of the camera.
  return {p.x + (screen.x - pixelWidth() / 2) * k, p.y + (screen.y - pixelHeight() / 2) * k,
          p.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 p = transform().position();
  float k = WorldPerPixel();
  return {(world.x - p.x) / k + pixelWidth() / 2, (world.y - p.y) / k + pixelHeight() / 2,
          world.z - p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

}  // namespace qv
