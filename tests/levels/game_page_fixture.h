#pragma once
// The main scene as the game builds it (home page, game page with board and wheel, the page
// switcher), on real assets and a fresh data folder, with a scripted platform side. Time runs by
// the engine step at a fixed dt. The shop is another part's dialog: a recorder stands in under its
// name so the hint tap's shop path can be seen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/engine.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/util/random.h"
#include "game/game_wiring.h"
#include "game/wiring/wiring.h"
#include "levels/level_clear_dialog.h"
#include "levels/level_controller.h"
#include "levels/level_fixture.h"
#include "levels/main_board_services.h"
#include "levels/main_controller.h"
#include "levels/main_new_scene.h"
#include "levels/main_page_controller.h"
#include "levels/play_stats_recorder.h"
#include "support/temp_folder.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/dialog_frame.h"
#include "wordplay/pan.h"
#include "wordplay/word_region.h"

namespace qv::test {

class ShopRecorder : public DialogBaseT<ShopDialogContext> {
 public:
  inline static std::vector<int> neededCoins;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override {
    DialogBaseT<ShopDialogContext>::SetContext(context);
    if (selfContext) neededCoins.push_back(selfContext->NeedCoins);
  }
};

class EventBridge : public testing_levels::FakeBridge {
 public:
  std::vector<std::vector<std::string>> events;
  std::string group = "B";
  void ReportEvent(std::string_view category, std::string_view action,
                   std::string_view value) override {
    events.push_back({std::string(category), std::string(action), std::string(value)});
  }
  std::string GetTestGroup() override { return group; }
};

class GamePageFixture : public ::testing::Test {
 public:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    Engine::Reset();
    InstallTweenHooks();
    DataFolder::Set(data_.path());
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    PlayerPrefs::DeleteAll();
    testing_levels::ResetLevelSingletons();
    PlayStatsRecorder::ResetInstance();
    Random::SetGlobalSeed(5);
    bridge_ = std::make_shared<EventBridge>();
    AppGlobals::PlatformAPI = bridge_;
    ShopRecorder::neededCoins.clear();
  }

  void TearDown() override {
    AppGlobals::EventDispatcher().RemoveAllListeners();
    DialogManager::Clear();
    Engine::Reset();
    testing_levels::ResetLevelSingletons();
    PlayStatsRecorder::ResetInstance();
    BoardServices::Install(nullptr);
    AppGlobals::PlatformAPI.reset();
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  // Start-up with the player `passed` levels in; the scene is built and shows home.
  void Start(int passed = 0) {
    InstallAllPorts();
    InstallGameWiring();
    InstallLevelsPorts();
    if (passed > 0) PrefsStore::SetInt(LevelController::kMaxPassedKey, passed);
    PrefsStore::SetBool(LevelController::kClearProgressKey, false);
    MainBoardServices::Install();
    LevelController::Instance().OnInit();
    LevelManagerNew::Instance().OnInit();
    LevelClearDialog::RegisterTemplate();
    RegisterDialog<ShopRecorder>(DialogNames::Shop, DialogOptions::Modal("Shop"),
                                 [](DialogFrame&, ShopRecorder&) {});
    Screen::SetSize(1080, 1920);
    {
      BuildScope scope;  // as the scene load builds it: Awake sees the wiring (the wheel's boxes)
      MainNewScene::Build();
    }
    Frames(1);
    pages_ = MainPageController::instance();
    ASSERT_NE(pages_, nullptr);
    game_ = pages_->mainController.get();
    ASSERT_NE(game_, nullptr);
  }

  // Play on home, and the letters in place.
  void EnterGame() {
    pages_->GoGame();
    Seconds(2.5f);
    // Built as start-up builds it, the wheel has a box for every letter of the level.
    Pan* pan = Pan::instance();
    ASSERT_NE(pan, nullptr);
    ASSERT_GT(pan->numLetters, 0);
    ASSERT_EQ(static_cast<int>(pan->letterBoxes.size()), pan->numLetters);
  }

  void Swipe(const std::string& word, float settle = 1.2f) {
    std::vector<int> positions;
    for (size_t i = 0; i < word.size(); ++i) positions.push_back(static_cast<int>(i));
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER, std::string(word),
                                                    positions);
    Seconds(settle);
  }

  // Every answer of the level in play.
  void SolveLevel() {
    for (const auto& entry : game_->gameLevelInfo->answerInfos()) Swipe(entry.first);
  }

  int ShownCells() const {
    int n = 0;
    for (const auto& slot : game_->board->GetWordAnswers()) {
      n += slot->CellCount() - static_cast<int>(slot->HiddenCells().size());
    }
    return n;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  TempFolder data_;
  std::shared_ptr<EventBridge> bridge_;
  MainPageController* pages_ = nullptr;
  MainController* game_ = nullptr;
};

}  // namespace qv::test
