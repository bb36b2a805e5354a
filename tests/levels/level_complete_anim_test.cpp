// The "Level complete" logo: it pops in, hands over once when it has gone (1.05 s), its words
// fit between the end stars, and a second showing replaces the first one's hand-over.
#include "levels/level_complete_anim.h"

#include <gtest/gtest.h>

#include "core/scene_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/text.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

class LevelCompleteAnimTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    InstallTweenHooks();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    anim_ = LevelCompleteAnim::Build(UiKit::CanvasRoot("Page"));
  }
  LevelCompleteAnim* anim_ = nullptr;
};

TEST_F(LevelCompleteAnimTest, TheLogoPopsInAndHandsOverOnceWhenItHasGone) {
  int done = 0;
  EXPECT_FALSE(anim_->levelClear->activeSelf());
  anim_->Show([&done] { ++done; });
  EXPECT_TRUE(anim_->levelClear->activeSelf());
  Seconds(0.23);
  EXPECT_GT(anim_->levelClear->transform().localScale().x, 1.05f) << "it overshoots first";
  Seconds(0.2);
  EXPECT_NEAR(anim_->levelClear->transform().localScale().x, 1.f, 1e-3);
  Seconds(0.55);
  EXPECT_EQ(done, 0);
  Seconds(0.12);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(anim_->levelClear->activeSelf());
  Seconds(2);
  EXPECT_EQ(done, 1);
}

TEST_F(LevelCompleteAnimTest, TheWordsFitOnOneLineBetweenTheEndStars) {
  anim_->Show(nullptr);
  Seconds(0.5);
  Text* label = anim_->levelClear->transform().Find("Label")->gameObject()->GetComponent<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Level Complete!");
  // Unwrapped at the size it is drawn, the line is narrower than the gap between the stars.
  const float scale = static_cast<float>(label->fittedFontSize()) / label->fontSize();
  const float line = label->preferredWidth() * scale;
  const float starInner = anim_->rightWing->transform().localPosition().x - 60;
  EXPECT_LT(line / 2, starInner) << "an end star covers the first or last letter";
  EXPECT_LE(line, LevelCompleteAnim::kBannerWidth);
  EXPECT_EQ(label->fittedFontSize(), LevelCompleteAnim::kLabelFont) << "one line, not shrunk";
}

TEST_F(LevelCompleteAnimTest, ASecondShowingReplacesTheFirstHandOver) {
  int first = 0, second = 0;
  anim_->Show([&first] { ++first; });
  Seconds(0.8);
  anim_->Show([&second] { ++second; });
  Seconds(1.1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace qv::test
