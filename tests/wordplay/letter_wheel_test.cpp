// The letter wheel as the game page builds it: its circle and saved order, the swipe recognizer
// under a real pointer, the shuffle and special letters, the boxes' size rule and chains.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/storage/cache_util.h"
#include "engine/fx/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/util/port.h"
#include "levels/game_progress_info.h"
#include "levels/level_controller.h"
#include "ui/dialogs/tip_controller.h"
#include "wordplay/chain.h"
#include "wordplay/pan_recognizer.h"
#include "wordplay/ports.h"
#include "wordplay/wheel_fixture.h"

namespace qv {
namespace {

using test::TestLevel;

class LetterWheelTest : public test::WheelFixture {};

// Reads the order back from the file and not from the wheel, so a save that didn't reach the disk
// shows up. Gives an empty list when nothing could be loaded.
std::vector<int> SavedOrder() {
  CacheLoad<PanIndexesRecord> loaded =
      CacheUtil::Load<PanIndexesRecord>(LevelController::kPanIndexesFile);
  return loaded.value ? loaded.value->Indexes : std::vector<int>{};
}

TEST_F(LetterWheelTest, LettersStandOnACircleFromTheTopEvenlySpaced) {
  struct Case {
    std::string letters;
    float radius, step;
  };
  const Case cases[] = {{"ABCDE", 230, 72}, {"ABCDEF", 240, 60}};
  for (const Case& c : cases) {
    Deal(TestLevel::Make(c.letters, {"AB"}), false);
    ASSERT_EQ(pan_->letterAnchoredPositions.size(), c.letters.size());
    EXPECT_FLOAT_EQ(pan_->Radius, c.radius);
    for (size_t k = 0; k < c.letters.size(); ++k) {
      // Angles start at 90 degrees, the top, and grow anticlockwise by 360 / n. For ABCDE the
      // second letter is at 90 + 72 = 162 degrees, which is about (-218.7, 71.1) on a radius of
      // 230.
      const float angle = (90 + c.step * static_cast<float>(k)) * 3.14159265f / 180;
      const Vector3 p = pan_->letterAnchoredPositions[k];
      EXPECT_NEAR(p.x, std::cos(angle) * c.radius, 0.01f) << c.letters << " " << k;
      EXPECT_NEAR(p.y, std::sin(angle) * c.radius, 0.01f) << c.letters << " " << k;
    }
  }
}

TEST_F(LetterWheelTest, ASavedOrderOfTheRightLengthIsUsedElseANewOneIsShownAndSaved) {
  int saves = 0;
  auto save = pan_->indexStore.save;
  // The wrapper counts the saves and still passes them on, because the checks below also read the
  // file.
  pan_->indexStore.save = [&](const std::vector<int>& order, int level) {
    ++saves;
    save(order, level);
  };
  // Five entries, so the order fits only the first case. The cases depend on their sequence: the
  // second one replaces this order with one of six entries, and the third must leave that one
  // alone.
  LevelController::Instance().SavePanWordIndexes({2, 0, 4, 1, 3}, 1);
  struct Case {
    std::string letters;
    bool guide;
    bool usesSaved;
    int saves;
  };
  const Case cases[] = {
      {"ABCDE", false, true, 0},    // saved order matches: used, not saved again
      {"ABCDEF", false, false, 1},  // another length: a new order, saved
      {"ABCDEFG", true, false, 0},  // a guide level: level order, never saved
  };
  for (const Case& c : cases) {
    saves = 0;
    // Read afresh for each case and before the deal, since an earlier case may have rewritten the
    // file.
    const std::vector<int> before = SavedOrder();
    Deal(TestLevel::Make(c.letters, {"AB"}, "", c.guide), false);
    EXPECT_EQ(saves, c.saves) << c.letters;
    if (c.usesSaved) {
      EXPECT_EQ(pan_->indexes, before) << c.letters;
    }
    if (c.guide) {
      for (int k = 0; k < static_cast<int>(c.letters.size()); ++k) EXPECT_EQ(pan_->indexes[k], k);
      EXPECT_EQ(SavedOrder(), before);
    }
    if (c.saves) {
      EXPECT_EQ(SavedOrder(), pan_->indexes) << c.letters;
    }
    // Box p shows letter indexes[p].
    for (size_t p = 0; p < c.letters.size(); ++p) {
      // With the order 2 0 4 1 3, ABCDE is shown as C A E B D. The order maps a position to a
      // letter, not a letter to its position.
      EXPECT_EQ(Box(static_cast<int>(p)).letter, std::string(1, c.letters[pan_->indexes[p]]));
    }
  }
}

TEST_F(LetterWheelTest, ARebuildWithTheSameCountReusesTheBoxes) {
  Deal(TestLevel::Make("ABCD", {"AB"}));
  // A copy of the references, so the later comparison shows that the same boxes came back in the
  // same places with new letters, and not just as many boxes.
  std::vector<Ref<LetterBox>> before = pan_->letterBoxes;
  pan_->letterAnchoredPositions[0].x += 1;  // a recomputed circle would put it back
  Deal(TestLevel::Make("WXYZ", {"WX"}));
  EXPECT_EQ(pan_->letterBoxes, before);
  EXPECT_NE(pan_->letterAnchoredPositions[0].x, 0.f);
}

TEST_F(LetterWheelTest, DumpsShowEveryBoxWithItsLetter) {
  Deal(TestLevel::Make("CAT", {"CAT", "ACT"}));
  std::string shown;
  for (int p = 0; p < 3; ++p) shown += Box(p).label->text();
  // Sorted because the deal may place the letters in any order; only the set of letters is fixed.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, "ACT");
}

// --- The recognizer under a pointer ---

struct Heard {
  // One entry per finished swipe: the word, then the wheel positions of its boxes in the order
  // they were touched.
  std::vector<std::pair<std::string, std::vector<int>>> ended;
  int locks = 0;
  void OnEnded(SwipeWordEvent& e) { ended.push_back({e.Value().Item1, e.Value().Item2}); }
  void OnLock(AppEvent<Ref<LetterBox>>& /*e*/) { ++locks; }
};

// Listens on the shared dispatcher for a real pointer's results. The dispatcher is given the
// address of heard_, so both listeners have to be removed before the test object goes away.
class RecognizerTest : public LetterWheelTest {
 protected:
  void SetUp() override {
    LetterWheelTest::SetUp();
    AppGlobals::EventDispatcher().AddEventListener(EventNames::OPERATION_ENDED, &heard_,
                                                   &Heard::OnEnded);
    AppGlobals::EventDispatcher().AddEventListener(EventNames::HAMMER_LOCK_TARGET, &heard_,
                                                   &Heard::OnLock);
    Deal(TestLevel::Make("ABCD", {"ABC"}));
  }
  void TearDown() override {
    // Removal names the same event, object and method as the registration, and happens before the
    // base class takes its own setup down.
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::OPERATION_ENDED, &heard_,
                                                      &Heard::OnEnded);
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::HAMMER_LOCK_TARGET, &heard_,
                                                      &Heard::OnLock);
    LetterWheelTest::TearDown();
  }
  std::string Preview() { return WordPreview::instance()->GetText(); }
  Heard heard_;
};

TEST_F(RecognizerTest, ASwipeIsPostedWithItsWordAndPositions) {
  // The deal may put any letter in any place, so positions are looked up by letter. The event
  // reports these positions and not indexes into the level's letters.
  const int a = PositionOf('A'), b = PositionOf('B'), c = PositionOf('C');
  Swipe({a, b, c});
  ASSERT_EQ(heard_.ended.size(), 1u);
  EXPECT_EQ(heard_.ended[0].first, "ABC");
  EXPECT_EQ(heard_.ended[0].second, (std::vector<int>{a, b, c}));
  EXPECT_FALSE(Recognizer().isSwiping);
}

TEST_F(RecognizerTest, GoingBackTakesOnlyTheLastLetterAndOnlyFromTheOneBefore) {
  const int a = PositionOf('A'), b = PositionOf('B'), c = PositionOf('C');
  Down(ScreenOf(a));
  Move(ScreenOf(b));
  Move(ScreenOf(c));
  // Staying on a box for several frames must neither add its letter again nor count as going back.
  Frames(3);  // resting on the last letter
  EXPECT_EQ(Preview(), "ABC");
  Move(ScreenOf(a));  // an earlier letter: nothing changes
  EXPECT_EQ(Preview(), "ABC");
  Move(ScreenOf(b));  // the one before the last: the last goes
  EXPECT_EQ(Preview(), "AB");
  // One sound for the one letter taken off; the move to A, which changed nothing, must not have
  // played it.
  EXPECT_EQ(Plays("link_back_3"), 1);
  Up(ScreenOf(b));
  EXPECT_EQ(heard_.ended.back().first, "AB");
}

TEST_F(RecognizerTest, ThreeOneLetterTapsInARowShowTheTipOnce) {
  const int a = PositionOf('A');
  int tips = 0;
  // The tip is due on the third tap. The fourth shows that it doesn't come straight back.
  for (int i = 0; i < 4; ++i) {
    Down(ScreenOf(a));
    Up(ScreenOf(a));
    EXPECT_EQ(heard_.ended.back().first, "A");
    // The board answers a one-letter word with false.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::RECOGNIZE_STATE_CHANGED, false);
    if (TipController::Instance()->currentTip()) {
      ++tips;
      // Gives the tip time to go away, so that the next tap doesn't count the same one twice.
      Seconds(2);
    }
  }
  EXPECT_EQ(tips, 1);
}

TEST_F(RecognizerTest, WhileChoosingAHammerTargetATapNamesTheBoxOnce) {
  struct Case {
    bool hintOver;
    int locks;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
    heard_.locks = 0;
    heard_.ended.clear();
    // Sent before choosing begins, because it decides whether the tap that follows may name a
    // target.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::IS_HAMMER_HINT_OVER_PAN_REC,
                                                    c.hintOver);
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::HAMMER_SELECTING, true);
    for (int i = 0; i < 2; ++i) {
      // With the hint over, the first tap names the box and ends the choosing, so the second is an
      // ordinary one-letter swipe. With the hint still running, neither tap names a box or starts
      // a word.
      Down(ScreenOf(0));
      Up(ScreenOf(0));
    }
    EXPECT_EQ(heard_.locks, c.locks) << c.hintOver;
    // The first tap never starts a word; the second one only does once choosing is over.
    EXPECT_EQ(heard_.ended.size(), c.locks ? 1u : 0u) << c.hintOver;
    // Ends the choosing for the case where no tap did, so the state doesn't carry over into what
    // follows.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::HAMMER_SELECTING, false);
  }
}

TEST_F(RecognizerTest, ASecondPointerDuringASwipeIsIgnored) {
  const int a = PositionOf('A'), b = PositionOf('B'), d = PositionOf('D');
  Down(ScreenOf(a));
  Move(ScreenOf(b));
  // The second finger goes down and up on D in the middle of the first one's swipe. It must not
  // add D to the word, and its release must not end the swipe.
  Down(ScreenOf(d), 1);
  Up(ScreenOf(d), 1);
  EXPECT_TRUE(heard_.ended.empty());
  Up(ScreenOf(b));
  ASSERT_EQ(heard_.ended.size(), 1u);
  EXPECT_EQ(heard_.ended[0].first, "AB");
}

TEST_F(LetterWheelTest, TheUselessTipHidesOnTheFirstLetterAndReturnsAfterRelease) {
  // With nothing removed, both X and Y count, hence the 2 in the text.
  progress_->removed = "";
  Deal(TestLevel::Make("ABC", {"AB"}, "XY"));
  Seconds(6);  // the useless letters come in
  Text* tip = Recognizer().OobstructLettersTip.get();
  ASSERT_TRUE(tip->gameObject()->activeSelf());
  EXPECT_EQ(tip->text(), "Useless letters: 2");
  Down(ScreenOf(PositionOf('A')));
  EXPECT_FALSE(tip->gameObject()->activeSelf());
  Up(ScreenOf(PositionOf('A')));
  // The tip's return is delayed: still hidden 0.25 s after the release and back by 0.35 s.
  Seconds(0.25f);
  EXPECT_FALSE(tip->gameObject()->activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(tip->gameObject()->activeSelf());
}

// --- Shuffle and special letters ---

// The letters as the wheel shows them: anticlockwise from the top, the way the wheel deals them,
// by where the boxes stand.
std::string ShownRound(const Pan& pan) {
  // Works from where the boxes stand and not from the wheel's lists, so that a shuffle which
  // changes the data but not the picture, or the reverse, is noticed.
  const Vector3 centre = pan.centerPoint->transform().position();
  std::vector<std::pair<float, char>> around;
  for (const Ref<LetterBox>& box : pan.letterBoxes) {
    // Boxes that are gone or hold anything but a single character are left out; callers compare
    // the length of the result to notice a missing one.
    if (!box.alive() || box->letter.size() != 1) continue;
    const Vector3 p = box->transform().position() - centre;
    // Anticlockwise from the top, in [0, 2 pi).
    float a = std::atan2(-p.x, p.y);
    // The top gives 0 and the left side pi / 2. The right side comes out as -pi / 2 and is lifted
    // to 3 pi / 2, so that it sorts last and not before the top.
    if (a < 0) a += 2 * 3.14159265f;
    around.push_back({a, box->letter[0]});
  }
  std::sort(around.begin(), around.end());
  std::string shown;
  for (const auto& [angle, letter] : around) shown += letter;
  return shown;
}

TEST_F(LetterWheelTest, AShuffleAlwaysChangesWhatTheWheelShowsAndSavesIt) {
  struct Case {
    std::string letters;
    bool changes;  // false: nothing can change when every letter is the same
  };
  // Repeated letters are the hard cases. In AAB, swapping the two As gives a different order of
  // indexes but the same picture, so a new order alone isn't enough. AB has just one other
  // arrangement and must flip on each shuffle.
  const Case cases[] = {{"AB", true},    {"ABC", true},   {"AAB", true},   {"OGDO", true},
                        {"ABAB", true},  {"AABB", true},  {"EEEEF", true}, {"ABCDEFG", true},
                        {"AAAA", false}, {"LLAMAS", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    Deal(TestLevel::Make(c.letters, {c.letters.substr(0, 2)}));
    // One shuffle could differ by luck; twelve in a row, each compared with the one before, make a
    // chance repeat likely to show.
    for (int i = 0; i < 12; ++i) {
      const std::string before = ShownRound(*pan_);
      ASSERT_EQ(before.size(), c.letters.size());
      pan_->OnShuffleClicked();
      EXPECT_TRUE(pan_->IsShuffling());
      // The boxes must have arrived before their positions are read, so the shuffle has to be over
      // within this wait.
      Seconds(0.6f);
      EXPECT_FALSE(pan_->IsShuffling());
      const std::string after = ShownRound(*pan_);
      std::string a = after, b = before;
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      EXPECT_EQ(a, b) << "the same letters";
      if (c.changes) {
        EXPECT_NE(after, before) << "shuffle " << i;
      }
      // What is saved is what shows: the saved order spells the wheel.
      std::string spelled;
      // The saved numbers index the level's letters: for AAB the order 2 0 1 spells BAA. Comparing
      // spellings ties the file to what the player sees.
      for (int k : SavedOrder()) spelled += c.letters[static_cast<size_t>(k)];
      EXPECT_EQ(spelled, after);
    }
  }
}

TEST_F(LetterWheelTest, RemovedUselessLettersStayOffTheWheel) {
  progress_->removed = "X";
  Deal(TestLevel::Make("ABC", {"AB"}, "XY"));
  // The useless letters join letterBoxes some time after the deal, so checking at once would miss
  // Y.
  Seconds(6);
  std::string letters;
  for (const Ref<LetterBox>& b : pan_->letterBoxes) letters += b->letter;
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, "ABCY");
  EXPECT_EQ(Recognizer().OobstructLettersTip->text(), "Useless letters: 1");
}

// Without a board every answer counts as still hidden until a match names it.
// A tutorial holds the decoys back; leaving and dealing the level again, over and over, must not
// leave the waiting decoy box behind each time.
TEST_F(LetterWheelTest, DealingAgainWhileTheDecoysWaitLeavesNoBoxBehind) {
  // Reports the tutorial as not yet done, so that each deal offers it the decoys' stage.
  ScopedPort guideDone(wordplay::ports().isGuideCompleted,
                       [](const std::string&) { return false; });
  int stages = 0;
  ScopedPort guideStage(wordplay::ports().guideStage, [&](int) {
    ++stages;
    return true;  // the tutorial took it
  });
  // Counts what hangs under the centre point and not what letterBoxes lists, so a box the wheel
  // has forgotten but left in the scene is counted too.
  auto active_boxes = [&] {
    int n = 0;
    for (LetterBox* b : pan_->centerPoint->GetComponentsInChildren<LetterBox>(false))
      n += b != nullptr;
    return n;
  };
  for (int visit = 0; visit < 3; ++visit) {
    Deal(TestLevel::Make("ABC", {"AB"}, "X"));
    Seconds(1);
    // A box left behind at each deal would make this 5 on the second visit and 6 on the third.
    EXPECT_EQ(active_boxes(), 4) << "three letters and the waiting decoy, visit " << visit;
  }
  // The stage is offered once per deal, on a repeated visit as well.
  EXPECT_EQ(stages, 3);
  pan_->AddRemovableLettersAnim(true);  // the tutorial lets them in
  Seconds(4);
  EXPECT_EQ(active_boxes(), 4) << "the decoy now stands on the wheel";
  EXPECT_EQ(pan_->letterBoxes.size(), 4u);
}

// A tutorial that does not take the decoys' stage must not leave them waiting.
TEST_F(LetterWheelTest, DecoysComeInAtOnceWhenNoTutorialTakesTheirStage) {
  ScopedPort guideDone(wordplay::ports().isGuideCompleted,
                       [](const std::string&) { return false; });
  std::vector<int> stages;
  // Returning false declines the stage. The wheel must then bring the decoys in by itself, as
  // nobody else will call AddRemovableLettersAnim.
  ScopedPort guideStage(wordplay::ports().guideStage, [&](int stage) {
    stages.push_back(stage);
    return false;
  });
  Deal(TestLevel::Make("ABC", {"AB"}, "X"));
  Seconds(4);
  // The comparison covers the whole list, so a second offer or any other stage would fail it.
  EXPECT_EQ(stages, std::vector<int>{Pan::kStageIllusoryLettersWillShow});
  EXPECT_EQ(pan_->letterBoxes.size(), 4u) << "the decoy stands on the wheel";
}

TEST_F(LetterWheelTest, AChainBreaksWithTheMatchAfterWhichEveryHiddenAnswerNeedsIt) {
  auto level = TestLevel::Make("BATE", {"BAT", "TEA"});
  level->Chain("E");
  Deal(level);
  const int e = PositionOf('E');
  EXPECT_TRUE(Box(e).IsFrozen);
  // Stands in for the board: the event carries a slot that points at the level's own answer entry.
  // The word must be one of the level's answers, or the slot's answerInfo stays unset.
  auto matched = [&](const std::string& word) {
    auto slot = std::make_shared<AnswerSlot>();
    for (const auto& entry : level->answerInfos()) {
      if (entry.first == word) slot->answerInfo = entry.second;
    }
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ANSWER_MATCHED,
                                                    std::vector<std::shared_ptr<AnswerSlot>>{slot});
  };
  matched("TEA");  // BAT, still hidden, lacks the E
  EXPECT_TRUE(Box(e).IsFrozen);
  // No answer is hidden any more, so the rule holds for an empty set and the last chain can't
  // outlive the level's answers.
  matched("BAT");  // what is left needs the E
  EXPECT_FALSE(Box(e).IsFrozen);
  pan_->OnShuffleClicked();  // dealt again, the box stays free
  Seconds(0.6f);
  EXPECT_FALSE(Box(PositionOf('E')).IsFrozen);
}

// --- Boxes ---

TEST_F(LetterWheelTest, BoxesTakeTheSizeOfTheirWheel) {
  struct Case {
    std::string letters;
    float scale;
  };
  // From three letters up, each further letter takes 0.05 off: 3 gives 0.9, 4 gives 0.85 and 9
  // gives 0.6. Two letters stay at 0.9. The counts go down and up again so that boxes used before
  // must take the new size and not keep their old one.
  const Case cases[] = {{"ABCD", 0.85f},   {"ABCDE", 0.8f},     {"ABCDEF", 0.75f},
                        {"ABCDEFG", 0.7f}, {"ABCDEFGH", 0.65f}, {"ABCDEFGHI", 0.6f},
                        {"ABC", 0.9f},     {"ABCDEF", 0.75f},   {"AB", 0.9f}};
  for (const Case& c : cases) {
    Deal(TestLevel::Make(c.letters, {"AB"}), false);
    for (const Ref<LetterBox>& b : pan_->letterBoxes) {
      EXPECT_FLOAT_EQ(b->scaleSize, c.scale) << c.letters;
      // The wheel's size is set on the inner container, which leaves the box's own scale free for
      // animations such as the shrink at the end of a level.
      EXPECT_FLOAT_EQ(b->container->transform().localScale().x, c.scale) << c.letters;
    }
  }
}

TEST_F(LetterWheelTest, ARecycledChainedBoxComesBackFreeAndOpaque) {
  Ref<LetterBox> box = MonoUtil::instance()->boxPooler->Get();
  // Spoils the two things a used box can carry over, its chain and a faded background, before it
  // goes back to the pool.
  box->SetFrozenState(true);
  box->bgImage->SetAlpha(0.3f);
  box->Recycle();
  MonoUtil::instance()->boxPooler->Put(box);
  Ref<LetterBox> again = MonoUtil::instance()->boxPooler->Get();
  // The pool must hand out the very same box; a new one would pass the checks below without
  // showing that Recycle cleans up.
  ASSERT_EQ(again, box);
  EXPECT_FALSE(again->IsFrozen);
  EXPECT_FALSE(again->chain->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(again->bgImage->alpha(), again->originBgImageAlpha);
}

TEST_F(LetterWheelTest, TouchingAChainShakesItAndRelocks) {
  auto level = TestLevel::Make("BATE", {"BAT", "TEA"});
  level->Chain("E");
  Deal(level);
  LetterBox& e = Box(PositionOf('E'));
  Seconds(1.2f);
  Down(ScreenOf(PositionOf('E')));
  // A chained letter can't begin a word: the touch is answered by the shake alone.
  EXPECT_FALSE(Recognizer().isSwiping);
  EXPECT_EQ(Plays("chain_shake"), 1);
  Animator* ani = e.chain->ani.get();
  EXPECT_EQ(ani->currentState(), "LetterChainShake");
  // The shake still runs at 0.3 s and has given way to the locked state by 0.4 s, with the pointer
  // held down throughout.
  Seconds(0.3f);
  EXPECT_EQ(ani->currentState(), "LetterChainShake");
  Seconds(0.1f);
  EXPECT_EQ(ani->currentState(), "IronLock");
  Up(ScreenOf(PositionOf('E')));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Records the events of a level's start and end. Set pan before dealing if the box count matters:
// it is taken inside the handler, because a count read afterwards couldn't tell whether the
// letters already stood there when they were announced. With no pan it stays 0.
struct Flow {
  int ready = 0, finished = 0, uselessShown = 0;
  size_t boxesWhenShown = 0;
  Pan* pan = nullptr;
  void OnReady(AppEventBase&) { ++ready; }
  void OnFinished(AppEventBase&) { ++finished; }
  void OnUselessShown(AppEventBase&) {
    ++uselessShown;
    boxesWhenShown = pan ? pan->letterBoxes.size() : 0;
    // Checked in the handler because the final counters no longer show which event came first.
    EXPECT_EQ(ready, 0) << "the useless letters are announced before the level is ready";
  }
};

// The bomb's gift tutorial hears of the useless letters once they stand on the wheel, whether or
// not their own tutorial held them back.
TEST_F(LetterWheelTest, UselessLettersAreAnnouncedOnceTheyStandOnTheWheel) {
  // The expected boxes are the three letters plus the useless ones not yet removed: XY with X
  // removed gives 3 + 1 = 4. If none are left there is nothing to announce, so a level with all of
  // them removed behaves like one without any.
  struct Case {
    const char* name;
    std::string useless, removed;
    bool tutorialHolds;
    int announced;
    size_t boxes;
  } cases[] = {
      {"no useless letters", "", "", false, 0, 3},
      {"two useless letters", "XY", "", false, 1, 5},
      {"one removed before", "XY", "X", false, 1, 4},
      {"all removed before", "X", "X", false, 0, 3},
      {"let in by their tutorial", "X", "", true, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flow flow;
    flow.pan = pan_;
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::SHOW_REMOVE_USELESS_GUIDE, &flow, &Flow::OnUselessShown);
    bus.AddEventListener(EventNames::GAME_IS_READY, &flow, &Flow::OnReady);
    {
      ScopedPort guideDone(wordplay::ports().isGuideCompleted,
                           [&](const std::string&) { return !c.tutorialHolds; });
      // Must be set before the deal, which decides from it which useless letters still come in.
      progress_->removed = c.removed;
      Deal(TestLevel::Make("ABC", {"AB"}, c.useless));
      Seconds(4);
      if (c.tutorialHolds) {
        // The announcement depends on the letters standing on the wheel, not on the deal, so it
        // has to wait as long as they do.
        EXPECT_EQ(flow.uselessShown, 0) << "not while their tutorial holds them";
        pan_->AddRemovableLettersAnim(true);
        Seconds(4);
      }
    }
    EXPECT_EQ(flow.uselessShown, c.announced);
    if (c.announced) {
      EXPECT_EQ(flow.boxesWhenShown, c.boxes);
    }
    EXPECT_EQ(pan_->letterBoxes.size(), c.boxes);
    EXPECT_EQ(flow.ready, 1);
    // The Flow lives for one case only, so its listeners have to go before the next case deals, or
    // the dispatcher would call into a dead object.
    bus.RemoveEventListener(EventNames::SHOW_REMOVE_USELESS_GUIDE, &flow, &Flow::OnUselessShown);
    bus.RemoveEventListener(EventNames::GAME_IS_READY, &flow, &Flow::OnReady);
  }
}

TEST_F(LetterWheelTest, ALevelIsReadyOnceAfterTheFlyOutAndFinishesAfterTheBoxesShrink) {
  Flow flow;
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::GAME_IS_READY, &flow, &Flow::OnReady);
  bus.AddEventListener(EventNames::GAME_DID_FINISH, &flow, &Flow::OnFinished);
  Deal(TestLevel::Make("ABCD", {"ABC"}), false);
  // The deal is made without its animation and the fly-out started by hand, so the times below are
  // measured from a known moment.
  pan_->AnimBoxes();
  Seconds(0.75f);
  EXPECT_EQ(flow.ready, 0);
  Seconds(0.1f);
  EXPECT_EQ(flow.ready, 1);
  // A longer wait shows that readiness is announced once and not again by a later step of the
  // start.
  Seconds(2);
  EXPECT_EQ(flow.ready, 1);
  bus.DispatchEventWith(EventNames::GAME_WILL_FINISH, 0);
  // Input is off as soon as the end is announced, not when the boxes have gone, so no swipe can
  // begin while they shrink.
  EXPECT_FALSE(Recognizer().isEnabled);
  // For four boxes the end takes 0.9 + 4 * 0.1 + 0.15 + 0.2 = 1.65 s, which lies between the two
  // checks at 1.5 s and 1.8 s. Another number of letters would need other waits.
  Seconds(1.5f);
  EXPECT_EQ(flow.finished, 0);
  Seconds(0.3f);  // 0.9 s pause, 0.1 s per box, 0.15 s shrink, 0.2 s after
  EXPECT_EQ(flow.finished, 1);
  // The shrink works on the box's own scale, not on the container that carries the wheel's size.
  EXPECT_EQ(Box(3).transform().localScale().x, 0);
  bus.RemoveEventListener(EventNames::GAME_IS_READY, &flow, &Flow::OnReady);
  bus.RemoveEventListener(EventNames::GAME_DID_FINISH, &flow, &Flow::OnFinished);
}

}  // namespace
}  // namespace qv
