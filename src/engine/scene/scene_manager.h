#pragma once
// Scenes and templates are C++ builder functions registered by name.
//
//   SceneManager::RegisterScene("Main_New", [] { BuildMainScene(); });
//   SceneManager::RegisterTemplate("Dialogs/QuitDialog", [](SceneObject* parent) {
//     SceneObject* root = SceneObject::CreateWith<RectTransform>("QuitDialog", parent);
//     ...; return root; });
//
// Builders run inside a BuildScope, so the Awake calls of what they create come after the build.
// Registrations belong to the engine and are cleared by Engine::Reset.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/async_op.h"

namespace qv {

class Scene;
class SceneObject;

class SceneManager {
 public:
  using SceneBuilder = std::function<void()>;
  using TemplateBuilder = std::function<SceneObject*(SceneObject* parent)>;

  static void RegisterScene(std::string name, SceneBuilder builder);
  static bool HasScene(std::string_view name);
  // At the end of the frame: the active scene's objects are destroyed (OnDisable/OnDestroy run), a
  // new scene of this name becomes active and its builder runs; then the op completes. With
  // allowSceneActivation false the load waits at progress 0.9. An unknown name gives a failed op
  // and changes nothing.
  static AsyncOp LoadSceneAsync(std::string_view name);
  // The Scene is replaced by a load; do not keep the reference across frames.
  static Scene& GetActiveScene();
  static std::string ActiveSceneName();
  static Scene& PersistentScene();
  // Moves a root object into the persistent scene (kept across scene loads). Non-root objects are
  // refused with a log line.
  static void DontDestroyOnLoad(SceneObject* object);

  static void RegisterTemplate(std::string path, TemplateBuilder builder);
  static bool HasTemplate(std::string_view path);
  // Builds a fresh copy of the template under `parent`; nullptr (logged) for an unknown path.
  static SceneObject* InstantiateTemplate(std::string_view path, SceneObject* parent = nullptr);
};

}  // namespace qv
