// The level end on the real main scene: the complete logo, then either the skip-level offer
// (milestone levels up to 50 at the stored offer level, for a player with few wrong words; no
// loading panel in front of it) or the clear dialog; the offer's two answers and where they lead.
#include "levels/skip_level_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/player/user_behavior_stats.h"
#include "core/scenes/scenes_controller.h"
#include "core/storage/prefs_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/user_records.h"
#include "levels/game_page_fixture.h"
#include "levels/level_complete_anim.h"
#include "levels/user_tolerance_record.h"
#include "levels/user_tolerance_tracker.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/transitions/loading_panel.h"

namespace qv {
namespace {

class SkipLevelTest : public test::GamePageFixture {
 protected:
  void StartAt(int level) {
    // The player's behaviour record, which the game master keeps at start-up.
    std::remove(DataFolder::Join(UserToleranceRecord::kFileName).c_str());
    stats_ = std::make_unique<UserBehaviorStats>();
    PlayStatsRecorder::Instance().UseBehaviorStats(stats_.get());
    Start(level - 1);
    SkipLevelDialog::RegisterTemplate();
    LoadingPanel::RegisterTemplate();
    SceneObject* master = SceneObject::Create("Master");
    SceneManager::DontDestroyOnLoad(master);
    scenes_ = master->AddComponent<ScenesController>();
    EnterGame();
    ASSERT_EQ(game_->currentLevelOrdinal, level);
  }
  // Plays the level to its last word and waits for the complete logo to end.
  void FinishLevel() {
    SolveLevel();
    for (int i = 0; i < 400 && !(game_->completeAnim && game_->completeAnim->IsPlaying()); ++i)
      Frames(1);
    ASSERT_TRUE(game_->completeAnim && game_->completeAnim->IsPlaying()) << "the logo plays";
    while (game_->completeAnim->IsPlaying()) Frames(1);
    Frames(1);
  }
  SkipLevelDialog* Offer() { return dynamic_cast<SkipLevelDialog*>(DialogManager::GetTopDialog()); }
  ScenesController* scenes_ = nullptr;
  std::unique_ptr<UserBehaviorStats> stats_;
};

TEST_F(SkipLevelTest, TheOfferOnLevelTenOpensWithoutALoadingPanelAndItsAnswersMoveTheNextOffer) {
  struct Case {
    const char* name;
    bool play;
    int current, maxPassed, nextOffer;
    bool clearDialog;
  };
  const Case cases[] = {
      {"play", true, 31, 30, 40, false},
      {"no thanks", false, 11, 10, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartAt(10);
    FinishLevel();
    // The offer follows once the board's own ending is over too, with nothing in front of it.
    SkipLevelDialog* offer = nullptr;
    for (int i = 0; i < 120 && !offer; ++i) {
      EXPECT_EQ(scenes_->LoadingPanelCount(), 0);
      Frames(1);
      offer = Offer();
    }
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(scenes_->LoadingPanelCount(), 0);
    EXPECT_FALSE(PrefsStore::GetBool(UserRecords::kSkippedLevelKey, true));
    EXPECT_EQ(offer->levelText->text(), "level 31");
    EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::LevelClear));

    if (c.play) {
      offer->playButton->onClick().Invoke();
    } else {
      offer->nothanksButton->onClick().Invoke();
    }
    Seconds(3);
    LevelController& levels = LevelController::Instance();
    EXPECT_EQ(levels.CurrentLevel, c.current);
    EXPECT_EQ(levels.MaxPassedLevel, c.maxPassed);
    EXPECT_EQ(UserRecords::GetNextShowSkipLevel(), c.nextOffer);
    EXPECT_EQ(DialogManager::IsDialogShowing(DialogNames::LevelClear), c.clearDialog);
    EXPECT_EQ(PrefsStore::GetBool(UserRecords::kSkippedLevelKey, false), c.play);
    if (c.play) {
      EXPECT_EQ(game_->currentLevelOrdinal, 31) << "the game page enters the level after the jump";
      EXPECT_EQ(PrefsStore::GetInt(SkipLevelDialog::kBuildingProgressKey, 0), 5);
    }
    TearDown();
  }
}

TEST_F(SkipLevelTest, TheOfferComesOnlyAtMilestonesUpToFiftyAtTheStoredLevelForFewWrongWords) {
  struct Case {
    const char* name;
    int level;
    int storedNext;  // 0: none stored
    int wrongWords;  // per tolerance record; -1: no records
    bool offered;
  };
  const Case cases[] = {
      {"level 10, first offer", 10, 0, 0, true},
      {"level 55", 55, 55, 0, false},
      {"level 60", 60, 60, 0, false},
      {"level 40 at the stored offer", 40, 40, 0, true},
      {"level 40 before the stored offer", 40, 0, 0, false},
      {"no tolerance records", 10, 0, -1, false},
      {"many wrong words", 10, 0, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartAt(c.level);
    if (c.storedNext > 0) UserRecords::RecordNextShowSkip(c.storedNext);
    UserToleranceTracker& tolerance = LevelController::Instance().userTolerance;
    if (c.wrongWords < 0) {
      // Entering the level started a record; a player without any has none stored.
      std::remove(DataFolder::Join(UserToleranceRecord::kFileName).c_str());
      tolerance.OnInit();
    }
    if (c.wrongWords >= 0) {
      for (int i = 0; i < c.wrongWords; ++i) {
        PlayStatsRecorder::Instance().RecordIllegalLevel(c.level, PlayStatsGameType::Main);
      }
      tolerance.SaveUserToleranceRecord(c.level, game_->gameLevelInfo.get(), true, 3);
    }
    bool cancelled = false;
    EXPECT_EQ(game_->TryShowSkipLevelDialog([&cancelled] { cancelled = true; }), c.offered);
    Seconds(2);
    EXPECT_EQ(DialogManager::IsDialogShowing(DialogNames::SkipLevelDialog), c.offered);
    EXPECT_FALSE(cancelled);
    TearDown();
  }
}

TEST_F(SkipLevelTest, TheBackKeyDeclinesTheOfferOnce) {
  StartAt(10);
  int cancels = 0;
  ASSERT_TRUE(game_->TryShowSkipLevelDialog([&cancels] { ++cancels; }));
  Seconds(2);
  ASSERT_NE(Offer(), nullptr);
  SkipLevelDialog* offer = Offer();
  EXPECT_TRUE(DialogManager::ProcessEscapeRequest());
  // A late tap during the close changes nothing.
  if (offer) offer->OnNoThanksClicked();
  Seconds(1);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(UserRecords::GetNextShowSkipLevel(), 30);
  EXPECT_EQ(LevelController::Instance().CurrentLevel, 10);
}

}  // namespace
}  // namespace qv
