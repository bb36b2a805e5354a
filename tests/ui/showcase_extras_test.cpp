// The showcase corner built the way the shell builds it, and tapped through real input.
#include "ui/showcase_extras.h"

#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "engine/text.h"
#include "ui/ui_custom_text_gradient.h"

namespace qv {
namespace {

// Each test starts with the corner already built on the canvas and one frame run. Objects are
// found by path, so renaming one in the showcase breaks the lookups here.
class ShowcaseExtrasTest : public test::EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    AddUiEffectsToShowcase(canvas_object);
    Frames(1);
  }
  SceneObject* At(const char* path) const { return canvas_object->FindPath(path); }
  std::string CoinsText() const { return At("Effects/Coins/Amount")->GetComponent<Text>()->text(); }
  // Taps the centre of an object by its path.
  void Tap(const char* path) {
    // Corners 0 and 2 are diagonal, so half their sum is the centre. It is turned into canvas
    // coordinates because Down and Up take those.
    Vector3 corners[4];
    RectTransform::Of(*At(path))->GetWorldCorners(corners);
    Vector2 canvas_pos =
        canvas_object->transform().InverseTransformPoint((corners[0] + corners[2]) * 0.5f).xy();
    Down(canvas_pos);
    Up(canvas_pos);
  }
};

TEST_F(ShowcaseExtrasTest, AddCoinsCountsUpInShortForm) {
  EXPECT_EQ(CoinsText(), "95000");
  ASSERT_NE(At("Effects/Title")->GetComponent<UICustomTextGradient>(), nullptr);
  Tap("Effects/AddCoins");
  Seconds(0.8);
  // A tap adds 25000: 95000 becomes 120000, shown as 120K+, and the second tap makes it 145K+.
  EXPECT_EQ(CoinsText(), "120K+");
  SceneObject* taps = At("Effects/Taps");
  // One image for the plus sign and one for the digit.
  EXPECT_EQ(taps->childCount(), 2);  // "+1"
  Tap("Effects/AddCoins");
  Seconds(0.8);
  EXPECT_EQ(CoinsText(), "145K+");
  EXPECT_EQ(taps->childCount(), 2);  // "+2", the old images detached
}

TEST_F(ShowcaseExtrasTest, PopButtonShowsAScorePop) {
  SceneObject* pops = At("Effects/Pops");
  ASSERT_EQ(pops->childCount(), 0);
  Tap("Effects/PopButton");
  ASSERT_EQ(pops->childCount(), 1);
  EXPECT_EQ(pops->GetChild(0)->FindChild("Text")->GetComponent<Text>()->text(), "+15");
  // The pop removes itself within this time.
  Seconds(1.2);
  EXPECT_EQ(pops->childCount(), 0);
}

}  // namespace
}  // namespace qv
