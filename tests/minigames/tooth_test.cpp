// The tooth game in its real scene, entered through the navigator as the club does: the carriage
// following the tilt, the plier's ray finding the tooth under it, a pull's verdict and timings,
// the time-up grace, the two-step guide, the round clock and a paid continue.
#include "minigames/tooth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/scene_fixture.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "engine/audio/audio_backend_null.h"
#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "minigames/club_install.h"
#include "minigames/club_records.h"
#include "minigames/tooth_controller.h"
#include "minigames/tooth_guide.h"
#include "ui/audio/audio_controller.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

// Plays the real tooth scene on a fixed device clock with a null audio backend. Listeners turn the
// round and pull events into short texts stamped with the test's own clock, which the tests
// compare with expected names and moments.
class ToothTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    DeviceClock::SetFixed(int64_t{1'800'000'000} * 1000);
    TicketStore::ResetInstance();
    MakeScenesController();
    ClubInstall::RegisterAll();
    Input::SetTilt({0, 0, 0});
    // The backend keeps a list of the clips played, which Verdicts reads.
    audio = &AudioListener::UseNullBackend();
    AudioController::Create();
    auto& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::ROUND_WILL_FINISH,
                         MakeTokenHandler<AppEvent<bool>>(this, [this](AppEvent<bool>& e) {
                           Note(std::string("will:") + (e.data() ? "won" : "lost"));
                         }));
    bus.AddEventListener(EventNames::ROUND_FINISHED,
                         MakeTokenHandler<AppEvent<bool>>(this, [this](AppEvent<bool>& e) {
                           Note(std::string("finished:") + (e.data() ? "won" : "lost"));
                         }));
    // The event may carry no tooth; that happens when the plier meets the gum or a tooth out of
    // play, and it is noted as "pulled:none".
    bus.AddEventListener(EventNames::MISC_ITEM_CLICKED,
                         MakeTokenHandler<AppEvent<Tooth*>>(this, [this](AppEvent<Tooth*>& e) {
                           Note(e.data() ? "pulled:" + e.data()->AnswerInfo.Word : "pulled:none");
                         }));
  }
  void TearDown() override {
    Input::SetTilt({0, 0, 0});
    TicketStore::ResetInstance();
    DeviceClock::Set(nullptr);
    SceneFixture::TearDown();
  }

  // Enters the game; with the guide done the first round takes taps once this returns.
  ToothLevelController* Enter(bool guideDone = true) {
    // Stored before the scene is entered, so the game finds the flag when it starts.
    ToothLevelGuide::SetDone(guideDone);
    SceneNavigator::GotoMode(PlayMode::Tooth, false, false, false, false, nullptr);
    // The controller can be in the scene before its level is, so the wait also asks for levelInfo.
    // The half second after it lets the first round settle.
    EXPECT_TRUE(RunUntil([] { return Controller() && Zone() && Zone()->levelInfo; }, 10));
    Seconds(0.5);
    return Controller();
  }
  // Looked up by name at each call, so it gives null until the scene is in, and Zone passes that
  // null on. Platformer and Carriage don't check, so they may be used only after Enter.
  static ToothLevelController* Controller() {
    SceneObject* o = SceneObject::Find("ToothLevelController");
    return o ? o->GetComponent<ToothLevelController>() : nullptr;
  }
  static ToothLevelOperatingZone* Zone() {
    ToothLevelController* c = Controller();
    return c ? c->operatingZone.get() : nullptr;
  }
  static ToothPlatformer* Platformer() { return Controller()->platformer.get(); }
  static RectTransform* Carriage() { return RectTransform::Of(*Platformer()->myTransform); }
  // IsAnswer is true for the words that belong together, so the odd word is the one where it is
  // false. The comparison therefore picks a tooth whose flag is the opposite of the argument.
  static Tooth* ToothWith(bool odd) {
    for (const Ref<Tooth>& t : Zone()->allItems) {
      if (t->AnswerInfo.IsAnswer != odd) return t.get();
    }
    return nullptr;
  }
  // Puts the carriage over a point of the board and taps.
  void TapAt(float x) {
    // Set directly instead of through the tilt, and tapped with no frame in between, so easing
    // can't move the carriage off the point first.
    Carriage()->SetAnchoredPosition({x, Carriage()->anchoredPosition().y});
    Zone()->Tap();
  }
  void TapOver(const Tooth& tooth) {
    TapAt(RectTransform::Of(*tooth.gameObject())->anchoredPosition().x);
  }
  void Note(const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "@%.2f", clock);
    events.push_back(what + at);
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest number of frames, so a quotient that falls just under a
    // whole number doesn't lose one. The clock moves before the frame, so an event is stamped with
    // the end of the frame that raised it.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
      clock += kDt;
      Frames(1);
    }
  }
  // Sets the zero point for the moments that follow. The sounds can't be cleared, so their present
  // count is remembered instead.
  void Restart() {
    events.clear();
    clock = 0;
    playedBefore = audio->played().size();
  }
  // Names exactly, moments within a frame (a sequence's steps add up in floats).
  static void ExpectEvents(const std::vector<std::string>& got,
                           const std::vector<std::string>& want) {
    // Equal sizes are asserted first because the loop indexes both lists.
    ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
    for (size_t i = 0; i < got.size(); ++i) {
      const size_t g = got[i].find('@'), w = want[i].find('@');
      EXPECT_EQ(got[i].substr(0, g), want[i].substr(0, w));
      EXPECT_NEAR(std::stod(got[i].substr(g + 1)), std::stod(want[i].substr(w + 1)), 0.015)
          << got[i];
    }
  }
  // The verdict sounds played since the last Restart.
  std::vector<std::string> Verdicts() const {
    std::vector<std::string> out;
    for (size_t i = playedBefore; i < audio->played().size(); ++i) {
      const std::string& clip = audio->played()[i].clip;
      // Only the two clips that tell right from wrong count; other sounds of the scene are
      // skipped.
      if (clip == "Error" || clip == "TrueWord") out.push_back(clip);
    }
    return out;
  }
  double clock = 0;
  std::vector<std::string> events;
  // Borrowed from AudioListener, not owned by the fixture.
  NullAudioBackend* audio = nullptr;
  size_t playedBefore = 0;
};

TEST_F(ToothTest, TheCarriageEasesTowardTheTiltAndStopsAtTheEdges) {
  Enter();
  ToothPlatformer* p = Platformer();
  struct Case {
    const char* name;
    float from, tilt, dt;
    float after;  // one step
  };
  // The target is tilt * 1000 and a step covers 12 * dt of the gap: 300 * 12 * 0.02 = 72. Only the
  // result is limited to 540, not the target: from 530 toward 900 the step would reach 618.8 and
  // is cut to 540, while a target cut beforehand would give just 532.4.
  const Case steps[] = {
      {"twelve times the gap a second", 0, 0.3f, 0.02f, 72},
      {"level eases back to the middle", 300, 0, 0.02f, 228},
      {"leftwards", 0, -0.5f, 0.01f, -60},
      {"no step past the right edge", 530, 0.9f, 0.02f, 540},
      {"nor past the left one", -500, -0.8f, 0.05f, -540},
  };
  for (const Case& c : steps) {
    SCOPED_TRACE(c.name);
    Carriage()->SetAnchoredPosition({c.from, Carriage()->anchoredPosition().y});
    // Called directly, so each row has its own time step and no frame adds a second one.
    p->Step(c.tilt, c.dt);
    EXPECT_NEAR(p->CarriageX(), c.after, 0.01f);
  }
  // Held long enough, the carriage rests where the tilt points, never past 540.
  struct Rest {
    float tilt, x;
  };
  const Rest rests[] = {{0, 0},       {0.13f, 130}, {-0.39f, -390},
                        {0.54f, 540}, {0.7f, 540},  {-2.f, -540}};
  p->CanMove = true;
  for (const Rest& r : rests) {
    SCOPED_TRACE(r.tilt);
    Input::SetTilt({r.tilt, 0, 0});
    // At twelve times the gap a second, 1.5 s leaves far less than the 0.5 allowed, even from one
    // edge to the other.
    Seconds(1.5);
    EXPECT_NEAR(p->CarriageX(), r.x, 0.5f);
  }
  // A frozen carriage ignores the tilt.
  p->CanMove = false;
  // The last rest left the carriage at -540. If it still followed the tilt it would ease to -300.
  Input::SetTilt({-0.3f, 0, 0});
  Seconds(1);
  EXPECT_NEAR(p->CarriageX(), -540, 0.5f);
}

TEST_F(ToothTest, ThePliersRayFindsTheToothUnderTheCarriage) {
  Enter();
  std::vector<float> xs;
  for (const Ref<Tooth>& t : Zone()->allItems) {
    xs.push_back(RectTransform::Of(*t->gameObject())->anchoredPosition().x);
  }
  ASSERT_EQ(xs.size(), 4u);
  struct Case {
    const char* name;
    float x;
    int tooth;     // index of the tooth pulled; -1 the gum, -2 nothing met
    bool dropped;  // the plier went down
  };
  // A tooth is met 110 units from its middle as well, while halfway between two teeth the ray
  // meets the gum, and at the end of the carriage's way it meets nothing.
  const Case cases[] = {
      {"over the first tooth", xs[0], 0, true},
      {"near the last tooth's edge", xs[3] + 110, 3, true},
      {"between two teeth: the gum", (xs[2] + xs[3]) / 2, -1, true},
      {"past the mouth: nothing", 540, -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Zone()->ShowItems();
    for (const Ref<Tooth>& t : Zone()->allItems) t->IsInteractable = false;  // no verdict here
    Restart();
    TapAt(c.x);
    Run(0.1);
    // Sampled during the drop: below -50 the plier is on its way down. When the ray meets nothing
    // it must not leave its place.
    const float y = RectTransform::Of(*Platformer()->pincerTransform)->anchoredPosition().y;
    EXPECT_EQ(y < -50, c.dropped) << y;
    Run(0.5);
    if (c.tooth == -2) {
      EXPECT_TRUE(events.empty());
      EXPECT_TRUE(Zone()->IsInteractable) << "a miss changes nothing";
    } else {
      // Out of play, every tooth is met like the gum: down, up and taps again.
      ExpectEvents(events, {"pulled:none@0.25"});
      EXPECT_TRUE(Zone()->IsInteractable);
      EXPECT_TRUE(Platformer()->CanMove);
    }
  }
  // In play, the tooth under the plier is the one pulled, after the drop and the grip.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Tooth* tooth = Zone()->allItems[static_cast<size_t>(i)].get();
    // The pull before this one has decided a round, so the same level is set again before each
    // tooth is tried.
    Zone()->SetData(Zone()->levelInfo, false);
    tooth->IsInteractable = true;
    Zone()->IsInteractable = true;
    Restart();
    TapOver(*tooth);
    Zone()->Tap();  // a second tap while the plier moves is ignored
    Run(0.5);
    ASSERT_FALSE(events.empty());
    // A tooth in play is reported at 0.30, against 0.25 for the gum, as the grip takes another
    // 0.05 s. The verdict's events may follow, so only the first is compared.
    ExpectEvents({events.front()}, {"pulled:" + tooth->AnswerInfo.Word + "@0.30"});
    // The round finishes one second after the pull, at 1.30, and this wait carries the test past
    // it before the next deal.
    Run(1.5);
  }
}

TEST_F(ToothTest, APullDecidesTheRoundAndTheTimeUpLeavesAGraceWindow) {
  Enter();
  struct Case {
    const char* name;
    bool odd;            // pull the odd word's tooth (else an answer's)
    // 0 means a tap right at the time-up; the 9 is beyond the window, and the loop makes no tap
    // for it at all.
    double timeUpFirst;  // < 0: no time-up; else the tap comes this long after it
    std::vector<std::string> expected;
    ToothState state;  // of the pulled tooth
    std::vector<std::string> sounds;
  };
  // A pull decides at 0.30 and the round finishes a second later. After a time-up the loss is
  // announced at 0.50 and the finish comes at 0.80. An odd word pulled inside that half second
  // turns the result into a win but keeps the finish at 0.80, while an answer plays its sound and
  // leaves the loss at 0.50.
  const Case cases[] = {
      {"the odd word wins",
       true,
       -1,
       {"pulled:@0.30", "will:won@0.30", "finished:won@1.30"},
       ToothState::Success,
       {"TrueWord"}},
      {"an answer loses",
       false,
       -1,
       {"pulled:@0.30", "will:lost@0.30", "finished:lost@1.30"},
       ToothState::Failed,
       {"Error"}},
      {"time up", true, 9, {"will:lost@0.50", "finished:lost@0.80"}, ToothState::Quit, {}},
      {"the odd word reached 0.3 s after time up still wins",
       true,
       0.0,
       {"pulled:@0.30", "will:won@0.30", "finished:won@0.80"},
       ToothState::Quit,
       {"TrueWord"}},
      {"an answer reached then changes nothing",
       false,
       0.0,
       {"pulled:@0.30", "will:lost@0.50", "finished:lost@0.80"},
       ToothState::Quit,
       {"Error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Zone()->SetData(Zone()->levelInfo, false);
    Zone()->ShowItems();
    // Looked up after the level is set, since that may put the words on other teeth.
    Tooth* target = ToothWith(c.odd);
    ASSERT_NE(target, nullptr);
    Restart();
    if (c.timeUpFirst >= 0) {
      // Hiding the items is how the zone learns that time is up; calling it here spares the test
      // the round clock.
      Zone()->HideItems();
      if (c.timeUpFirst < 1) TapOver(*target);
    } else {
      TapOver(*target);
    }
    Run(0.5);
    EXPECT_EQ(target->State, c.state);
    Run(1.1);
    std::vector<std::string> got;
    for (const std::string& e : events) {
      // The pulled word varies with the deal; the moment is what counts.
      got.push_back(e.rfind("pulled:", 0) == 0 ? "pulled:" + e.substr(e.find('@')) : e);
    }
    ExpectEvents(got, c.expected);
    EXPECT_EQ(Verdicts(), c.sounds);
    Run(0.5);
  }
}

TEST_F(ToothTest, AWrongPullCostsAHeartAndTheThirdEndsTheGame) {
  ToothLevelController* c = Enter();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->roundLevel, 1);
  for (int miss = 1; miss <= 3; ++miss) {
    SCOPED_TRACE(miss);
    ASSERT_TRUE(Zone()->IsInteractable);
    // Chosen anew for each miss, as every round has its own words.
    TapOver(*ToothWith(false));
    Seconds(0.5);
    EXPECT_EQ(c->remainingRounds, 3 - miss);
    // Hearts go out from the last to the first: the first miss clears index 2, the third index 0.
    EXPECT_FLOAT_EQ(c->hearts[static_cast<size_t>(3 - miss)]->color().a, 0);
    Seconds(1.5);  // the round ends and the next slides in
  }
  EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::ModeContinue));
  EXPECT_EQ(c->score, 0);
}

TEST_F(ToothTest, RoundsAreTimedFromTheSecondOnAndShorten) {
  ToothLevelController* c = Enter();
  // The pairs 4 and 5, and 149 and 150, sit on either side of a step, so a limit that is off by
  // one shows up. From 150 on the time stays at 2 s.
  const std::pair<int, float> table[] = {
      {2, 6.5f},  {4, 6.5f},  {5, 5.8f},   {10, 4.8f},  {15, 4.0f},  {20, 3.2f}, {30, 2.9f},
      {50, 2.7f}, {80, 2.5f}, {100, 2.3f}, {149, 2.3f}, {150, 2.0f}, {900, 2.0f}};
  for (const auto& [round, seconds] : table) EXPECT_FLOAT_EQ(c->GetRoundDuration(round), seconds);
  // Round 1 has no clock; winning it starts round 2 at 6.5 s.
  EXPECT_FALSE(c->frameTimer->IsRunning());
  TapOver(*ToothWith(true));
  Seconds(2);
  EXPECT_EQ(c->roundLevel, 2);
  EXPECT_EQ(c->score, 10);
  EXPECT_TRUE(c->frameTimer->IsRunning());
  EXPECT_FLOAT_EQ(c->duration, 6.5f);
  // Long enough for the 6.5 s of round 2 and the half second of grace that follows, after which
  // the heart is taken.
  Seconds(7.2);
  EXPECT_EQ(c->remainingRounds, 2) << "the time-up costs a heart";
}

TEST_F(ToothTest, TheGuideTeachesTheTiltThenTheTapAndEndsForGood) {
  ToothLevelController* c = Enter(false);
  ToothLevelGuide* guide = c->guide.get();
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(guide->IsShowing());
  // Gives -1 when the guide has no context, so a finished guide can't be mistaken for one of its
  // steps.
  const auto step = [&] {
    return guide->guideContext ? static_cast<int>(guide->guideContext->CurrentState) : -1;
  };
  EXPECT_EQ(step(), GuideStepState::Tip);
  EXPECT_EQ(guide->descText->text(), "Tilt to move\nthe plier");
  EXPECT_TRUE(guide->phoneImage->gameObject()->activeSelf());
  EXPECT_FALSE(Platformer()->CanMove) << "frozen until the player tilts";
  EXPECT_FALSE(Zone()->IsInteractable);
  // The pause button waits for the guide.
  c->OnHomeClicked();
  Frames(2);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());

  struct Sample {
    const char* name;
    float tilt;
    double wait;
    int step;
    bool moves, taps;
  };
  // From the guide's start (0.5 s have passed): it listens after 2 s.
  const Sample samples[] = {
      {"a tilt in the first two seconds waits", 0.4f, 1.0, GuideStepState::Tip, false, false},
      {"a small tilt does nothing", 0.15f, 1.0, GuideStepState::Tip, false, false},
      {"0.2 sideways moves on to the tap", -0.2f, 0.1, GuideStepState::Hand, true, false},
      {"taps come half a second later", -0.2f, 0.6, GuideStepState::Hand, true, true},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.name);
    Input::SetTilt({s.tilt, 0, 0});
    Seconds(s.wait);
    EXPECT_EQ(step(), s.step);
    EXPECT_EQ(Platformer()->CanMove, s.moves);
    EXPECT_EQ(Zone()->IsInteractable, s.taps);
  }
  EXPECT_EQ(guide->descText->text(), "Tap screen to\ntake out a tooth");
  EXPECT_TRUE(guide->handImage->gameObject()->activeSelf());
  EXPECT_FALSE(guide->phoneImage->gameObject()->activeSelf());
  EXPECT_FALSE(ToothLevelGuide::IsDone());
  // The first tap taken ends the guide and stores its flag.
  Zone()->Tap();
  EXPECT_FALSE(guide->IsShowing());
  EXPECT_TRUE(ToothLevelGuide::IsDone());
  EXPECT_TRUE(PrefsStore::GetBool(ToothLevelGuide::kDoneKey, false));
  Seconds(2);
  c->OnHomeClicked();
  Seconds(0.5);
  EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::ModePause)) << "pause works now";
}

TEST_F(ToothTest, APaidContinueReplaysTheLostLevelUntimedWithTheScoreFromZero) {
  ToothLevelController* c = Enter();
  TapOver(*ToothWith(true));
  Seconds(2);
  ASSERT_EQ(c->score, 10);
  for (int miss = 0; miss < 3; ++miss) {
    TapOver(*ToothWith(false));
    Seconds(1.8);
  }
  ASSERT_TRUE(DialogManager::IsDialogShowing(DialogNames::ModeContinue));
  // Keeping the shared pointer lets the check below compare identity: the very same level object
  // must return, not one with equal words.
  const std::shared_ptr<CandidateWordSet> lost = c->levelInfo;
  const float time = c->totalTime;
  EXPECT_GT(time, 0);
  // Builds the dialog's answer by hand and passes it to Continue, so no button has to be clicked.
  auto context = std::make_shared<ModeContinueDialogContext>(PlayMode::Tooth);
  context->isContinue = true;
  c->Continue(context);
  Seconds(0.5);
  EXPECT_EQ(c->levelInfo, lost) << "the same level";
  EXPECT_EQ(c->remainingRounds, 3);
  EXPECT_EQ(c->score, 0);
  EXPECT_EQ(c->scoreText->text(), "0");
  EXPECT_EQ(c->correctCount, 1) << "the won rounds carry on";
  EXPECT_FLOAT_EQ(c->totalTime, time);
  // Back to round 1, the one round without a clock, which is why the replay is untimed although
  // correctCount goes on from 1.
  EXPECT_EQ(c->roundLevel, 1);
  EXPECT_FALSE(c->frameTimer->IsRunning()) << "untimed";
  EXPECT_TRUE(Zone()->IsInteractable);
}

}  // namespace
}  // namespace qv
