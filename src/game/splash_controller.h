#pragma once
// The first scene's component. On its first frame it turns multi-touch off, waits for
// "startupReady", prepares the player's stored state, creates the master object (kept across
// scene loads), schedules the piggy-bank video preload 1.2 s later and, on the install's first
// launch only, stores "install_datetime". When "startupReady" arrives it goes, at the end of that
// frame, to the cross challenge (opened from its notification, once per run, when it can be
// played) or home with the source "splash".
#include <string>

#include "core/events/app_event.h"
#include "core/time/install_date.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace qv {

class SplashController : public Component {
 public:
  static constexpr const char* kInstallDateKey = InstallDate::kKey;
  static constexpr float kBankVideoPreloadDelay = 1.2f;

  std::string masterPrefab;  // template path of the master object
  bool isFirstLaunch = false;

  void Start() override;
  void OnDestroy() override;

  void Startup();
  void OnStartupReady(AppEventBase& event);

  // The preload step: the piggy bank's video when the bank can be bought now.
  static void PreloadBankVideo();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Task GotoHomeScene();
  bool listening_ = false;
};

}  // namespace qv
