// The wheel event's screens: the home entry and its time left, the info dialog (a new event is
// handed over once, the "DONE" face, the pop-up face), the pause, solved and failure dialogs, and
// the solved transition (names, scales, a win's coins into the piggy bank, continue and back).
// Each screen is drawn once into build/<preset>/screenshots/wheel_*.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "economy/bank_config.h"
#include "engine/net/network_state.h"
#include "engine/render/render_software.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/port.h"
#include "events/ports.h"
#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_dialogs.h"
#include "events/wheel/wheel_entry.h"
#include "events/wheel/wheel_info_dialog.h"
#include "events/wheel/wheel_missions.h"
#include "events/wheel/wheel_records.h"
#include "events/wheel/wheel_solved_transition.h"
#include "game/wheel_event_wiring.h"
#include "game/wiring/wiring.h"
#include "services/server/activity_detail.h"
#include "services/server/sync_data.h"
#include "support/temp_folder.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/ui_templates.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Event times are offsets from this second, which SetUp gives the server clock, so time left never
// depends on the machine's date. It fits a 32-bit int (below 2,147,483,647), which the casts of
// start times for PrefsStore::SetInt need.
constexpr int64_t kNow = 1'760'000'000;

// Rebuilds the whole UI world around each test, because the engine, the managers, the ports and
// the prefs are process-wide and would carry one test's mission or dialog into the next.
class WheelEventTest : public ::testing::Test {
 protected:
  // The temp folder is set before the first prefs call and the managers are reset before the ports
  // go in. The SyncData object comes after Engine::Reset, since it lives in the scene that the
  // reset replaces.
  void SetUp() override {
    Engine::Reset();
    InstallTweenHooks();
    Screen::SetSize(1080, 1920);
    DataFolder::Set(data_.path());
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    PlayerPrefs::DeleteAll();
    WheelManager::ResetInstance();
    WheelMissionManager::ResetInstance();
    InstallAllPorts();
    Style::RegisterPalette();
    UiTemplates::RegisterAll();
    WheelEventWiring::RegisterTemplates();
    NetworkState::SetReachability(NetworkReachability::kReachableViaLocalAreaNetwork);
    SceneObject::Create("Sync")->AddComponent<SyncData>()->serverSeconds = kNow;
  }
  // DataFolder changes last, so DeleteAll still runs with the test's folder in place. The folder
  // itself is a member and goes after TearDown has returned.
  void TearDown() override {
    Engine::Reset();
    WheelManager::ResetInstance();
    WheelMissionManager::ResetInstance();
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  // Runs frames of 0.05 s until the sum reaches s: Seconds(0.5f) is about ten frames, and float
  // rounding may add one. Leave a little slack when choosing a wait close to an animation's end.
  static void Seconds(float s) {
    for (float t = 0; t < s; t += 0.05f) Engine::Get().Step(0.05f);
  }
  // Builds an event that ends `left` seconds after kNow and by default started 100 s before it, so
  // it is running. Its targets are the stages and coins that Mission() sets by hand: 1, 3 and 5
  // wins for 50, 100 and 200 coins.
  static std::shared_ptr<ActivityDetail> Event(const std::string& name, int64_t left,
                                               int64_t start = kNow - 100) {
    auto e = std::make_shared<ActivityDetail>();
    e->name = name;
    e->topic = "Food and Drink";
    e->targetType = "win";
    e->targets = {TargetInfo(1, 50, 0), TargetInfo(3, 100, 0), TargetInfo(5, 200, 0)};
    e->startTime = start;
    e->endTime = kNow + left;
    return e;
  }
  // Replaces the manager's mission with one at the given progress. Progress 1 reaches just the
  // first stage, 2 lies between the first and second, and 5 reaches the last, which completes the
  // mission.
  static std::shared_ptr<WheelMission> Mission(int progress) {
    auto m = std::make_shared<WheelMission>();
    m->missionStage = {1, 3, 5};
    m->rewardCoins = {50, 100, 200};
    m->rewardStars = {0, 0, 0};
    m->progress = progress;
    WheelMissionManager::Instance().SetMission(m);
    return m;
  }
  // Searches the children too, so a button's path yields its label. The result is null when the
  // path or the text is absent; the tests dereference it directly, so a renamed node has to be
  // renamed in these paths as well.
  static Text* TextAt(const std::string& path) {
    SceneObject* o = SceneObject::Find(path);
    return o ? o->GetComponentInChildren<Text>() : nullptr;
  }
  // A missing object counts as inactive, so a false result does not tell a hidden node from a
  // wrong path.
  static bool Active(const std::string& path) {
    SceneObject* o = SceneObject::Find(path);
    return o && o->activeInHierarchy();
  }
  // Fires the button's click handlers directly, with no pointer position or hit test, then runs
  // one frame for their effects. A failed ASSERT leaves just this helper; the calling test goes
  // on.
  static void Tap(const std::string& path) {
    SceneObject* o = SceneObject::Find(path);
    ASSERT_TRUE(o) << path;
    Button* b = o->GetComponent<Button>();
    ASSERT_TRUE(b) << path;
    b->onClick().Invoke();
    Engine::Get().Step(0.05f);
  }
  // Draws the 1080 x 1920 canvas at half size, 540 x 960. The image is written and not compared
  // with anything, so it fails a test just when rendering or saving fails.
  static void Shot(const std::string& name) {
    auto renderer = SoftwareRenderer::Create(540, 960, {1080, 1920});
    ASSERT_NE(renderer, nullptr);
    const auto out = std::filesystem::path(QUORVEL_BINARY_DIR) / "screenshots" / (name + ".png");
    std::filesystem::create_directories(out.parent_path());
    ASSERT_TRUE(UiRenderer::Screenshot(*renderer, out.string()));
  }

  test::TempFolder data_;
};

// Every hidden case differs from the shown one in one condition: the event's name, its presence,
// its start, or the mission's state.
TEST_F(WheelEventTest, TheEntryShowsOnlyForARunningWheelEventWithAMissionToPlay) {
  struct Case {
    const char* what;
    std::shared_ptr<ActivityDetail> event;
    int progress;  // -1: no mission
    bool shown;
    const char* time;
  };
  // 3725 s is 3600 + 120 + 5, hence 01:02:05. Progress 5 meets the last stage, so the entry hides
  // although the event still runs; a start at kNow + 10 hides it although the end is far off.
  const std::vector<Case> cases = {
      {"a boggle battle", Event("Boggle Battle", 3725), 0, false, ""},
      {"no event", nullptr, 0, false, ""},
      {"a wheel event", Event("Wheel of Words", 3725), 0, true, "01:02:05"},
      {"its mission complete", Event("Wheel of Words", 3725), 5, false, ""},
      {"no mission", Event("Wheel of Words", 3725), -1, false, ""},
      {"not started yet", Event("Wheel of Words", 3725, kNow + 10), 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Prefs and mission are cleared per case. Otherwise the "no mission" case would find the
    // completed mission of the case before it.
    PlayerPrefs::DeleteAll();
    WheelMissionManager::ResetInstance();
    ScopedPort activity(events::ports().currentBattleActivity, [&] { return c.event; });
    SceneObject* canvas = UiKit::CanvasRoot("Canvas");
    SceneObject* page = UiKit::Node("HomePage", canvas, {1080, 1920});
    WheelEventEntry* entry = WheelEventEntry::Build(page);
    // The event is handed over first: a new event builds its own mission.
    if (c.event)
      PrefsStore::SetInt(WheelEventInfoDialog::kStartTimeKey, static_cast<int>(c.event->startTime));
    // For -1 the manager keeps the empty state that ResetInstance left, which is what the entry
    // must cope with.
    if (c.progress >= 0) Mission(c.progress);
    entry->Init(nullptr);
    Engine::Get().Step(0.05f);
    EXPECT_EQ(Active("Canvas/HomePage/WheelEntry"), c.shown);
    if (c.shown) {
      EXPECT_EQ(TextAt("Canvas/HomePage/WheelEntry/Time")->text(), c.time);
      // The letter's length is checked and not its value, so the test does not depend on which
      // letter the entry picks.
      EXPECT_EQ(TextAt("Canvas/HomePage/WheelEntry/Letter1")->text().size(), 1u);
      Shot("wheel_entry");
    }
    // Each case builds the same Canvas/HomePage path, so the old canvas is destroyed and a frame
    // run before the next lookup.
    SceneObject::Destroy(canvas);
    Engine::Get().Step(0.05f);
  }
}

TEST_F(WheelEventTest, ANewEventIsHandedOverOnceAndBuildsItsMission) {
  auto event = Event("Wheel of Words", 3725);
  WheelEventInfoDialog::CheckNewEvent(event.get());
  WheelMission& first = *WheelMissionManager::Instance().Mission;
  EXPECT_EQ(first.missionStage, (std::vector<int>{1, 3, 5}));
  // The added win is the marker: had the second call rebuilt the mission, progress would be back
  // at 0.
  first.AddProgress(1);
  WheelEventInfoDialog::CheckNewEvent(event.get());
  EXPECT_EQ(WheelMissionManager::Instance().Mission->progress, 1) << "the same event again";
  // Name, targets and end are the same as before; the start moves from kNow - 100 to kNow - 50.
  // The start time alone therefore makes this a new event.
  auto next = Event("Wheel of Words", 3725, kNow - 50);
  WheelEventInfoDialog::CheckNewEvent(next.get());
  // Read through the manager again, because `first` refers to the mission that the new event
  // replaced.
  EXPECT_EQ(WheelMissionManager::Instance().Mission->progress, 0) << "a new event's mission";
  // The event's topic "Food and Drink" is stored in capitals.
  EXPECT_EQ(PrefsStore::GetString(WheelManager::kTopicKey, ""), "FOOD AND DRINK");
  EXPECT_EQ(WheelEventInfoDialog::FormatLeft(3725), "01:02:05");
  // Hours do not roll over into days: 360000 / 3600 is 100, shown with three digits.
  EXPECT_EQ(WheelEventInfoDialog::FormatLeft(360000), "100:00:00");
}

TEST_F(WheelEventTest, TheInfoDialogShowsTheMissionAndLeadsToTheMatch) {
  auto event = Event("Wheel of Words", 3725);
  // With this start time stored, the event counts as already handed over, so a check for a new
  // event keeps the mission set on the next line.
  PrefsStore::SetInt(WheelEventInfoDialog::kStartTimeKey, static_cast<int>(event->startTime));
  Mission(1);
  std::vector<std::string> matches;
  // Records each request for a match as text, so an unwanted one would show up in the list with
  // its arguments.
  ScopedPort match(events::ports().openWheelMatch, [&](bool back, const std::string& from) {
    matches.push_back((back ? "home:" : "stay:") + from);
  });
  ScopedPort login(events::ports().currentBattleActivity, [&] { return event; });
  WheelEventInfoDialog::ShowDialog(event, WheelMissionManager::Instance().Mission, false, "");
  Seconds(1);
  // One second of frames has passed since the dialog opened: 3725 - 1 = 3724 s, or 01:02:04.
  EXPECT_EQ(TextAt("WheelInfoDialog/View/TimeLine/CountDown/Time")->text(), "Ends in 01:02:04");
  // Mission and Desc are alternatives. A dialog given a mission shows the first, and one given
  // null shows the second, as the next test checks.
  EXPECT_TRUE(Active("WheelInfoDialog/View/Content/Mission"));
  EXPECT_FALSE(Active("WheelInfoDialog/View/Content/Desc"));
  // The goal counts wins against the last stage, 5, and not against the next one, 3.
  EXPECT_EQ(TextAt("WheelInfoDialog/View/Content/Mission/MissionProgress/Goal")->text(),
            "Wins: 1/5");
  EXPECT_TRUE(Active("WheelInfoDialog/View/Content/Mission/MissionProgress/Node3"));
  // Three stages use Node1 to Node3; the node beyond the last stage stays off.
  EXPECT_FALSE(Active("WheelInfoDialog/View/Content/Mission/MissionProgress/Node4"));
  Shot("wheel_info_dialog");

  // The reached first stage pays its coins once.
  const int coins = UserItems::GetCredits();
  // One win reaches stage 1, worth 50 coins. The second tap must add nothing, so the balance grows
  // by 50 and not by 100.
  Tap("WheelInfoDialog/View/Content/Mission/MissionProgress/Node1");
  Tap("WheelInfoDialog/View/Content/Mission/MissionProgress/Node1");
  EXPECT_EQ(UserItems::GetCredits(), coins + 50);
  EXPECT_TRUE(WheelMissionManager::Instance().Mission->IsClaimStageReward(1));

  Tap("WheelInfoDialog/View/Buttons/HelpButton");
  Seconds(0.5f);
  EXPECT_TRUE(DialogManager::IsDialogShowing(WheelHowToPlayDialog::kName));
  Shot("wheel_how_to_play");
  Tap("WheelHowToPlayDialog/View/Got it");
  Seconds(0.5f);

  // The network goes down while the dialog is already open, so the check has to happen at the tap
  // and not when the dialog is shown.
  NetworkState::SetReachability(NetworkReachability::kNotReachable);
  Tap("WheelInfoDialog/View/Buttons/PlayButton");
  EXPECT_TRUE(matches.empty()) << "no network: no match";
  DialogManager::Clear();
  Seconds(0.5f);
  NetworkState::SetReachability(NetworkReachability::kReachableViaLocalAreaNetwork);
}

TEST_F(WheelEventTest, TheInfoDialogsDoneAndPopUpFaces) {
  auto event = Event("Wheel of Words", 3725);
  PrefsStore::SetInt(WheelEventInfoDialog::kStartTimeKey, static_cast<int>(event->startTime));
  Mission(5);
  int popups = 0;
  // Counts pop-up records over the whole test. The two dialogs shown with false must not add to
  // it; the one shown with true adds one.
  ScopedPort popup(events::ports().recordActivityPopupTime, [&] { ++popups; });
  WheelEventInfoDialog::ShowDialog(event, WheelMissionManager::Instance().Mission, false, "");
  Seconds(1);
  EXPECT_EQ(TextAt("WheelInfoDialog/View/Buttons/PlayButton")->text(), "DONE");
  EXPECT_TRUE(Active("WheelInfoDialog/View/TimeLine/NextTips"));
  EXPECT_FALSE(Active("WheelInfoDialog/View/TimeLine/CountDown"));
  Shot("wheel_info_dialog_done");
  Tap("WheelInfoDialog/View/Buttons/PlayButton");
  Seconds(1);
  EXPECT_FALSE(DialogManager::IsDialogShowing(WheelEventInfoDialog::kName));
  EXPECT_TRUE(event->clickedFinish) << "closing a completed mission finishes the event";
  // A fresh event object is needed, since clickedFinish is already true on the first and would
  // hide a back key that fails to set it.
  auto again = Event("Wheel of Words", 3725);
  WheelEventInfoDialog::ShowDialog(again, WheelMissionManager::Instance().Mission, false, "");
  Seconds(1);
  DialogManager::ProcessEscapeRequest();
  Seconds(1);
  EXPECT_FALSE(DialogManager::IsDialogShowing(WheelEventInfoDialog::kName));
  EXPECT_TRUE(again->clickedFinish) << "the back key closes the same way";

  // Zero seconds left puts the end exactly at kNow, and the boundary already reads "Finished". The
  // null mission selects the description face.
  auto open = Event("Wheel of Words", 0);
  WheelEventInfoDialog::ShowDialog(open, nullptr, true, "game_page");
  Seconds(1);
  EXPECT_TRUE(Active("WheelInfoDialog/View/Content/Desc"));
  EXPECT_FALSE(Active("WheelInfoDialog/View/Content/Mission"));
  EXPECT_EQ(TextAt("WheelInfoDialog/View/Buttons/PlayButton")->text(), "PLAY");
  EXPECT_EQ(TextAt("WheelInfoDialog/View/TimeLine/CountDown/Time")->text(), "Finished");
  EXPECT_EQ(popups, 1);
  DialogManager::Clear();
  Seconds(0.5f);
  // The dialog was closed here too, but without a completed mission closing must not mark the
  // event as finished.
  EXPECT_FALSE(open->clickedFinish);
}

TEST_F(WheelEventTest, PauseLeavesByItsExitStepAndTheBackKeyClosesIt) {
  int exits = 0;
  // Leave runs the given step on every tap and does not close the dialog, so two taps count 2 and
  // the dialog is still up. A step that must happen once has to guard itself.
  WheelPauseDialog::ShowDialog([&] { ++exits; });
  Seconds(0.5f);
  Shot("wheel_pause");
  Tap("WheelPauseDialog/View/Buttons/Leave");
  Tap("WheelPauseDialog/View/Buttons/Leave");
  EXPECT_EQ(exits, 2);
  EXPECT_TRUE(DialogManager::IsDialogShowing(WheelPauseDialog::kName));
  DialogManager::ProcessEscapeRequest();
  Seconds(0.5f);
  EXPECT_FALSE(DialogManager::IsDialogShowing(WheelPauseDialog::kName));
}

TEST_F(WheelEventTest, TheSolvedDialogContinuesToAMatchOrRunsItsCloseStep) {
  struct Case {
    bool network;
    bool viaContinue;
    int matches;
    int closes;
    bool networkError;
  };
  // In order: Continue with a network opens one match and skips the close step; Continue without
  // one shows the network error and runs neither; closing without Continue runs the close step
  // once.
  const std::vector<Case> cases = {
      {true, true, 1, 0, false}, {false, true, 0, 0, true}, {true, false, 0, 1, false}};
  for (const Case& c : cases) {
    int matches = 0, closes = 0;
    ScopedPort match(events::ports().openWheelMatch, [&](bool back, const std::string& from) {
      EXPECT_TRUE(back);
      EXPECT_EQ(from, "Home");
      ++matches;
    });
    NetworkState::SetReachability(c.network ? NetworkReachability::kReachableViaLocalAreaNetwork
                                            : NetworkReachability::kNotReachable);
    // The true argument selects the reward face, so the Fail node must stay hidden.
    WheelSolvedDialog::ShowDialog(nullptr, "PEANUT BUTTER", 12, true, [&] { ++closes; });
    Seconds(0.5f);
    EXPECT_EQ(TextAt("WheelSolvedDialog/View/Answer")->text(), "PEANUT BUTTER");
    EXPECT_TRUE(Active("WheelSolvedDialog/View/Reward"));
    EXPECT_FALSE(Active("WheelSolvedDialog/View/Fail"));
    if (c.network && c.viaContinue) Shot("wheel_solved");
    // The back key is ignored here, unlike in the pause dialog; the player has to pick a way on.
    DialogManager::ProcessEscapeRequest();
    EXPECT_TRUE(DialogManager::IsDialogShowing(WheelSolvedDialog::kName)) << "the back key";
    if (c.viaContinue) {
      Tap("WheelSolvedDialog/View/Buttons/Continue");
    } else {
      // Closes the dialog from outside, the path on which the close step must run.
      DialogManager::ForceClose(WheelSolvedDialog::kName);
    }
    Seconds(1);
    EXPECT_EQ(matches, c.matches);
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(DialogManager::IsDialogShowing("NetworkErrorDialog"), c.networkError);
    DialogManager::Clear();
    Seconds(0.5f);
  }
  NetworkState::SetReachability(NetworkReachability::kReachableViaLocalAreaNetwork);
}

TEST_F(WheelEventTest, TheFailureDialogRunsItsCloseStepWhenNotContinued) {
  int closes = 0;
  WheelFailureDialog::ShowDialog(nullptr, [&] { ++closes; });
  Seconds(0.5f);
  Shot("wheel_failure");
  // The back key must leave this dialog open as well; the close step runs once, from the forced
  // close that follows.
  DialogManager::ProcessEscapeRequest();
  EXPECT_TRUE(DialogManager::IsDialogShowing(WheelFailureDialog::kName));
  DialogManager::ForceClose(WheelFailureDialog::kName);
  Seconds(0.5f);
  EXPECT_EQ(closes, 1);
}

TEST_F(WheelEventTest, TheSolvedTransitionPaysAWinIntoThePiggyBankAndLeadsOn) {
  struct Case {
    bool win;
    int progress;  // the mission's progress after the game
    int lastAppend;
    const char* button;
  };
  // A win pays the bank and a loss does not, both at 2 of 5 wins. At 5 of 5 the mission is
  // complete, so the button turns from CONTINUE into BACK.
  const std::vector<Case> cases = {
      {true, 2, 1, "CONTINUE"}, {false, 2, 0, "CONTINUE"}, {true, 5, 1, "BACK"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.win);
    auto mission = Mission(c.progress);
    mission->lastAppend = c.lastAppend;
    // Read anew for each case, because the coins of an earlier win stay in the bank.
    const int bank = BankConfig::GetBankCoins();
    int matches = 0, exits = 0;
    ScopedPort match(events::ports().openWheelMatch, [&](bool, const std::string&) { ++matches; });
    auto robot = std::make_shared<WheelPlayerInfo>("Robin", nullptr);
    robot->coins = 120;
    SolvedTransitionDialog::ShowDialog(
        c.win, "PEANUT BUTTER", 17, std::make_shared<WheelPlayerInfo>(), robot,
        [](Transform*) -> GamePanel* { return nullptr; }, nullptr, [&] { ++exits; });
    Seconds(1);
    EXPECT_EQ(TextAt("SolvedTransitionDialog/View/Battle/Left/Name")->text(), "You");
    EXPECT_EQ(TextAt("SolvedTransitionDialog/View/Battle/Right/Name")->text(), "Robin");
    // Left is the player. The loser's side shrinks: after a win Left stays at 1, after a loss it
    // stands at LoserScale.
    const float leftScale =
        SceneObject::Find("SolvedTransitionDialog/View/Battle/Left")->transform().localScale().x;
    EXPECT_FLOAT_EQ(leftScale, c.win ? 1.0f : SolvedTransitionDialog::LoserScale);
    // One second in, the result view is not up yet, so this press must not run the exit step.
    DialogManager::ProcessEscapeRequest();
    EXPECT_EQ(exits, 0) << "the back key waits for the result view";
    Seconds(10);
    // A win adds 30 coins, but no more than the bank has room for: with 20 places left, the
    // difference would be 20.
    EXPECT_EQ(BankConfig::GetBankCoins() - bank,
              c.win ? std::min(30, BankConfig::GetMaxBankCoins() - bank) : 0);
    EXPECT_TRUE(Active(std::string("SolvedTransitionDialog/View/Battle/") +
                       (c.win ? "Left" : "Right") + "/Winner"));
    EXPECT_EQ(TextAt("SolvedTransitionDialog/View/MissionProgress/Goal")->text(),
              "Wins: " + std::to_string(c.progress) + "/5");
    EXPECT_EQ(TextAt("SolvedTransitionDialog/View/Continue/Button")->text(), c.button);
    if (c.win && c.progress < 5) Shot("wheel_solved_transition");
    // Two taps before the dialog has gone.
    Button* cont =
        SceneObject::Find("SolvedTransitionDialog/View/Continue/Button")->GetComponent<Button>();
    // Both clicks go through a held pointer with no frame between them, whereas Tap() would run a
    // frame after each.
    cont->onClick().Invoke();
    cont->onClick().Invoke();
    Seconds(1);
    // BACK runs the exit step on each press, so two presses count 2. CONTINUE opens a single match
    // and never runs the exit step.
    EXPECT_EQ(exits, c.progress >= 5 ? 2 : 0);
    EXPECT_EQ(matches, c.progress >= 5 ? 0 : 1) << "one match for two taps";
    DialogManager::Clear();
    Seconds(0.5f);
  }
}

}  // namespace
}  // namespace qv
