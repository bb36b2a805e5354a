// RectTransform geometry: anchors, pivot, size and offsets; world/local conversions; screen points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

namespace qv {
namespace {

// Sets anchors, pivot, size and offsets on RectTransforms and checks the rects, positions and
// corners that follow. Most tests hang a child under a plain 400x200 parent at the origin, so a
// world position equals a position in the parent until a test moves, turns or scales it. The last
// test uses the canvas fixture instead, because screen points need a camera. Results pass through
// float arithmetic and are mostly compared within kEps.
constexpr float kEps = 1e-3f;

// A macro and not a function, so that a failure is reported at the line of the calling test. The
// arguments are copied first, so each is evaluated once, and the do-while lets it be used as one
// statement.
#define EXPECT_V2(a, b)            \
  do {                             \
    Vector2 _a = (a), _b = (b);    \
    EXPECT_NEAR(_a.x, _b.x, kEps); \
    EXPECT_NEAR(_a.y, _b.y, kEps); \
  } while (0)

#define EXPECT_V3(a, b)            \
  do {                             \
    Vector3 _a = (a), _b = (b);    \
    EXPECT_NEAR(_a.x, _b.x, kEps); \
    EXPECT_NEAR(_a.y, _b.y, kEps); \
    EXPECT_NEAR(_a.z, _b.z, kEps); \
  } while (0)

// Resets the engine around a test, so objects made by one test do not reach the next. No canvas is
// involved: the geometry has to work from the parent rect alone.
class RectTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    parent_ = SceneObject::CreateWith<RectTransform>("parent");
    RectTransform::Of(*parent_)->SetSizeDelta({400, 200});
  }
  void TearDown() override { Engine::Reset(); }

  // A null parent means the shared 400x200 one. The new rect starts with the default settings,
  // which some tests rely on for centred anchors.
  RectTransform* Child(const char* name = "child", SceneObject* parent = nullptr) {
    return RectTransform::Of(
        *SceneObject::CreateWith<RectTransform>(name, parent ? parent : parent_));
  }

  SceneObject* parent_ = nullptr;
};

struct PlacementCase {
  const char* name;
  // These five are the inputs; the rect and the three vectors after it are the expected results.
  Vector2 anchor_min, anchor_max, pivot, anchored, size_delta;
  Rect rect;
  // In the last row the anchors span the parent, so the size is 400 - 30 by 200 - 20 = 370x180.
  // The pivot (0, 1) picks the parent's top-left corner (-200, 100), and adding (15, -5) gives
  // (-185, 95). The offsets are the gaps from the anchors to the edges: 15 and 15 at bottom left,
  // -15 and -5 at top right.
  Vector2 local_position, offset_min, offset_max;
};

// Parent rect is 400x200 centred on its origin: x -200..200, y -100..100.
const PlacementCase kPlacements[] = {
    {"centre point anchors",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {100, 50},
     {-50, -25, 100, 50},
     {10, 20},
     {-40, -5},
     {60, 45}},
    {"bottom-left anchor and pivot",
     {0, 0},
     {0, 0},
     {0, 0},
     {5, 5},
     {30, 40},
     {0, 0, 30, 40},
     {-195, -95},
     {5, 5},
     {35, 45}},
    {"top-right anchor and pivot",
     {1, 1},
     {1, 1},
     {1, 1},
     {-8, -8},
     {50, 50},
     {-50, -50, 50, 50},
     {192, 92},
     {-58, -58},
     {-8, -8}},
    {"stretched both ways",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -10},
     {-190, -95, 380, 190},
     {0, 0},
     {10, 5},
     {-10, -5}},
    {"stretched across, pinned top",
     {0, 0.5f},
     {1, 0.5f},
     {0.5f, 1},
     {0, -10},
     {0, 60},
     {-200, -60, 400, 60},
     {0, -10},
     {0, -70},
     {0, -10}},
    {"stretched with off-centre pivot",
     {0, 0},
     {1, 1},
     {0, 1},
     {15, -5},
     {-30, -20},
     {0, -180, 370, 180},
     {-185, 95},
     {15, 15},
     {-15, -5}},
};

TEST_F(RectTransformTest, PlacementFromAnchorsPivotAndSize) {
  for (const auto& c : kPlacements) {
    SCOPED_TRACE(c.name);
    // Rows leave their children under the same parent; a child's placement depends on the parent
    // rect and not on its siblings, so they do not disturb each other.
    RectTransform* rt = Child();
    rt->SetAnchors(c.anchor_min, c.anchor_max);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchored);
    rt->SetSizeDelta(c.size_delta);
    Rect r = rt->rect();
    EXPECT_NEAR(r.x, c.rect.x, kEps);
    EXPECT_NEAR(r.y, c.rect.y, kEps);
    EXPECT_NEAR(r.width, c.rect.width, kEps);
    EXPECT_NEAR(r.height, c.rect.height, kEps);
    EXPECT_V2(rt->localPosition().xy(), c.local_position);
    EXPECT_V2(rt->offsetMin(), c.offset_min);
    EXPECT_V2(rt->offsetMax(), c.offset_max);
  }
}

TEST_F(RectTransformTest, OffsetsRoundTripUnderPointAndStretchedAnchors) {
  struct Case {
    const char* name;
    Vector2 anchor_min, anchor_max, pivot;
    Vector2 offset_min, offset_max;
    // For "column" the anchors cover 0.2 of 400 = 80 across, and offsets of -5 and 5 widen that to
    // 90; in height 200 - 10 - 10 = 180.
    Vector2 size;  // resulting rect size
  };
  const Case cases[] = {
      {"point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-30, -10}, {50, 40}, {80, 50}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {12, 8}, {-20, -4}, {368, 188}},
      {"stretched, corner pivot", {0, 0}, {1, 1}, {1, 0}, {0, 0}, {0, 0}, {400, 200}},
      {"column", {0.2f, 0}, {0.4f, 1}, {0.3f, 0.7f}, {-5, 10}, {5, -10}, {90, 180}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Child();
    rt->SetAnchors(c.anchor_min, c.anchor_max);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition({33, -21});  // arbitrary start, overwritten by the offsets
    rt->SetSizeDelta({7, 9});
    rt->SetOffsetMin(c.offset_min);
    // Setting the upper offset must leave the lower one where it was, which is why both are read
    // back only after both are set.
    rt->SetOffsetMax(c.offset_max);
    EXPECT_V2(rt->offsetMin(), c.offset_min);
    EXPECT_V2(rt->offsetMax(), c.offset_max);
    EXPECT_V2(rt->rect().size(), c.size);
    // The corners sit where the offsets say, measured from the anchor points in the parent.
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // The parent's bottom-left corner is (-200, -100), so an anchor fraction of 0.2 across lies at
    // -200 + 80 = -120. Corner 0 is the bottom left and corner 2 the top right.
    Vector2 anchor_min_point(-200 + 400 * c.anchor_min.x, -100 + 200 * c.anchor_min.y);
    Vector2 anchor_max_point(-200 + 400 * c.anchor_max.x, -100 + 200 * c.anchor_max.y);
    EXPECT_V2(corners[0].xy(), anchor_min_point + c.offset_min);
    EXPECT_V2(corners[2].xy(), anchor_max_point + c.offset_max);
  }
}

TEST_F(RectTransformTest, ChangingPivotOrAnchorsKeepsAnchoredPositionAndSizeDelta) {
  RectTransform* rt = Child();
  rt->SetAnchoredPosition({10, 10});
  rt->SetSizeDelta({100, 40});
  rt->SetPivot({0, 0});
  EXPECT_V2(rt->anchoredPosition(), Vector2(10, 10));
  // The rect is measured from the pivot, so moving the pivot to the corner shifts its x from -50
  // to 0 while the anchored position stays.
  EXPECT_NEAR(rt->rect().x, 0, kEps);
  rt->SetAnchors({1, 1}, {1, 1});
  EXPECT_V2(rt->sizeDelta(), Vector2(100, 40));
  // The anchor is now the parent's top-right corner (200, 100), and the unchanged anchored
  // position (10, 10) is added to it. The object moves; its settings do not.
  EXPECT_V2(rt->localPosition().xy(), Vector2(210, 110));
}

TEST_F(RectTransformTest, NestedStretchFollowsEveryAncestorResize) {
  RectTransform* middle = Child("middle");
  middle->SetAnchors({0, 0}, {1, 1});
  middle->SetOffsetMin({50, 20});
  middle->SetOffsetMax({-50, -20});
  RectTransform* leaf = Child("leaf", &middle->object());
  leaf->SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
  leaf->SetSizeDelta({0, 0});
  // Reading the size here also matters for the next step: a value computed before the resize must
  // not be returned after it.
  EXPECT_V2(leaf->rect().size(), Vector2(150, 80));  // half of 300x160

  // Cached sizes must follow a change two levels up.
  RectTransform::Of(*parent_)->SetSizeDelta({1000, 400});
  // 1000 - 50 - 50 = 900 and 400 - 20 - 20 = 360. The leaf takes half of that, though neither it
  // nor the middle rect was touched.
  EXPECT_V2(middle->rect().size(), Vector2(900, 360));
  EXPECT_V2(leaf->rect().size(), Vector2(450, 180));
  Vector3 corners[4];
  leaf->GetWorldCorners(corners);
  EXPECT_V3(corners[0], Vector3(-225, -90, 0));
  EXPECT_V3(corners[2], Vector3(225, 90, 0));

  // And a re-parent under a differently sized rect.
  SceneObject* other = SceneObject::CreateWith<RectTransform>("other");
  RectTransform::Of(*other)->SetSizeDelta({100, 100});
  // Passing false keeps the local settings instead of the world placement, so the size is worked
  // out anew as half of 100x100.
  leaf->object().SetParent(other, false);
  EXPECT_V2(leaf->rect().size(), Vector2(50, 50));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAccountsForStretch) {
  RectTransform* rt = Child();
  rt->SetAnchors({0, 0}, {0.5f, 1});
  rt->SetSize({150, 120});
  EXPECT_V2(rt->rect().size(), Vector2(150, 120));
  // The anchors already span 200x200 of the parent, so the size delta holds the difference: 150 -
  // 200 = -50 and 120 - 200 = -80.
  EXPECT_V2(rt->sizeDelta(), Vector2(-50, -80));
}

TEST_F(RectTransformTest, SettingLocalPositionMovesAnchoredPosition) {
  RectTransform* rt = Child();
  rt->SetAnchors({1, 0}, {1, 0});
  rt->SetLocalPosition({150, -60, 3});
  // The anchor (1, 0) is the point (200, -100), so the anchored position becomes (150 - 200, -60 +
  // 100) = (-50, 40). The depth of 3 has no place in it and is kept separately.
  EXPECT_V2(rt->anchoredPosition(), Vector2(-50, 40));
  EXPECT_V3(rt->localPosition(), Vector3(150, -60, 3));
}

TEST_F(RectTransformTest, WorldLocalRoundTripWithScaleAndRotation) {
  RectTransform* root = RectTransform::Of(*parent_);
  root->SetLocalScale({2, 2, 1});
  root->SetLocalEulerAngles({0, 0, 30});
  root->SetLocalPosition({100, 50, 0});
  RectTransform* a = Child("a");
  a->SetAnchors({1, 1}, {1, 1});
  a->SetAnchoredPosition({-20, 10});
  a->SetLocalEulerAngles({0, 0, -75});
  a->SetLocalScale({0.5f, 1.5f, 1});
  RectTransform* b = Child("b", &a->object());
  b->SetPivot({0.2f, 0.9f});
  b->SetAnchoredPosition({7, -3});
  // A turned child under an unevenly scaled, turned parent gives a skewed mapping, which one
  // position, angle and scale cannot describe. The round trip therefore needs the whole chain of
  // transforms.
  b->SetLocalEulerAngles({0, 0, 200});

  const Vector2 points[] = {{0, 0}, {10, -4}, {-33.5f, 12.25f}, {1000, 1000}};
  for (const RectTransform* rt : {root, a, b}) {
    for (Vector2 p : points) {
      Vector3 world = rt->LocalToWorld(p);
      EXPECT_V2(rt->WorldToLocal(world), p);
    }
  }
  // A known value: 90 degrees turns local +x into world +y.
  root->SetLocalEulerAngles({0, 0, 90});
  root->SetLocalScale({1, 1, 1});
  root->SetLocalPosition({0, 0, 0});
  EXPECT_V3(root->LocalToWorld({10, 0}), Vector3(0, 10, 0));
  // World corners of a rotated rect go round it.
  Vector3 corners[4];
  root->GetWorldCorners(corners);
  // A quarter turn maps (x, y) to (-y, x), so (-200, -100) lands on (100, -200). Corner 0 remains
  // the local bottom left even though it is no longer at the bottom left in the world.
  EXPECT_V3(corners[0], Vector3(100, -200, 0));  // local bottom-left (-200, -100)
}

TEST_F(RectTransformTest, ReparentKeepingWorldPosition) {
  RectTransform* rt = Child();
  rt->SetAnchoredPosition({40, 30});
  Vector3 before = rt->position();
  SceneObject* other = SceneObject::CreateWith<RectTransform>("other");
  RectTransform::Of(*other)->SetLocalPosition({-100, 25, 0});
  RectTransform::Of(*other)->SetSizeDelta({10, 10});
  rt->object().SetParent(other, true);
  EXPECT_V3(rt->position(), before);
  // The world point (40, 30) seen from a parent at (-100, 25) is (140, 5). With centred anchors
  // that is also the anchored position.
  EXPECT_V2(rt->anchoredPosition(), Vector2(140, 5));
}

TEST_F(RectTransformTest, ClonesKeepTheirRectSettings) {
  RectTransform* rt = Child();
  rt->SetAnchors({0, 0.25f}, {1, 0.75f});
  rt->SetPivot({0.1f, 0.9f});
  rt->SetAnchoredPosition({3, -4});
  rt->SetSizeDelta({-10, 20});
  // Depth is not part of the anchored position, so it is set by itself. Passing the current x and
  // y back leaves the anchored position as it was.
  rt->SetLocalPosition({rt->localPosition().x, rt->localPosition().y, 7});
  SceneObject* copy = SceneObject::Instantiate(rt->object(), parent_);
  RectTransform* c = RectTransform::Of(*copy);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->anchorMin(), rt->anchorMin());
  EXPECT_EQ(c->anchorMax(), rt->anchorMax());
  EXPECT_EQ(c->pivot(), rt->pivot());
  EXPECT_EQ(c->anchoredPosition(), rt->anchoredPosition());
  EXPECT_EQ(c->sizeDelta(), rt->sizeDelta());
  EXPECT_V3(c->localPosition(), rt->localPosition());
}

class RectTransformScreenTest : public test::UiFixture {};

TEST_F(RectTransformScreenTest, ScreenPointsThroughACameraCanvas) {
  SceneObject* o = MakeRect("r", canvas_object, {100, 200}, {50, 50});
  RectTransform* rt = RectTransform::Of(*o);
  Vector2 local;
  ASSERT_TRUE(rt->ScreenToLocal(ScreenAt({110, 190}), &local));
  EXPECT_V2(local, Vector2(10, -10));
  EXPECT_TRUE(rt->ContainsScreenPoint(ScreenAt({124, 224})));
  // The rect reaches 25 units from its centre at x = 100, so the right edge is at 125: 124 is
  // inside and 126 outside.
  EXPECT_FALSE(rt->ContainsScreenPoint(ScreenAt({126, 200})));
  // Same through the utility with the canvas camera, and back to the screen.
  Vector3 world = rt->LocalToWorld({10, -10});
  Vector3 screen = RectTransformUtility::WorldToScreenPoint(camera, world);
  EXPECT_V2(screen.xy(), ScreenAt({110, 190}));
  // A zero scale cannot be inverted.
  rt->SetLocalScale({0, 1, 1});
  // The point is the rect's own centre, so the failure comes from the zero x scale and not from a
  // miss.
  EXPECT_FALSE(rt->ScreenToLocal(ScreenAt({100, 200}), &local));
}

}  // namespace
}  // namespace qv
