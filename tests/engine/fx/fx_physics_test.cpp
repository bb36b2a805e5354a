// 2D colliders and queries: nearest ray hit, topmost point overlap, masks, transforms, canvases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/physics2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace qv {
namespace {

// Queries search the whole scene, so it is reset on both sides of a test to keep one test's
// colliders out of another's results. The order in which a test creates its objects matters too,
// since later siblings lie on top of earlier ones.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  static BoxCollider2D* Box(const char* name, Vector2 at, Vector2 size,
                            SceneObject* parent = nullptr, int layer = 0) {
    SceneObject* o = SceneObject::Create(name, parent);
    // Local to the parent if there is one; for a root object this is the world position.
    o->transform().SetLocalPosition(at);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetLayer(layer);
    return box;
  }
  static CircleCollider2D* Circle(const char* name, Vector2 at, float radius) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetLocalPosition(at);
    auto* c = o->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    return c;
  }
  // Keeps the order of the query result, so comparing the names checks the sorting as well.
  static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs) out.push_back(c->name());
    return out;
  }
};

TEST_F(PhysicsTest, RaycastReturnsTheNearestHit) {
  Box("Far", {5, 0}, {1, 1});
  Box("Near", {3, 0}, {1, 1}, nullptr, 3);
  Circle("Up", {0, 4}, 1);
  struct Case {
    Vector2 origin, direction;
    float distance;
    int mask;
    const char* hit;  // nullptr: miss
    float at;
    Vector2 normal;
  };
  // Near spans x 2.5 to 3.5 and Far 4.5 to 5.5, so a ray from the origin meets their left faces at
  // 2.5 and 4.5, and one from x = 10 going left meets Far at 10 - 5.5 = 4.5. A direction of length
  // 10 gives the same distance as a unit one, because distances are in world units. A limit of 2
  // stops short of Near, and a zero direction hits nothing.
  const Case cases[] = {
      {{0, 0}, {1, 0}, Physics2D::kInfinity, Physics2D::kAllLayers, "Near", 2.5f, {-1, 0}},
      {{0, 0}, {10, 0}, Physics2D::kInfinity, Physics2D::kAllLayers, "Near", 2.5f, {-1, 0}},
      {{0, 0}, {1, 0}, Physics2D::kInfinity, ~Physics2D::LayerMask(3), "Far", 4.5f, {-1, 0}},
      {{0, 0}, {1, 0}, 2.f, Physics2D::kAllLayers, nullptr, 0, {}},
      {{0, 0}, {0, 1}, Physics2D::kInfinity, Physics2D::kAllLayers, "Up", 3.f, {0, -1}},
      {{10, 0}, {-1, 0}, Physics2D::kInfinity, Physics2D::kAllLayers, "Far", 4.5f, {1, 0}},
      {{3, 0.2f}, {0, 1}, Physics2D::kInfinity, Physics2D::kAllLayers, "Near", 0.f, {}},  // inside
      {{0, 0}, {0, -1}, Physics2D::kInfinity, Physics2D::kAllLayers, nullptr, 0, {}},
      {{0, 0}, {0, 0}, Physics2D::kInfinity, Physics2D::kAllLayers, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
    SCOPED_TRACE(std::string(c.hit ? c.hit : "miss") + " from " + std::to_string(c.origin.x));
    if (!c.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), c.hit);
    EXPECT_NEAR(hit.distance, c.at, 1e-4f);
    // A ray that starts inside a collider hits at distance 0 without crossing a face, so no normal
    // is expected of it.
    if (c.at > 0) {
      EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
      EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    }
  }
  auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
  // Up lies off this ray. The two boxes come back nearest first, which puts Far at index 1.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].collider->name(), "Far");
}

TEST_F(PhysicsTest, ShapesFollowOffsetRotationAndScale) {
  SceneObject* parent = SceneObject::Create("Parent");
  parent->transform().SetLocalScale({2, 2, 1});
  parent->transform().SetLocalPosition({10, 0, 0});
  BoxCollider2D* box = Box("Bar", {0, 0}, {2, 0.5f}, parent);  // 4 x 1 in the world
  box->transform().SetLocalEulerAngles({0, 0, 90});            // now 1 wide, 4 tall
  box->SetOffset({0.5f, 0});                                   // along its own x: world up 1
  // The offset of 0.5 is doubled by the parent's scale and turned upwards, so the centre is at
  // (10, 1) and the box covers x 9.5 to 10.5 and y -1 to 3. The three points test the top, the
  // bottom and the side.
  EXPECT_TRUE(box->OverlapPoint({10, 2.9f}));
  EXPECT_FALSE(box->OverlapPoint({10, -1.1f}));
  EXPECT_FALSE(box->OverlapPoint({11, 1}));
  RaycastHit2D hit = Physics2D::Raycast({10, -5}, {0, 1});
  ASSERT_TRUE(hit);
  // The bottom edge. If the offset were ignored it would be at -2.
  EXPECT_NEAR(hit.point.y, -1, 1e-4f);

  CircleCollider2D* c = Circle("Ball", {0, 0}, 1);
  c->transform().SetLocalScale({3, 0.5f, 1});  // the larger scale wins
  // The radius is 1 * 3 in both directions, so the shape stays a circle instead of flattening to
  // the y scale of 0.5.
  EXPECT_TRUE(c->OverlapPoint({0, 2.9f}));
  EXPECT_FALSE(c->OverlapPoint({0, 3.1f}));
}

TEST_F(PhysicsTest, OverlapPointOrdersTopmostFirstAndSkipsWhatDoesNotTakePart) {
  BoxCollider2D* back = Box("Back", {0, 0}, {4, 4});
  Box("Child", {0, 0}, {2, 2}, back->gameObject());
  BoxCollider2D* front = Box("Front", {0.5f, 0}, {2, 2});
  // Topmost means drawn last: a child lies over its parent, and a later sibling lies over an
  // earlier one together with that one's children.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})),
            (std::vector<std::string>{"Front", "Child", "Back"}));
  // Back reaches 2 on both axes, while Child ends at 1 and Front at x = 1.5, so Back is alone at
  // this point.
  EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 1.8f})->name(), "Back");

  front->gameObject()->SetAsFirstSibling();  // now drawn first, under Back and its child
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->name(), "Child");
  front->SetLayer(5);
  // The mask is applied before the choice, so Front is found although Child and Back lie over it.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, Physics2D::LayerMask(5))->name(), "Front");

  // Disabling the collider leaves its object active and the child's collider in play, so the child
  // has to be switched off separately.
  back->SetEnabled(false);
  back->gameObject()->FindChild("Child")->SetActive(false);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Front"}));
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(PhysicsTest, RayStartingInsideSeveralCollidersTakesTheTopmost) {
  Box("Lower", {0, 0}, {2, 2});
  Box("Upper", {0, 0}, {2, 2});
  // Both boxes contain the origin and so tie at distance 0; the drawing order has to decide.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Upper");
  EXPECT_FLOAT_EQ(hit.distance, 0);
}

TEST_F(PhysicsTest, CanvasSortingOrderDecidesBetweenCanvases) {
  auto make_canvas = [](const char* name, int order) {
    SceneObject* root = SceneObject::CreateWith<RectTransform>(name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::kScreenSpaceOverlay);
    canvas->SetSortingOrder(order);
    SceneObject* item = SceneObject::CreateWith<RectTransform>("Item", root);
    RectTransform::Of(*item)->SetSizeDelta({200, 200});
    // The collider does not take its size from the rect here, so the same size is given to both.
    item->AddComponent<BoxCollider2D>()->SetSize({200, 200});
    return item;
  };
  SceneObject* top = make_canvas("Popup", 10);  // earlier in the hierarchy, higher order
  make_canvas("Hud", 0);
  // No frame is stepped in this test, so the layout has to be brought up to date before positions
  // are read from it.
  Canvas::ForceUpdateCanvases();
  const Vector2 p = top->transform().position().xy();
  Collider2D* hit = Physics2D::OverlapPoint(p);
  ASSERT_NE(hit, nullptr);
  // Compared by object because both items carry the name "Item".
  EXPECT_EQ(hit->gameObject(), top);
}

// Rects on a canvas: a ray straight down from a point above meets the nearest rect below it.
TEST_F(PhysicsTest, ARayDownFromAboveMeetsTheRectUnderIt) {
  SceneObject* root = SceneObject::CreateWith<RectTransform>("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::kScreenSpaceOverlay);
  // Sizes and positions are in canvas units. From gets no collider because it only marks where the
  // rays start; with one, the ray straight down would start inside it and hit at distance 0.
  auto rect = [&](const char* name, Vector2 at, Vector2 size, bool collider) {
    SceneObject* o = SceneObject::CreateWith<RectTransform>(name, root);
    RectTransform::Of(*o)->SetSizeDelta(size);
    RectTransform::Of(*o)->SetAnchoredPosition(at);
    if (collider) o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  };
  SceneObject* from = rect("From", {0, 400}, {10, 10}, false);
  rect("Tooth", {0, 0}, {200, 260}, true);
  rect("Gum", {0, -200}, {800, 100}, true);
  Canvas::ForceUpdateCanvases();
  const Vector2 above = from->transform().position().xy();
  // Keeps the case table in canvas units whatever scale the canvas has in the world.
  const Vector2 unit = from->transform().lossyScale().xy();  // world per canvas unit
  struct Case {
    float dx;         // canvas units sideways from the point above the tooth
    const char* hit;  // nullptr: nothing below
    float up;         // canvas units of the hit above the tooth's centre
  };
  // Tooth is 200 wide and 260 tall around 0, so its top is at 130 and 99 is just within its side.
  // Gum is 800 wide with its top at -200 + 50 = -150, so 150 and -390 pass Tooth and land on it,
  // while 450 lies beyond its edge at 400.
  const Case cases[] = {{0, "Tooth", 130},
                        {99, "Tooth", 130},
                        {150, "Gum", -150},
                        {-390, "Gum", -150},
                        {450, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    const RaycastHit2D hit = Physics2D::Raycast(above + Vector2(c.dx * unit.x, 0), {0, -1});
    if (!c.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), c.hit);
    // Turns the world drop back into canvas units and adds the 400 by which From stands above the
    // tooth's centre: a drop of 270 gives -270 + 400 = 130.
    EXPECT_NEAR((hit.point.y - above.y) / unit.y + 400, c.up, 0.01f);
  }
}

}  // namespace
}  // namespace qv
