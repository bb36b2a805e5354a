// The cloud curtain: its timeline, its poses, the tip and what a destroyed curtain does.
#include <memory>
#include <string>

#include "engine/render/sprite_cache.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/transitions/cloud_transition.h"
#include "ui/transitions/transition_fixture.h"

namespace qv::test {
namespace {

// The tests share one order of calls: SetState puts the curtain in a pose, Show or Hide starts the
// timeline from it, and stepping frames plays it. Nothing moves between calls to Seconds.
class CloudTest : public TransitionFixture {
 protected:
  void SetUp() override {
    TransitionFixture::SetUp();
    cloud_ = Make<CloudTransition>(TransitionTemplates::kCloud);
    ASSERT_NE(cloud_, nullptr);
    ref_ = Ref<CloudTransition>(cloud_);
  }
  static Vector2 Pos(const Ref<CanvasGroup>& group) {
    return RectTransform::Of(*group)->anchoredPosition();
  }
  // Plain pointer, valid only while the curtain lives. Hide ends by destroying the object, so
  // after that, or after an explicit Destroy, a test may ask only ref_ whether it is still there.
  CloudTransition* cloud_ = nullptr;
  Ref<CloudTransition> ref_;
};

TEST_F(CloudTest, ShowCoversAfterPointSixSeconds) {
  cloud_->SetState(true, true);
  double covered = -1;
  const double start = Time::time();
  cloud_->Show([&] { covered = Time::time() - start; });
  // Ten frames of 0.005 s. The sound must be absent at 0.05 s and present at 0.1 s, which brackets
  // its start without fixing the exact frame.
  Seconds(0.05);
  EXPECT_EQ(Played("wind_in"), 0);
  Seconds(0.05);
  EXPECT_EQ(Played("wind_in"), 1);
  Seconds(0.6);
  // The callback can only land on a frame, so the tolerance is a little over two frames of 0.005
  // s.
  EXPECT_NEAR(covered, 0.6, 0.011);
  EXPECT_EQ(Pos(cloud_->topPart), cloud_->topOriginalPosition);
  EXPECT_EQ(Pos(cloud_->bottomPart), cloud_->bottomOriginalPosition);
  EXPECT_EQ(Pos(cloud_->coloredPart), cloud_->coloredOriginalPosition);
  EXPECT_FLOAT_EQ(cloud_->whiteImage->alpha(), 1);
  EXPECT_FLOAT_EQ(cloud_->bottomPart->alpha(), 1);
}

TEST_F(CloudTest, HideCallsBackAtPointSeventeenAndIsGoneAtPointNinetyThree) {
  // Hide leaves from the covering pose, which is false here; true is the off-screen pose that Show
  // starts from.
  cloud_->SetState(false, false);
  double uncovering = -1;
  const double start = Time::time();
  cloud_->Hide([&] { uncovering = Time::time() - start; });
  Seconds(0.1);
  EXPECT_EQ(Played("wind_out"), 1);
  // Brings the clock to 0.91 s, just before the end, and the next 0.04 s to 0.95 s, so the two
  // liveness checks enclose 0.93 s.
  Seconds(0.81);
  EXPECT_NEAR(uncovering, 0.17, 0.011);
  EXPECT_TRUE(ref_.alive());
  Seconds(0.04);
  EXPECT_FALSE(ref_.alive());
}

TEST_F(CloudTest, WithoutCallbacksItStillPlaysThroughAndGoes) {
  cloud_->SetState(true, false);
  cloud_->Show(nullptr);
  Seconds(0.7);
  EXPECT_EQ(Pos(cloud_->topPart), cloud_->topOriginalPosition);
  cloud_->SetState(false, false);
  cloud_->Hide(nullptr);
  Seconds(1);
  EXPECT_FALSE(ref_.alive());
}

TEST_F(CloudTest, ACurtainDestroyedWhileShowingCallsNothing) {
  cloud_->SetState(true, true);
  int covered = 0;
  cloud_->Show([&] { ++covered; });
  // Half of the 0.6 s that Show needs, so the callback is still pending when the object goes. The
  // second that follows runs well past its due time.
  Seconds(0.3);
  SceneObject::Destroy(cloud_->gameObject());
  Seconds(1);
  EXPECT_FALSE(ref_.alive());
  EXPECT_EQ(covered, 0);
}

TEST_F(CloudTest, TheStartingPoseWaitsOffScreenAndTheTipFollowsTheFlag) {
  cloud_->SetState(true, false);
  const float h = RectTransform::Of(*cloud_->myTransform)->rect().height;
  const float top_h = RectTransform::Of(*cloud_->topPart)->sizeDelta().y;
  // With centred anchors and pivots, half of both heights puts the part's lower edge on the
  // parent's upper edge, and 100 more leaves a gap. For heights 1920 and 600 that is 1260 + 100 =
  // 1360.
  EXPECT_FLOAT_EQ(Pos(cloud_->topPart).y, (h + top_h) * 0.5f + 100);
  // The bottom part starts 150 above its resting place, not below it, so Show lowers it.
  EXPECT_FLOAT_EQ(Pos(cloud_->bottomPart).y, cloud_->bottomOriginalPosition.y + 150);
  EXPECT_FLOAT_EQ(cloud_->topPart->alpha(), 0);
  for (SceneObject* child : cloud_->bottomPart->gameObject()->Children()) {
    EXPECT_FALSE(child->activeSelf());
  }
  EXPECT_FALSE(cloud_->tips->gameObject()->activeSelf());
  cloud_->SetState(false, false);
  // The second flag alone is false in both calls, so changing the pose must not bring the tip
  // back.
  EXPECT_FALSE(cloud_->tips->gameObject()->activeSelf()) << "stays hidden";
  for (SceneObject* child : cloud_->bottomPart->gameObject()->Children()) {
    EXPECT_TRUE(child->activeSelf());
  }
}

TEST_F(CloudTest, ASingleToolAlwaysShowsItsPictureAndTheFirstText) {
  auto star = SpriteCache::GetOrEmpty("Sprites/star");
  cloud_->tools = {star};
  // One entry leaves one possible choice; repeating the call catches a pick or a text that changes
  // from one call to the next.
  for (int i = 0; i < 5; ++i) {
    cloud_->SetState(true, true);
    EXPECT_EQ(cloud_->icon->sprite(), star);
    EXPECT_EQ(cloud_->title->text(), "Get a hint letter");
  }
}

TEST_F(CloudTest, CloudMoveScrollsTheTextureSideways) {
  SceneObject* o = SceneObject::CreateWith<RectTransform>("Clouds");
  auto* image = o->AddComponent<RawImage>();
  image->SetUvRect(Rect(0.1f, 0.2f, 0.5f, 1));
  auto* move = o->AddComponent<CloudMove>();
  move->cloudRawImage = image;
  // A hundred frames of 0.01 s take x from 0.1 to 0.11. The looser tolerance on x allows for
  // rounding that adds up over the frames.
  Seconds(1, 0.01f);
  EXPECT_NEAR(image->uvRect().x, 0.1f + 0.01f, 1e-4);
  EXPECT_FLOAT_EQ(image->uvRect().y, 0.2f);
  EXPECT_FLOAT_EQ(image->uvRect().width, 0.5f);
}

}  // namespace
}  // namespace qv::test
