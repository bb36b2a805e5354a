/*
 * Builds dialogs from their registered templates and keeps looked-up templates in a map keyed by
 * dialog name. Load only checks that a builder is registered and wraps the name; Instantiate makes
 * the object later and checks again. A map entry may hold null and still counts as an entry, so a
 * missing template is remembered and a later preload does not look it up again.
 */
#include "ui/dialogs/dialog_template_cache.h"

#include <any>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_manager.h"

namespace qv {

// path_ is derived from name_, not from the parameter, which has already been moved from; name_
// must therefore stay declared before path_.
DialogTemplate::DialogTemplate(std::string name)
    : name_(std::move(name)), path_(DialogManager::TemplatePath(name_)) {}

std::shared_ptr<const DialogTemplate> DialogTemplate::Load(std::string_view name) {
  std::string path = DialogManager::TemplatePath(name);
  if (!SceneManager::HasTemplate(path)) return nullptr;
  return std::make_shared<const DialogTemplate>(std::string(name));
}

AsyncOp DialogTemplate::LoadAsync(std::string_view name) {
  std::shared_ptr<const DialogTemplate> loaded = Load(name);
  // An empty std::any stands for no template, which DialogLoadAsync turns into an empty entry.
  return Resources::CompleteNextFrame(loaded ? std::any(loaded) : std::any());
}

DialogBase* DialogTemplate::Instantiate() const {
  if (!SceneManager::HasTemplate(path_)) return nullptr;
  SceneObject* object = SceneManager::InstantiateTemplate(path_);
  if (!object) return nullptr;
  DialogBase* dialog = object->GetComponent<DialogBase>();
  if (!dialog) {
    Log::Error("template '" + path_ + "' has no dialog on its root");
    SceneObject::DestroyImmediate(object);
    return nullptr;
  }
  return dialog;
}

CacheManager::Prefab CacheManager::GetDialogPrefab(std::string_view name) const {
  auto it = table_.find(name);
  return it == table_.end() ? nullptr : it->second;
}

void CacheManager::SaveDialogPrefab(std::string_view name, Prefab prefab) {
  if (HasEntry(name)) return;
  table_.emplace(std::string(name), std::move(prefab));
}

void CacheManager::PreloadDialogPrefab(std::string_view name) {
  if (HasEntry(name)) return;
  StartTask(DialogLoadAsync(std::string(name)));
}

Task CacheManager::DialogLoadAsync(std::string name) {
  co_await NextFrame();
  AsyncOp op = DialogTemplate::LoadAsync(name);
  co_await op;
  // A synchronous load or another preload got there first.
  if (HasEntry(name)) co_return;
  const Prefab* loaded = op.result_as<Prefab>();
  table_.emplace(name, loaded ? *loaded : nullptr);
}

}  // namespace qv
