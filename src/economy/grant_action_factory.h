#pragma once
// The one way a grant animation object comes to life: a copy of the prefab the scene's registry
// holds, else of the registered template, aimed at the main camera and handed its parent,
// callback and force flag.
#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/util/log.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

template <class TAction>
TAction* MakeGrantAction(TAction* prefab, const char* templatePath, void (*registerTemplate)(),
                         Transform* parentTransform, std::function<void()> callback, bool force) {
  SceneObject* copy = nullptr;
  if (prefab) {
    copy = SceneObject::Instantiate(*prefab->gameObject());
  } else {
    if (!SceneManager::HasTemplate(templatePath)) registerTemplate();
    copy = SceneManager::InstantiateTemplate(templatePath);
  }
  TAction* action = copy ? copy->template GetComponent<TAction>() : nullptr;
  if (!action) {
    Log::Error(std::string(templatePath) + ": template without its action");
    return nullptr;
  }
  if (Canvas* canvas = copy->GetComponent<Canvas>()) canvas->SetWorldCamera(Camera::main());
  if (parentTransform) action->parent = TransformRef<Transform>(parentTransform);
  action->callback = std::move(callback);
  action->force = force;
  return action;
}

}  // namespace qv
