// Canvas fitting and scaling, the camera's world units, and the draw order of canvas layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

namespace qv {
namespace {

// Checks how a camera-mode canvas fits the screen, how the camera maps screen pixels to world
// units, and in which order canvases are drawn. The tests share the fixture's 1080x1920 screen,
// its camera at z -10 and its one canvas, change a setting, and then read the result back through
// RectTransform, Camera or Canvas::DrawOrder. Most reads follow the change directly, with no frame
// stepped between, so they also require that a fit is up to date when it is asked for. Only the
// camera move needs a step before the canvas follows.
constexpr float kEps = 1e-3f;

class CanvasTest : public test::UiFixture {};

TEST_F(CanvasTest, ScalerFitsTheReferenceToEachScreen) {
  struct Case {
    int w, h;
    float match;
    float factor;
    Vector2 canvas_size;
  };
  // The expected factor is (w / 1080)^(1 - match) * (h / 1920)^match, and the canvas size is the
  // screen size divided by it. For 1080x2340 at match 0.5 that is sqrt(1 * 1.21875) = 1.10397, so
  // the canvas is 1080 / 1.10397 = 978.29 wide and 2340 / 1.10397 = 2119.62 high. When the screen
  // has the reference's shape both ratios agree, and match makes no difference.
  const Case cases[] = {
      {1080, 1920, 0, 1, {1080, 1920}},
      {1080, 1920, 1, 1, {1080, 1920}},
      {540, 960, 0, 0.5f, {1080, 1920}},
      {540, 960, 1, 0.5f, {1080, 1920}},
      {1080, 2340, 0, 1, {1080, 2340}},                         // width kept, taller canvas
      {1080, 2340, 1, 2340.f / 1920, {886.1538f, 1920}},        // height kept, narrower canvas
      {1080, 2340, 0.5f, 1.1039701f, {978.2874f, 2119.6226f}},  // geometric mean
  };
  CanvasScaler* scaler = canvas_object->GetComponent<CanvasScaler>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " +
                 std::to_string(c.match));
    Screen::SetSize(c.w, c.h);
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
    Vector2 size = RectTransform::Of(*canvas_object)->rect().size();
    EXPECT_NEAR(size.x, c.canvas_size.x, 0.01f);
    EXPECT_NEAR(size.y, c.canvas_size.y, 0.01f);
    // Whatever the factor, the canvas covers the screen exactly.
    Vector3 corners[4];
    // Corners 0 and 2 are opposite ones, so these two points are enough to pin all four edges to
    // the screen.
    RectTransform::Of(*canvas_object)->GetWorldCorners(corners);
    Vector3 bottom_left = camera->WorldToScreenPoint(corners[0]);
    Vector3 top_right = camera->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(bottom_left.x, 0, 0.01f);
    EXPECT_NEAR(bottom_left.y, 0, 0.01f);
    EXPECT_NEAR(top_right.x, c.w, 0.01f);
    EXPECT_NEAR(top_right.y, c.h, 0.01f);
  }
}

// No frame is stepped here, so the new factor has to be there as soon as the size changes. With
// the scaler off the factor falls back to 1, and the canvas is as many units wide as the screen
// has pixels, 540.
TEST_F(CanvasTest, ScreenSizeChangeRefitsBeforeTheNextFrame) {
  Screen::SetSize(540, 960);
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, kEps);
  canvas_object->GetComponent<CanvasScaler>()->SetEnabled(false);
  EXPECT_NEAR(canvas->scaleFactor(), 1, kEps);
  EXPECT_NEAR(RectTransform::Of(*canvas_object)->rect().width, 540, kEps);
}

TEST_F(CanvasTest, CameraScreenWorldAtSize96) {
  struct Case {
    Vector2 camera_pos;
    Vector2 screen;
    Vector2 world;
  };
  // The view is 19.2 world units high over 1920 pixels, so 100 pixels make one unit, counted from
  // the screen centre. Pixel (640, 910) gives (640 - 540) / 100 = 1 and (910 - 960) / 100 = -0.5;
  // a camera at (2, -3) simply adds its position.
  const Case cases[] = {
      {{0, 0}, {540, 960}, {0, 0}},     {{0, 0}, {1080, 1920}, {5.4f, 9.6f}},
      {{0, 0}, {0, 0}, {-5.4f, -9.6f}}, {{0, 0}, {640, 910}, {1, -0.5f}},
      {{2, -3}, {540, 960}, {2, -3}},   {{2, -3}, {0, 1920}, {-3.4f, 6.6f}},
  };
  for (const auto& c : cases) {
    camera_object->transform().SetPosition({c.camera_pos.x, c.camera_pos.y, -10});
    // The z of a screen point is its distance in front of the camera: 10 from a camera at z -10
    // lands on world z 0, and the way back returns 10.
    Vector3 w = camera->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
    EXPECT_NEAR(w.x, c.world.x, kEps);
    EXPECT_NEAR(w.y, c.world.y, kEps);
    EXPECT_NEAR(w.z, 0, kEps);
    Vector3 s = camera->WorldToScreenPoint({c.world.x, c.world.y, 0});
    EXPECT_NEAR(s.x, c.screen.x, kEps);
    EXPECT_NEAR(s.y, c.screen.y, kEps);
    EXPECT_NEAR(s.z, 10, kEps);
  }
  // On a half-size screen the view is the same world area.
  Screen::SetSize(540, 960);
  camera_object->transform().SetPosition({0, 0, -10});
  Vector3 corner = camera->ScreenToWorldPoint({540, 960, 0});
  EXPECT_NEAR(corner.x, 5.4f, kEps);
  EXPECT_NEAR(corner.y, 9.6f, kEps);
}

TEST_F(CanvasTest, HundredCanvasUnitsPerWorldUnit) {
  SceneObject* world_thing = SceneObject::Create("thing");
  world_thing->transform().SetPosition({1.5f, -2, 0});
  SceneObject* ui = MakeRect("marker", canvas_object, {150, -200}, {10, 10});
  Vector3 p = ui->transform().position();
  EXPECT_NEAR(p.x, 1.5f, kEps);
  EXPECT_NEAR(p.y, -2, kEps);
  // The 0.01 scale on the canvas is what turns 150 canvas units into 1.5 world units for
  // everything under it.
  EXPECT_NEAR(canvas_object->transform().lossyScale().x, 0.01f, 1e-6f);
  // Moving the camera carries the canvas along on the next frame.
  camera_object->transform().SetPosition({3, 0, -10});
  // The canvas is placed again during the frame, so the marker reaches 1.5 + 3 = 4.5 only after
  // this step.
  Step();
  EXPECT_NEAR(ui->transform().position().x, 4.5f, kEps);
}

TEST_F(CanvasTest, OverlayAndCameraWithoutCameraLiveInScreenPixels) {
  SceneObject* overlay = MakeCanvas("Overlay");
  overlay->GetComponent<Canvas>()->SetRenderMode(RenderMode::kScreenSpaceOverlay);
  SceneObject* r = MakeRect("r", overlay, {100, 0}, {10, 10});
  // The parent's centre is at pixel 540, and the rect sits 100 units to its right at one unit per
  // pixel.
  EXPECT_NEAR(r->transform().position().x, 640, kEps);
  EXPECT_NEAR(r->transform().position().y, 960, kEps);
  EXPECT_EQ(overlay->GetComponent<Canvas>()->eventCamera(), nullptr);
  // A camera-mode canvas that loses its camera is laid out in pixels like an overlay, so its
  // centre moves from world 0 to 540.
  canvas->SetWorldCamera(nullptr);
  EXPECT_NEAR(MakeRect("s", canvas_object, {0, 0}, {1, 1})->transform().position().x, 540, kEps);
}

TEST_F(CanvasTest, LayersSortByCameraLayerOrderAndHierarchy) {
  // The position in this list ranks the layers, and it is compared before the sorting order: C
  // with order 50 in "Back" is still drawn before D with order -1 in "Default".
  Canvas::SetSortingLayers({"Back", "Default", "UI"});
  canvas_object->SetName("A");
  SceneObject* b = MakeCanvas("B");
  b->GetComponent<Canvas>()->SetSortingLayerName("UI");
  SceneObject* c = MakeCanvas("C");
  c->GetComponent<Canvas>()->SetSortingLayerName("Back");
  c->GetComponent<Canvas>()->SetSortingOrder(50);
  SceneObject* d = MakeCanvas("D");
  d->GetComponent<Canvas>()->SetSortingOrder(-1);
  SceneObject* e = MakeCanvas("E");
  e->GetComponent<Canvas>()->SetRenderMode(RenderMode::kScreenSpaceOverlay);
  e->GetComponent<Canvas>()->SetSortingLayerName("Back");  // overlays stay on top regardless
  SceneObject* nested = MakeCanvas("Nested", d);
  nested->GetComponent<Canvas>()->SetOverrideSorting(true);
  nested->GetComponent<Canvas>()->SetSortingLayerName("UI");
  nested->GetComponent<Canvas>()->SetSortingOrder(5);
  MakeCanvas("Inline", b);           // no override: part of B, not a layer
  SceneObject* f = MakeCanvas("F");  // same keys as A: hierarchy order decides
  (void)f;

  std::vector<std::string> names;
  for (Canvas* cv : Canvas::DrawOrder()) names.push_back(cv->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"C", "D", "A", "F", "B", "Nested", "E"}));

  // A disabled canvas hides its layer and the override canvases under it.
  d->GetComponent<Canvas>()->SetEnabled(false);
  names.clear();
  for (Canvas* cv : Canvas::DrawOrder()) names.push_back(cv->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "F", "B", "E"}));
}

TEST_F(CanvasTest, UnknownSortingLayerSortsAsDefault) {
  // "Default" is missing from the names given, so it is put in front, which moves "UI" to index 2.
  // An unknown name gets the index of "Default" instead of an error value.
  Canvas::SetSortingLayers({"Back", "UI"});
  EXPECT_EQ(Canvas::SortingLayers(), (std::vector<std::string>{"Default", "Back", "UI"}));
  EXPECT_EQ(Canvas::SortingLayerIndex("Nope"), Canvas::SortingLayerIndex("Default"));
  EXPECT_EQ(Canvas::SortingLayerIndex("UI"), 2);
}

}  // namespace
}  // namespace qv
