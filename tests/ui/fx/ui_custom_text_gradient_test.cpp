#include "ui/fx/ui_custom_text_gradient.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

class TextGradientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Title");
    RectTransform::Of(*o)->SetSizeDelta({600, 300});
    text = o->AddComponent<Text>();
    text->SetFontSize(60);
    gradient = o->AddComponent<UICustomTextGradient>();
  }
  void TearDown() override { Engine::Reset(); }

  // A glyph quad spanning y (box frame, y down).
  static TextMeshGlyph Quad(float top, float bottom) {
    TextMeshGlyph g;
    g.bounds = Rect(0, top, 10, bottom - top);
    for (Color& c : g.colors) c = Color(0.5f, 0.5f, 0.5f, 0.5f);
    return g;
  }

  Text* text = nullptr;
  UICustomTextGradient* gradient = nullptr;
};

TEST_F(TextGradientTest, GradientColorAsATable) {
  struct Case {
    float center, f;
    Color32 bottom, top, want;
  };
  const Color32 black{0, 0, 0, 255}, white{255, 255, 255, 255};
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 0};
  const Case cases[] = {
      {0.5f, 0, black, white, black},
      {0.5f, 1, black, white, white},
      {0.5f, 0.5f, black, white, {178, 178, 178, 255}},  // the 70 % mix, truncated
      {0.5f, 0.25f, black, white, {89, 89, 89, 255}},    // half way to the mix
      {0.25f, 0.25f, black, white, {178, 178, 178, 255}},
      {0.25f, 1, black, white, white},
      {0, 0.9f, black, white, black},   // centre 0: all bottom
      {1, 0.1f, black, white, white},   // centre 1: all top
      {0.5f, -1, black, white, black},  // f outside 0..1 is clamped
      {0.5f, 2, black, white, white},
      {0.5f, 0.5f, red, blue, {76, 0, 178, 76}},  // channels mix on their own, alpha too
  };
  for (const Case& c : cases) {
    gradient->center = c.center;
    gradient->bottomColor = c.bottom;
    gradient->topColor = c.top;
    EXPECT_EQ(gradient->GradientColor(c.f), c.want) << "center " << c.center << " f " << c.f;
  }
}

TEST_F(TextGradientTest, OneGradientSpansTheWholeMesh) {
  gradient->center = 0.25f;
  TextMesh mesh;
  mesh.glyphs = {Quad(0, 40), Quad(60, 100), Quad(30, 75)};
  gradient->ModifyMesh(mesh);
  auto expect = [](Color got, int v) {
    EXPECT_NEAR(got.r * 255, v, 0.01f);
    EXPECT_NEAR(got.g * 255, v, 0.01f);
    EXPECT_NEAR(got.a, 1, 1e-6f);  // the gradient's alpha replaces the vertex alpha
  };
  // Top of the mesh (y 0) is white, bottom (y 100) black; f = 0.25 at y 75 is the 70 % grey.
  expect(mesh.glyphs[0].colors[0], 255);
  expect(mesh.glyphs[0].colors[1], 255);
  expect(mesh.glyphs[1].colors[2], 0);
  expect(mesh.glyphs[1].colors[3], 0);
  expect(mesh.glyphs[2].colors[2], 178);
  expect(mesh.glyphs[2].colors[3], 178);
  EXPECT_EQ(mesh.glyphs[2].bounds, Rect(0, 30, 10, 45));  // positions stay
}

TEST_F(TextGradientTest, LeavesTheMeshWhenOffOrFlat) {
  TextMesh mesh;
  mesh.glyphs = {Quad(0, 40)};
  gradient->SetEnabled(false);
  gradient->ModifyMesh(mesh);
  EXPECT_FLOAT_EQ(mesh.glyphs[0].colors[0].r, 0.5f);
  gradient->SetEnabled(true);
  mesh.glyphs = {Quad(20, 20), Quad(20, 20)};
  gradient->ModifyMesh(mesh);  // no height: no fraction to colour by
  EXPECT_FLOAT_EQ(mesh.glyphs[0].colors[0].r, 0.5f);
  TextMesh empty;
  gradient->ModifyMesh(empty);
  EXPECT_TRUE(empty.glyphs.empty());
}

TEST_F(TextGradientTest, TwoLinesOfTextShareOneGradient) {
  text->SetText("WWW\nWWW");
  gradient->topColor = {255, 200, 0, 255};
  gradient->bottomColor = {0, 0, 120, 255};
  TextMesh mesh = text->layout().BuildMesh({0, 0}, text->color());
  ASSERT_FALSE(mesh.glyphs.empty()) << "the default font is needed";
  gradient->ModifyTextMesh(mesh, *text);
  const TextMeshGlyph& first = mesh.glyphs.front();
  const TextMeshGlyph& last = mesh.glyphs.back();
  ASSERT_LT(first.bounds.y, last.bounds.y);  // first line above the second
  // The top line's top edge is the top colour; the bottom line's lower edge is the bottom colour.
  EXPECT_NEAR(first.colors[0].r, 1, 0.01f);
  EXPECT_NEAR(first.colors[0].g, 200 / 255.f, 0.01f);
  EXPECT_NEAR(last.colors[3].b, 120 / 255.f, 0.01f);
  EXPECT_NEAR(last.colors[3].r, 0, 0.01f);
  // Between the lines the colours are part of the same run, not restarted per line.
  EXPECT_LT(first.colors[3].r, first.colors[0].r);
  EXPECT_GT(first.colors[3].r, last.colors[0].r - 1e-6f);
  EXPECT_LT(last.colors[0].r, first.colors[0].r);
}

TEST(Color32Test, MixTruncatesAndRoundTrips) {
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.7f), (Color32{178, 178, 178, 178}));
  EXPECT_EQ(Color32::Lerp({10, 20, 30, 40}, {200, 100, 0, 255}, 5), (Color32{200, 100, 0, 255}));
  EXPECT_EQ(Color32::From(Color32{12, 34, 56, 78}.ToColor()), (Color32{12, 34, 56, 78}));
}

}  // namespace
}  // namespace qv
