#pragma once
// Base of every scene controller: one per scene, driven through the scene's life by the scenes
// controller. On its first frame it registers as the current controller, runs Initialize and
// starts saving the preferences (at once, then every 5 s of game time while it lives). Then the
// scenes controller calls SetContext, WillLoad, DoAsyncAction (awaited) and DidLoad, and Dispose
// when the next scene is loaded. The back key reaches OnEscape through the navigator.
//
// BaseControllerT<T> keeps a context of its own type; the pad-adapted bases fit the nearest canvas
// scaler to tablet-shaped screens when they are created.
#include <memory>

#include "core/scenes/pad_screen_util.h"
#include "core/scenes/scene_context.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace qv {

class BaseController : public Component {
 public:
  static constexpr float kSaveInterval = 5;

  // Whether the back key may open the quit dialog in this scene; false after Dispose.
  bool isEscActive = true;

  void Start() override;

  virtual void Dispose();
  virtual void SetContext(const std::shared_ptr<SceneContext>& /*context*/) {}
  // The part of the scene's context this controller takes (the whole of it unless a controller
  // lives inside a larger scene, as home does inside the main scene).
  virtual std::shared_ptr<SceneContext> ContextFrom(std::shared_ptr<SceneContext> sceneContext) {
    return sceneContext;
  }
  virtual bool CanPopQuitDialog() { return isEscActive; }
  // Offers the key to the open dialogs first; with none taking it, opens "QuitDialog".
  virtual void OnEscape();
  // The scene's asynchronous preparation, awaited between WillLoad and DidLoad.
  virtual Task DoAsyncAction();
  virtual void WillLoad() = 0;
  virtual void DidLoad() = 0;

 protected:
  virtual Task SavePrefs();
  // Writes the preferences when they changed since the last write.
  virtual void Save();
  void OnApplicationPause(bool paused) override;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

template <class T>
class BaseControllerT : public BaseController {
 public:
  std::shared_ptr<T> selfContext;  // none when the context was of another class

  void SetContext(const std::shared_ptr<SceneContext>& context) override {
    BaseController::SetContext(context);
    selfContext = std::dynamic_pointer_cast<T>(context);
  }
};

class IpadAdaptedControllerBase : public BaseController {
 public:
  void Awake() override { OnCreatedAdapt(); }

 protected:
  virtual void OnCreatedAdapt() { PadScreenUtil::HighlyAdapted(*this); }
};

template <class T>
class IpadAdaptedControllerBaseT : public BaseControllerT<T> {
 public:
  void Awake() override { OnCreatedAdapt(); }

 protected:
  virtual void OnCreatedAdapt() { PadScreenUtil::HighlyAdapted(*this); }
};

}  // namespace qv
