/*
 * Runs a scene change as a chain of tasks: LoadScene picks re-entry or a full load, CoverThen
 * optionally closes a curtain first, LoadSceneAsync swaps the scene, and EnterSceneAsync drives
 * the new controller until FinishEntering or AbortLoad ends the load. is_scene_loading_ keeps a
 * second request out, and load_id_ lets late callbacks see that their load is over. Each route out
 * must lower is_scene_loading_, or later requests would be dropped. LeafTransition borrows the
 * curtain without touching this state.
 */
#include "core/scenes/scenes_controller.h"

#include <utility>

#include "core/ports.h"
#include "core/scenes/base_controller.h"
#include "core/scenes/transition_base.h"
#include "core/time/delay_scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/util/log.h"

namespace qv {

// The counter is rebuilt here so that it uses the loadingPrefab set on the template rather than
// the default path.
void ScenesController::Awake() {
  MonoSingleton<ScenesController>::Awake();
  loading_ = LoadingPanelCounter(loadingPrefab);
}

void ScenesController::LoadScene(std::shared_ptr<SceneContext> context, bool withTransition,
                                 bool forceReload, bool showTips, TransitionKind kind) {
  if (is_scene_loading_) return;
  if (!context) {
    Log::Error("ScenesController: a scene change without a context was ignored");
    return;
  }
  // A scene that is not built (yet) must not strand the player on the screen they came from.
  if (!SceneManager::HasScene(context->BuildName) &&
      context->BuildName != GameSceneContext::kMainScene &&
      SceneManager::HasScene(GameSceneContext::kMainScene)) {
    Log::Warning("ScenesController: no scene \"" + context->BuildName + "\"; going home instead");
    auto home = std::make_shared<GameSceneContext>(GameSceneContext::kMainScene);
    home->homeNewContext = std::make_shared<HomeNewContext>();
    context = std::move(home);
  }
  // Compared after the fallback above, so a request for an unbuilt scene made while home is active
  // becomes a re-entry of home, unless a reload is forced.
  const bool reenter = SceneManager::ActiveSceneName() == context->BuildName && !forceReload;
  is_scene_loading_ = true;
  // Callbacks that captured the previous number no longer match from here on.
  ++load_id_;
  // Re-entry never reaches LoadSceneAsync, which does this reset for a full load.
  if (reenter) loading_.ResetCount();

  auto step = [reenter, context](ScenesController& self, bool covered) {
    if (reenter) {
      self.StartTask(self.EnterSceneAsync(context, covered, true));
      return;
    }
    // Must come before the load: WaitForController takes whatever controller is set, so a leftover
    // one would be entered in place of the new scene's.
    self.DisposeCurrentController();
    if (covered) core::ports().fadeMusicOut();
    self.StartTask(self.LoadSceneAsync(context, covered));
  };
  if (withTransition) {
    CoverThen(kind, showTips, step);
  } else {
    step(*this, false);
  }
}

// The step can be triggered by the curtain covering, by the watcher or by a missing curtain. The
// shared done flag lets the first of these through and ignores the rest.
void ScenesController::CoverThen(TransitionKind kind, bool showTips,
                                 std::function<void(ScenesController&, bool)> step) {
  const uint64_t id = load_id_;
  auto done = std::make_shared<bool>(false);
  Ref<ScenesController> self(this);
  auto run = [self, id, done, step](bool covered) {
    // Also gives up when this object is gone or a newer load has begun, because the step would
    // then act on the wrong change.
    if (*done || !self || self->load_id_ != id) return;
    *done = true;
    step(*self, covered);
  };
  transition_ = ShowTransition(kind, showTips, [run] { run(true); });
  if (!transition_) {
    run(false);
    return;
  }
  StartTask(WatchCurtain(done, [run] { run(false); }));
}

Task ScenesController::WatchCurtain(std::shared_ptr<bool> covered, std::function<void()> goOn) {
  // A curtain destroyed before it covered the screen must not leave the change hanging.
  Ref<Transition> curtain = transition_;
  // A named awaiter: a lambda temporary inside the co_await expression is destroyed twice by
  // some compilers.
  WaitUntil settled([covered, curtain] { return *covered || !curtain.alive(); });
  co_await settled;
  if (!*covered) {
    Log::Error("ScenesController: the curtain went away before covering; changing without it");
    transition_.reset();
    goOn();
  }
}

Transition* ScenesController::ShowTransition(TransitionKind kind, bool showTips,
                                             std::function<void()> onCovered) {
  const std::string& path =
      kind == TransitionKind::Cloud ? cloudTransitionPrafab : gambleTransitionPrafab;
  SceneObject* object = SceneManager::InstantiateTemplate(path, gameObject());
  Transition* curtain = object ? object->GetComponent<Transition>() : nullptr;
  if (!curtain) {
    Log::Error("ScenesController: no curtain in template \"" + path + "\"; changing without one");
    // The template was instantiated but holds no Transition, so nothing else would remove the
    // object.
    if (object) SceneObject::DestroyImmediate(object);
    return nullptr;
  }
  // Held through a Ref because SetState or Show may destroy the curtain; the method then returns
  // null, as it does for a missing template.
  Ref<Transition> ref(curtain);
  curtain->SetState(true, showTips);
  if (ref) ref->Show(std::move(onCovered));
  return ref.get();
}

// The slot is emptied before Dispose runs, so code called from Dispose finds no current
// controller.
void ScenesController::DisposeCurrentController() {
  Ref<BaseController> old = current_controller_;
  current_controller_.reset();
  if (old) old->Dispose();
}

Task ScenesController::LoadSceneAsync(std::shared_ptr<SceneContext> context, bool hasTransition) {
  loading_.ResetCount();
  core::ports().clearDialogs();
  AsyncOp op = SceneManager::LoadSceneAsync(context->BuildName);
  co_await op;
  if (op.failed()) {
    AbortLoad("ScenesController: scene \"" + context->BuildName +
              "\" could not be loaded: " + op.error());
    co_return;
  }
  co_await EnterSceneAsync(std::move(context), hasTransition, false);
}

// On re-entry the controller is already set and the loop is skipped without waiting a frame.
// Otherwise it polls once a frame: a wait begun at 50 s of unscaled time aborts at the first check
// at or after 60 s. The caller stays suspended meanwhile, which keeps the registered pointer
// valid.
Task ScenesController::WaitForController(bool* registered) {
  const double deadline = Time::unscaledTime() + kRegisterTimeout;
  while (!current_controller_) {
    if (Time::unscaledTime() >= deadline) {
      AbortLoad("ScenesController: no scene controller registered in \"" +
                SceneManager::ActiveSceneName() + "\" within 10 s; loading ended");
      co_return;
    }
    co_await NextFrame();
  }
  *registered = true;
}

Task ScenesController::EnterSceneAsync(std::shared_ptr<SceneContext> context, bool hasTransition,
                                       bool clearDialogsAfterWillLoad) {
  const uint64_t id = load_id_;
  bool registered = false;
  co_await WaitForController(&registered);
  if (!registered) co_return;

  // SetContext, WillLoad and DoAsyncAction may each end the controller, so the Ref is tested again
  // after them instead of being assumed alive.
  Ref<BaseController> controller = current_controller_;
  controller->SetContext(controller->ContextFrom(context));
  if (controller) controller->WillLoad();
  // Set for re-entry; a full load has already cleared the dialogs before loading the scene.
  if (clearDialogsAfterWillLoad) core::ports().clearDialogs();
  if (!controller) {
    AbortLoad("ScenesController: the scene controller went away while entering");
    co_return;
  }

  // Hosted on the controller, so it stops (rather than runs on) if the controller goes.
  TaskHandle action = qv::StartTask(controller.get(), controller->DoAsyncAction());
  WaitUntil prepared([action] { return !action.running(); });
  co_await prepared;
  if (!controller) {
    AbortLoad("ScenesController: the scene controller went away while entering");
    co_return;
  }

  if (!hasTransition || !transition_) {
    FinishEntering(id, controller);
    co_return;
  }
  co_await WaitSeconds(kUncoverDelay);
  // Read again after the delay, since the curtain may have gone in the meantime.
  Ref<Transition> curtain = transition_;
  if (!curtain) {
    FinishEntering(id, controller);
    co_return;
  }
  curtain->SetState(false, false);
  Ref<ScenesController> self(this);
  if (curtain) {
    // Both this callback and the last line of the task call FinishEntering; whichever comes first
    // ends the load and the other returns early.
    curtain->Hide([self, id, controller] {
      if (self) self->FinishEntering(id, controller);
    });
  }
  // A curtain destroyed before it called back must not leave the load hanging.
  WaitUntil opened(
      [this, id, curtain] { return load_id_ != id || !is_scene_loading_ || !curtain.alive(); });
  co_await opened;
  FinishEntering(id, controller);
}

// Ends the load once. If load 7 calls back after load 8 was accepted, the numbers differ and
// nothing happens.
void ScenesController::FinishEntering(uint64_t load_id, Ref<BaseController> controller) {
  if (load_id != load_id_ || !is_scene_loading_) return;
  // Lowered before DidLoad, so a scene change requested from DidLoad is accepted.
  is_scene_loading_ = false;
  transition_.reset();
  if (controller) controller->DidLoad();
}

// Ends the load without DidLoad. The curtain is still opened, with no callback, so the screen does
// not stay covered.
void ScenesController::AbortLoad(const std::string& why) {
  Log::Error(why);
  is_scene_loading_ = false;
  if (Transition* curtain = transition_.get()) {
    curtain->SetState(false, false);
    curtain->Hide(nullptr);
  }
  transition_.reset();
}

// Registering here is what releases WaitForController. The previous controller is replaced without
// being disposed.
void ScenesController::ChangeSceneController(BaseController* controller) {
  current_controller_ = Ref<BaseController>(controller);
}

BaseController* ScenesController::GetSceneController() const { return current_controller_.get(); }

void ScenesController::ShowLoadingPanel(bool circleMode) { loading_.Show(circleMode); }

void ScenesController::HideLoadingPanel() { loading_.Hide(); }

void ScenesController::SetLoadingPanelOrder(int order) { loading_.SetOrder(order); }

bool ScenesController::IsLoading() const { return loading_.IsLoading(); }

Transition* ScenesController::CurrentTransition() const { return transition_.get(); }

void ScenesController::LeafTransition(std::function<void()> callback) {
  // The callback is built before ShowTransition returns the curtain, so both share this holder,
  // which is filled in afterwards and read when the delay ends.
  auto curtain = std::make_shared<Ref<Transition>>();
  Ref<ScenesController> self(this);
  auto covered = [self, curtain, callback] {
    if (callback) callback();
    DelayScheduler::Schedule(
        kLeafUncoverDelay,
        [curtain] {
          if (Transition* t = curtain->get()) {
            t->SetState(false, false);
            t->Hide(nullptr);
          }
        },
        self);
  };
  *curtain = ShowTransition(TransitionKind::Cloud, false, covered);
  // With no curtain the callback runs at once, so the caller's work still happens.
  if (!*curtain && callback) callback();
}

}  // namespace qv
