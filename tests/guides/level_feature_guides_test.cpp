// The game page's feature tutorials on the main scene as start-up builds it, with the packaged
// tutorial table and levels: which stages and events move each record (word clue, chained and
// useless letters, the bomb's two record-only tutorials, remove ads), what each shows, and how
// one hands over to the next; and home's play-mode tutorial over the club's entry.
#include "guides/level_feature_guides.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_context.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/gift_prop_dialog.h"
#include "engine/ui/button.h"
#include "game/game_scenes.h"
#include "game/guide_wiring.h"
#include "guides/entry_guides.h"
#include "guides/guide_manager.h"
#include "guides/guide_trigger.h"
#include "guides/guide_tutorial_dialog.h"
#include "levels/game_page_fixture.h"
#include "levels/level_controller.h"
#include "levels/main_page_controller.h"
#include "minigames/play_mode_guide.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "wordplay/letter_box.h"
#include "wordplay/letter_cell.h"
#include "wordplay/pan.h"

namespace qv {
namespace {

using Steps = std::initializer_list<std::pair<const char*, int>>;

// Every tutorial that could take a level's stages before the one under test, passed.
constexpr std::pair<const char*, int> kEarlierDone[] = {
    {"first_level", 4},      {"hintGuide", 2},   {"explain_guide", 3}, {"frozen_letter", 3},
    {"illusory_letters", 3}, {"frozen_bomb", 2}, {"bombGuide", 2}};
// These tutorials are marked as seen by a plain boolean preference, not by a stored step record,
// so Begin writes them apart from the steps. The remove-ads test sets its own flag back to false
// after Begin.
constexpr const char* kEntryFlags[] = {"elephantGuide", "onlineRewardGuide", "removeAdsGuide",
                                       "bigHintGuide", "dailyChallengEntryGuide"};

// Gives each test a game with a chosen number of passed levels and chosen tutorial steps. Tests
// with several cases call TearDown and SetUp by hand at the top of the loop, because steps,
// preferences and flags moved by one case would otherwise decide the next.
class LevelGuidesTest : public test::GamePageFixture {
 protected:
  void TearDown() override {
    // The guides go first, while the scene that the base class tears down still exists. The ads
    // flag is a global, so a case that turned it on would leak into the next test without the
    // reset.
    GuideManager::Clear();
    AppGlobals::IsShowInterstitialAd = false;
    test::GamePageFixture::TearDown();
  }

  // Start-up for a returning player `passed` levels in: the tutorials passed except the ones
  // given (group, stored step), the entry tutorials seen.
  void Begin(int passed, Steps steps) {
    RegisterGameScenes();
    PrefsStore::SetBool(GuideManager::kAllCompletedKey, false);
    for (const auto& [key, step] : kEarlierDone) Store(key, step);
    // The given steps are stored after the defaults and win over them: {"hintGuide", 1} replaces
    // the 2 written just before. A group missing from the defaults, such as play_mode_guide, is
    // simply added.
    for (const auto& [key, step] : steps) Store(key, step);
    for (const char* flag : kEntryFlags) PrefsStore::SetBool(flag, true);
    // The player then stands on the level after the passed ones: Begin(3) means level 4 and
    // Begin(19) means level 20. This is why the tests pass `level - 1` to reach a level.
    PrefsStore::SetInt(LevelController::kMaxPassedKey, passed);
    // Records, flags and progress are in the store before the guides start, and the scene starts
    // last. A preference changed after this point has to be one that is read later, as the
    // remove-ads flag is.
    GuideManager::Init();
    Start(passed);
  }
  static void Store(const char* key, int step) {
    // The record is written as JSON text; Store("hintGuide", 1) gives
    // {"GroupKey":"hintGuide","StepId":1}. The key is inserted without escaping, so it must not
    // hold quotes or backslashes.
    PrefsStore::SetString(
        GuideRecord::PrefKey(key),
        R"({"GroupKey":")" + std::string(key) + R"(","StepId":)" + std::to_string(step) + "}");
  }
  static int Step(const char* key) {
    auto record = GuideManager::GetGuideRecord(key);
    // A missing record gives -1, which keeps it apart from a tutorial that exists but has not
    // begun, at step 0.
    return record ? record->StepId : -1;
  }
  template <class G>
  static G* Guide(const char* key) {
    // The result is null when the registered guide is of another type, so callers check it before
    // use.
    return dynamic_cast<G*>(GuideManager::Get(key));
  }
  // Home shows, as the scene change to it shows it.
  void Home() {
    pages_->ShowHome(std::make_shared<HomeNewContext>());
    Seconds(1);
  }
  // Raises a stage directly, without the scene change that would bring it, so a test can choose
  // the order of stages or leave one out.
  static void Stage(GuideTriggerStage stage) { RaiseGuideStage(static_cast<int>(stage)); }

  // The first packaged level after `from` that the test wants.
  static int FirstLevel(const std::function<bool(const WordLevelInfo&)>& wanted, int from = 2) {
    // The search covers levels up to 399 and steps over numbers without level info. It returns 0
    // when nothing matches; callers that go on to enter the level assert a result above 1, since
    // `level - 1` is used as the passed count.
    for (int n = from; n < 400; ++n) {
      auto level = LevelController::Instance().GetLevelInfoByOrder(n);
      if (level && wanted(*level)) return n;
    }
    return 0;
  }
  static bool Plain(const WordLevelInfo& l) {
    return !l.HasIllusoryLetters() && !l.HasChainLetters();
  }

  template <class D>
  static D* Top() {
    // Null when the top dialog is of another type, so a tip hidden under another dialog counts as
    // not shown.
    return dynamic_cast<D*>(DialogManager::GetTopDialog());
  }
  // The pointer is borrowed from the dialog. Fetch it again after CloseTip or a restart of the
  // fixture instead of keeping the old one.
  static GuideTutorialDialogContext* Tip() {
    auto* tip = Top<GuideTutorialDialog>();
    return tip ? tip->selfContext.get() : nullptr;
  }
  void CloseTip() {
    GuideTutorialDialog* tip = Top<GuideTutorialDialog>();
    // A fatal assertion in a helper leaves the helper alone; the calling test carries on, so its
    // later expectations may fail as well.
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->continueButton.alive());
    tip->continueButton->onClick().Invoke();
    // The second of running time lets the dialog finish closing and the guide move its record
    // before the caller looks at either.
    Seconds(1);
  }
};

// ---- the word clue ----

TEST_F(LevelGuidesTest, TheWordClueShowsOnTheFirstLevelWithAHiddenExplainedWord) {
  struct Case {
    const char* name;
    int passed, coins;
    bool hintWaiting;  // the hint button's tutorial still waits for its bubble
    // The first two rows pin the coin limit: with 9 coins the tutorial gives 30 and the player has
    // 39, with 10 it gives nothing. The last two rows stay at step 0 and leave the coins alone.
    int step, coinsAfter;
  } cases[] = {
      {"9 coins", 3, 9, false, 1, 39},
      {"10 coins", 3, 10, false, 1, 10},
      {"above level 100: no clue", 150, 9, false, 0, 9},
      {"another tutorial first", 3, 9, true, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp once before the body, so each case begins by
    // undoing the previous start. The last case is torn down by the framework.
    TearDown();
    SetUp();
    Begin(c.passed, {{"explain_guide", 0}, {"hintGuide", c.hintWaiting ? 1 : 2}});
    // Adds the difference, not the amount, so the balance is exactly the case's coins whatever the
    // player started with. With 50 coins and a case of 9 it adds -41.
    UserItems::AddCredits(c.coins - UserItems::GetCredits(), false, true);
    EnterGame();
    Seconds(1);
    EXPECT_EQ(Step("explain_guide"), c.step);
    EXPECT_EQ(UserItems::GetCredits(), c.coinsAfter);
    auto* guide = Guide<ExplainGuide>(ExplainGuide::kGroupKey);
    ASSERT_NE(guide, nullptr);
    if (c.step != 1) {
      // While the hint button's tutorial waits, a tip on screen may be its own, so the absence of
      // a tip is checked just for the other case.
      if (!c.hintWaiting) {
        EXPECT_EQ(Tip(), nullptr);
      }
      // Leaving a level it did not take keeps the clue for a later one.
      Stage(GuideTriggerStage::WillExitLevel);
      EXPECT_EQ(Step("explain_guide"), 0);
      continue;
    }
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(Tip()->Tip, ExplainGuide::kTip);
    EXPECT_TRUE(Tip()->IsMustClick);
    LetterCell* cell = guide->targetCell.get();
    ASSERT_NE(cell, nullptr);
    // The cell the clue points at is still hidden while its tip is up; an opened cell would leave
    // nothing to explain.
    EXPECT_FALSE(cell->IsShown());
    CloseTip();
    EXPECT_TRUE(GuideManager::IsGuideCompleted(ExplainGuide::kGroupKey));
    EXPECT_EQ(Tip(), nullptr);
  }
}

// The counterpart of the exit check above: there no cell had been chosen and leaving kept step 0.
// Here the guide has already picked its cell, so leaving uses the tutorial up although its tip
// never showed.
TEST_F(LevelGuidesTest, LeavingALevelWhileTheClueWaitsCompletesIt) {
  // The hint button's tutorial takes level 4; the clue waits until it is passed.
  Begin(3, {{"explain_guide", 0}, {"hintGuide", 1}});
  EnterGame();
  Seconds(1);
  ASSERT_EQ(Step("explain_guide"), 0);
  GuideManager::CompleteGuide(HintGuide::kGroupKey, false);
  // The record was completed by hand and not through the tip's button, so the dialog has to be
  // closed separately before the clue can have its turn.
  DialogManager::ForceClose(DialogNames::GuideTutorialDialog);
  Seconds(1);
  Stage(GuideTriggerStage::WillEnterLevel);
  // Half a second is enough for the guide to choose its cell, which the next assertion confirms;
  // the level is then left before a tip is closed.
  Seconds(0.5f);
  ASSERT_NE(Guide<ExplainGuide>(ExplainGuide::kGroupKey)->targetCell.get(), nullptr);
  Stage(GuideTriggerStage::WillExitLevel);
  EXPECT_TRUE(GuideManager::IsGuideCompleted(ExplainGuide::kGroupKey));
  EXPECT_EQ(Tip(), nullptr);
}

// ---- chained letters ----

TEST_F(LevelGuidesTest, TheChainTipPointsAtTheFirstFrozenBoxOnTheFirstChainedLevel) {
  // This first start serves to read the packaged levels. The game is then built again from
  // scratch, because the passed count depends on the level found.
  Begin(0, {});
  const int chained = FirstLevel([](const WordLevelInfo& l) { return l.HasChainLetters(); });
  ASSERT_GT(chained, 1);
  TearDown();
  SetUp();
  // Both records begin at 0 on the same level, so the test shows which goes first: the chain's
  // moves to 1 while the bomb's stays at 0.
  Begin(chained - 1, {{"frozen_letter", 0}, {"frozen_bomb", 0}});
  EnterGame();
  Seconds(1);
  EXPECT_EQ(Step("frozen_letter"), 1);
  ASSERT_NE(Tip(), nullptr);
  EXPECT_EQ(Tip()->Tip, ChainLetterGuide::kTip);
  ASSERT_TRUE(Tip()->TargetObject.alive());
  LetterBox* box = Tip()->TargetObject->GetComponent<LetterBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsFrozen);
  EXPECT_EQ(Step("frozen_bomb"), 0) << "the bomb's record waits for the chain's tutorial";
  CloseTip();
  EXPECT_TRUE(GuideManager::IsGuideCompleted(ChainLetterGuide::GUIDE_KEY));
}

// Every case enters a plain level and then changes the current level number under it. Rules that
// read the level's data and rules that look at the wheel can thus be told apart. On a chained
// number the record goes straight to 3 without a tip; on a plain one it stays at 0.
TEST_F(LevelGuidesTest, TheChainTutorialMovesOnlyOnChainedLevels) {
  Begin(0, {});
  const int chained = FirstLevel([](const WordLevelInfo& l) { return l.HasChainLetters(); });
  const int plain = FirstLevel(Plain, 5);
  ASSERT_GT(chained, 1);
  struct Case {
    const char* name;
    int level;
    GuideTriggerStage stage;
    int step;
    bool tip;
  } cases[] = {
      // The dealt wheel is a plain level's: no frozen box to point at.
      {"no frozen box on the wheel", chained, GuideTriggerStage::DidEnterLevel, 3, false},
      {"left while waiting", chained, GuideTriggerStage::WillExitLevel, 3, false},
      {"a level without chains", plain, GuideTriggerStage::DidEnterLevel, 0, false},
      {"a level without chains left", plain, GuideTriggerStage::WillExitLevel, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Begin(plain - 1, {{"frozen_letter", 0}});
    EnterGame();
    Seconds(1);
    ASSERT_EQ(Step("frozen_letter"), 0);
    // Just the number changes; the wheel keeps the letters dealt for the plain level that was
    // entered.
    LevelController::Instance().CurrentLevel = c.level;
    Stage(c.stage);
    Seconds(0.5f);
    EXPECT_EQ(Step("frozen_letter"), c.step);
    EXPECT_EQ(Tip() != nullptr, c.tip);
  }
}

// ---- the two record-only tutorials of the bomb, and the useless letters' stages ----

TEST_F(LevelGuidesTest, StagesMoveTheUselessLetterAndChainBombRecords) {
  // Here the stages are raised by hand without entering a level, so the records move by the level
  // number, the passed count and the order of stages alone.
  Begin(0, {});
  const int useless = FirstLevel([](const WordLevelInfo& l) { return l.HasIllusoryLetters(); });
  const int chained = FirstLevel([](const WordLevelInfo& l) { return l.HasChainLetters(); });
  const int plain = FirstLevel(Plain, 5);
  using S = GuideTriggerStage;
  struct Case {
    const char* name;
    const char* key;
    int level, maxPassed;
    // Steps of other tutorials that the tested one depends on, such as the chain's tutorial for
    // the chain bomb.
    std::vector<std::pair<const char*, int>> stored;
    std::vector<S> stages;
    // Each step needs the one before it. For the useless letters, entering moves 0 to 1 and the
    // letters about to show moves 1 to 2; raised alone, the second stage leaves the record at 0.
    int step;
  } cases[] = {
      {"useless: entering", "illusory_letters", useless, useless - 1, {}, {S::WillEnterLevel}, 1},
      {"useless: about to show",
       "illusory_letters",
       useless,
       useless - 1,
       {},
       {S::WillEnterLevel, S::IllusoryLettersWillShow},
       2},
      {"useless: entered before they show",
       "illusory_letters",
       useless,
       useless - 1,
       {},
       {S::WillEnterLevel, S::DidEnterLevel},
       1},
      {"useless: not entered",
       "illusory_letters",
       useless,
       useless - 1,
       {},
       {S::IllusoryLettersWillShow},
       0},
      {"useless: a plain level",
       "illusory_letters",
       plain,
       useless - 1,
       {},
       {S::WillEnterLevel, S::IllusoryLettersWillShow},
       0},
      {"chain bomb: after the chain's tutorial",
       "frozen_bomb",
       chained,
       chained - 1,
       {{"frozen_letter", 3}},
       {S::WillEnterLevel},
       1},
      {"chain bomb: entered",
       "frozen_bomb",
       chained,
       chained - 1,
       {{"frozen_letter", 3}},
       {S::WillEnterLevel, S::DidEnterLevel},
       2},
      {"chain bomb: bombs locked",
       "frozen_bomb",
       chained,
       5,
       {{"frozen_letter", 3}},
       {S::WillEnterLevel, S::DidEnterLevel},
       0},
      {"chain bomb: before the chain's tutorial",
       "frozen_bomb",
       chained,
       chained - 1,
       {{"frozen_letter", 0}},
       {S::WillEnterLevel},
       0},
      {"chain bomb: a plain level",
       "frozen_bomb",
       plain,
       chained - 1,
       {{"frozen_letter", 3}},
       {S::WillEnterLevel, S::DidEnterLevel},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Begin(5, {{c.key, 0}});
    for (const auto& [key, step] : c.stored) {
      // The guides are already running, so the live record is changed; Store would write to the
      // preferences, which were read for this at start-up.
      GuideManager::GetGuideRecord(key)->StepId = step;
    }
    LevelController::Instance().CurrentLevel = c.level;
    // Current level and passed count are set independently, so a case can stand on a chained level
    // with just 5 passed, where the chain bomb's record must not move.
    LevelController::Instance().MaxPassedLevel = c.maxPassed;
    for (S stage : c.stages) Stage(stage);
    EXPECT_EQ(Step(c.key), c.step);
  }
}

// ---- remove ads ----

TEST_F(LevelGuidesTest, TheRemoveAdsTipWaitsForInterstitialAdsAndNoOtherTutorial) {
  struct Case {
    const char* name;
    bool ads, hintWaiting, shown;
  } cases[] = {
      {"ads shown", true, false, true},
      {"no interstitial ads", false, false, false},
      {"another tutorial runs", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Begin(5, {{"hintGuide", c.hintWaiting ? 1 : 2}});
    // Begin has marked this tutorial as seen, so its flag is cleared here, before the level is
    // entered.
    PrefsStore::SetBool(RemoveAdGuide::kGroupKey, false);
    AppGlobals::IsShowInterstitialAd = c.ads;
    EnterGame();
    Seconds(1.5f);
    // The flag is stored as soon as the tip shows, before the player closes it.
    EXPECT_EQ(PrefsStore::GetBool(RemoveAdGuide::kGroupKey, false), c.shown);
    GuideTutorialDialogContext* tip = Tip();
    if (!c.shown) {
      // In the case with the hint tutorial running a tip may be open, so the text is compared
      // instead of expecting none.
      EXPECT_TRUE(!tip || tip->Tip != RemoveAdGuide::kTip);
      continue;
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Tip, RemoveAdGuide::kTip);
    ASSERT_TRUE(tip->TargetObject.alive());
    EXPECT_EQ(tip->TargetObject->name(), "CoinCounter");
    CloseTip();
    EXPECT_TRUE(GuideManager::IsGuideCompleted(RemoveAdGuide::kGroupKey));
  }
}

// ---- useless letters, and the bomb's gift after them ----

TEST_F(LevelGuidesTest, TheUselessLetterTipHoldsTheLettersThenTheGiftOfABombFollows) {
  Begin(0, {});
  const int level = FirstLevel([](const WordLevelInfo& l) { return l.HasIllusoryLetters(); });
  ASSERT_GT(level, 1);
  TearDown();
  SetUp();
  Begin(level - 1, {{"illusory_letters", 0}, {"bombGuide", 0}});
  // The count before the gift is kept, so the check at the end does not depend on how many bombs a
  // new player has.
  const int bombs = UserItems::GetBombs();
  EnterGame();
  Seconds(2);
  ASSERT_NE(Tip(), nullptr);
  EXPECT_EQ(Tip()->Tip, IllusoryGuide::kTip);
  EXPECT_EQ(Step("illusory_letters"), IllusoryGuide::kDialogStep);
  EXPECT_EQ(Step("bombGuide"), 0) << "no gift while the letters wait";
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::GiftPropDialog));

  CloseTip();
  Seconds(6);  // the useless letters come in
  EXPECT_TRUE(GuideManager::IsGuideCompleted("illusory_letters"));
  EXPECT_GT(static_cast<int>(Pan::instance()->letterBoxes.size()), Pan::instance()->numLetters - 1)
      << "the useless letters stand on the wheel";
  auto* gift = Top<GiftPropDialog>();
  ASSERT_NE(gift, nullptr) << "the bomb's tutorial opens the gift";
  EXPECT_EQ(Step("bombGuide"), 1);
  EXPECT_EQ(gift->gift.AddBombCount, 1);
  EXPECT_EQ(gift->gift.AddHintCount + gift->gift.AddBigHintCount, 0);
  EXPECT_FALSE(gift->selfContext->playOpenSound);

  // The gift is a dialog of its own type, which CloseTip would not find, so its button is clicked
  // here.
  gift->continueButton->onClick().Invoke();
  Seconds(1);
  EXPECT_TRUE(GuideManager::IsGuideCompleted("bombGuide"));
  EXPECT_EQ(UserItems::GetBombs(), bombs + 1);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::GiftPropDialog));
}

// The event is dispatched directly, without waiting for the letters' animation. The gift needs
// both a level with useless letters and their tutorial at step 3; at step 2 nothing happens, and a
// bomb tutorial already at 2 stays there.
TEST_F(LevelGuidesTest, TheBombGiftComesOnlyAfterTheUselessLetterTipOnALevelWithThem) {
  Begin(0, {});
  const int useless = FirstLevel([](const WordLevelInfo& l) { return l.HasIllusoryLetters(); });
  const int plain = FirstLevel(Plain);
  ASSERT_GT(useless, 1);
  ASSERT_GT(plain, 1);
  struct Case {
    const char* name;
    int level, illusoryStep, bombStep;
    int after;  // the bomb tutorial's step after the letters are shown
  } cases[] = {
      {"after the tip", useless, 3, 0, 1},
      {"before the tip is passed", useless, 2, 0, 0},
      {"a level without useless letters", plain, 3, 0, 0},
      {"given before", useless, 3, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Begin(c.level - 1, {{"illusory_letters", c.illusoryStep}, {"bombGuide", c.bombStep}});
    LevelController::Instance().CurrentLevel = c.level;
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::SHOW_REMOVE_USELESS_GUIDE);
    // No time is run between the event and this check: the record moves and the gift opens during
    // the dispatch.
    EXPECT_EQ(Step("bombGuide"), c.after);
    EXPECT_EQ(DialogManager::IsDialogShowing(DialogNames::GiftPropDialog), c.after == 1);
  }
}

// ---- home's play-mode tutorial ----

TEST_F(LevelGuidesTest, HomePointsAtTheClubOnceOnLevelTwenty) {
  // The tip belongs to level 20 exactly, which is 19 passed; 18 and 20 passed give none, and
  // neither does a record already at step 2.
  struct Case {
    const char* name;
    int passed, stored;
    bool shown;
  } cases[] = {
      {"level 19", 18, 0, false},
      {"level 20", 19, 0, true},
      {"level 21", 20, 0, false},
      {"level 20, seen before", 19, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Begin(c.passed, {{"play_mode_guide", c.stored}});
    Home();
    GuideTutorialDialogContext* tip = Tip();
    ASSERT_EQ(tip != nullptr, c.shown);
    if (!c.shown) {
      // A visit to home that shows no tip must leave the record as it was, so that the tutorial is
      // not used up too early.
      EXPECT_EQ(Step("play_mode_guide"), c.stored);
      continue;
    }
    EXPECT_EQ(tip->Tip, PlayModeGuide::kTip);
    ASSERT_TRUE(tip->TargetObject.alive());
    EXPECT_EQ(tip->TargetObject->name(), "ClubButton");
    EXPECT_FALSE(tip->IsMustClick);
    // The record is at 1 while the tip is open and is completed when it closes.
    EXPECT_EQ(Step("play_mode_guide"), 1);
    CloseTip();
    EXPECT_TRUE(GuideManager::IsGuideCompleted("play_mode_guide"));
    // Home again on the same level: not a second time.
    Home();
    EXPECT_EQ(Tip(), nullptr);
  }
}

TEST_F(LevelGuidesTest, APlayModeGuideEventRunsItsActionWhenTheTipClosesAndNotOnceCompleted) {
  Begin(19, {{"play_mode_guide", 2}});
  int ran = 0;
  const auto raise = [&ran] {
    // The action is wrapped so that the event carries a std::function<void()> and not the lambda's
    // own type. It refers to the local counter, which outlives both raises.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_PLAY_MODE_GUIDE,
                                                    std::function<void()>([&ran] { ++ran; }));
  };
  raise();
  Seconds(1);
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_EQ(ran, 0) << "completed: the action is not run";

  TearDown();
  SetUp();
  // With 30 levels passed the player is well beyond level 20, so the event opens the tip without
  // home's level condition.
  Begin(30, {{"play_mode_guide", 0}});
  Seconds(1);
  raise();
  Seconds(1);
  ASSERT_NE(Tip(), nullptr);
  // The action is held while the tip is open and runs once when it closes.
  EXPECT_EQ(ran, 0);
  CloseTip();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(GuideManager::IsGuideCompleted("play_mode_guide"));
}

}  // namespace
}  // namespace qv
