/*
 * Creates and destroys scenes and lists their roots.
 */
#include "engine/scene/scene.h"

#include "engine/scene/scene_object.h"

namespace qv {

Scene::Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

// Defined here because destroying roots_ needs the complete SceneObject type.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace qv
