#include "core/scenes/base_controller.h"

#include "core/ports.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"

namespace qv {

void BaseController::Start() {
  SceneNavigator::ChangeController(this);
  Initialize();
  StartTask(SavePrefs());
}

void BaseController::Dispose() {
  Deinitialize();
  isEscActive = false;
}

void BaseController::OnEscape() {
  if (!CanPopQuitDialog()) return;
  if (core::ports().dialogsTakeEscape()) return;
  core::ports().openQuitDialog();
}

Task BaseController::DoAsyncAction() { co_return; }

Task BaseController::SavePrefs() {
  // Ends with the controller: the task is hosted on it.
  while (true) {
    Save();
    co_await WaitSeconds(kSaveInterval);
  }
}

void BaseController::Save() { PrefsStore::SaveIfChanged(); }

void BaseController::OnApplicationPause(bool paused) {
  // A paused app may be killed without another frame.
  if (paused) PrefsStore::Save();
}

}  // namespace qv
