// Hit tests by tag find the tagged item under the pointer (or the item a tagged parent holds),
// and a world drag keeps its grip; the answer-pose box has its open and closed edges.
#include "engine/ui/ui_hit_test.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace qv {
namespace {

class HitTestTest : public test::UiFixture {};

TEST_F(HitTestTest, TheTopmostTargetOrItsTaggedParentAnswers) {
  SceneObject* block = MakeImage("block", canvas_object, {-200, 0}, {200, 200});
  block->SetTag("Block");
  SceneObject* picture = MakeImage("picture", block, {0, 0}, {100, 100});
  SceneObject* word = MakeImage("word", canvas_object, {200, 0}, {200, 200});
  word->SetTag("LetterBox");
  MakeImage("cover", canvas_object, {300, 0}, {60, 60});

  struct Case {
    Vector2 at;
    SceneObject* want;
  };
  const Case cases[] = {
      {{-200, 90}, block},  // the frame itself
      {{-200, 0}, block},   // its untagged child: the tagged parent
      {{200, 0}, word},     // the other kind
      {{300, 0}, nullptr},  // an untagged cover hides what is beneath
      {{0, 0}, nullptr},    // nothing at all
      {{0, 500}, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UiHitTest::TaggedUnder(ScreenAt(c.at), {"Block", "LetterBox"}), c.want)
        << c.at.x << "," << c.at.y;
  }
  EXPECT_EQ(UiHitTest::TaggedUnder(ScreenAt({200, 0}), {"Block"}), nullptr);
  EXPECT_EQ(UiHitTest::TopUnder(ScreenAt({-200, 0})), picture);
  picture->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(UiHitTest::TopUnder(ScreenAt({-200, 0})), block);
}

TEST(WorldDragTest, TheObjectKeepsItsGripAndTheBoxItsEdges) {
  WorldDrag drag;
  EXPECT_FALSE(drag.active());
  drag.Begin({2, 3, 5}, {1.5f, 2, 0});
  EXPECT_TRUE(drag.active());
  const Vector3 at = drag.Follow({-1, -1, 7});
  EXPECT_FLOAT_EQ(at.x, -0.5f);
  EXPECT_FLOAT_EQ(at.y, 0);
  EXPECT_FLOAT_EQ(at.z, 0);
  EXPECT_FLOAT_EQ(drag.origin().z, 5);
  drag.End();
  EXPECT_FALSE(drag.active());
  EXPECT_FLOAT_EQ(drag.offset().x, 0);

  const WorldBox box{{-3, -1.5f}, {3, 10}};
  struct Case {
    Vector3 p;
    bool in;
  };
  const Case cases[] = {{{0, 0, 0}, true},     {{-3, 0, 0}, false},    {{2.99f, 0, 0}, true},
                        {{0, -1.5f, 0}, true}, {{0, -1.6f, 0}, false}, {{0, 10, 0}, false},
                        {{0, 9.99f, 0}, true}};
  for (const Case& c : cases) EXPECT_EQ(box.Contains(c.p), c.in) << c.p.x << "," << c.p.y;
}

}  // namespace
}  // namespace qv
