#include "levels/main_controller.h"

#include "core/app_globals.h"
#include "core/event_names.h"
#include "engine/util/log.h"
#include "engine/scene/scene_object.h"
#include "levels/game_progress_info.h"
#include "levels/level_controller.h"
#include "levels/main_page_controller.h"
#include "levels/word_level_info.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "wordplay/pan.h"

namespace qv {
namespace {

// The progress record of the level in play, read afresh on every question: the board and the
// boosters change it while the level runs.
class LevelProgressView : public IPanProgress {
 public:
  int currentLevel() const override {
    const GameProgressInfo* p = LevelController::Instance().GetLevelProgress();
    return p ? p->currentLevel : LevelController::Instance().CurrentLevel;
  }
  std::string removedLetters() const override {
    const GameProgressInfo* p = LevelController::Instance().GetLevelProgress();
    return p ? p->removedLetters : std::string();
  }
  std::string unfrozenLetters() const override {
    const GameProgressInfo* p = LevelController::Instance().GetLevelProgress();
    return p ? p->unfrozenLetters : std::string();
  }
};

}  // namespace

void InstallPanProgress(Pan& pan) {
  pan.indexStore.restore = [](int level) {
    return LevelController::Instance().TryRestorePanWordIndexes(level);
  };
  pan.indexStore.save = [](const std::vector<int>& indexes, int level) {
    LevelController::Instance().SavePanWordIndexes(indexes, level);
  };
}

void MainController::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  AppGlobals::EventDispatcher().AddEventListener(EventNames::OUT_GAME_PAGE, this,
                                                 &MainController::OnOutGamePage);
  if (Pan* p = pan.get()) {
    InstallPanProgress(*p);
    p->Initialize();
  }
}

void MainController::Deinitialize() {
  if (!initialized_) return;
  initialized_ = false;
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::OUT_GAME_PAGE, this,
                                                    &MainController::OnOutGamePage);
  if (Pan* p = pan.get()) p->Deinitialize();
}

void MainController::WillLoad() {
  Initialize();
  LevelController& levels = LevelController::Instance();
  currentLevelOrdinal = levels.CurrentLevel;
  gameLevelInfo = levels.GetCurrentLevelInfo();
  if (!gameLevelInfo) {
    Log::Error("game page: no level can be played at level " + std::to_string(currentLevelOrdinal));
    return;
  }
  currentLevelOrdinal = levels.CurrentLevel;
  gameLevelInfo->Check(currentLevelOrdinal);
  levels.TryUpdateLevelProgress(currentLevelOrdinal, gameLevelInfo->id);
  GameProgressInfo* progress = levels.GetLevelProgress();
  if (boardSetUp && progress) boardSetUp(*gameLevelInfo, *progress);
  if (Pan* p = pan.get()) p->SetInfo(std::make_shared<LevelProgressView>(), gameLevelInfo, false);
}

void MainController::DidLoad() {
  SoundHelper::PlayFdeInGameBGM(SoundNames::CURRENT_GAME_BGM, 1);
  if (gameLevelInfo) {
    if (Pan* p = pan.get()) p->AnimBoxes();
  }
}

void MainController::OnEscape() {
  MainPageController* pages = MainPageController::instance();
  if (!pages || pages->currentPage != MainPageController::kGamePage) {
    BaseController::OnEscape();
    return;
  }
  if (DialogManager::ProcessEscapeRequest()) return;
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::OUT_GAME_PAGE, false);
}

void MainController::OnOutGamePage(AppEvent<bool>& /*event*/) {
  if (!gameObject() || !object().activeInHierarchy()) return;
  if (MainPageController* pages = MainPageController::instance()) pages->GoHome();
}

}  // namespace qv
