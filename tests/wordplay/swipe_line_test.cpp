// The swipe line's fade, the swipe demonstration's passes and delays, and the hammer's beat and
// lifting, on the game page's own objects.
#include "engine/fx/line_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "wordplay/hammer.h"
#include "wordplay/line_drawer.h"
#include "wordplay/swipe_to_form_a_word.h"
#include "wordplay/wheel_fixture.h"

namespace qv {
namespace {

using test::TestLevel;

class SwipeLineTest : public test::WheelFixture {
 protected:
  // A loops value of 0 keeps the demonstration going until Done() is called. The lambda looks the
  // boxes up in the current pan each time it is called, and it holds this, so the context must not
  // be used after the fixture is gone.
  SwipeToFormAWordContext Demo(const std::string& word, int loops, float delay) {
    SwipeToFormAWordContext c;
    c.word = word;
    c.loops = loops;
    c.delay = delay;
    c.GetLetterBoxesWithWord = [this](const std::string& w) {
      return pan_->GetLetterBoxesWithWord(w);
    };
    return c;
  }
  SwipeToFormAWord& demo() { return *wheel_.demo; }
};

TEST_F(SwipeLineTest, BeginDuringAFadeGivesAnOpaqueWhiteLine) {
  LineDrawer& line = *wheel_.line;
  line.Draw({{0, 0, 90}, {1, 1, 90}});
  line.End(Color(1, 0, 0, 1));
  // This steps 12 frames, 0.2 s, which is well inside the half-second fade.
  Seconds(0.2f);
  EXPECT_LT(line.line()->materialColor().a, 1);
  line.Begin();
  // Together with the earlier 0.2 s this passes the moment the interrupted fade would have ended.
  // A fade still running after Begin() would have changed the white by now.
  Seconds(0.5f);
  EXPECT_EQ(line.line()->materialColor(), Color::white());
  EXPECT_EQ(line.line()->startColor(), Color::white());
  EXPECT_EQ(line.line()->endColor(), Color::white());
  line.Draw({{0, 0, 90}, {1, 1, 90}});
  Seconds(1);
  EXPECT_EQ(line.line()->positionCount(), 2);  // no stale fade clears the new line
}

TEST_F(SwipeLineTest, AnEndedLineFadesAwayInHalfASecond) {
  LineDrawer& line = *wheel_.line;
  line.Draw({{0, 0, 90}, {1, 1, 90}});
  line.End(Color(0, 1, 0, 1));
  EXPECT_EQ(line.line()->startColor(), Color(0, 1, 0, 1));
  // 27 frames make 0.45 s and the next 6 make 0.55 s, so the two checks stand on either side of
  // the half second. The points stay in place while the colour fades and are dropped only at its
  // end.
  Seconds(0.45f);
  EXPECT_EQ(line.line()->positionCount(), 2);
  Seconds(0.1f);
  EXPECT_EQ(line.line()->positionCount(), 0);
}

TEST_F(SwipeLineTest, TheDemonstrationRunsItsPassesOrUntilDone) {
  Deal(TestLevel::Make("ABCD", {"ABC"}));
  struct Case {
    int loops;
    bool endsByItself;
  };
  // Both cases use the same demonstration object, so the first must leave it idle before the
  // second is shown.
  for (const Case& c : {Case{2, true}, Case{0, false}}) {
    demo().Show(Demo("ABC", c.loops, 0));
    Seconds(6);
    EXPECT_EQ(!demo().currentWord.has_value(), c.endsByItself) << c.loops;
    // The endless case has to be still running after 6 s with at least three passes behind it.
    // Once Done() stops it, both cases must meet the same end state below.
    if (!c.endsByItself) {
      EXPECT_GE(demo().passesDone, 3);
      demo().Done();
    }
    EXPECT_FALSE(demo().currentWord.has_value());
    EXPECT_FALSE(demo().content->activeSelf());
  }
}

TEST_F(SwipeLineTest, ShowingTheRunningWordAgainDoesNotRestart) {
  Deal(TestLevel::Make("ABCD", {"ABC"}));
  demo().Show(Demo("ABC", 0, 0));
  Seconds(1.5f);
  const int passes = demo().passesDone;
  // With no pass finished yet, a restarted count and a kept one would look alike, so the
  // comparison needs at least one.
  ASSERT_GE(passes, 1);
  demo().Show(Demo("ABC", 0, 0));
  EXPECT_EQ(demo().passesDone, passes);
  demo().Done();
}

TEST_F(SwipeLineTest, AnyDelayButZeroWaitsThreeQuartersOfASecond) {
  Deal(TestLevel::Make("ABCD", {"ABC"}));
  // Values below, at and above 0.75 must all start between 0.7 s (42 frames) and 0.8 s (48
  // frames). The size of the delay is therefore not used, only whether it is zero. Done() clears
  // the word so that the next round waits afresh.
  for (float delay : {0.75f, 0.1f, 5.f}) {
    demo().Show(Demo("ABC", 0, delay));
    Seconds(0.7f);
    EXPECT_FALSE(demo().currentWord.has_value()) << delay;
    Seconds(0.1f);
    EXPECT_TRUE(demo().currentWord.has_value()) << delay;
    demo().Done();
  }
  // No frame is stepped before the check, so a zero delay must set the word inside Show() itself.
  demo().Show(Demo("ABC", 0, 0));
  EXPECT_TRUE(demo().currentWord.has_value());
  demo().Done();
}

TEST_F(SwipeLineTest, ARepeatedLetterUsesTwoDifferentBoxes) {
  Deal(TestLevel::Make("LOOP", {"LOOP", "POOL"}));
  std::vector<Ref<LetterBox>> boxes = pan_->GetLetterBoxesWithWord("POOL");
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[1]->letter, "O");
  EXPECT_EQ(boxes[2]->letter, "O");
  EXPECT_NE(boxes[1], boxes[2]);
  // The wheel has two O boxes for three wanted letters. The result is then shorter than the word,
  // so callers can't assume one box for each letter.
  EXPECT_EQ(pan_->GetLetterBoxesWithWord("OOO").size(), 2u);
}

// --- Hammer ---

struct Beats {
  int hits = 0;
  void OnHit(AppEvent<Ref<LetterBox>, bool, bool, bool, bool>& /*e*/) { ++hits; }
};

TEST_F(SwipeLineTest, ASecondBeatBeforeTheFirstEndsIsIgnored) {
  Deal(TestLevel::Make("ABCD", {"ABC"}));
  Beats beats;
  // The dispatcher is given the address of a local object, so the listener has to be removed
  // before the test returns.
  AppGlobals::EventDispatcher().AddEventListener(EventNames::USE_HAMMER_COMPLETE, &beats,
                                                 &Beats::OnHit);
  Hammer& hammer = *wheel_.hammer;
  hammer.Beat(pan_->letterBoxes[0], false, false, true, false);
  // Another box and another first flag are passed, so a second beat that replaced the first would
  // show in currentData.
  hammer.Beat(pan_->letterBoxes[1], true, false, true, false);
  EXPECT_EQ(hammer.currentData->Box, pan_->letterBoxes[0]);
  Seconds(2);
  EXPECT_EQ(beats.hits, 1);
  EXPECT_FALSE(hammer.currentData.has_value());
  EXPECT_EQ(Plays("HammerUseless"), 1);
  hammer.OnBeat();  // nothing in progress: nothing reported
  EXPECT_EQ(beats.hits, 1);
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::USE_HAMMER_COMPLETE, &beats,
                                                    &Beats::OnHit);
}

TEST_F(SwipeLineTest, LiftedObjectsGetBackWhatTheyHad) {
  // The two objects cover both ways of restoring: bare has no canvas and must lose what lifting
  // added, while sorted has its own and must get its old values back.
  Hammer& hammer = *wheel_.hammer;
  SceneObject* bare = UiKit::Node("Bare", page_);
  SceneObject* sorted = UiKit::Node("Sorted", page_);
  Canvas* own = sorted->AddComponent<Canvas>();
  own->SetOverrideSorting(true);
  own->SetSortingLayerName("Letters");
  own->SetSortingOrder(5);
  std::vector<Ref<SceneObject>> targets = {Ref<SceneObject>(bare), Ref<SceneObject>(sorted)};
  hammer.ShowSelectViewAnim(targets, nullptr, false);
  // If this lift were recorded, the saved layer would be "UI" in place of "Letters", and hiding
  // would leave the object lifted.
  hammer.LiftTarget(*sorted);  // a second lift in the same opening records nothing new
  EXPECT_EQ(sorted->GetComponent<Canvas>()->sortingLayerName(), "UI");
  EXPECT_TRUE(bare->GetComponent<Canvas>() && bare->GetComponent<GraphicRaycaster>());
  hammer.HideSelectViewAnim(nullptr);
  Seconds(0.5f);
  EXPECT_EQ(bare->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(bare->GetComponent<GraphicRaycaster>(), nullptr);
  // Reading through own relies on the object's first canvas being kept and reset, not replaced by
  // a new one.
  EXPECT_EQ(own->sortingLayerName(), "Letters");
  EXPECT_EQ(own->sortingOrder(), 5);
}

}  // namespace
}  // namespace qv
