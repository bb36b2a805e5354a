// The first-level tutorial in the real start-up: the packaged guide table, the game page's
// trigger and tutorial objects, the bubble, the relay to the board and the stored records.
#include "game/guide_wiring.h"

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/events/event_system_switch.h"
#include "core/fake_platform_bridge.h"
#include "core/player/user_items.h"
#include "core/scene_fixture.h"
#include "core/scenes/scenes_controller.h"
#include "core/storage/prefs_store.h"
#include "economy/daily_bonus.h"
#include "economy/purchase_data.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "game/game_master.h"
#include "game/game_scenes.h"
#include "game/process_state.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "guides/first_level_guide.h"
#include "guides/guide_manager.h"
#include "guides/guide_trigger.h"
#include "guides/title_manager.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "services/account/user_session.h"
#include "services/ads/hint_ad_counter.h"
#include "services/server/sync_data.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "wordplay/letter_box.h"
#include "wordplay/pan.h"
#include "wordplay/pan_recognizer.h"
#include "wordplay/swipe_to_form_a_word.h"

namespace qv::test {
namespace {

// Runs the real start-up on a fake platform bridge and follows the first-level tutorial through
// its stored step, its bubble dialog, its input block and the words it lets through to the board.
// A test launches to home or on to the game page, then either presses the scene's own buttons or
// raises a level stage by hand, and reads the outcome from the guide, the dialog manager and the
// preferences. Process-wide state is shared between runs, so NewRun has to come before a launch;
// the guide pointer is only good after one.
class GuideWiringTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    NewRun();
  }
  void TearDown() override {
    SceneFixture::TearDown();
    ResetProcessState();
  }
  static void ResetProcessState() { test::ResetProcessState(); }
  // Acts as a restart of the game within one process: engine, run flags, listeners and process
  // state are dropped, then preferences are loaded again. What a test wants to carry into the next
  // run must therefore be saved before this call. The guide field is left untouched and still
  // points into the old scene until the next launch looks it up.
  void NewRun() {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    AppGlobals::ResetRunFlags();
    AppGlobals::EventDispatcher().RemoveAllListeners();
    ResetProcessState();
    PlayerPrefs::Load();
    AppGlobals::PlatformAPI = std::make_shared<FakePlatformBridge>();
  }
  // Start-up to home.
  void LaunchToHome() {
    SceneManager::LoadSceneAsync(RegisterGameScenes());
    // The scene's name alone is not enough: the scenes controller must also have finished loading
    // before objects are looked up.
    ASSERT_TRUE(RunUntil([] {
      auto* scenes = ScenesController::Instance();
      return SceneManager::ActiveSceneName() == "Main_New" && scenes && !scenes->IsSceneLoading();
    }));
    Log::SetEnabled(true);
    guide = SceneObject::Find("Canvas/Guides/FirstLevelGuide")->GetComponent<FirstLevelGuide>();
    ASSERT_NE(guide, nullptr);
  }
  // Then the play button to the game page, whose level flow reports its stages.
  void LaunchToGamePage() {
    LaunchToHome();
    SceneObject* play = SceneObject::Find("Canvas/HomePage/PlayButton");
    ASSERT_NE(play, nullptr);
    // Straight to the game: the daily bonus was just seen.
    PrefsStore::SetDateTime(DailyBonus::kLandingShowKey, SyncData::ServerTime());
    play->GetComponent<Button>()->Press();
    Frames(150);
    guide = SceneObject::Find("Canvas/Guides/FirstLevelGuide")->GetComponent<FirstLevelGuide>();
    ASSERT_NE(guide, nullptr);
  }
  // The block is read from the current event system's enabled flag; having no current event system
  // counts as open.
  static bool InputOpen() {
    EventSystem* input = EventSystemSwitch::CurrentEventSystem.get();
    return !input || input->enabled();
  }
  // Plays a finished swipe into the dispatcher and returns the words that come out as
  // CHECK_ANSWER. An entry of "" means the swipe was passed on with its word emptied, while an
  // empty list would mean nothing was passed on at all.
  std::vector<std::string> Relayed(const std::string& swiped) {
    std::vector<std::string> checked;
    auto handler = MakeTokenHandler<SwipeWordEvent>(
        this, [&](SwipeWordEvent& e) { checked.push_back(e.Value().Item1); });
    AppGlobals::EventDispatcher().AddEventListener(EventNames::CHECK_ANSWER, handler);
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::OPERATION_ENDED,
                                                    std::string(swiped), std::vector<int>{0, 1});
    // The handler captures the local list by reference, so it has to be off the dispatcher before
    // this function returns.
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::CHECK_ANSWER, handler);
    return checked;
  }
  // Raises a stage directly, without the level flow that would normally report it, so a test can
  // set off one transition in isolation.
  static void Stage(GuideTriggerStage stage) { RaiseGuideStage(static_cast<int>(stage)); }

  FirstLevelGuide* guide = nullptr;
};

// Follows the steps 0 at home, 1 while the level builds, 2 with the bubble up, and 4 as stored
// once the answer is matched.
TEST_F(GuideWiringTest, ANewPlayerIsTaughtTheSwipeOnLevelOne) {
  LaunchToHome();
  EXPECT_EQ(guide->StepId(), 0);
  // Entering the level moves the tutorial on; its input block ends when the level is ready.
  SceneObject::Find("Canvas/HomePage/PlayButton")->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_EQ(guide->StepId(), 1);
  EXPECT_FALSE(InputOpen());  // blocked while the level builds up
  Frames(150);
  ASSERT_EQ(guide->StepId(), 2);
  EXPECT_TRUE(InputOpen());
  ASSERT_TRUE(guide->guideWord.has_value());
  const std::string word = *guide->guideWord;
  EXPECT_FALSE(word.empty());
  EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::SimpleGuide));

  // Another word goes on empty; the guide word in lower case goes on as swiped.
  EXPECT_EQ(Relayed("ZZZ"), (std::vector<std::string>{""}));
  std::string lower = word;
  // The cast to unsigned char keeps tolower defined for characters whose plain char value is
  // negative.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(Relayed(lower), (std::vector<std::string>{lower}));

  Stage(GuideTriggerStage::MatchAnswer);
  EXPECT_TRUE(guide->IsCompleted());
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::SimpleGuide));
  EXPECT_EQ(Relayed("ZZZ"), (std::vector<std::string>{"ZZZ"}));
  // Stored at once; the hint tutorial is handed the next step.
  EXPECT_EQ(PrefsStore::GetString("guide_first_level", ""),
            R"({"GroupKey":"first_level","StepId":4})");
  EXPECT_EQ(GuideManager::GetGuideRecord("hintGuide")->StepId, 1);

  // The next run keeps it completed.
  PlayerPrefs::Save();
  // The record was saved just above, so the reload here brings back step 4 and the tutorial must
  // come up completed.
  NewRun();
  LaunchToGamePage();
  EXPECT_TRUE(guide->IsCompleted());
  Stage(GuideTriggerStage::WillEnterLevel);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::SimpleGuide));
}

// The dialog an object under the screen point belongs to (its name), or "" for none.
std::string DialogUnder(Vector2 screen) {
  // The first hit counts as the topmost one, so this tells which dialog would take a tap, not
  // merely which dialogs lie under the point.
  const std::vector<RaycastResult> hits = EventSystem::RaycastAll(screen);
  if (hits.empty() || !hits.front().gameObject.alive()) return "";
  DialogBase* d = hits.front().gameObject->GetComponentInParent<DialogBase>(true);
  return d ? d->DialogName() : "";
}

// True only if the first hit belongs to a letter; a letter covered by something else gives false.
bool LetterUnder(Vector2 screen) {
  const std::vector<RaycastResult> hits = EventSystem::RaycastAll(screen);
  return !hits.empty() && hits.front().gameObject.alive() &&
         hits.front().gameObject->GetComponentInParent<LetterBox>(true) != nullptr;
}

TEST_F(GuideWiringTest, ADialogOverTheTutorialDrawsAboveItsLiftedWheelAndTakesTheTap) {
  LaunchToGamePage();
  ASSERT_EQ(guide->StepId(), 2);
  Pan* pan = Pan::instance();
  ASSERT_NE(pan, nullptr);
  ASSERT_FALSE(pan->letterBoxes.empty());
  // The letter's screen point is taken once and reused before, during and after the shop, so the
  // later checks compare what lies on top at the same spot.
  const Vector2 letter = RectTransformUtility::WorldToScreenPoint(
                             Camera::main(), pan->letterBoxes.front()->transform().position())
                             .xy();
  ASSERT_TRUE(LetterUnder(letter)) << "the lifted wheel takes the swipe under the bubble";
  ASSERT_NE(DialogManager::GetTopDialog(), nullptr);
  // Held as a Ref so that the test can ask whether the bubble still exists after the shop has
  // opened and closed, instead of trusting a raw pointer.
  const Ref<DialogBase> bubble(DialogManager::GetTopDialog());
  ASSERT_EQ(bubble->DialogName(), DialogNames::SimpleGuide);

  // The coin counter opens the shop over the tutorial.
  SceneObject* coins = SceneObject::Find("Canvas/GamePage/Hud/TopBar/CoinCounter");
  ASSERT_NE(coins, nullptr);
  coins->GetComponent<Button>()->Press();
  Frames(90);
  ASSERT_TRUE(DialogManager::IsDialogShowing(DialogNames::Shop));
  EXPECT_EQ(DialogUnder(letter), DialogNames::Shop) << "the shop is drawn over the wheel";
  ASSERT_TRUE(bubble.alive());
  EXPECT_FALSE(bubble->gameObject()->activeSelf()) << "the bubble is put away";

  // A swipe started over the wheel's letter does not reach the wheel.
  Input::FeedPointerDown(0, letter);
  Frames(2);
  EXPECT_FALSE(pan->recognizer->isSwiping);
  // Lifts the pointer again so the press does not carry over into the checks after the shop
  // closes.
  Input::FeedPointerUp(0, letter);
  Frames(2);

  // Closed, the shop hands the wheel and the bubble back to the tutorial.
  DialogManager::GetTopDialog()->Close(false, false);
  Frames(30);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::Shop));
  ASSERT_TRUE(bubble.alive());
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  EXPECT_TRUE(LetterUnder(letter));
  EXPECT_EQ(guide->StepId(), 2);
}

// Going home at step 2 must store step 0, not 2, so that the next press of play runs through the
// steps again and ends at 2 with a new bubble.
TEST_F(GuideWiringTest, HomeMidTutorialTakesItsBubbleAlongAndTheNextEntryTeachesAgain) {
  LaunchToGamePage();
  ASSERT_EQ(guide->StepId(), 2);
  ASSERT_TRUE(DialogManager::IsDialogShowing(DialogNames::SimpleGuide));
  SceneObject::Find("Canvas/GamePage/Hud/TopBar/PauseButton")->GetComponent<Button>()->Press();
  Frames(90);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::SimpleGuide));
  EXPECT_FALSE(guide->guideWord.has_value()) << "other words are no longer held back";
  EXPECT_TRUE(InputOpen());
  EXPECT_EQ(guide->StepId(), 0) << "stored to start over";
  EXPECT_EQ(PrefsStore::GetString("guide_first_level", ""),
            R"({"GroupKey":"first_level","StepId":0})");

  SceneObject::Find("Canvas/HomePage/PlayButton")->GetComponent<Button>()->Press();
  Frames(150);
  EXPECT_EQ(guide->StepId(), 2);
  EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::SimpleGuide));
}

TEST_F(GuideWiringTest, PastLevelOneTheTutorialEndsSilently) {
  LaunchToHome();
  // With level 1 already passed, the entry raised next is for a later level, so the guide must
  // complete from step 0 without a bubble or a lasting input block.
  LevelController::Instance().MaxPassedLevel = 1;
  Stage(GuideTriggerStage::WillEnterLevel);
  EXPECT_TRUE(guide->IsCompleted());
  EXPECT_TRUE(InputOpen());
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::SimpleGuide));
}

TEST_F(GuideWiringTest, LeavingMidTutorialUnblocksInput) {
  LaunchToHome();
  // Raised by hand on the home page, so no level gets ready to end the block; the guide's
  // destruction has to lift it.
  Stage(GuideTriggerStage::WillEnterLevel);
  ASSERT_FALSE(InputOpen());
  SceneObject::DestroyImmediate(&guide->object());
  EXPECT_TRUE(InputOpen());
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Adds nothing of its own; it reuses the launch helpers and gives the idle tests their own suite
// name.
class IdleHintTest : public GuideWiringTest {};

TEST_F(IdleHintTest, LevelsOneAndTwoDemonstrateAfterFiveIdleSeconds) {
  struct Case {
    int maxPassed;
    bool touch;  // a touch just before the wait restarts the count
    bool shown;
  };
  // One passed level means level two is being played, where the demonstration is due; two passed
  // means level three, where it is not. The last row repeats level two with a touch.
  const Case cases[] = {{1, false, true}, {2, false, false}, {1, true, false}};
  for (const Case& c : cases) {
    NewRun();
    LaunchToGamePage();
    // Set after the page is up but before DidEnterLevel is raised, so the value is in place when
    // that stage is handled.
    LevelController::Instance().MaxPassedLevel = c.maxPassed;
    Stage(GuideTriggerStage::DidEnterLevel);
    SwipeToFormAWord* demo = SwipeToFormAWord::instance();
    ASSERT_NE(demo, nullptr);
    demo->Done();
    Frames(300);
    if (c.touch) {
      // Press and release get a frame apiece so that both are processed as separate input.
      Input::FeedPointerDown(0, {5, 5});
      Frames(1);
      Input::FeedPointerUp(0, {5, 5});
      Frames(1);
    }
    // Untouched cases idle for 300 + 360 = 660 frames in a row. In the touched case the first 300
    // must not count, which leaves about 360 since the touch, too few for the demonstration.
    // Changing either number can make the cases stop telling the two apart.
    Frames(360);
    // The two values print side by side on a failure: "11" is one passed level with a touch, "20"
    // two passed without.
    EXPECT_EQ(demo->currentWord.has_value(), c.shown) << c.maxPassed << c.touch;
  }
}

}  // namespace
}  // namespace qv::test
