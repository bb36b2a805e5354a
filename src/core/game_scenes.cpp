/*
 * Builds the splash scene and the master object tree in code, and registers both by name.
 * RegisterGameScenes registers messages, templates and scenes, then returns the name of the first
 * scene. That scene's builder gives the splash controller only the master template's name; the
 * name leads to BuildMaster, which puts the controllers, services, platform receivers and canvas
 * under one root.
 */
#include "core/game_scenes.h"

#include <vector>

#include "core/application_start.h"
#include "core/bridge_checker.h"
#include "core/event_system_only.h"
#include "core/game_master.h"
#include "core/scenes_controller.h"
#include "core/splash_controller.h"
#include "core/sync_data.h"
#include "core/synchronize_scr.h"
#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/rect_transform.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "levels/level_services_host.h"
#include "levels/main_new_scene.h"
#include "platform/platform_receivers.h"
#include "services/ad_bridge.h"
#include "services/login_providers.h"
#include "services/user_session.h"
#include "services/video_controller.h"
#include "services/web_image_download_manager.h"
#include "ui/dialog_template_cache.h"
#include "ui/trans_controller.h"
#include "ui/transition_templates.h"
#include "ui/ui_templates.h"

namespace qv {
namespace {

SceneObject* BuildMaster(SceneObject* parent) {
  SceneObject* root = SceneObject::Create(std::string(platform_receivers::kMasterObject), parent);
  GameMaster* master = root->AddComponent<GameMaster>();

  ScenesController* scenes = root->AddComponent<ScenesController>();
  // Transitions are given as template names, not objects. Two blind templates are in use: kBlind
  // here and kBlindOld for the Blind effect below, so changing one leaves the other as it was.
  scenes->cloudTransitionPrafab = std::string(TransitionTemplates::kCloud);
  scenes->gambleTransitionPrafab = std::string(TransitionTemplates::kBlind);

  TransController* trans = root->AddComponent<TransController>();
  trans->transitions = {{TransEffectType::Blind, std::string(TransitionTemplates::kBlindOld)},
                        {TransEffectType::Flash, std::string(TransitionTemplates::kFlash)}};

  root->AddComponent<CacheManager>();
  root->AddComponent<SyncData>();
  root->AddComponent<SynchronizeScr>();
  // Logging out of a Facebook account logs the social SDK out too.
  UserSession::SetFacebookLogout([](SceneObject* owner) {
    // The login component is looked up from the owner at logout, so the callback captures nothing
    // and skips the SDK when there is no such component.
    if (FacebookLogin* facebook = FacebookLogin::Instance(owner)) facebook->Logout();
  });
  root->AddComponent<WebImageDownloadManager>();
  root->AddComponent<LevelServicesHost>();
  root->AddComponent<VideoController>();

  SceneObject::Create(std::string(platform_receivers::kAdBridge), root)->AddComponent<AdBridge>();
  // Platform message receivers; under the master so its "OnStart" broadcast reaches them.
  BridgeChecker::Create(root);
  ApplicationStart::Create(root);

  SceneObject* canvas_object = SceneObject::CreateWith<RectTransform>("Canvas", root);
  Canvas* canvas = canvas_object->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::kScreenSpaceCamera);
  master->canvas = canvas;
  return root;
}

}  // namespace

void GameScenes::BuildSplash() {
  MainNewScene::AddTitle(MainNewScene::BuildBackdrop());

  SceneObject::Create("Splash")->AddComponent<SplashController>()->masterPrefab =
      std::string(kMasterTemplate);

  SceneObject* input = SceneObject::Create("EventSystem");
  input->AddComponent<EventSystem>();
  // Must follow the EventSystem line: this component's Awake looks up the EventSystem on the same
  // object to register it with the guides' switch. The object is created without a parent, which
  // is also the condition for Awake to keep it across scene loads.
  input->AddComponent<EventSystemOnly>();
}

std::string RegisterGameScenes() {
  Canvas::SetSortingLayers(std::vector<std::string>(std::begin(GameScenes::kSortingLayers),
                                                    std::end(GameScenes::kSortingLayers)));
  GameMaster::RegisterMessages();
  LevelServicesHost::RegisterMessages();
  UiTemplates::RegisterAll();
  TransitionTemplates::Register();
  // BuildMaster is local to this file, so other code reaches it through this name, the same one
  // BuildSplash puts in masterPrefab.
  SceneManager::RegisterTemplate(std::string(GameScenes::kMasterTemplate), BuildMaster);
  SceneManager::RegisterScene(std::string(GameScenes::kFirstScene),
                              [] { GameScenes::BuildSplash(); });
  MainNewScene::Register();
  return std::string(GameScenes::kFirstScene);
}

}  // namespace qv
