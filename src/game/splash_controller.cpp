/*
 * Runs the first scene: it prepares stored player data, creates the master object and leaves for
 * the first real page once the start-up event arrives. Start subscribes and then calls Startup;
 * the event later starts GotoHomeScene as a task, which picks the destination. The listening_ flag
 * pairs the subscription with its removal.
 */
#include "game/splash_controller.h"

#include "core/events/event_names.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "economy/bank_config.h"
#include "economy/purchase_data.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/game_master.h"
#include "game/user_records.h"
#include "guides/entry_visibility.h"
#include "guides/guide_manager.h"
#include "platform/platform_bridge.h"
#include "services/ads/ad_bridge.h"
#include "services/server/sync_data.h"

namespace qv {

// Subscribes before calling Startup, so a ready event raised while Startup is still working is not
// missed.
void SplashController::Start() {
  Input::SetMultiTouchEnabled(false);
  listening_ = AppGlobals::EventDispatcher().AddEventListener(EventNames::START_UP_READY, this,
                                                              &SplashController::OnStartupReady);
  Startup();
}

// The flag covers a component destroyed before Start ran, which has nothing to remove.
void SplashController::OnDestroy() {
  if (!listening_) return;
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::START_UP_READY, this,
                                                    &SplashController::OnStartupReady);
  listening_ = false;
}

// The records are initialised first because the first-launch question further down is answered by
// UserRecords.
void SplashController::Startup() {
  UserRecords::Init();
  GuideManager::Init();
  PurchaseData::Init();
  PrefsStore::ClearTabOpenRecord();

  SceneObject* master = SceneManager::InstantiateTemplate(masterPrefab);
  if (master) {
    SceneManager::DontDestroyOnLoad(master);
  } else {
    // A missing template is only logged; start-up goes on without the master object.
    Log::Error("SplashController: no master object template \"" + masterPrefab + "\"");
  }

  // Hosted by the master object rather than the splash: the splash scene is usually gone long
  // before 1.2 s have passed, and the preload must not go with it.
  Ref<Component> host = GameMaster::Instance();
  // Without a master object the splash itself hosts the delay, so the preload may then be lost
  // with the scene.
  if (!host) host = Ref<Component>(this);
  DelayScheduler::Schedule(kBankVideoPreloadDelay, &SplashController::PreloadBankVideo, host);

  isFirstLaunch = UserRecords::IsFirstLaunch();
  // The install date is written on the first launch only, so later runs keep it. Saving at once
  // keeps it even if the app is closed soon after.
  if (isFirstLaunch) {
    PrefsStore::SetDateTime(kInstallDateKey, SyncData::ServerTime());
    PrefsStore::Save();
  }
}

// Eligibility is checked when the delay ends, not when it is scheduled, so the answer reflects the
// state at that moment.
void SplashController::PreloadBankVideo() {
  if (!BankConfig::IsBankCanBuy()) return;
  if (AdBridge* ads = AdBridge::Instance()) ads->LoadAd(AdPosition::PigBank);
}

void SplashController::OnStartupReady(AppEventBase& /*event*/) { StartTask(GotoHomeScene()); }

Task SplashController::GotoHomeScene() {
  // Waiting for the end of the frame lets the event's other listeners finish before the scene
  // changes.
  co_await EndOfFrame();
  const auto& api = AppGlobals::PlatformAPI;
  // The run-wide flag is tested first and set after navigating, so a later pass through the splash
  // in the same run goes home instead.
  if (!AppGlobals::IsDailyChallengeNotifyShow && api && api->IsFromDailyChallengeNotify() &&
      EntryVisibility::ShouldShowDailyChallenge()) {
    api->HidePlatformSplash();
    SceneNavigator::GotoCrossChallengeScene(true);
    AppGlobals::IsDailyChallengeNotifyShow = true;
    co_return;
  }
  SceneNavigator::GotoHomeScene(false, false, "splash");
}

}  // namespace qv
