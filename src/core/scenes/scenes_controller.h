#pragma once
// Performs every scene change. A request either re-enters the active scene (same name, no forced
// reload) or loads the named one, optionally behind a curtain (cloud, or the "gamble" blind for
// any other kind). Dialogs are cleared and the loading-panel count is reset on the way. Once the
// new scene's controller has registered (its first frame) the controller is driven through
// SetContext, WillLoad, DoAsyncAction and DidLoad; with a curtain, DidLoad runs as it opens.
//
// A request while a load runs is dropped. A scene whose controller has not registered within
// kRegisterTimeout seconds (real time) ends the load with a log line, so navigation and the back
// key keep working.
//
// Lives across scene loads (on the master object), because its tasks span them.
#include <functional>
#include <memory>
#include <string>

#include "core/objects/mono_singleton.h"
#include "core/scenes/loading_panel_counter.h"
#include "core/scenes/scene_context.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"

namespace qv {

class BaseController;
class Transition;

enum class TransitionKind { Cloud = 0, Blind = 1 };

class ScenesController : public MonoSingleton<ScenesController> {
 public:
  static constexpr float kRegisterTimeout = 10;
  static constexpr float kUncoverDelay = 0.1f;
  static constexpr float kLeafUncoverDelay = 0.2f;

  // Template paths, set on the master template.
  std::string cloudTransitionPrafab;
  std::string gambleTransitionPrafab;
  std::string loadingPrefab = LoadingPanelCounter::kTemplatePath;

  void Awake() override;

  void LoadScene(std::shared_ptr<SceneContext> context, bool withTransition, bool forceReload,
                 bool showTips, TransitionKind kind);
  bool IsSceneLoading() const { return is_scene_loading_; }

  void ChangeSceneController(BaseController* controller);
  BaseController* GetSceneController() const;

  void ShowLoadingPanel(bool circleMode);
  void HideLoadingPanel();
  void SetLoadingPanelOrder(int order);
  bool IsLoading() const;
  int LoadingPanelCount() const { return loading_.count(); }

  // Covers the screen with the cloud curtain, runs the callback once covered and uncovers 0.2 s
  // later. Not a scene change: IsSceneLoading is not touched.
  void LeafTransition(std::function<void()> callback);

  // The curtain of the scene change under way, or none.
  Transition* CurrentTransition() const;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  // Creates the curtain of that kind under this object and plays it in; none when its template
  // is missing (then the caller goes on at once).
  Transition* ShowTransition(TransitionKind kind, bool showTips, std::function<void()> onCovered);
  // Plays the curtain in and runs the step once it covers the screen (at once, uncovered, when
  // there is no curtain or it goes away before covering).
  void CoverThen(TransitionKind kind, bool showTips,
                 std::function<void(ScenesController&, bool covered)> step);
  Task WatchCurtain(std::shared_ptr<bool> covered, std::function<void()> goOn);
  void DisposeCurrentController();
  Task LoadSceneAsync(std::shared_ptr<SceneContext> context, bool hasTransition);
  Task EnterSceneAsync(std::shared_ptr<SceneContext> context, bool hasTransition,
                       bool clearDialogsAfterWillLoad);
  // Waits for a registered controller; false when none came in time (the load is then ended).
  Task WaitForController(bool* registered);
  void FinishEntering(uint64_t load_id, Ref<BaseController> controller);
  void AbortLoad(const std::string& why);

  Ref<Transition> transition_;
  LoadingPanelCounter loading_;
  Ref<BaseController> current_controller_;
  bool is_scene_loading_ = false;
  uint64_t load_id_ = 0;  // bumped per accepted request; stale callbacks compare against it
};

}  // namespace qv
