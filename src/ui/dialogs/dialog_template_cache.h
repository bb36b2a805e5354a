#pragma once
// Dialog templates and the cache that keeps them by dialog name.
//
// A template is the builder registered under "Dialogs/<name>" (SceneManager::RegisterTemplate);
// loading one finds that registration, and each dialog opened from it is a fresh object built by
// it. CacheManager keeps every template once loaded and lets a screen load the ones it is about to
// need in the background; the dialog manager asks it on every ShowDialog. Put one CacheManager on
// an object kept across scene loads (the master object); entries are never replaced.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/mono_singleton.h"
#include "engine/scene/async_op.h"
#include "engine/scene/task.h"

namespace qv {

class DialogBase;

class DialogTemplate {
 public:
  explicit DialogTemplate(std::string name);

  // The template registered for the dialog name; nullptr when there is none.
  static std::shared_ptr<const DialogTemplate> Load(std::string_view name);
  // The same, completing on the next frame; the result is a
  // std::shared_ptr<const DialogTemplate>, or none.
  static AsyncOp LoadAsync(std::string_view name);

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }

  // A fresh dialog object at the root of the active scene. nullptr when the template has gone or
  // builds no DialogBase on its root (then nothing is left behind; logged).
  DialogBase* Instantiate() const;

 private:
  std::string name_;
  std::string path_;
};

class CacheManager : public MonoSingleton<CacheManager> {
 public:
  using Prefab = std::shared_ptr<const DialogTemplate>;

  // The entry's template; nullptr for no entry or an empty one.
  Prefab GetDialogPrefab(std::string_view name) const;
  // Adds the entry when the name has none yet.
  void SaveDialogPrefab(std::string_view name, Prefab prefab);
  // Starts a background load when the name has no entry yet; nothing otherwise.
  void PreloadDialogPrefab(std::string_view name);
  // The background load: a frame later it loads the template and, unless the name has received
  // an entry meanwhile, stores it (an empty entry when there is no template).
  Task DialogLoadAsync(std::string name);

  bool HasEntry(std::string_view name) const { return table_.find(name) != table_.end(); }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  std::map<std::string, Prefab, std::less<>> table_;
};

}  // namespace qv
