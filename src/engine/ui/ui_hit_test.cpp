/*
 * Answers pointer queries from the first hit of EventSystem::RaycastAll; the tag search climbs
 * from that object through its parents and returns the first one that matches.
 */
#include "engine/ui/ui_hit_test.h"

#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"

namespace qv {

SceneObject* UiHitTest::TopUnder(Vector2 screen) {
  std::vector<RaycastResult> hits = EventSystem::RaycastAll(screen);
  if (hits.empty()) return nullptr;
  return hits.front().gameObject.get();
}

SceneObject* UiHitTest::TaggedUnder(Vector2 screen, std::initializer_list<std::string_view> tags) {
  for (SceneObject* o = TopUnder(screen); o; o = o->parent()) {
    for (std::string_view tag : tags) {
      if (o->CompareTag(tag)) return o;
    }
  }
  return nullptr;
}

Vector3 UiHitTest::WorldPoint(Vector2 screen) {
  Vector3 p(screen.x, screen.y, 0);
  if (Camera* camera = Camera::main())
    p = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
  // Forces the result onto the plane whatever depth the camera conversion gave.
  p.z = 0;
  return p;
}

}  // namespace qv
