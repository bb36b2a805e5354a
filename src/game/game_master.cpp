/*
 * Takes the process from a freshly built master object to a running game, then stays on as its
 * event hub. Awake does the part that other code may lean on at once: message handlers, the
 * instance slot, the statistics object and the canvas settings. Start initialises the platform
 * first, broadcasts OnInit and OnStart, and then starts the story load and the purchase, event and
 * wallpaper services. From there on the component only reacts, to the back key, to a pause, to its
 * own destruction and to messages that arrive by name.
 */
#include "game/game_master.h"

#include "core/events/event_names.h"
#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_navigator.h"
#include "core/scenes/scenes_controller.h"
#include "core/util/app_globals.h"
#include "economy/bank_config.h"
#include "economy/iap_discount_manager.h"
#include "economy/purchase_data.h"
#include "economy/wallpaper_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/util/log.h"
#include "engine/util/port.h"
#include "game/synchronize_scr.h"
#include "game/wheel_event_wiring.h"
#include "guides/activity_scheduler.h"
#include "guides/activity_sub_type.h"
#include "guides/event_config_registry.h"
#include "levels/story_manager.h"
#include "platform/platform_bridge.h"
#include "platform/platform_receivers.h"
#include "services/account/user_session.h"
#include "services/ads/hint_ad_counter.h"
#include "services/images/web_image_cache_store.h"
#include "services/images/web_image_download_manager.h"
#include "services/server/sync_data.h"
#include "ui/audio/audio_controller.h"

namespace qv {
namespace {

Ref<GameMaster>& InstanceSlot() {
  static Ref<GameMaster> instance;
  return instance;
}

void Preload(const std::string& address) {
  // An empty address is skipped here, so callers can pass a picture field without testing it
  // first. With no download manager the request is simply dropped.
  if (address.empty()) return;
  if (WebImageDownloadManager* downloads = WebImageDownloadManager::Instance()) {
    downloads->DownLoadFile(address, true);
  }
}

}  // namespace

// Null until the first Awake, and null again once the registered object has been destroyed, so
// callers have to check it.
GameMaster* GameMaster::Instance() { return InstanceSlot().get(); }

UserBehaviorStats* GameMaster::userData() { return UserBehaviorStats::Current(); }

void GameMaster::RegisterMessages() {
  // The initialiser of a function-local static runs once, so the calls from RegisterGameScenes and
  // from Awake add the handlers a single time.
  static const bool registered = [] {
    using namespace platform_receivers;
    RegisterMessage(std::string(kOnTimestampSynced), &GameMaster::OnTimestampSynced);
    RegisterMessage("OnReUpdate", &GameMaster::OnReUpdate);
    RegisterMessage("OnLevelInfoUpdate", &GameMaster::OnLevelInfoUpdate);
    RegisterMessage("OnHomeConfigRefreshCallback", &GameMaster::OnHomeConfigRefreshCallback);
    RegisterMessage("OnKeywordCallback", &GameMaster::OnKeywordCallback);
    return true;
  }();
  (void)registered;
}

void GameMaster::Awake() {
  RegisterMessages();
  if (AppGlobals::isTestEvent) UserItems::AddCredits(kTestEventCredits, true, true);
  InstanceSlot() = Ref<GameMaster>(this);
  UserBehaviorStats::SetCurrent(std::make_unique<UserBehaviorStats>());
  if (Canvas* c = canvas.get()) {
    c->SetWorldCamera(Camera::main());
    c->SetSortingLayerName(kCanvasSortingLayer);
  }
  AudioController::Create();
  Log::SetEnabled(false);
}

void GameMaster::Start() {
  if (const auto& api = AppGlobals::PlatformAPI) api->Initialize();
  // The order of the two broadcasts matters: LevelServicesHost sets up the level controller and
  // level manager on OnInit, and its OnStart goes on to use that controller.
  BroadcastMessage(gameObject(), "OnInit");
  BroadcastMessage(gameObject(), "OnStart");
  StartTask(DoAsyncAction());
  PurchaseData::ArrivalDoor();
  IapDiscountManager::Init();
  EventConfigRegistry::Init(gameObject());
  WheelEventWiring::AttachHost(gameObject());
  WallpaperManager::Instance().InitData(gameObject());
  // Asks the wallpaper manager for the current theme, so it comes after that manager's InitData.
  PreloadPictures();
  BankConfig::InitBankLevel();
  // Reads the stored ad-hint count and restarts its refill countdown (the centre exists by now).
  HintAdCounter::Instance();
  // What is left open only answers with its fallback; said once, in the debug log.
  PortBase::LogUnset();
}

// START_UP_READY is sent after the awaited load, not at the end of Start, which does not wait for
// this task.
Task GameMaster::DoAsyncAction() {
  co_await StoryManager::LoadAssetsAsync();
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::START_UP_READY);
}

void GameMaster::PreloadPictures() {
  // Pictures with a disk copy are brought into memory before the home screen needs them.
  WallpaperManager& wallpapers = WallpaperManager::Instance();
  if (auto info = wallpapers.GetWallPaperInfoById(wallpapers.GetCurrentTheme())) {
    if (!info->isLocal) {
      // Only a wallpaper that is not built in and has a cached copy is preloaded; without a cache
      // entry nothing is requested here.
      if (auto url = WebImageCacheStore::Instance().GetLocalCacheUrl(info->bigPicUrl)) {
        Preload(*url);
      }
    }
  }
  auto activity =
      ActivityScheduler::GetCurrentActivity(ActivityScheduler::ActivityKind::Collection);
  if (activity && GetActivitySubType(*activity) == ActivitySubType::DriftBottle) {
    Preload(activity->picture);
  }
}

void GameMaster::Update() {
  // Without a scenes controller no load can be under way, so the press still reaches the
  // navigator.
  if (!Input::GetKeyDown("escape")) return;
  // A press during a scene load is dropped, not kept for later.
  if (ScenesController* scenes = ScenesController::Instance(); scenes && scenes->IsSceneLoading()) {
    return;
  }
  SceneNavigator::OnEscape();
}

void GameMaster::OnDestroy() {
  // The check keeps a dying older instance from clearing the slot after a newer one has taken it
  // in Awake.
  if (InstanceSlot().get() == this) InstanceSlot().reset();
}

void GameMaster::OnApplicationPause(bool paused) {
  // Acts only on the way into the pause; the call with false on return does nothing, and neither
  // does a pause without a Facebook login.
  if (!paused || !UserSession::IsLoggedIn(LoginType::Facebook)) return;
  if (SynchronizeScr* sync = SynchronizeScr::Instance()) sync->PostLocalData();
}

void GameMaster::OnTimestampSynced(const std::string& text) {
  if (SyncData* sync = SyncData::Instance()) sync->OnTimestampSynced(text);
}

}  // namespace qv
