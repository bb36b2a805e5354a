/*
 * Checks two number effects: a label that counts towards a requested amount, and a score pop that
 * is copied from a template, grows, rises and removes itself. For the counter, Init sets the
 * starting value, a request sets the target, and a tween then moves curAmount from frame to frame,
 * with the short form of it written to the label. For the pops, Show copies the template under the
 * component's own object. The tests step the clock by hand, 0.02 s a frame, so results can be
 * checked at exact moments.
 */
#include "ui/fx/animate_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_fixture.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "ui/fx/number_anim.h"

namespace qv {
namespace {

// Values are cut down and never rounded up, so 999999 gives 999K+. The plus means more than the
// unit's first value, not a remainder: 100000 is 100K, but 150000 is 150K+ although it is an even
// number of thousands. Negative values are written out in full.
TEST(AnimateTextShortFormTest, Thresholds) {
  struct Case {
    int value;
    const char* text;
  };
  // The lowest int is written as a subtraction because 2147483648 does not fit an int as a
  // literal.
  const Case cases[] = {
      {0, "0"},
      {12, "12"},
      {-5, "-5"},
      {-2147483647 - 1, "-2147483648"},
      {99999, "99999"},
      {100000, "100K"},
      {100001, "100K+"},
      {150000, "150K+"},
      {999999, "999K+"},
      {1000000, "1M"},
      {1000001, "1M+"},
      {1500000, "1M+"},
      {999999999, "999M+"},
      {1000000000, "1B"},
      {1000000001, "1B+"},
      {2147483647, "2B+"},
  };
  for (const Case& c : cases) EXPECT_EQ(AnimateText::ShortForm(c.value), c.text) << c.value;
}

// The label and the counter share one object here and are joined by hand through amountLabel.
class AnimateTextTest : public test::EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    SceneObject* o = MakeRect("Coins", canvas_object, {0, 0}, {300, 80});
    label = o->AddComponent<Text>();
    counter = o->AddComponent<AnimateText>();
    counter->amountLabel = label;
  }
  std::string Shown() const { return label->text(); }

  Text* label = nullptr;
  AnimateText* counter = nullptr;
};

// amount holds the last request and curAmount the number shown. A request equal to amount is
// ignored, so asking for the marker on a fresh counter leaves the label empty, while 7 differs
// from it and is shown.
TEST_F(AnimateTextTest, StartsUnsetAndIgnoresARequestForTheUnsetMarker) {
  EXPECT_EQ(counter->amount, AnimateText::kUnset);
  EXPECT_EQ(counter->curAmount, 0);
  counter->SetAmount(AnimateText::kUnset, 0, false);
  EXPECT_EQ(Shown(), "");
  counter->SetAmount(7, 0, false);
  EXPECT_EQ(Shown(), "7");
}

TEST_F(AnimateTextTest, CountsInShortFormOverTheDefaultDuration) {
  counter->Init(5);
  EXPECT_EQ(Shown(), "5");
  counter->SetAmount(1500000, 0, true);
  EXPECT_EQ(Shown(), "5");  // the count starts with the next frame

  std::vector<int> seen;
  // The bound of 20 frames ends the loop should the count never reach its target; the size check
  // below then fails.
  for (int i = 0; i < 20 && counter->curAmount != 1500000; ++i) {
    Frames(1);
    seen.push_back(counter->curAmount);
    EXPECT_EQ(Shown(), AnimateText::ShortForm(counter->curAmount));
  }
  EXPECT_EQ(counter->curAmount, 1500000);
  EXPECT_EQ(Shown(), "1M+");
  // 0.3 s at 0.02 s a frame, with one frame of slack for rounding.
  EXPECT_GE(seen.size(), 15u);
  EXPECT_LE(seen.size(), 16u);
  // The count may repeat a value but never steps back, has moved by its first frame, and is not
  // yet done halfway through.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_GT(seen.front(), 5);
  EXPECT_LT(seen[seen.size() / 2], 1500000);
}

TEST_F(AnimateTextTest, WithoutAnimationTheValueShowsAtOnce) {
  counter->Init(5);
  counter->SetAmount(250, 0, false);
  EXPECT_EQ(Shown(), "250");
  // No tween is left that could write over the value later.
  EXPECT_FALSE(counter->tweener.IsActive());
}

// The new count starts from the number on screen, neither from 0 nor from the abandoned target of
// 1000, so the label does not jump when requests overlap.
TEST_F(AnimateTextTest, ANewRequestCountsOnFromWhatIsShown) {
  counter->Init(0);
  counter->SetAmount(1000, 2, true);
  Seconds(1);
  const int shown_after_1s = counter->curAmount;
  EXPECT_GT(shown_after_1s, 0);
  EXPECT_LT(shown_after_1s, 1000);

  counter->SetAmount(10, 0, true);
  EXPECT_EQ(counter->curAmount, shown_after_1s);
  Frames(1);
  EXPECT_LT(counter->curAmount, shown_after_1s);  // heading down to 10 from where it was
  Seconds(0.3);
  EXPECT_EQ(counter->curAmount, 10);
  EXPECT_EQ(Shown(), "10");
}

// The comparison is with the requested value, not the shown one. Halfway to 100 the label reads
// less, yet asking for 100 again is ignored, even with the animation off or a new duration.
TEST_F(AnimateTextTest, RepeatingTheRequestedValueLeavesTheRunningCountAlone) {
  counter->Init(0);
  counter->SetAmount(100, 1, true);
  Seconds(0.5);
  // A copy of the handle to the first tween: had either request replaced that tween, this copy
  // would no longer be playing.
  Tween running = counter->tweener;
  counter->SetAmount(100, 0, false);
  counter->SetAmountDur(100, 5);
  EXPECT_TRUE(running.IsPlaying());
  EXPECT_LT(counter->curAmount, 100);
  // At 1.1 s in all, the original 1 s count is over. A count restarted with 5 s would still be
  // running.
  Seconds(0.6);
  EXPECT_EQ(Shown(), "100");
}

TEST_F(AnimateTextTest, SetAmountDurTakesItsDurationAsGiven) {
  counter->Init(0);
  counter->SetAmountDur(600, 0.6f);
  Seconds(0.3);
  EXPECT_LT(counter->curAmount, 600);  // with the 0.3 s default it would be done by now
  Seconds(0.32);
  EXPECT_EQ(counter->curAmount, 600);

  // Here 0 means no duration at all, whereas SetAmount takes 0 as a request for the default 0.3 s.
  counter->SetAmountDur(900, 0);  // no default: done on the next frame
  Frames(1);
  EXPECT_EQ(Shown(), "900");
}

TEST_F(AnimateTextTest, CountsOnGameTime) {
  // The count runs on game time: with the time scale at 0 the shown value holds.
  counter->Init(0);
  counter->SetAmount(300, 0.3f, true);
  Time::SetTimeScale(0);
  Seconds(0.5);
  EXPECT_EQ(counter->curAmount, 0);
  Time::SetTimeScale(1);
  Seconds(0.32);
  EXPECT_EQ(counter->curAmount, 300);
}

TEST_F(AnimateTextTest, DestroyingTheLabelMidCountIsSafe) {
  counter->Init(0);
  counter->SetAmount(500, 1, true);
  Seconds(0.2);
  SceneObject::DestroyImmediate(counter->gameObject());
  Seconds(1);  // the tween's setter must not touch the freed component
  SUCCEED();
}

// --- number pops ---

class NumberAnimTest : public test::EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    BuildScope scope;
    SceneObject* layer = MakeRect("Pops", canvas_object, {0, 0}, {600, 600});
    anim = layer->AddComponent<NumberAnim>();
    // The item template: a container holding the text, kept switched off.
    prefab = MakeRect("ScorePop", canvas_object, {0, 0}, {200, 100});
    SceneObject* text_object = MakeRect("Text", prefab, {0, 0}, {200, 100});
    auto* item = prefab->AddComponent<ScoreItem>();
    item->text = text_object->AddComponent<Text>();
    // The copies start switched off like the template, so Show has to switch each one on.
    prefab->SetActive(false);
    anim->itemPrefab = prefab;
  }

  // A new pop is added as the last child, so this gives the newest one, or null when there are
  // none.
  SceneObject* Pop() const {
    SceneObject* layer = anim->gameObject();
    return layer->childCount() ? layer->GetChild(layer->childCount() - 1) : nullptr;
  }

  NumberAnim* anim = nullptr;
  SceneObject* prefab = nullptr;
};

TEST_F(NumberAnimTest, InstanceFollowsTheLiveComponent) {
  EXPECT_EQ(NumberAnim::instance(), anim);
  SceneObject::DestroyImmediate(anim->gameObject());
  EXPECT_EQ(NumberAnim::instance(), nullptr);
}

// The text grows to full size by 0.5 s, holds it past 0.8 s, then shrinks while the container
// rises, and the item is destroyed just after 1 s. Scale belongs to the text and movement to the
// container, so the two do not disturb each other.
TEST_F(NumberAnimTest, ScorePopGrowsHoldsShrinksRisesAndGoes) {
  NumberAnim::instance()->Show(15);
  SceneObject* pop = Pop();
  ASSERT_NE(pop, nullptr);
  ASSERT_TRUE(pop->activeSelf());
  Ref<SceneObject> alive(pop);
  Text* text = pop->FindChild("Text")->GetComponent<Text>();
  RectTransform* box = RectTransform::Of(*pop);
  EXPECT_EQ(text->text(), "+15");
  ExpectScale(text->transform(), {0, 0, 1});

  Seconds(0.5);  // grown in
  ExpectScale(text->transform(), {1, 1, 1}, 0.02f);
  Seconds(0.3);  // held
  ExpectScale(text->transform(), {1, 1, 1}, 0.02f);
  EXPECT_NEAR(box->anchoredPosition().y, 0, 1e-3f);
  Seconds(0.2);  // risen, still shrinking
  EXPECT_NEAR(box->anchoredPosition().y, ScoreItem::kRise, 1);
  // At 1.0 s the item must still exist, so the check at 1.06 s narrows down the moment it goes.
  ASSERT_TRUE(alive);
  Seconds(0.06);  // 1.06 s: the sequence has ended and the item is gone
  EXPECT_FALSE(alive);
  // Only the copy is destroyed; losing the template would end all later pops.
  EXPECT_TRUE(prefab != nullptr && Ref<SceneObject>(prefab).alive());
}

TEST_F(NumberAnimTest, DestroySelfTwiceDestroysOnce) {
  anim->Show(3);
  SceneObject* pop = Pop();
  auto* item = pop->GetComponent<ScoreItem>();
  Ref<SceneObject> alive(pop);
  item->DestroySelf();
  // The item is still there for the second call, as destruction waits for the end of the frame.
  // isDestroyed makes that call do nothing.
  item->DestroySelf();
  EXPECT_TRUE(item->isDestroyed);
  Frames(1);
  EXPECT_FALSE(alive);
}

TEST_F(NumberAnimTest, ATemplateWithoutTheItemDoesNothing) {
  anim->itemPrefab = MakeRect("Plain", canvas_object, {0, 0}, {10, 10});
  const int before = anim->gameObject()->childCount();
  anim->Show(1);  // copied, but there is no item to tell
  EXPECT_EQ(anim->gameObject()->childCount(), before + 1);
  // With no template nothing is copied, so the child count stays where the first Show left it.
  anim->itemPrefab.reset();
  anim->Show(1);
  EXPECT_EQ(anim->gameObject()->childCount(), before + 1);
}

}  // namespace
}  // namespace qv
