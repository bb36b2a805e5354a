#pragma once
// A loaded scene: a name and its root objects in order. The engine owns one active scene and the
// persistent scene (objects kept across scene loads).
#include <memory>
#include <string>
#include <vector>

namespace qv {

class SceneObject;

class Scene {
 public:
  explicit Scene(std::string name, bool persistent = false);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool persistent() const { return persistent_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  std::vector<SceneObject*> GetRootObjects() const;

 private:
  friend class Kernel;
  friend class SceneObject;
  std::string name_;
  bool persistent_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace qv
