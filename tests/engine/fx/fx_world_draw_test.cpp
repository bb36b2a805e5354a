// What particles, lines and skeleton graphics hand to the UI renderer, in device units.
#include <gtest/gtest.h>

#include <vector>

#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/skeleton_graphic.h"
#include "engine/render/camera.h"
#include "engine/render/ui_draw_sink.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/kit/style.h"

namespace qv {
namespace {

// Keeps the images, lines and quads that UiRenderer::Draw hands over and ignores the other calls.
// The records pile up over several draws, so a test that draws again uses a new sink.
struct RecordingSink : UiDrawSink {
  struct Line {
    std::vector<Vector2> points;
    LineDraw cmd;
  };
  // Together with the camera this fixes the scale: 1920 units of height over 2 * 9.6 world units
  // is 100 per unit, with the world origin at (540, 960).
  Vector2 canvasSize() const override { return {1080, 1920}; }
  void DrawImage(const ImageDraw& cmd) override { images.push_back(cmd); }
  void DrawTexture(const TextureDraw&) override {}
  void DrawText(const TextLayout&, const TextDraw&) override {}
  void DrawTextMesh(const TextMesh&, const TextDraw&) override {}
  void DrawLine(const LineDraw& cmd) override {
    // The points are copied out because cmd holds only a pointer to them. Tests read the points
    // member and not cmd.points.
    lines.push_back({std::vector<Vector2>(cmd.points, cmd.points + cmd.count), cmd});
  }
  void DrawQuads(const Sprite* sprite, const QuadInstance* q, size_t n) override {
    // One sprite is noted per call but the quads of the calls are joined into one list, so the two
    // lists do not share an index: two particles in one call give two quads and one sprite.
    quad_sprites.push_back(sprite);
    quads.insert(quads.end(), q, q + n);
  }
  void PushClip(const Rect&) override {}
  void PopClip() override {}

  std::vector<ImageDraw> images;
  std::vector<Line> lines;
  std::vector<QuadInstance> quads;
  std::vector<const Sprite*> quad_sprites;
};

class WorldDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Style::RegisterPalette();  // the particles draw the game's own star sprite
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();  // size 9.6 on 1080x1920: 100 device units per world unit
  }
  void TearDown() override { Engine::Reset(); }

  static void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
  }
};

// The emitter at (1, 2) lands at 540 + 100 = 640 across and 960 - 200 = 760 down. A start size of
// 0.5 gives 50 device units; if the emitter's scale of 3 counted, it would be 150.
TEST_F(WorldDrawTest, ParticlesBecomeQuadsAtTheirWorldPlace) {
  SceneObject* emitter = SceneObject::Create("Fx");
  emitter->transform().SetPosition({1, 2, 0});
  emitter->transform().SetLocalScale({3, 3, 1});  // the emitter's scale does not size particles
  auto* ps = emitter->AddComponent<ParticleSystem>();
  // Stopping and clearing first means that nothing emitted under the default settings can be among
  // the quads counted below.
  ps->Stop(false, ParticleStopBehavior::kStopEmittingAndClear);
  ps->SetRateOverTime(0);
  ps->SetStartSpeed(0);
  ps->SetStartSize(0.5f);
  ps->SetStartColor(Color(1, 0.5f, 0, 0.8f));
  ps->SetSpritePath("Sprites/star");
  // With the rate at 0 this burst of two at time 0 is the only source of particles, and the start
  // speed of 0 keeps them where they were born, so their centres can be compared exactly.
  ps->AddBurst(0, 2);
  ps->Play();
  Engine::Get().Step(0.125f);
  RecordingSink sink;
  UiRenderer::Draw(sink);
  ASSERT_EQ(sink.quads.size(), 2u);
  ExpectNear(sink.quads[0].center, {640, 760});  // y down from the top of the canvas
  ExpectNear(sink.quads[0].size, {50, 50});
  EXPECT_FLOAT_EQ(sink.quads[1].color.a, 0.8f);
  ASSERT_NE(sink.quad_sprites[0], nullptr);
  EXPECT_TRUE(sink.quad_sprites[0]->IsValid());
}

// The line begins in world space, so its points ignore the object's place at x = -1: (0, 0) is
// drawn at (540, 960) and (1, 1) at (640, 860). The width 0.2 becomes 20 units, and the material
// alpha 0.5 multiplies the colour's alpha of 1.
TEST_F(WorldDrawTest, LineWidthsColoursAndLocalPoints) {
  SceneObject* o = SceneObject::Create("Line");
  o->transform().SetPosition({-1, 0, 0});
  auto* line = o->AddComponent<LineRenderer>();
  line->SetWidth(0.2f);
  line->SetStartColor(Color(1, 0.5f, 0, 1));
  line->SetEndColor(Color(1, 0.5f, 0, 1));
  line->SetMaterialAlpha(0.5f);
  line->SetPositions({{0, 0, 0}, {1, 1, 0}});
  RecordingSink sink;
  UiRenderer::Draw(sink);
  ASSERT_EQ(sink.lines.size(), 1u);
  const auto& drawn = sink.lines[0];
  ASSERT_EQ(drawn.points.size(), 2u);
  ExpectNear(drawn.points[0], {540, 960});
  ExpectNear(drawn.points[1], {640, 860});
  EXPECT_NEAR(drawn.cmd.startWidth, 20, 1e-3f);
  EXPECT_FLOAT_EQ(drawn.cmd.endColor.a, 0.5f);

  line->SetUseWorldSpace(false);  // now relative to the object at x = -1
  // The count has to grow first, since SetPosition ignores an index beyond it. Index 2 is now
  // valid, while index 7 neither stores a point nor lengthens the line.
  line->SetPositionCount(3);
  line->SetPosition(2, {2, 0, 0});
  line->SetPosition(7, {9, 9, 9});  // out of range: ignored
  RecordingSink sink2;
  UiRenderer::Draw(sink2);
  ASSERT_EQ(sink2.lines.size(), 1u);
  ASSERT_EQ(sink2.lines[0].points.size(), 3u);
  // The local points are moved by the object's -1: x = 0 becomes -1 and is drawn at 440, and x = 2
  // becomes 1 and is drawn at 640.
  ExpectNear(sink2.lines[0].points[0], {440, 960});
  ExpectNear(sink2.lines[0].points[2], {640, 960});

  line->SetPositionCount(1);  // a single point draws nothing
  RecordingSink sink3;
  UiRenderer::Draw(sink3);
  EXPECT_TRUE(sink3.lines.empty());
}

TEST_F(WorldDrawTest, SkeletonGraphicDrawsItsPictureWithItsAlpha) {
  // The last member is the picture that is drawn for this data, and the graphic's own alpha ends
  // up in the colour of that image.
  SkeletonGraphic::RegisterData({"mascot", {{"wave", {1}}}, "Sprites/circle"});
  SceneObject* root = SceneObject::CreateWith<RectTransform>("Canvas");
  root->AddComponent<Canvas>()->SetRenderMode(RenderMode::kScreenSpaceOverlay);
  SceneObject* o = SceneObject::CreateWith<RectTransform>("Mascot", root);
  RectTransform::Of(*o)->SetSizeDelta({200, 100});
  auto* g = o->AddComponent<SkeletonGraphic>();
  g->SetSkeletonData("mascot");
  g->SetAlpha(0.25f);
  // Lays out the canvas by hand, because no engine step runs between building the objects and
  // drawing them.
  Canvas::ForceUpdateCanvases();
  RecordingSink sink;
  UiRenderer::Draw(sink);
  ASSERT_EQ(sink.images.size(), 1u);
  EXPECT_NE(sink.images[0].sprite, nullptr);
  EXPECT_FLOAT_EQ(sink.images[0].color.a, 0.25f);
  EXPECT_NEAR(sink.images[0].rect.width, 200, 1e-3f);

  g->SetSkeletonData("nobody");  // no data: nothing drawn, nothing breaks
  RecordingSink sink2;
  UiRenderer::Draw(sink2);
  EXPECT_TRUE(sink2.images.empty());
}

}  // namespace
}  // namespace qv
