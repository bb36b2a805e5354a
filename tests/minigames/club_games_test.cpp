// The quick games' pools and boards: how a session deals the packaged sets, what a damaged pool
// does, the boards' timings after a tap or a time-out, and the countdown bar's last seconds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scene_fixture.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "economy/small_economy_dialogs.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "levels/level_controller.h"
#include "minigames/club_game.h"
#include "minigames/club_install.h"
#include "minigames/club_records.h"
#include "minigames/misc_levels.h"
#include "minigames/mode_dialogs.h"
#include "minigames/nail_it.h"
#include "minigames/whac_a_mole.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

// Builds a pool text of count word sets under one array name. The first answer of set i is "w"
// plus i, so a dealt set can be traced to its place. The text starts with one brace and ends in
// "]}", which callers rely on when they cut and join two such texts.
std::string Sets(int count, const char* name = "levels") {
  std::string text = std::string("{\"") + name + "\":[";
  for (int i = 0; i < count; ++i) {
    text += (i ? "," : "") + std::string("{\"answers\":[\"w") + std::to_string(i) +
            "\",\"a\",\"b\"],\"wrong\":[\"x\"]}";
  }
  return text + "]}";
}

// Makes a pool that reads the given text in place of its packaged resource. Nothing is parsed
// here; the caller starts ParseLevels or hands the pool to CheckPool.
template <class Pool>
std::unique_ptr<Pool> PoolOf(std::string text) {
  auto pool = std::make_unique<Pool>();
  pool->useTextOverride = true;
  pool->textOverride = std::move(text);
  return pool;
}

class ClubGamesTest : public test::SceneFixture {};

TEST_F(ClubGamesTest, ParsingPausesAfterEvery650Sets) {
  // The pause comes right after the 650th set, even if no set follows: 649 gives none, 650 one and
  // 1300 two.
  const std::pair<int, int> cases[] = {{649, 0}, {650, 1}, {1300, 2}};
  for (const auto& [count, pauses] : cases) {
    auto pool = PoolOf<MoleLevelPool>(Sets(count));
    StartTask(nullptr, pool->ParseLevels());
    // A pause gives the frame loop its turn, so frames must pass before the rest is parsed; four
    // cover the two pauses of 1300 sets.
    Frames(4);
    EXPECT_EQ(pool->pauses(), pauses) << count;
    EXPECT_EQ(static_cast<int>(pool->levels.size()), count);
  }
  // A nail resource counts its two arrays as one run: 400 easy and 300 normal pause once.
  std::string nail = Sets(400, "easy_levels");
  // Dropping the closing brace here and the opening brace of the second text joins both arrays
  // into one object.
  nail.pop_back();
  nail += "," + Sets(300).substr(1);
  auto pool = PoolOf<NailLevelPool>(nail);
  StartTask(nullptr, pool->ParseLevels());
  Frames(4);
  // 400 and 300 make 700, which passes 650 once. Counted apart, neither array would reach a pause.
  EXPECT_EQ(pool->pauses(), 1);
  EXPECT_EQ(pool->easy.size(), 400u);
  EXPECT_EQ(pool->normal.size(), 300u);
}

TEST_F(ClubGamesTest, AWhacAMoleSessionDealsTheBandsInOrderThenTheRestOnce) {
  auto pool = PoolOf<MoleLevelPool>(Sets(130));
  // Unsliced parsing finishes inside StartTask, so the sets can be used without running a frame.
  pool->sliced = false;
  StartTask(nullptr, pool->ParseLevels());
  pool->NewSession();
  ASSERT_EQ(pool->picked.size(), 20u);
  // A band is twenty sets in file order, so dividing a picked place by 20 gives its band. A
  // session takes two from sets 0 to 19, three from 20 to 39 and five from each of the next three
  // bands.
  const int bands[] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
  std::set<int> distinct(pool->picked.begin(), pool->picked.end());
  EXPECT_EQ(distinct.size(), 20u);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(pool->picked[i] / 20, bands[i]) << i;
  // A multiset keeps repeats, so a set dealt twice or left out makes the comparison fail, while
  // the order stays free.
  std::multiset<std::string> rest;
  for (int i = 0; i < 50; ++i) {
    auto level = pool->GetNextLevel();
    ASSERT_NE(level, nullptr);
    // The first twenty draws belong to the bands and were covered by the picks above; the other
    // thirty are collected by their marker word.
    if (i >= 20) rest.insert(level->GetAllAnswerInfos()[0].Word);
  }
  std::multiset<std::string> expected;
  for (int i = 100; i < 130; ++i) expected.insert("w" + std::to_string(i));
  EXPECT_EQ(rest, expected) << "every set from 100 on once, after the bands";
  // The next draw starts a new session.
  pool->GetNextLevel();
  // Fifty draws used up the twenty picks and the thirty remaining sets. The index restarts, and
  // this draw already moved it to 1.
  EXPECT_EQ(pool->index, 1);
}

TEST_F(ClubGamesTest, ANailPoolDealsFiveEasySetsOnlyAtTheStartOfItsLife) {
  std::string text = Sets(8, "easy_levels");
  text.pop_back();
  text += "," + Sets(3).substr(1);
  auto pool = PoolOf<NailLevelPool>(text);
  pool->sliced = false;
  StartTask(nullptr, pool->ParseLevels());
  pool->NewSession();
  // Gathered after NewSession, so it reflects the order the pool holds at that point. The five
  // draws may come in any order among themselves.
  std::set<std::shared_ptr<CandidateWordSet>> easy(pool->easy.begin(), pool->easy.begin() + 5);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(easy.count(pool->GetNextLevel())) << i;
  // Seven draws from three normal sets must repeat some, and even then no easy set may come back.
  for (int i = 0; i < 7; ++i) {
    auto level = pool->GetNextLevel();
    EXPECT_EQ(std::count(pool->normal.begin(), pool->normal.end(), level), 1) << i;
  }
}

TEST_F(ClubGamesTest, ASetListsItsAnswersFirstAndCountsEveryWord) {
  auto pool =
      PoolOf<ToothLevelPool>(R"({"levels":[{"answers":["owl"],"wrong":["ant","bee","fly"]}]})");
  pool->sliced = false;
  StartTask(nullptr, pool->ParseLevels());
  ASSERT_EQ(pool->levels.size(), 1u);
  const auto& words = pool->levels[0]->GetAllAnswerInfos();
  // Despite its name the count covers the wrong words too: one answer and three wrong ones give 4.
  EXPECT_EQ(pool->levels[0]->NumberOfAnswers(), 4);
  EXPECT_TRUE(words[0].IsAnswer);
  EXPECT_EQ(words[0].Word, "owl");
  EXPECT_FALSE(words[3].IsAnswer);
}

TEST_F(ClubGamesTest, ADamagedPoolIsReportedAndPlaysNothing) {
  // The bands reach up to set 99, so sixty sets fill three of the five and the pool is refused.
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "{\"levels\":[{"},
      {"too few sets for the bands", Sets(60)},
      {"no levels array", "{\"other\":[]}"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // Cleared per case, so a line logged for one damaged pool cannot satisfy the next.
    log_lines().clear();
    // An empty string means the pool passed; otherwise it holds the reason, and the log names the
    // resource.
    std::string error = MiscLevelManager::CheckPool(PoolOf<MoleLevelPool>(text));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(LogHas("Misc/mole_levels"));
  }
  // Items that are not word sets are left out with a line, the rest plays.
  std::string mixed = Sets(100);
  // The insertion point lies just before the final "]}", making the bad item the last of the
  // array. The hundred good sets still fill all five bands, so the pool passes without it.
  mixed.insert(mixed.size() - 2, ",{\"answers\":7}");
  EXPECT_EQ(MiscLevelManager::CheckPool(PoolOf<MoleLevelPool>(mixed)), "");
  EXPECT_TRUE(LogHas("damaged word sets"));
}

TEST_F(ClubGamesTest, ThePackagedPoolsPassTheirChecks) {
  EXPECT_EQ(MiscLevelManager::CheckPool(std::make_unique<MoleLevelPool>()), "");
  EXPECT_EQ(MiscLevelManager::CheckPool(std::make_unique<NailLevelPool>()), "");
  EXPECT_EQ(MiscLevelManager::CheckPool(std::make_unique<ToothLevelPool>()), "");
  // Runs the generator in its check mode. Its error output is merged into the normal one, so a
  // failure below prints what the script said.
  const std::string command =
      std::string("python3 ") + QUORVEL_SOURCE_DIR + "/tools/content/gen_club_sets.py --check 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  // The output is read to its end first, so the script cannot stall on a full pipe before its exit
  // status is taken.
  EXPECT_EQ(pclose(pipe), 0) << out;
}

TEST_F(ClubGamesTest, TryLevelsFallOnTheLadder) {
  EXPECT_TRUE(MiscLevelManager::CanTryPlayingLevel(26, 10));
  EXPECT_FALSE(MiscLevelManager::CanTryPlayingLevel(26, 26));
  EXPECT_FALSE(MiscLevelManager::CanTryPlayingLevel(106, 0));
  EXPECT_FALSE(MiscLevelManager::CanTryPlayingLevel(7, 0));
  // The next step lies strictly above the given level: from 6 it is 26 and not 6 again, while 3
  // leads to 6.
  EXPECT_EQ(MiscLevelManager::GetNextPlayingLevel(6), 26);
  EXPECT_EQ(MiscLevelManager::GetNextPlayingLevel(25), 26);
  EXPECT_EQ(MiscLevelManager::GetNextPlayingLevel(3), 6);
}

TEST_F(ClubGamesTest, TheBarTurnsRedForTheLastFiveSeconds) {
  SceneObject* o = SceneObject::Create("Bar");
  TimeProgress* bar = o->AddComponent<TimeProgress>();
  // Ten seconds in total with six left. At exactly 6 the bar is not red yet; 0.1 s later 5.9 s
  // remain, which counts as second 5.
  bar->Init(10, 6.0f);
  bar->OnFrameUpdated();
  EXPECT_FALSE(bar->red);
  // -1 means that no second has been sounded yet.
  EXPECT_EQ(bar->lastSecond, -1);
  // Time and looks are updated apart: this call lowers the remaining time, and the frame update
  // after it turns the bar red and sets the second.
  bar->OnTimeUpdated(0.1f);
  bar->OnFrameUpdated();
  EXPECT_TRUE(bar->red);
  EXPECT_EQ(bar->lastSecond, 5) << "the sound for 5";
  bar->AppendTime(100);
  EXPECT_FLOAT_EQ(bar->remainingTime, 10) << "never above the total";
  // A negative amount is ignored; it does not take three seconds away.
  bar->AppendTime(-3);
  EXPECT_FLOAT_EQ(bar->remainingTime, 10);
}

// The boards in their real scenes, with events recorded as "<event>@<seconds>".
class ClubBoardTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    auto& bus = AppGlobals::EventDispatcher();
    // Both boards announce the finished round with the same event data, so one listener serves
    // them. The earlier ROUND_WILL_FINISH carries two values on the mole board and one on the nail
    // board, so each test adds its own listener.
    bus.AddEventListener(EventNames::ROUND_FINISHED,
                         MakeTokenHandler<AppEvent<bool>>(this, [this](AppEvent<bool>& e) {
                           Note(std::string("finished:") + (e.data() ? "won" : "lost"));
                         }));
  }
  // Stamps the entry with the test's clock to two decimals, which lets whole lists of events be
  // compared as text.
  void Note(const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "@%.2f", clock);
    events.push_back(what + at);
  }
  // Advances by whole frames, rounding to the nearest so that a quotient just below a whole number
  // loses no frame. The clock moves before the frame runs, so an event raised in that frame
  // carries the time at its end.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
      clock += kDt;
      Frames(1);
    }
  }
  // Builds a set with its answers first. On the mole board the single wrong word is the odd one to
  // hit; on the nail board the single answer is the one to strike.
  static std::shared_ptr<CandidateWordSet> Level(std::vector<std::string> answers,
                                                 std::vector<std::string> wrong) {
    auto set = std::make_shared<CandidateWordSet>();
    for (auto& w : answers) set->Add(CandidateWord(w, true));
    for (auto& w : wrong) set->Add(CandidateWord(w, false));
    return set;
  }
  // Each case sets this back to 0 at its tap or time-out, so expected times count from there.
  double clock = 0;
  // Below zero until the first disappear event of a case.
  double disappearAt = -1;
  std::vector<std::string> events;
};

TEST_F(ClubBoardTest, TheMoleBoardTellsAHitAtOnceAndTheRoundEndAfterItsFeedback) {
  WhacAMoleController::RegisterScene();
  PrefsStore::SetBool(Mole::kGuideKey, true);
  StartIn(WhacAMoleController::kSceneName);
  auto* zone = SceneObject::Find("Canvas/WhacAMole/Board")->GetComponent<MoleOperatingZone>();
  zone->Initialize();
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::ROUND_WILL_FINISH,
      MakeTokenHandler<AppEvent<bool, bool>>(this, [this](AppEvent<bool, bool>& e) {
        // Item1 tells whether the round was won; the second value is not recorded.
        Note(std::string("will:") + (e.Value().Item1 ? "won" : "lost"));
      }));
  struct Case {
    const char* name;
    bool tapOdd;        // tap the odd word (else an answer)
    bool timeOutFirst;  // the time runs out before the tap
    double tapAfter;    // seconds after the time-out
    std::vector<std::string> expected;
  };
  // A hit is told at once and the round ends 1.5 s later. After a time-out the verdict falls at
  // 0.2 s and the end at 0.6 s. A right hit at 0.1 s brings the verdict forward but not the end,
  // and a wrong hit in that window changes nothing.
  const Case cases[] = {
      {"right hit", true, false, 0, {"will:won@0.00", "finished:won@1.50"}},
      {"wrong hit", false, false, 0, {"will:lost@0.00", "finished:lost@1.50"}},
      {"time-out costs a heart", false, true, 9, {"will:lost@0.20", "finished:lost@0.60"}},
      {"a right hit inside 0.2 s still wins",
       true,
       true,
       0.1,
       {"will:won@0.10", "finished:won@0.60"}},
      {"a wrong hit then is ignored", false, true, 0.1, {"will:lost@0.20", "finished:lost@0.60"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zone->SetData(Level({"cat", "dog", "cow", "pig"}, {"red"}), true);
    zone->ShowItems();
    // Longer than the 0.3 s a mole takes to rise, so the tap meets a mole that is up.
    Run(0.5);
    events.clear();
    clock = 0;
    Mole* target = nullptr;
    // With tapOdd set this picks the one word that is not an answer; otherwise the last answer
    // found, as any of the four would do.
    for (const Ref<Mole>& m : zone->allMoles) {
      if (m->AnswerInfo.IsAnswer != c.tapOdd) target = m.get();
    }
    ASSERT_NE(target, nullptr);
    if (c.timeOutFirst) {
      // Stands for the time running out; the case's clock starts here.
      zone->HideItems();
      // A tapAfter of 9 means no tap at all. The target is then found but not used.
      if (c.tapAfter < 1) {
        Run(c.tapAfter);
        target->IsInteractable = true;  // as the player reaches it before the board locks
        AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MISC_ITEM_CLICKED, target,
                                                        true);
      }
    } else {
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MISC_ITEM_CLICKED, target, true);
    }
    // Goes past the latest expected end at 1.5 s, so a second verdict or end would show up in the
    // list.
    Run(2);
    EXPECT_EQ(events, c.expected);
    // After a time-out the target's state is not examined, since the verdict may have come without
    // a hit.
    if (!c.timeOutFirst) {
      EXPECT_EQ(target->State, c.tapOdd ? MoleState::Success : MoleState::Failed);
    }
  }
}

TEST_F(ClubBoardTest, TheNailBoardStrikesAndGivesAGraceWindowAfterTheTime) {
  NailItController::RegisterScene();
  PrefsStore::SetBool(NailItOperatingZone::kGuideKey, true);
  StartIn(NailItController::kSceneName);
  auto* zone = SceneObject::Find("Canvas/NailIt/Board")->GetComponent<NailItOperatingZone>();
  zone->Initialize();
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::ROUND_WILL_FINISH,
      MakeTokenHandler<AppEvent<bool>>(this, [this](AppEvent<bool>& e) {
        Note(std::string("will:") + (e.data() ? "won" : "lost"));
      }));
  struct Case {
    const char* name;
    bool tapAnswer;
    bool timeOutFirst;
    double tapAfter;
    std::vector<std::string> expected;
    // The look parts a strike from a late win: a nail tapped after the time stays at 0 even when
    // the round is won.
    int look;  // the tapped nail's look afterwards: 1 driven in, 2 bent, 0 untouched
  };
  // A strike is judged at once and the round ends after 1 s. After a time-out the verdict waits
  // until 0.35 s and the end until 0.5 s. A tap on the answer at 0.2 s turns the verdict into a
  // win but does not hasten it, unlike on the mole board.
  const Case cases[] = {
      {"the answer is driven in", true, false, 0, {"will:won@0.00", "finished:won@1.00"}, 1},
      {"a wrong nail bends", false, false, 0, {"will:lost@0.00", "finished:lost@1.00"}, 2},
      {"time up", true, true, 9, {"will:lost@0.35", "finished:lost@0.50"}, 0},
      {"the answer 0.2 s after the time wins, no strike",
       true,
       true,
       0.2,
       {"will:won@0.35", "finished:won@0.50"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zone->SetData(Level({"owl"}, {"ant", "bee", "fly"}), true);
    zone->ShowItems();
    Run(0.2);
    events.clear();
    clock = 0;
    Nail* target = nullptr;
    // The comparison is the reverse of the mole test, because here the flag names the answer and
    // not the odd word.
    for (const Ref<Nail>& n : zone->allNails) {
      if (n->AnswerInfo.IsAnswer == c.tapAnswer) target = n.get();
    }
    ASSERT_NE(target, nullptr);
    if (c.timeOutFirst) {
      zone->HideItems();
      if (c.tapAfter < 1) {
        Run(c.tapAfter);
        AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MISC_ITEM_CLICKED, target);
      }
    } else {
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MISC_ITEM_CLICKED, target);
    }
    Run(1.5);
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(target->look, c.look);
    // Holds for the tap inside the window alone: with no strike to see, the tick is the sign of
    // the win.
    if (c.tapAfter > 0 && c.tapAfter < 1) {
      EXPECT_TRUE(target->yesImage->gameObject()->activeSelf()) << "the tick shows";
    }
  }
}

TEST_F(ClubBoardTest, AMoleRisesSwaysAndLeavesOnItsStateTimings) {
  WhacAMoleController::RegisterScene();
  PrefsStore::SetBool(Mole::kGuideKey, true);
  StartIn(WhacAMoleController::kSceneName);
  auto* zone = SceneObject::Find("Canvas/WhacAMole/Board")->GetComponent<MoleOperatingZone>();
  zone->Initialize();
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::MISC_ITEM_DISAPPEAR,
      MakeTokenHandler<AppEventBase>(this, [this](AppEventBase&) { Note("disappear"); }));
  enum class Act { Appear, Hit, Miss, Ready };
  // One moment of the animation. Samples are listed by rising time, because the clock runs on from
  // one to the next.
  struct Sample {
    double at;
    MoleState state;
    float height;  // the body's height; < 0: not checked
    bool hammer;   // hammer shown
  };
  struct Case {
    const char* name;
    Act act;
    std::vector<Sample> samples;
    std::vector<std::string> events;  // by the last sample
  };
  // Samples sit on both sides of a change, such as 0.55 and 0.65 around the hammer's going at 0.6
  // s. The moles leave 1 s after that on a hit, at 1.6, and 0.5 s after it on a miss, at 1.1. A
  // standing mole is 340 high, a hit one 255 and one that has left 0.
  const Case cases[] = {
      {"appear rises in 0.3 s, then sways",
       Act::Appear,
       {{0.15, MoleState::Appear, -1, false}, {0.35, MoleState::Idle, 340, false}},
       {}},
      {"a hit: the hammer goes after 0.6 s, the moles leave 1 s later",
       Act::Hit,
       {{0.55, MoleState::Success, -1, true},
        {0.65, MoleState::Success, 255, false},
        {1.55, MoleState::Success, 255, false},
        {1.95, MoleState::Success, 0, false}},
       {"disappear@1.60"}},
      {"a miss: the moles leave 0.5 s after the hammer",
       Act::Miss,
       {{0.55, MoleState::Failed, -1, true},
        {1.05, MoleState::Failed, 340, false},
        {1.45, MoleState::Failed, 0, false}},
       {"disappear@1.10"}},
      {"ready grows back in 0.3 s, then sways",
       Act::Ready,
       {{0.15, MoleState::Ready, -1, false}, {0.35, MoleState::Idle, 340, false}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zone->SetData(Level({"cat", "dog", "cow", "pig"}, {"red"}), true);
    zone->ShowItems();
    Run(0.5);
    // The first mole serves each case whatever its word, because success or failure is called on
    // it directly and not decided by a tap.
    Mole* mole = zone->allMoles.front().get();
    ASSERT_NE(mole, nullptr);
    ASSERT_EQ(mole->State, MoleState::Idle);
    // Ready has to start from the lower 255 of a hit mole; from 340 there would be no growth to
    // see.
    if (c.act == Act::Ready) {
      // As a hit mole leaves it.
      RectTransform::Of(*mole->avatarImage->gameObject())->SetSizeDelta({220, 255});
    } else if (c.act == Act::Appear) {
      // ShowItems has already raised the mole, so it goes back to its first state and settles
      // before the rise is timed.
      mole->ChangeStateTo(MoleState::Init);
      Run(0.5);
    }
    events.clear();
    clock = 0;
    switch (c.act) {
      case Act::Appear:
        mole->PlayAppearAnimation();
        break;
      case Act::Hit:
        mole->PerformSuccessAction(true);
        break;
      case Act::Miss:
        mole->PerformFailedAction(true);
        break;
      case Act::Ready:
        mole->ChangeStateTo(MoleState::Ready);
        break;
    }
    for (const Sample& s : c.samples) {
      // Runs just the time still missing to this sample, counted from the tap and not from the
      // sample before.
      Run(s.at - clock);
      SCOPED_TRACE(testing::Message() << "at " << s.at);
      EXPECT_EQ(mole->State, s.state);
      if (s.height >= 0) {
        EXPECT_NEAR(RectTransform::Of(*mole->avatarImage->gameObject())->sizeDelta().y, s.height,
                    0.5f);
      }
      EXPECT_EQ(mole->hammerImage->gameObject()->activeSelf(), s.hammer);
    }
    // Compared after the last sample, so an empty list means that no mole announced its leaving
    // during the whole run.
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(ClubBoardTest, TheHammerFollowsItsStrikeAndMissPathsThenGoesBackToRest) {
  NailItController::RegisterScene();
  PrefsStore::SetBool(NailItOperatingZone::kGuideKey, true);
  StartIn(NailItController::kSceneName);
  auto* zone = SceneObject::Find("Canvas/NailIt/Board")->GetComponent<NailItOperatingZone>();
  zone->Initialize();
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::MISC_ITEM_DISAPPEAR, MakeTokenHandler<AppEventBase>(this, [this](AppEventBase&) {
        // Keeps the first announcement alone; a later one in the same case would otherwise
        // overwrite the time.
        if (disappearAt < 0) disappearAt = clock;
      }));
  RectTransform* hammer = RectTransform::Of(*zone->hammerImage->gameObject());
  // Taken before any strike as the place the hammer must come back to, and used for the keys
  // marked atRest.
  const Vector2 rest = zone->hammerTargetAnchoredPosition;
  // A point on the hammer's path. The offset counts from the tapped nail, so the same path holds
  // wherever that nail stands; with atRest set the offset is ignored.
  struct Key {
    double at;
    Vector2 offset;  // from the tapped nail; rest: the hammer's rest position
    float rotation;
    bool atRest;
  };
  struct Case {
    const char* name;
    bool tapAnswer;
    std::vector<Key> keys;
    double disappear;  // when the strike's end is announced
  };
  // Both paths start up and to the right of the nail, at 450 and 330. The strike swings back to
  // -15 degrees before coming down at 45; the miss stops at 30 degrees and stays there from 0.10
  // to 0.28 s. Either way the hammer is back at its start 0.1 s after its last low key and at rest
  // 0.05 s later.
  const Case cases[] = {
      {"the strike",
       true,
       {{0.05, {450, 330}, 0, false},
        {0.07, {450, 330}, -15, false},
        {0.12, {450, 330}, 18, false},
        {0.13, {160, 135}, 45, false},
        {0.145, {160, 100}, 45, false},
        {0.195, {160, 130}, 45, false},
        {0.245, {160, 150}, 45, false},
        {0.345, {450, 330}, 0, false},
        {0.395, {}, 0, true}},
       0.345},
      {"the miss",
       false,
       {{0.05, {450, 330}, 0, false},
        {0.07, {300, 330}, 18, false},
        {0.085, {300, 330}, 30, false},
        {0.10, {175, 280}, 30, false},
        {0.28, {175, 280}, 30, false},
        {0.38, {450, 330}, 0, false},
        {0.43, {}, 0, true}},
       0.38},
  };
  // Keys such as 0.085 and 0.145 are 17 and 29 of these frames.
  constexpr float kFine = 0.005f;  // every key time falls on a frame
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zone->SetData(Level({"owl"}, {"ant", "bee", "fly"}), true);
    zone->ShowItems();
    Run(0.2);
    Nail* target = nullptr;
    for (const Ref<Nail>& n : zone->allNails) {
      if (n->AnswerInfo.IsAnswer == c.tapAnswer) target = n.get();
    }
    ASSERT_NE(target, nullptr);
    // Read after the board has been shown, so the offsets are measured from where the nail stands
    // when it is tapped.
    const Vector2 p = RectTransform::Of(*target->gameObject())->anchoredPosition();
    disappearAt = -1;
    clock = 0;
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MISC_ITEM_CLICKED, target);
    for (const Key& k : c.keys) {
      // Half a frame of slack absorbs the rounding error of repeated adding. Without it a clock a
      // hair below 0.07 would run one frame too many.
      while (clock + kFine / 2 < k.at) {
        clock += kFine;
        Frames(1, kFine);
      }
      SCOPED_TRACE(testing::Message() << "at " << k.at);
      const Vector2 want = k.atRest ? rest : p + k.offset;
      EXPECT_NEAR(hammer->anchoredPosition().x, want.x, 1);
      EXPECT_NEAR(hammer->anchoredPosition().y, want.y, 1);
      // The angle is compared with its sign, so the back swing must read -15 and not 345.
      EXPECT_NEAR(zone->hammerImage->transform().localEulerAngles().z, k.rotation, 0.5f);
    }
    // The end is announced as the hammer returns to its start above the nail, 0.05 s before it
    // rests.
    EXPECT_NEAR(disappearAt, c.disappear, kFine / 2);
    // The round ends 1 s after the tap; this lets it pass before the next case deals new words.
    Run(1);
  }
}

TEST_F(ClubBoardTest, TheSlideCopiesTheBoardAsItStandsAndRemovesTheCopyAfterwards) {
  NailItController::RegisterScene();
  PrefsStore::SetBool(NailItOperatingZone::kGuideKey, true);
  StartIn(NailItController::kSceneName);
  auto* controller = SceneObject::Find("NailItController")->GetComponent<NailItController>();
  auto* zone = controller->operatingZone.get();
  zone->Initialize();
  // The controller and its board are given the same set, so both agree on the current level before
  // the change.
  controller->levelInfo = Level({"owl"}, {"ant", "bee", "fly"});
  zone->SetData(controller->levelInfo, true);
  Run(0.1);
  // The old words are noted in board order before the refresh; the copy's children must show them
  // in that same order.
  std::vector<std::string> before;
  for (const Ref<Nail>& n : zone->allNails) before.push_back(n->wordText->text());

  // No text override is set, so this loads the packaged nail sets. The refresh below is reached
  // only when the load ended without an error.
  StartTask(nullptr, MiscLevelManager::LoadLevels(std::make_unique<NailLevelPool>()));
  Frames(3);
  ASSERT_EQ(MiscLevelManager::LoadError(), "");
  controller->RefreshLevel(true, true);
  // Taken before another frame runs, while the slide has just begun and the copy still exists.
  SceneObject* copy = controller->slidingCopy.get();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, zone->gameObject());
  std::vector<std::string> shown;
  for (SceneObject* nail : copy->FindChild("Nails")->Children()) {
    shown.push_back(nail->FindChild("Word")->GetComponent<Text>()->text());
  }
  EXPECT_EQ(shown, before) << "the copy shows the old words";
  EXPECT_FALSE(copy->FindChild("Hammer")->activeSelf()) << "the copy's hammer is hidden";
  Run(0.2);
  // At 0.2 s the copy is on its way out to the left; at 0.6 s it is gone and the real board stands
  // at 0.
  EXPECT_LT(RectTransform::Of(*copy)->anchoredPosition().x, 0);
  Run(0.4);
  EXPECT_EQ(controller->slidingCopy.get(), nullptr) << "the copy is gone once the slide ends";
  EXPECT_FLOAT_EQ(RectTransform::Of(*zone->gameObject())->anchoredPosition().x, 0);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

class ContinueDialogTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ModeContinueDialog::RegisterTemplate();
    // The number of bought continues is global and would carry over from another test, raising the
    // first price above 50.
    AppGlobals::MiniGameRetryTimes = 0;
  }
  // Opens the dialog for a game with four right rounds and appends each outcome to the list, true
  // for a continue and false for giving up. The list must outlive the dialog, since the callback
  // holds a bare pointer to it.
  ModeContinueDialog* Open(std::vector<bool>* outcomes) {
    auto context = std::make_shared<ModeContinueDialogContext>(PlayMode::Nail);
    context->wordNum = 4;
    // The context owns the callback, so a shared pointer captured in it would keep the context
    // alive for good. The weak one breaks that circle.
    std::weak_ptr<ModeContinueDialogContext> weak = context;
    context->callback = [outcomes, weak] {
      if (auto c = weak.lock()) outcomes->push_back(c->isContinue);
    };
    // The cast gives null if another kind of dialog or none was shown, which callers test before
    // going on.
    return dynamic_cast<ModeContinueDialog*>(DialogManager::ShowDialog(
        DialogNames::ModeContinue, context, DialogShowMode::kReplaceCurrent));
  }
};

TEST_F(ContinueDialogTest, TheCountdownIsOneSecondFullThenTenDrainingAndTheShopHoldsIt) {
  std::vector<bool> outcomes;
  ModeContinueDialog* dialog = Open(&outcomes);
  ASSERT_NE(dialog, nullptr);
  // Still inside the first second, during which the circle stays full.
  Seconds(0.9);
  EXPECT_FLOAT_EQ(dialog->circleImage->fillAmount(), 1);
  Seconds(5.1);
  // Six seconds after opening, one was full and five of the ten have drained, leaving half.
  EXPECT_NEAR(dialog->circleImage->fillAmount(), 0.5f, 0.02f);
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::PAUSE_TIMER_COUNTDOWN);
  // Far longer than the five seconds still left, so a drain that ran on would have ended by now.
  Seconds(30);
  EXPECT_TRUE(outcomes.empty()) << "the drain waits while the shop is open";
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::RESUME_TIMER_COUNTDOWN);
  // From the held half, 4.9 s leaves 0.1 s to go; the 0.3 s after it crosses the end.
  Seconds(4.9);
  EXPECT_TRUE(outcomes.empty());
  Seconds(0.3);
  EXPECT_EQ(outcomes, (std::vector<bool>{false})) << "the end gives up, once";
  Seconds(2);
  EXPECT_EQ(outcomes.size(), 1u);
  // The 4 is the wordNum that Open put into the context.
  EXPECT_EQ(ClubModeRecords::GetCorrectLevels(), 4) << "the streak took the right rounds";
}

// The result dialog's restart in the real whac-a-mole scene, reached through the navigator.
class ClubRestartTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The clock stands still from before the ticket store is made anew until TearDown gives it
    // back.
    DeviceClock::SetFixed(int64_t{1'800'000'000} * 1000);
    TicketStore::ResetInstance();
    MakeScenesController();
    ClubInstall::RegisterAll();
    RefillTicketDialog::RegisterTemplate();
    PrefsStore::SetBool(Mole::kGuideKey, true);
  }
  void TearDown() override {
    // The store goes first, while the fixed clock is still in force; the clock is handed back
    // after it.
    TicketStore::ResetInstance();
    DeviceClock::Set(nullptr);
    SceneFixture::TearDown();
  }
  // Looks the controller up afresh on each call, as entering the scene again makes a new one and
  // an old pointer would dangle. Null means that the mole scene is not the current one.
  static WhacAMoleController* Controller() {
    SceneObject* o = SceneObject::Find("WhacAMoleController");
    return o ? o->GetComponent<WhacAMoleController>() : nullptr;
  }
  static std::string ScoreShown() {
    SceneObject* o = SceneObject::Find("Canvas/WhacAMole/Hud/Score");
    return o ? o->GetComponent<Text>()->text() : "";
  }
};

TEST_F(ClubRestartTest, RestartSpendsATicketAndStartsAFreshSessionOrOffersTheRefill) {
  struct Case {
    const char* name;
    int ticketsBefore;
    int ticketsAfter;
    bool restarted;  // the scene is entered again with a fresh game
  };
  const Case cases[] = {
      {"a ticket left", 4, 3, true},
      {"no ticket: the refill instead", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneNavigator::GotoMode(PlayMode::Mole, false, false, false, false, nullptr);
    // Waits for the scene and for any dialog over it to go, with a limit of ten seconds.
    ASSERT_TRUE(RunUntil([] { return Controller() && !DialogManager::IsHasDialogShowing(); }, 10));
    Seconds(1);
    TicketStore& store = TicketStore::Instance();
    // Filled up first and then spent down, so each case starts from its exact count whatever the
    // last one left.
    store.RefillTickets();
    while (store.Tickets() > c.ticketsBefore) store.ConsumeTicket();
    // A game that bought two continues with a streak of six, then gave up.
    AppGlobals::MiniGameRetryTimes = 2;
    ClubModeRecords::ResetCorrectLevels();
    ClubModeRecords::RecordCorrectLevels(6);
    WhacAMoleController* game = Controller();
    // Puts the running game into its finished state by hand; the texts are refreshed so that the
    // old 70 is really on screen before the restart.
    game->score = 70;
    game->remainingRounds = 0;
    game->RefreshScoreTexts();
    game->ShowRestartDialog();
    Seconds(0.5);
    auto* result = dynamic_cast<TimeLimitedRewardDialog*>(DialogManager::GetTopDialog());
    ASSERT_NE(result, nullptr);
    result->restartButton->Press();
    Seconds(3);
    EXPECT_EQ(store.Tickets(), c.ticketsAfter);
    // Either the game starts again or the refill is offered, one excluding the other.
    EXPECT_EQ(DialogManager::IsDialogShowing(RefillTicketDialog::kName), !c.restarted);
    if (c.restarted) {
      ASSERT_NE(Controller(), nullptr);
      EXPECT_FALSE(DialogManager::IsHasDialogShowing());
      EXPECT_EQ(ScoreShown(), "0") << "a fresh game";
      // The old game had been set to 0 rounds, so 3 can only come from a new one.
      EXPECT_EQ(Controller()->remainingRounds, 3);
      EXPECT_EQ(ClubModeRecords::GetCorrectLevels(), 0);
      // The first continue of the new session costs 50 again.
      Controller()->ShowContinueDialog();
      Seconds(0.5);
      auto* next = dynamic_cast<ModeContinueDialog*>(DialogManager::GetTopDialog());
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(next->priceText->text(), "50");
    } else {
      EXPECT_TRUE(DialogManager::Contains(result)) << "the result stays under the refill";
      EXPECT_EQ(ScoreShown(), "70");
      // A refused restart leaves the session untouched: its score and its two bought continues
      // remain.
      EXPECT_EQ(AppGlobals::MiniGameRetryTimes, 2);
    }
    // The next case waits until no dialog is showing, so a refill left open would use up that
    // wait.
    DialogManager::Clear();
  }
}

TEST_F(ClubRestartTest, TheClubListLocksADamagedGameAndEntersOnlyWithATicket) {
  // Kept to switch back to, since the assets root is shared by everything that loads a resource.
  const std::string packaged = Resources::AssetsRoot();
  // A copy of the game's files whose whac-a-mole sets are cut off.
  const std::filesystem::path damaged =
      std::filesystem::path(DataFolder::Path()) / "damaged_assets";
  std::filesystem::create_directories(damaged / "Misc");
  // The nail sets are copied whole, so in the damaged folder just the mole game has a reason to
  // lock.
  std::filesystem::copy_file(std::filesystem::path(packaged) / "Misc/nail_levels.json",
                             damaged / "Misc/nail_levels.json");
  // The unnamed stream closes at the end of this statement, so the text is on disk before anything
  // reads it.
  std::ofstream(damaged / "Misc/mole_levels.json") << "{\"levels\":[{";
  struct Case {
    const char* name;
    bool damagedSets;
    int tickets;
    const char* unlockShown;  // "": hidden, the game is open
    bool refill;
    bool entered;
    int ticketsAfter;
  };
  // The case that enters the game comes last. It leaves the mole scene in place, and a later case
  // expecting no controller would then find one.
  const Case cases[] = {
      {"no ticket: the refill instead", false, 0, "", true, false, 0},
      {"damaged sets lock the game", true, 2, "Word sets damaged", false, false, 2},
      {"a ticket: the game starts", false, 2, "", false, true, 1},
  };
  // High enough to open both games by level, so a lock seen below comes from the sets.
  LevelController::Instance().MaxPassedLevel = 499;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The damaged folder is in force only while the dialog is opened, which is when the lock is
    // decided. What loads later uses the packaged files again.
    Resources::SetAssetsRoot(c.damagedSets ? damaged.string() : packaged);
    TicketStore& store = TicketStore::Instance();
    store.RefillTickets();
    while (store.Tickets() > c.tickets) store.ConsumeTicket();
    auto* club = dynamic_cast<WordClubDialog*>(
        DialogManager::ShowDialog(DialogNames::WordClubDialog, nullptr, DialogShowMode::kStack));
    Resources::SetAssetsRoot(packaged);
    ASSERT_NE(club, nullptr);
    Seconds(0.5);
    auto* mole = club->list->FindChild("Item_mole")->GetComponent<WordClubItem>();
    // An empty unlockShown has the zero end mark as its first character, so the comparison is
    // false and the game counts as open.
    EXPECT_EQ(mole->bl_lock, *c.unlockShown != 0);
    EXPECT_EQ(mole->unlockLevelText->gameObject()->activeSelf(), *c.unlockShown != 0);
    if (*c.unlockShown) {
      EXPECT_EQ(mole->unlockLevelText->text(), c.unlockShown);
    }
    auto* nail = club->list->FindChild("Item_nail")->GetComponent<WordClubItem>();
    EXPECT_FALSE(nail->bl_lock) << "the other game stays open";
    // Pressed on the locked game as well: it must spend no ticket, enter nothing and offer no
    // refill.
    mole->enterGameBtn->Press();
    Seconds(3);
    EXPECT_EQ(store.Tickets(), c.ticketsAfter);
    EXPECT_EQ(DialogManager::IsDialogShowing(RefillTicketDialog::kName), c.refill);
    EXPECT_EQ(Controller() != nullptr, c.entered);
    DialogManager::Clear();
  }
}

TEST_F(ContinueDialogTest, ExactlyEnoughCoinsBuyTheContinueAndTheNextCostsFiftyMore) {
  // Adding the difference brings the balance to exactly 50, whether it was above or below.
  UserItems::AddCredits(50 - UserItems::GetCredits(), false, true);
  std::vector<bool> outcomes;
  ModeContinueDialog* dialog = Open(&outcomes);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->priceText->text(), "50");
  // Still within the first full second of the countdown, so the dialog cannot have given up by
  // itself.
  Seconds(0.6);
  dialog->OnContinueClicked();
  dialog->OnContinueClicked();  // a late second tap buys nothing more
  Seconds(1);
  // One entry for two taps: the outcome is reported once.
  EXPECT_EQ(outcomes, (std::vector<bool>{true}));
  EXPECT_EQ(UserItems::GetCredits(), 0);
  // The price rises by 50 with the continue just bought, from 50 to 100.
  EXPECT_EQ(ClubModeRecords::GetContinueCostCoins(), 100);
}

}  // namespace
}  // namespace qv
