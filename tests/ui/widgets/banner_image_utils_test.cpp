/*
 * Checks that a banner shows its message and remaining time at once, then follows its countdown to
 * zero. The banner, its countdown and two text children are wired by hand, and the engine is
 * stepped in exact quarter seconds so that the displayed seconds can be compared as strings.
 */
#include "ui/widgets/banner_image_utils.h"

#include <gtest/gtest.h>

#include "engine/scene/build_scope.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace qv {
namespace {

class BannerImageUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // Keeps the build open until SetUp returns, so the references below are assigned inside it.
    BuildScope scope;
    SceneObject* root = SceneObject::CreateWith<RectTransform>("Banner");
    msg = SceneObject::CreateWith<RectTransform>("Msg", root)->AddComponent<Text>();
    time = SceneObject::CreateWith<RectTransform>("Time", root)->AddComponent<Text>();
    countdown = root->AddComponent<CountDown>();
    banner = root->AddComponent<BannerImageUtils>();
    banner->msgText = msg;
    banner->timeText = time;
    banner->countDown = countdown;
  }
  void TearDown() override { Engine::Reset(); }
  // Quarter-second frames add up to whole seconds exactly.
  static void Seconds(int s) {
    for (int i = 0; i < s * 4; ++i) Engine::Get().Step(0.25f);
  }

  Text* msg = nullptr;
  Text* time = nullptr;
  CountDown* countdown = nullptr;
  BannerImageUtils* banner = nullptr;
};

TEST_F(BannerImageUtilsTest, ShowsTheTimeAtOnceAndCountsDown) {
  banner->Init(90, "Event ends in");
  EXPECT_EQ(msg->text(), "Event ends in");
  EXPECT_EQ(time->text(), "00:01:30");
  Seconds(1);
  EXPECT_EQ(time->text(), "00:01:29");
  Seconds(29);
  EXPECT_EQ(time->text(), "00:01:00");
}

TEST_F(BannerImageUtilsTest, KeepsShowingZeroAtTheEnd) {
  banner->Init(2, "Soon");
  // Runs three seconds past the end to show that the text stays at zero; the direct call with -3
  // must clamp too.
  Seconds(5);
  EXPECT_EQ(time->text(), "00:00:00");
  banner->ShowRemainingTime(-3);
  EXPECT_EQ(time->text(), "00:00:00");
}

TEST_F(BannerImageUtilsTest, DestroyingTheBannerStopsItsCountdown) {
  banner->Init(60, "x");
  // Removes only the banner component. Its object, the countdown and the texts live on, so they
  // can still be read, and the text must stay at 60 seconds.
  SceneObject::DestroyImmediate(banner);
  EXPECT_FALSE(countdown->IsRunning());
  Seconds(2);
  EXPECT_EQ(time->text(), "00:01:00");
}

}  // namespace
}  // namespace qv
