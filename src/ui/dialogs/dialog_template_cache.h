#pragma once
// Dialog templates and the cache that keeps them by dialog name.
//
// A dialog's template is the builder it registered under "Dialogs/<name>"; every opening builds a
// fresh object from it, so nothing of a closed dialog survives into the next one. CacheManager
// remembers each template after its first lookup and can warm one up a frame ahead for a screen
// that will soon open it. It lives on the master object so the cache outlives scene changes; the
// first entry for a name wins, so a late preload never swaps a template under an open dialog.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/objects/mono_singleton.h"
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
  // Keeps an existing entry (see above); only a new name is stored.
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
