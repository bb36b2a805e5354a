/*
 * Builds the splash scene and the master object in code and registers them, together with the
 * dialogs and the other scenes, under the names they are loaded by. RegisterGameScenes has to run
 * before the first load: it hands builders to the engine and returns the name of the scene to
 * open. Loading that scene runs BuildSplash, which gives its controller the name of the master
 * template. Creating that template runs BuildMaster, which gathers the long-lived services on one
 * root, where the broadcasts from GameMaster::Start find them.
 */
#include "game/game_scenes.h"

#include <vector>

#include "battles/boggle_dialogs.h"
#include "battles/dev_match_keys.h"
#include "battles/online_whac_a_mole.h"
#include "core/events/event_system_only.h"
#include "core/scenes/scenes_controller.h"
#include "core/time/count_down_center.h"
#include "economy/add_credits_action.h"
#include "economy/dev_purchase_keys.h"
#include "economy/payment_controller.h"
#include "economy/wall_paper_request.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/constellation/constellation_pages.h"
#include "events/constellation/constellation_scene.h"
#include "events/cross_challenge.h"
#include "events/wheel/wheel_game.h"
#include "game/application_start.h"
#include "game/daily_rewards_entry.h"
#include "game/game_master.h"
#include "game/game_wiring.h"
#include "game/guide_wiring.h"
#include "game/level_services_host.h"
#include "game/login_ui.h"
#include "game/offers_entry.h"
#include "game/setting_dialog.h"
#include "game/shop_entry.h"
#include "game/splash_controller.h"
#include "game/synchronize_scr.h"
#include "game/wallpaper_entry.h"
#include "game/wheel_event_wiring.h"
#include "game/wiring/wiring.h"
#include "guides/activity_scheduler.h"
#include "guides/first_level_guide.h"
#include "levels/dictionary_dialog.h"
#include "levels/home_controller_new.h"
#include "levels/level_clear_box.h"
#include "levels/level_clear_dialog.h"
#include "levels/main_new_scene.h"
#include "levels/skip_level_dialog.h"
#include "minigames/club_install.h"
#include "platform/platform_receivers.h"
#include "services/ads/ad_bridge.h"
#include "services/ads/bridge_checker.h"
#include "services/ads/video_controller.h"
#include "services/images/web_image_download_manager.h"
#include "services/server/sync_data.h"
#include "ui/dialogs/dialog_template_cache.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/dialogs/ui_templates.h"
#include "ui/transitions/trans_controller.h"
#include "ui/transitions/transition_templates.h"
#include "wordplay/extra_words_ui.h"

namespace qv {
namespace {

SceneObject* BuildMaster(SceneObject* parent) {
  // The name is part of the contract with the platform, which addresses its messages to this
  // object by name.
  SceneObject* root = SceneObject::Create(std::string(platform_receivers::kMasterObject), parent);
  GameMaster* master = root->AddComponent<GameMaster>();

  ScenesController* scenes = root->AddComponent<ScenesController>();
  // Covers are given as template names, not as objects. The blind cover used here is kBlind, while
  // TransController below maps its Blind effect to kBlindOld, so changing one leaves the other as
  // it is.
  scenes->cloudTransitionPrafab = std::string(TransitionTemplates::kCloud);
  scenes->gambleTransitionPrafab = std::string(TransitionTemplates::kBlind);

  TransController* trans = root->AddComponent<TransController>();
  trans->transitions = {{TransEffectType::Blind, std::string(TransitionTemplates::kBlindOld)},
                        {TransEffectType::Flash, std::string(TransitionTemplates::kFlash)}};

  root->AddComponent<CacheManager>();
  root->AddComponent<SyncData>();
  root->AddComponent<SynchronizeScr>();
  root->AddComponent<WebImageDownloadManager>();
  // Has to sit on this object or below it, because it does its level set-up in answer to the
  // OnInit and OnStart broadcasts that GameMaster sends from here.
  root->AddComponent<LevelServicesHost>();
  root->AddComponent<VideoController>();
  // Before anything starts a countdown (the hint-ad refill, offers, event deadlines).
  root->AddComponent<CountDownCenter>();
  // The one-line tips (gift-code verdicts, a failed cloud sync).
  TipController::Create(root);
  root->AddComponent<PaymentController>();
  root->AddComponent<DevPurchaseKeys>();
  root->AddComponent<DevMatchKeys>();
  root->AddComponent<WallPaperRequest>();

  // The ad bridge gets a child object of its own, named by kAdBridge, rather than a place on the
  // root.
  SceneObject::Create(std::string(platform_receivers::kAdBridge), root)->AddComponent<AdBridge>();
  // Platform message receivers; under the master so its "OnStart" broadcast reaches them.
  BridgeChecker::Create(root);
  ApplicationStart::Create(root);

  // Created with a RectTransform from the start, as a canvas is laid out as a UI element.
  SceneObject* canvas_object = SceneObject::CreateWith<RectTransform>("Canvas", root);
  Canvas* canvas = canvas_object->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::kScreenSpaceCamera);
  // GameMaster::Awake gives this canvas its camera and sorting layer, and skips both when the
  // field is null, so the field must be set by the time Awake runs.
  master->canvas = canvas;
  return root;
}

}  // namespace

void GameScenes::BuildSplash() {
  // The splash borrows the backdrop and title of the main scene, so a change to either shows in
  // both places.
  MainNewScene::AddTitle(MainNewScene::BuildBackdrop());

  // The controller gets the template's name, not a finished object; it must match the name
  // registered with BuildMaster in RegisterGameScenes.
  SceneObject::Create("Splash")->AddComponent<SplashController>()->masterPrefab =
      std::string(kMasterTemplate);

  // UI input needs an event system in the scene, and the splash is the first scene, so it brings
  // one.
  SceneObject* input = SceneObject::Create("EventSystem");
  input->AddComponent<EventSystem>();
  input->AddComponent<EventSystemOnly>();
}

std::string RegisterGameScenes() {
  // Ports and wiring come before the templates and scenes. InstallGameWiring also registers the
  // colour palette, which styles refer to by name.
  InstallAllPorts();
  InstallGameWiring();
  // The position in the list is the drawing order. The master canvas uses "Leave", at index 4: it
  // is drawn above "UIGuide" at 3 and below "Transition" at 5, so tutorials lie under it and scene
  // covers over it. Moving an entry changes what hides what.
  Canvas::SetSortingLayers(std::vector<std::string>(std::begin(GameScenes::kSortingLayers),
                                                    std::end(GameScenes::kSortingLayers)));
  // GameMaster and LevelServicesHost repeat this call in their Awake; a static guard in each makes
  // the repeat harmless.
  GameMaster::RegisterMessages();
  LevelServicesHost::RegisterMessages();
  PaymentController::RegisterMessages();
  AddCreditsAction::RegisterTemplate();
  UiTemplates::RegisterAll();
  RegisterAccountDialogs();
  DictionaryDialog::RegisterTemplate();
  LevelClearDialog::RegisterTemplate();
  LevelClearBox::RegisterTemplate();
  SkipLevelDialog::RegisterTemplate();
  ExtraWordDialog::RegisterTemplate();
  ShopEntry::Install();
  DailyRewardsEntry::Install();
  OffersEntry::Install();
  WallpaperEntry::Install();
  InstallSettings();
  TransitionTemplates::Register();
  // Only the builder is stored here; no master object exists until the template is instantiated.
  SceneManager::RegisterTemplate(std::string(GameScenes::kMasterTemplate), BuildMaster);
  SceneManager::RegisterScene(std::string(GameScenes::kFirstScene),
                              [] { GameScenes::BuildSplash(); });
  InstallGuideWiring();
  MainNewScene::Register();
  CrossChallengeController::Register();
  WheelGameController::Register();
  WheelEventWiring::RegisterTemplates();
  ConstellationPanel::Register();
  ConstellationScene::Register();
  ClubInstall::RegisterAll();
  OnlineWhacAMoleController::RegisterScene();
  BoggleInstall::RegisterAll();
  return std::string(GameScenes::kFirstScene);
}

}  // namespace qv
