#include "engine/render/sprite_rasterizer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/color_names.h"
#include "engine/render/shadow_style.h"
#include "engine/render/sprite_style_table.h"

namespace qv {
namespace {

SpriteStyle OneLayer(SpriteShape shape, Vector2 size) {
  SpriteStyle s;
  s.name = "test";
  s.size = size;
  SpriteLayer l;
  l.shape = shape;
  l.fill = Color(1, 0, 0);
  s.layers.push_back(l);
  return s;
}

float AlphaAt(const Sprite& s, float x, float y) {
  return s.texture->PixelAt(static_cast<int>(x), static_cast<int>(y)).a;
}

struct ShapeCase {
  const char* name;
  SpriteShape shape;
  Vector2 inside[2];
  Vector2 outside[2];
};

TEST(SpriteRasterizerTest, ShapesCoverTheirAreaOnly) {
  const ShapeCase cases[] = {
      {"round rect", SpriteShape::kRoundRect, {{50, 5}, {5, 50}}, {{0.5f, 0.5f}, {99.5f, 99.5f}}},
      {"circle", SpriteShape::kCircle, {{50, 50}, {50, 2}}, {{5, 5}, {95, 95}}},
      {"ring", SpriteShape::kRing, {{50, 4}, {96, 50}}, {{50, 50}, {5, 5}}},
      {"capsule", SpriteShape::kCapsule, {{50, 50}, {50, 2}}, {{2, 2}, {98, 98}}},
      {"star", SpriteShape::kStar, {{50, 50}, {50, 6}}, {{50, 95}, {5, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteStyle style = OneLayer(c.shape, {100, 100});
    style.layers[0].radius = c.shape == SpriteShape::kRoundRect ? 30 : 0;
    style.layers[0].thickness = 10;
    Sprite s = SpriteRasterizer::Rasterize(style);
    ASSERT_TRUE(s.IsValid());
    EXPECT_EQ(s.texture->width(), 100);
    for (Vector2 p : c.inside) EXPECT_GT(AlphaAt(s, p.x, p.y), 0.9f) << p.x << "," << p.y;
    for (Vector2 p : c.outside) EXPECT_LT(AlphaAt(s, p.x, p.y), 0.1f) << p.x << "," << p.y;
  }
}

TEST(SpriteRasterizerTest, EdgesAreAntiAliased) {
  Sprite s = SpriteRasterizer::Rasterize(OneLayer(SpriteShape::kCircle, {101, 101}));
  int partial = 0;
  for (int x = 0; x < 101; ++x) {
    for (int y = 0; y < 101; ++y) {
      float a = AlphaAt(s, static_cast<float>(x), static_cast<float>(y));
      partial += (a > 0.05f && a < 0.95f) ? 1 : 0;
    }
  }
  EXPECT_GT(partial, 100);  // about the circumference
  EXPECT_LT(partial, 700);
}

TEST(SpriteRasterizerTest, GradientStrokeAndInsetLayers) {
  SpriteStyle style = OneLayer(SpriteShape::kRoundRect, {60, 100});
  SpriteLayer& face = style.layers[0];
  face.gradient = true;
  face.gradientFrom = Color(1, 0, 0);
  face.gradientTo = Color(0, 0, 1);
  face.strokeWidth = 4;
  face.strokeColor = Color(0, 1, 0);
  SpriteLayer dot;
  dot.shape = SpriteShape::kCircle;
  dot.inset = {20, 40, 20, 40};
  dot.fill = Color(1, 1, 1);
  style.layers.push_back(dot);
  Sprite s = SpriteRasterizer::Rasterize(style);
  Color top = s.texture->PixelAt(30, 8), bottom = s.texture->PixelAt(30, 91);
  EXPECT_GT(top.r, 0.8f);
  EXPECT_GT(bottom.b, 0.8f);
  EXPECT_GT(s.texture->PixelAt(1, 50).g, 0.9f) << "stroke along the edge";
  EXPECT_LT(s.texture->PixelAt(8, 50).g, 0.1f) << "stroke is only 4 texels wide";
  EXPECT_EQ(s.texture->PixelAt(30, 50), Color::white()) << "later layers draw on top";

  style.layers[0].gradientAngle = 90;  // left to right
  Sprite sideways = SpriteRasterizer::Rasterize(style);
  EXPECT_GT(sideways.texture->PixelAt(8, 50).r, 0.7f);
  EXPECT_GT(sideways.texture->PixelAt(51, 50).b, 0.7f);
}

TEST(SpriteRasterizerTest, ShadowAddsPaddingBelowAndKeepsTheFaceInPlace) {
  SpriteStyle style = OneLayer(SpriteShape::kRoundRect, {80, 60});
  style.layers[0].radius = 16;
  style.shadow = true;
  style.shadowStyle = {{0, 8}, 10, Color(0, 0, 0, 0.5f)};
  Sprite s = SpriteRasterizer::Rasterize(style);
  EXPECT_EQ(s.padding, (SpriteEdges{10, 2, 10, 18}));
  EXPECT_EQ(s.texture->width(), 100);
  EXPECT_EQ(s.texture->height(), 80);
  EXPECT_EQ(s.NativeSize(), Vector2(80, 60));
  EXPECT_GT(s.texture->PixelAt(50, 2 + 60 + 6).a, 0.1f) << "shadow under the face";
  EXPECT_LT(s.texture->PixelAt(50, 1).a, 0.1f) << "little above it";
  EXPECT_TRUE(s.texture->PixelAt(50, 30) == Color(1, 0, 0)) << "the face stays opaque";
}

TEST(SpriteRasterizerTest, RoundedShapesGetNineSliceBordersOthersDoNot) {
  SpriteStyle button = OneLayer(SpriteShape::kRoundRect, {160, 128});
  button.layers[0].radius = 40;
  SpriteLayer face = button.layers[0];
  face.inset = {0, 0, 0, 8};
  button.layers.push_back(face);
  EXPECT_EQ(SpriteRasterizer::SliceBorders(button), (SpriteEdges{41, 41, 41, 49}));

  SpriteStyle pill = OneLayer(SpriteShape::kCapsule, {64, 32});
  SpriteEdges b = SpriteRasterizer::SliceBorders(pill);
  EXPECT_EQ(b.left, 17);
  EXPECT_LT(b.top + b.bottom, 32) << "a centre line is left to stretch";

  EXPECT_TRUE(SpriteRasterizer::SliceBorders(OneLayer(SpriteShape::kCircle, {64, 64})).IsZero());
  button.slice = SpriteStyle::Slice::kNone;
  EXPECT_TRUE(SpriteRasterizer::SliceBorders(button).IsZero());

  button.slice = SpriteStyle::Slice::kAuto;
  button.shadow = true;
  button.shadowStyle = {{0, 6}, 8, Color(0, 0, 0, 0.3f)};
  Sprite s = SpriteRasterizer::Rasterize(button);
  EXPECT_EQ(s.border, (SpriteEdges{41 + 8, 41 + 2, 41 + 8, 49 + 14}))
      << "borders include the shadow padding";
}

TEST(SpriteStyleTableTest, ReadsStylesAndReportsBadEntries) {
  // Names the game would register at start-up; the loader knows only what is registered.
  const Color fill = Color::FromBytes(0x2F, 0xBF, 0x71);
  const ShadowStyle shadow{{0, 3}, 5, Color(0, 0, 0, 0.25f)};
  ColorNames::Register("table_test_fill", fill);
  ShadowStyles::Register("table_test_shadow", shadow);
  SpriteStyleTable table;
  ASSERT_TRUE(table.Parse(R"({"styles": {
      "ok": {"size": [40, 20], "shape": "capsule", "fill": "table_test_fill",
             "shadow": "Table_Test_Shadow"},
      "layers": {"size": [32, 32], "layers": [
          {"shape": "circle", "gradient": ["white", "#00000080"]},
          {"shape": "segment", "from": [0, 0], "to": [1, 1], "width": 3, "fill": "red@0.5"}]},
      "bad_colour": {"shape": "circle", "fill": "notacolour"},
      "bad_shape": {"shape": "hexagon"},
      "bad_size": {"size": [0, 10]},
      "bad_layers": {"layers": []},
      "bad_type": {"radius": "big"},
      "bad_shadow": {"shape": "circle", "shadow": "nosuchshadow"}
  }})"));
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"layers", "ok"}));
  EXPECT_EQ(table.errors().size(), 6u);
  const SpriteStyle* ok = table.Find("ok");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->name, "Sprites/ok");
  EXPECT_EQ(ok->layers[0].shape, SpriteShape::kCapsule);
  EXPECT_EQ(ok->layers[0].fill, fill);
  EXPECT_TRUE(ok->shadow);
  EXPECT_EQ(ok->shadowStyle.offset, shadow.offset);
  EXPECT_EQ(ok->shadowStyle.blur, shadow.blur);
  EXPECT_EQ(ok->shadowStyle.color, shadow.color);
  const SpriteStyle* layers = table.Find("layers");
  ASSERT_TRUE(layers);
  ASSERT_EQ(layers->layers.size(), 2u);
  EXPECT_EQ(layers->layers[1].fill, Color(1, 0, 0, 0.5f));

  for (const char* bad : {"", "[]", "{\"styles\": 3}", "{not json"}) {
    SpriteStyleTable t;
    EXPECT_FALSE(t.Parse(bad)) << bad;
    EXPECT_FALSE(t.errors().empty());
  }
}

}  // namespace
}  // namespace qv
