// The game page's controller on the real main scene: wrong-word cues, the hint tap's purchase
// decision, the completion order and its analytics, replays, the entry preferences and ads, and
// the page switcher's timings.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/storage/save_queue.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "levels/game_page_fixture.h"
#include "levels/home_controller_new.h"
#include "levels/ports.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "wordplay/answer_slot.h"
#include "wordplay/compliment.h"
#include "wordplay/letter_box.h"
#include "wordplay/letter_cell.h"
#include "wordplay/pan.h"

namespace qv {
namespace {

using test::GamePageFixture;

// What the disk holds once the game's queued saves have landed.
std::string ReadData(const char* name) {
  // Saves are queued, so without the flush the file could still hold older content. A missing file
  // gives an empty string, which callers have to rule out themselves.
  SaveQueue::Flush();
  std::ifstream in(DataFolder::Join(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int Count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

class MainControllerTest : public GamePageFixture {
 protected:
  void Listen(const char* name) {
    // The handler keeps the bare name pointer, so a name passed here must outlive the listener, as
    // the event name constants do.
    AppGlobals::EventDispatcher().AddEventListener(
        name, MakeTokenHandler<AppEventBase>(
                  this, [this, name](AppEventBase&) { log_.push_back(name); }));
  }
  // Sends the running total of wrong words, not an increment; a test passes 1, 2, 3 in turn.
  void Wrong(int count) {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::GAME_TRY_WRONG_ANSWER, count,
                                                    count);
  }
  void TearDown() override {
    // Some tests run SetUp and TearDown several times on one object, so the log has to be emptied
    // here and not left to the destructor.
    log_.clear();
    GamePageFixture::TearDown();
  }
  std::vector<std::string> log_;
};

TEST_F(MainControllerTest, WrongWordCuesComeAtTheSetCountAndThenThreeOrFourLater) {
  Start();
  EnterGame();
  Listen(EventNames::SHOW_FLOAT_HINT_GUIDE_ANIM);
  Listen(EventNames::SHOW_EXPLAIN_MARK_ANIM);
  // Fixed by hand, because the distance to the following cue varies: after the cue at 3 the next
  // is due at 3 + 3 = 6 or 3 + 4 = 7.
  game_->hintGuideNextShowIndex = 3;
  game_->explainNextAnimIndex = 4;
  Wrong(1);
  Wrong(2);
  EXPECT_TRUE(log_.empty());
  Wrong(3);
  EXPECT_EQ(Count(log_, EventNames::SHOW_FLOAT_HINT_GUIDE_ANIM), 1);
  EXPECT_TRUE(game_->hintGuideNextShowIndex == 6 || game_->hintGuideNextShowIndex == 7)
      << game_->hintGuideNextShowIndex;
  Wrong(4);
  EXPECT_EQ(Count(log_, EventNames::SHOW_EXPLAIN_MARK_ANIM), 1);
  EXPECT_TRUE(game_->explainNextAnimIndex == 7 || game_->explainNextAnimIndex == 8);
  // The fourth wrong word reaches only the explain cue. The hint cue has already moved to 6 or 7
  // and stays silent, so each cue keeps its own count.
  EXPECT_EQ(Count(log_, EventNames::SHOW_FLOAT_HINT_GUIDE_ANIM), 1);
}

TEST_F(MainControllerTest, AHintTapUsesAnItemOrBuysOneOrOpensTheShopWhenCoinsFallShort) {
  struct Case {
    const char* name;
    int hints, coins;
    int hintsAfter, coinsAfter, revealed, shopNeeded;
  };
  // A hint costs 50 coins when none is in hand: 50 coins leave 0, while 49 leave the balance
  // untouched and open the shop with 1 coin needed. A shopNeeded of -1 means the shop must not
  // open.
  const Case cases[] = {
      {"item in hand", 2, 0, 1, 0, 1, -1},
      {"enough coins", 0, 50, 0, 0, 1, -1},
      {"one coin short", 0, 49, 0, 49, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Start();
    EnterGame();
    PrefsStore::SetBool(MainController::kHintFreeGuideKey, false);
    // AddHints and AddCredits take a change, so the wanted balance minus the present one, possibly
    // negative, sets an exact amount.
    UserItems::AddHints(c.hints - UserItems::GetHints(), false, false);
    UserItems::AddCredits(c.coins - UserItems::GetCredits(), false, false);
    const int before = ShownCells();
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::ON_HINT_BUTTON_CLICKED);
    Seconds(2);
    EXPECT_EQ(UserItems::GetHints(), c.hintsAfter);
    EXPECT_EQ(UserItems::GetCredits(), c.coinsAfter);
    EXPECT_EQ(ShownCells() - before, c.revealed);
    if (c.shopNeeded >= 0) {
      EXPECT_EQ(test::ShopRecorder::neededCoins, std::vector<int>{c.shopNeeded});
    } else {
      EXPECT_TRUE(test::ShopRecorder::neededCoins.empty());
    }
    // The tap is reported once in all three outcomes, also when nothing is revealed and the shop
    // opens.
    ASSERT_EQ(bridge_->events.size(), 1u);
    EXPECT_EQ(bridge_->events[0], (std::vector<std::string>{"game_page", "click_hint", "1@0"}));
    TearDown();
  }
}

TEST_F(MainControllerTest, GuideStagesMarkOnlyLevelsWithGuidedContent) {
  Start();
  EnterGame();
  struct Case {
    const char* name;
    bool chained, illusory, before, after;
  };
  const Case cases[] = {
      {"plain level keeps the flag", false, false, false, false},
      {"plain level keeps a set flag", false, false, true, true},
      {"chained letters", true, false, false, true},
      {"illusory letters", false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto level = WordLevelInfo::CreateWithAnswers("TEA", {"TEA", "EAT"}, 77);
    if (c.chained) level->frozenLetters = "T";
    if (c.illusory) level->RandomCount = 1;
    // The level is swapped in on the running page, so that OnGuideProgress judges just its chained
    // and illusory letters. A plain level leaves the flag as it was; it does not reset it.
    game_->gameLevelInfo = level;
    game_->haveGuide = c.before;
    game_->OnGuideProgress();
    EXPECT_EQ(game_->haveGuide, c.after);
  }
  game_->gameLevelInfo = nullptr;
  game_->haveGuide = true;
  game_->OnGuideProgress();
  // Without a level a set flag is cleared, in contrast to the plain level above.
  EXPECT_FALSE(game_->haveGuide) << "no level in play";
}

TEST_F(MainControllerTest, AFullBoardRecordsTheLevelReportsItOnceAndOpensTheClearDialog) {
  Start();
  EnterGame();
  const auto& answers = game_->gameLevelInfo->answerInfos();
  // Written as i + 1 < size, since size() - 1 would wrap to a huge number for an empty list. The
  // last answer is left for the next line.
  for (size_t i = 0; i + 1 < answers.size(); ++i) Swipe(answers[i].first);
  Swipe(answers.back().first, 0);
  // Steps single frames, at most 200, to catch the moment completion begins. The second end must
  // arrive while it is still running.
  for (int i = 0; i < 200 && !game_->isGameCompleting; ++i) Frames(1);
  ASSERT_TRUE(game_->isGameCompleting);
  // A second end during the completion changes nothing.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::GAME_WILL_FINISH, 0);
  // The complete logo plays before the page fades to the dialog.
  Seconds(4.5f);
  EXPECT_EQ(LevelController::Instance().MaxPassedLevel, 1);
  EXPECT_EQ(LevelController::Instance().CurrentLevel, 2);
  EXPECT_EQ(PrefsStore::GetInt(MainController::kLevelInChapterKey, 0), 1);

  std::vector<std::vector<std::string>> finishes;
  for (const auto& e : bridge_->realtime_events) {
    if (e[0] == "level_finish") finishes.push_back(e);
  }
  // One report despite the second end event: a repeated finish must not count the level twice.
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0][1], LevelController::GetLevelName(1, game_->gameLevelInfo.get()));
  EXPECT_EQ(finishes[0][1].substr(0, 7), "L00001_");
  const std::string& payload = finishes[0][2];
  // Seven separators make eight fields, so a field added or dropped in the payload shows up here.
  EXPECT_EQ(std::count(payload.begin(), payload.end(), '@'), 7) << payload;
  EXPECT_EQ(payload.substr(payload.rfind('@') + 1), "B");
  EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::LevelClear));
  EXPECT_TRUE(game_->isShowLevelClear);
}

// A rect in world space: left, bottom, right, top.
struct Box {
  float l, b, r, t;
  // The comparisons are strict, so boxes that only share an edge do not meet: one ending at 10 and
  // one starting at 10 are apart.
  bool Meets(const Box& o) const { return l < o.r && o.l < r && b < o.t && o.b < t; }
};
Box WorldBox(const SceneObject& o) {
  Vector3 c[4];
  RectTransform::Of(o)->GetWorldCorners(c);
  // Corner 0 is the bottom left and corner 2 the top right, which is enough for a rect that is not
  // rotated.
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}
// The drawn extent of a one-line centred text: its measured width and its font's height.
Box TextBox(const Text& t) {
  const Box rect = WorldBox(*t.gameObject());
  const float perUnit = (rect.r - rect.l) / RectTransform::Of(*t.gameObject())->rect().width;
  const float size = static_cast<float>(t.fittedFontSize());
  // preferredWidth is measured at the nominal font size, so it is scaled to the fitted size and
  // then to world units: 200 wide at size 50, fitted to 40 with 0.5 world units per unit, gives
  // 200 * 40 / 50 * 0.5 = 80.
  const float w = t.preferredWidth() * size / static_cast<float>(t.fontSize()) * perUnit;
  const float h = size * perUnit;
  const float cx = (rect.l + rect.r) / 2, cy = (rect.b + rect.t) / 2;
  return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

TEST_F(MainControllerTest, TheLevelNumberAndTheComplimentsCoverNoLetterOfBoardOrWheel) {
  for (int level : {1, 4, 10, 100, 2000}) {
    SCOPED_TRACE(level);
    // The framework has already run SetUp once, so each round first takes that page down; the last
    // page is left to the framework's own TearDown.
    TearDown();
    SetUp();
    // Start takes the number of levels already passed, so level - 1 puts the wanted level in play.
    Start(level - 1);
    EnterGame();
    SceneObject* shown = SceneObject::Find("Canvas/GamePage/Hud/TopBar/LevelText");
    ASSERT_NE(shown, nullptr);
    const Text* levelText = shown->GetComponent<Text>();
    EXPECT_EQ(levelText->text(), "Level " + std::to_string(level));

    // Every letter place: the board's cells and the wheel's boxes.
    std::vector<Box> letters;
    for (const auto& slot : game_->board->GetWordAnswers()) {
      for (int i = 0; i < slot->CellCount(); ++i)
        letters.push_back(WorldBox(slot->BoardCell(i)->object()));
    }
    for (const Ref<LetterBox>& box : Pan::instance()->letterBoxes) {
      if (SceneObject* bg = box->object().FindPath("Bg")) letters.push_back(WorldBox(*bg));
    }
    // Guards the overlap checks below, which would pass without testing anything if no letter
    // places had been collected.
    ASSERT_GT(letters.size(), 6u);

    const Box number = TextBox(*levelText);
    for (const Box& place : letters) EXPECT_FALSE(number.Meets(place)) << "the level number";
    // The widest word, at its full size.
    Compliment::instance()->Show(ComplimentKind::Awesome);
    // Lets the word grow to its full size before it is measured; sooner, a smaller word might hide
    // an overlap.
    Seconds(1.1f);
    ComplimentItemBase* item = Compliment::instance()->currentItem();
    ASSERT_NE(item, nullptr);
    const Text* word = item->object().FindPath("Word")->GetComponent<Text>();
    const Box praise = TextBox(*word);
    for (const Box& place : letters) EXPECT_FALSE(praise.Meets(place)) << "the compliment";
    // The next swipe takes it away.
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::OPERATION_BEGAN);
    Frames(2);
    EXPECT_EQ(Compliment::instance()->currentItem(), nullptr);
  }
}

TEST_F(MainControllerTest, LevelNamesPadNumberAndId) {
  auto level = WordLevelInfo::CreateWithAnswers("TEA", {"TEA"}, 3456);
  EXPECT_EQ(LevelController::GetLevelName(12, level.get()), "L00012_003456");
}

TEST_F(MainControllerTest, AReplayBelowTheHighestLevelStartsEmptyAndLeavesTheStoredBoard) {
  // Five levels passed puts level 6 in play, so the swipe below is saved as the board of the
  // highest level.
  Start(5);
  EnterGame();
  Swipe(game_->gameLevelInfo->answerInfos().front().first);
  const std::string stored = ReadData(LevelController::kProgressFile);
  ASSERT_FALSE(stored.empty());

  // The level is changed first and the page left and entered again, because entering is what picks
  // up the current level.
  LevelController::Instance().CurrentLevel = 2;
  pages_->GoHome();
  Seconds(1.2f);
  EnterGame();
  EXPECT_EQ(game_->currentLevelOrdinal, 2);
  EXPECT_EQ(ShownCells(), 0);
  Swipe(game_->gameLevelInfo->answerInfos().front().first);
  EXPECT_GT(ShownCells(), 0);
  // The swipe shows letters on the replayed board, yet the file is unchanged byte for byte, so
  // progress on level 6 survives a replay.
  EXPECT_EQ(ReadData(LevelController::kProgressFile), stored);
}

TEST_F(MainControllerTest, LevelFourGivesTheFreeHintChanceWhileTheGuideIsOpen) {
  Start(3);
  EnterGame();
  EXPECT_TRUE(PrefsStore::GetBool(MainController::kHintFreeChanceKey, false));
}

TEST_F(MainControllerTest, TheRewardCoinsAdLoadsOnlyAboveFifteenCoinsLeft) {
  Start();
  // The two values sit on either side of the limit: 15 left loads no such ad, and 16 loads exactly
  // one.
  for (int left : {15, 16}) {
    PrefsStore::SetInt(MainController::kRewardCoinsLeftKey, left);
    const std::vector<AdPosition> ads = game_->AdsToPreload();
    EXPECT_EQ(std::count(ads.begin(), ads.end(), AdPosition::RewardCoins), left > 15 ? 1 : 0)
        << left;
  }
}

TEST_F(MainControllerTest, EscapeDuringPlayGoesHomeButNotWhileTheClearDialogShows) {
  Start();
  EnterGame();
  // Only the flag is set and no dialog is opened, so this tests that OnEscape itself looks at it.
  game_->isShowLevelClear = true;
  game_->OnEscape();
  // Longer than the one-second page change, so a switch that had wrongly begun would be visible by
  // now.
  Seconds(1.2f);
  EXPECT_EQ(pages_->currentPage, MainPageController::kGamePage);
  game_->isShowLevelClear = false;
  game_->OnEscape();
  Seconds(1.2f);
  EXPECT_EQ(pages_->currentPage, MainPageController::kHomePage);
  EXPECT_FALSE(game_->object().activeSelf());
}

// Observes page loading through two level ports. The ports sit in optionals, so recording starts
// when a test calls Probe and not at construction. They are declared after the records they write
// to and are therefore destroyed first.
class PageSwitchTest : public GamePageFixture {
 protected:
  // The level a WillLoad is about to enter, and each DidLoad.
  void Probe() {
    willLoad_.emplace(levels::ports().checkStage, [this](LevelStage stage) {
      if (stage == LevelStage::WillEnterLevel) {
        // Stores the current level at the moment of the call, which shows whether it had already
        // moved on when the page began to load.
        willLoads_.push_back(LevelController::Instance().CurrentLevel);
      }
    });
    didLoad_.emplace(levels::ports().setActivityEntryStatus, [this] { ++didLoads_; });
  }
  std::vector<int> willLoads_;
  int didLoads_ = 0;
  std::optional<ScopedPort<void(LevelStage)>> willLoad_;
  std::optional<ScopedPort<void()>> didLoad_;
};

TEST_F(PageSwitchTest, GoGameLoadsAtOnceFinishesLoadingAtAFifthAndDropsHomeAfterASecond) {
  Start();
  Probe();
  SceneObject* home = pages_->homeController->gameObject();
  pages_->GoGame();
  Frames(1);
  EXPECT_EQ(willLoads_, std::vector<int>{1});
  EXPECT_EQ(pages_->currentPage, MainPageController::kGamePage);
  // The checks straddle the fifth of a second: nothing at about 0.18 s, loaded at about 0.22 s.
  Seconds(0.18f);
  EXPECT_EQ(didLoads_, 0);
  Seconds(0.04f);
  EXPECT_EQ(didLoads_, 1);
  // The times add up: about 0.92 s here, with home still active, and 1.04 s after the next step,
  // when it is off.
  Seconds(0.7f);
  EXPECT_TRUE(home->activeSelf()) << "both pages show during the cross-fade";
  Seconds(0.12f);
  EXPECT_FALSE(home->activeSelf());
}

TEST_F(PageSwitchTest, GoingHomeEarlyDropsThePendingLoad) {
  Start();
  Probe();
  pages_->GoGame();
  // Leaves at 0.1 s, before the load due at 0.2 s. The 1.5 s wait below runs well past that time,
  // so a count of 0 means the load was dropped and not just late.
  Seconds(0.1f);
  pages_->GoHome();
  Seconds(1.5f);
  EXPECT_EQ(didLoads_, 0);
  EXPECT_EQ(pages_->currentPage, MainPageController::kHomePage);
  EXPECT_FALSE(game_->object().activeSelf());
  EXPECT_TRUE(pages_->homeController->object().activeSelf());
}

TEST_F(PageSwitchTest, TheClearDialogsNextEntersTheNextLevelAtAFifthAndLoadsItAt035) {
  Start();
  pages_->GoGame();
  Seconds(2.5f);
  SolveLevel();
  Seconds(4.5f);  // the level-complete banner plays before the dialog
  ASSERT_TRUE(DialogManager::IsDialogShowing(DialogNames::LevelClear));
  // Installed only now, so the entry into level 1 is not recorded and the lists hold just what the
  // next button causes.
  Probe();
  game_->OnClearDialogNext();
  Seconds(0.18f);
  EXPECT_TRUE(willLoads_.empty());
  Seconds(0.04f);
  // At about 0.22 s the current level is already 2, but loading is not finished until 0.35 s; the
  // check at 0.36 s sees it done.
  EXPECT_EQ(willLoads_, std::vector<int>{2});
  EXPECT_EQ(didLoads_, 0);
  EXPECT_LT(pages_->MainCanvasGroup->alpha(), 0.1f) << "the page is still transparent";
  Seconds(0.14f);
  EXPECT_EQ(didLoads_, 1);
  EXPECT_FALSE(game_->isShowLevelClear);
}

}  // namespace
}  // namespace qv
