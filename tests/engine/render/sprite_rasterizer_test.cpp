/*
 * Rasterizes small styles and probes texels of the result: shape coverage, smooth rims, the colour
 * kept in rim and clear texels, gradients, strokes, shadow padding and nine-slice borders. Most
 * tests start from OneLayer, alter its first layer or add others, and compare texels with values
 * that follow from the geometry. The last test covers the step before, in which a JSON table is
 * parsed into styles using colour and shadow names registered beforehand.
 */
#include "engine/render/sprite_rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/color_names.h"
#include "engine/render/shadow_style.h"
#include "engine/render/sprite_style_table.h"

namespace qv {
namespace {

// An opaque red shape filling the whole size. Other settings keep their defaults, and tests change
// them through layers[0].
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

// Coordinates are cut to whole texels, so (99.5, 99.5) reads texel (99, 99). y grows downwards.
float AlphaAt(const Sprite& s, float x, float y) {
  return s.texture->PixelAt(static_cast<int>(x), static_cast<int>(y)).a;
}

// Points are in texels of a 100 x 100 sprite, two that must be filled and two that must be empty.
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
    // Only the round rect needs a radius. With 30, texel (0, 0) lies about 41.7 from the corner's
    // centre at (30, 30) and must be empty.
    style.layers[0].radius = c.shape == SpriteShape::kRoundRect ? 30 : 0;
    // Set for all shapes but chosen for the ring, which then fills distances 40 to 50 from the
    // centre: (50, 4) is about 46 away and inside, the centre is a hole.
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
      // The margins at both ends leave out texels that are almost clear or almost full.
      partial += (a > 0.05f && a < 0.95f) ? 1 : 0;
    }
  }
  EXPECT_GT(partial, 100);  // about the circumference
  // The circumference is about 317 texels. Hard edges would give no partial texels, and more than
  // 700 would mean a rim over two texels wide.
  EXPECT_LT(partial, 700);
}

// Coverage is the share of the texel inside the shape: a straight edge through the middle of a
// texel half covers it, a texel well inside is whole and one well outside is empty.
TEST(SpriteRasterizerTest, EdgeTexelsCarryTheirCoveredShare) {
  struct Case {
    const char* name;
    SpriteShape shape;
    // Edges are in the order left, top, right, bottom, as the shadow padding below shows.
    SpriteEdges inset;
    float radius;
    Vector2 texel;
    float low, high;  // expected alpha
  };
  // Texel (0, 30) spans x from 0 to 1, so an inset of 0.5 leaves half of it covered and 0.75 a
  // quarter. On the 24 corner, the centre of texel (2, 13) is 23.9 from (24, 24), right on the
  // arc, while that of (1, 1) is 31.8 away and outside. Cases with equal bounds must be exact,
  // with no blur leaking in or out.
  const Case cases[] = {
      {"left edge through the texel's middle",
       SpriteShape::kRoundRect,
       {0.5f, 0, 0, 0},
       0,
       {0, 30},
       0.45f,
       0.55f},
      {"a quarter of the texel", SpriteShape::kRoundRect, {0.75f, 0, 0, 0}, 0, {0, 30}, 0.2f, 0.3f},
      {"inside", SpriteShape::kRoundRect, {0.5f, 0, 0, 0}, 0, {1, 30}, 1, 1},
      {"round corner, outside its arc", SpriteShape::kRoundRect, {}, 24, {1, 1}, 0, 0},
      {"round corner, on its arc", SpriteShape::kRoundRect, {}, 24, {2, 13}, 0.05f, 0.95f},
      {"round corner, inside its arc", SpriteShape::kRoundRect, {}, 24, {12, 12}, 1, 1},
      {"circle, on its rim", SpriteShape::kCircle, {}, 0, {10, 7}, 0.05f, 0.95f},
      {"circle, centre", SpriteShape::kCircle, {}, 0, {30, 30}, 1, 1},
      {"circle, corner", SpriteShape::kCircle, {}, 0, {2, 2}, 0, 0},
      {"capsule, rim of the cap", SpriteShape::kCapsule, {0, 10, 0, 10}, 0, {1, 22}, 0.05f, 0.95f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An odd size puts the centre in the middle of texel 30. The circle's radius is 30.5, and the
    // centre of texel (10, 7) is 30.48 away, so the rim crosses it.
    SpriteStyle style = OneLayer(c.shape, {61, 61});
    style.layers[0].inset = c.inset;
    style.layers[0].radius = c.radius;
    Sprite s = SpriteRasterizer::Rasterize(style);
    const float a = AlphaAt(s, c.texel.x, c.texel.y);
    EXPECT_GE(a, c.low);
    EXPECT_LE(a, c.high);
  }
}

// Straight RGBA of the texture at a point between texels, filtered as the device does it (clamped
// at the texture's edges).
Color Bilinear(const Texture& t, float x, float y) {
  // Whole numbers stand for texel centres, so adding 0.5 to both mixes four texels at a quarter
  // each. Only the far side is clamped: callers pass coordinates from 0 up to less than the width
  // and height.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const int x1 = std::min(x0 + 1, t.width() - 1), y1 = std::min(y0 + 1, t.height() - 1);
  const float fx = x - x0, fy = y - y0;
  Color out = Color::clear();
  // The weights add up to 1. Colour is not weighted by alpha, so the colour stored in a clear
  // texel counts as much as that of an opaque one.
  const float wts[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  const Color c[4] = {t.PixelAt(x0, y0), t.PixelAt(x1, y0), t.PixelAt(x0, y1), t.PixelAt(x1, y1)};
  for (int i = 0; i < 4; ++i) {
    out.r += c[i].r * wts[i];
    out.g += c[i].g * wts[i];
    out.b += c[i].b * wts[i];
    out.a += c[i].a * wts[i];
  }
  return out;
}

// The usual video weights for red, green and blue; they add up to 1, so white gives 1.
float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Drawn over a background, no pixel of a shape's rim comes out darker than both the shape and the
// background: not at 1:1, and not when the device filters the sprite between texels (scaled or at
// a fraction of a pixel), where black left in the clear texels would show as a grey fringe.
TEST(SpriteRasterizerTest, RimsHaveNoDarkFringe) {
  struct Case {
    const char* name;
    SpriteShape shape;
    float radius, thickness;
    Color fill, background;
  };
  const Case cases[] = {
      {"white panel on white", SpriteShape::kRoundRect, 28, 0, Color::white(), Color::white()},
      {"light card on white", SpriteShape::kRoundRect, 40, 0, Color::FromBytes(0xF3, 0xF0, 0xFB),
       Color::white()},
      {"gold circle on violet", SpriteShape::kCircle, 0, 0, Color::FromBytes(0xFF, 0xC8, 0x3D),
       Color::FromBytes(0x7B, 0x5B, 0xD6)},
      {"orange ring on white", SpriteShape::kRing, 0, 8, Color::FromBytes(0xFF, 0x8A, 0x3D),
       Color::white()},
      {"capsule on white", SpriteShape::kCapsule, 0, 0, Color::FromBytes(0x2F, 0xBF, 0x71),
       Color::white()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteStyle style = OneLayer(c.shape, {96, 72});
    style.layers[0].radius = c.radius;
    style.layers[0].thickness = c.thickness;
    style.layers[0].fill = c.fill;
    Sprite s = SpriteRasterizer::Rasterize(style);
    // The allowance of one and a half 8-bit steps covers rounding in the texture and in the blend.
    const float floor = std::min(Luma(c.fill), Luma(c.background)) - 1.5f / 255;
    int worst_x = -1, worst_y = -1;
    // Higher than any brightness, so the first pixel replaces it and sets the position too.
    float worst = 2;
    for (int y = 0; y < 72; ++y) {
      for (int x = 0; x < 96; ++x) {
        for (float offset : {0.f, 0.5f}) {
          const Color t =
              offset == 0 ? s.texture->PixelAt(x, y) : Bilinear(*s.texture, x + offset, y + offset);
          // Ordinary blending of a straight-alpha colour. Take white on white, halfway between a
          // full texel and a clear one: if the clear one held black, the mix would be 0.5 grey at
          // alpha 0.5 and show as 0.75, far below the floor. With white kept in the clear texel it
          // shows as 1.
          const Color shown = Color::Lerp(c.background, Color(t.r, t.g, t.b, 1), t.a);
          if (Luma(shown) < worst) {
            worst = Luma(shown);
            worst_x = x;
            worst_y = y;
          }
        }
      }
    }
    EXPECT_GE(worst, floor) << "darkest at " << worst_x << "," << worst_y;
  }
}

// A face drawn over a darker lip that shares its top edge (the buttons): the rim shows the face's
// colour at the rim's coverage, not a blend with the lip underneath.
TEST(SpriteRasterizerTest, SharedEdgesDoNotShowTheLayerBelow) {
  SpriteStyle style = OneLayer(SpriteShape::kRoundRect, {160, 128});
  style.layers[0].radius = 40;
  // Black below and white above are as far apart as can be, so any of the lip in the rim lowers
  // the red channel.
  style.layers[0].fill = Color(0, 0, 0);
  // A copy, so it stays valid when push_back moves the layers.
  SpriteLayer face = style.layers[0];
  face.inset = {0, 0, 0, 8};
  face.fill = Color(1, 1, 1);
  style.layers.push_back(face);
  Sprite s = SpriteRasterizer::Rasterize(style);
  // The upper half's rim is where both layers share their edge.
  int partial = 0;
  // These 40 rows hold the top corners, whose radius is 40. Further down, the face ends 8 texels
  // above the lip, which is meant to show there.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 160; ++x) {
      const Color c = s.texture->PixelAt(x, y);
      if (c.a <= 0.05f || c.a >= 0.95f) continue;
      ++partial;
      // Plain blending would fail here: at half coverage, white over the black lip gives alpha
      // 0.75 and a red of about 0.67.
      EXPECT_GT(c.r, 0.9f) << x << "," << y << " alpha " << c.a;
    }
  }
  // Without a partial texel the loop would have checked nothing.
  EXPECT_GT(partial, 0);
}

TEST(SpriteRasterizerTest, GradientStrokeAndInsetLayers) {
  SpriteStyle style = OneLayer(SpriteShape::kRoundRect, {60, 100});
  // The reference is used only until push_back below, which may move the layers; afterwards the
  // layer is reached by index again.
  SpriteLayer& face = style.layers[0];
  face.gradient = true;
  face.gradientFrom = Color(1, 0, 0);
  face.gradientTo = Color(0, 0, 1);
  face.strokeWidth = 4;
  face.strokeColor = Color(0, 1, 0);
  SpriteLayer dot;
  dot.shape = SpriteShape::kCircle;
  // On 60 x 100 this leaves a circle 20 across around (30, 50), clear of the texels probed for
  // gradient and stroke.
  dot.inset = {20, 40, 20, 40};
  dot.fill = Color(1, 1, 1);
  style.layers.push_back(dot);
  Sprite s = SpriteRasterizer::Rasterize(style);
  // Both rows lie inside the 4 texel stroke and near the ends of the gradient, where about nine
  // tenths of the end colour is expected.
  Color top = s.texture->PixelAt(30, 8), bottom = s.texture->PixelAt(30, 91);
  EXPECT_GT(top.r, 0.8f);
  EXPECT_GT(bottom.b, 0.8f);
  EXPECT_GT(s.texture->PixelAt(1, 50).g, 0.9f) << "stroke along the edge";
  EXPECT_LT(s.texture->PixelAt(8, 50).g, 0.1f) << "stroke is only 4 texels wide";
  EXPECT_EQ(s.texture->PixelAt(30, 50), Color::white()) << "later layers draw on top";

  style.layers[0].gradientAngle = 90;  // left to right
  Sprite sideways = SpriteRasterizer::Rasterize(style);
  // Columns 8 and 51 are about a seventh of the width from the sides, hence the looser limit than
  // along the height.
  EXPECT_GT(sideways.texture->PixelAt(8, 50).r, 0.7f);
  EXPECT_GT(sideways.texture->PixelAt(51, 50).b, 0.7f);
}

TEST(SpriteRasterizerTest, ShadowAddsPaddingBelowAndKeepsTheFaceInPlace) {
  SpriteStyle style = OneLayer(SpriteShape::kRoundRect, {80, 60});
  style.layers[0].radius = 16;
  style.shadow = true;
  // The blur reaches 10 to each side and the offset moves it down by 8, so the padding is 10 left
  // and right, 10 - 8 = 2 above and 10 + 8 = 18 below. The texture grows to 100 x 80, while the
  // native size stays that of the face.
  style.shadowStyle = {{0, 8}, 10, Color(0, 0, 0, 0.5f)};
  Sprite s = SpriteRasterizer::Rasterize(style);
  EXPECT_EQ(s.padding, (SpriteEdges{10, 2, 10, 18}));
  EXPECT_EQ(s.texture->width(), 100);
  EXPECT_EQ(s.texture->height(), 80);
  EXPECT_EQ(s.NativeSize(), Vector2(80, 60));
  // Skips the top padding of 2 and the face's 60 rows, then goes 6 rows into the shadow.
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
  // A border is the radius and one texel more, counted from the sprite's edge, and the largest
  // layer decides: the lip needs 40 + 1 = 41, but the face starts 8 higher at the bottom and needs
  // 49.
  EXPECT_EQ(SpriteRasterizer::SliceBorders(button), (SpriteEdges{41, 41, 41, 49}));

  SpriteStyle pill = OneLayer(SpriteShape::kCapsule, {64, 32});
  SpriteEdges b = SpriteRasterizer::SliceBorders(pill);
  // The cap's radius is 16, half the height, so the left border is 17. The same at top and bottom
  // would take 34 of 32 rows, so those two must be smaller.
  EXPECT_EQ(b.left, 17);
  EXPECT_LT(b.top + b.bottom, 32) << "a centre line is left to stretch";

  EXPECT_TRUE(SpriteRasterizer::SliceBorders(OneLayer(SpriteShape::kCircle, {64, 64})).IsZero());
  button.slice = SpriteStyle::Slice::kNone;
  EXPECT_TRUE(SpriteRasterizer::SliceBorders(button).IsZero());

  // Slicing has to be switched on again, or the borders below would stay zero.
  button.slice = SpriteStyle::Slice::kAuto;
  button.shadow = true;
  button.shadowStyle = {{0, 6}, 8, Color(0, 0, 0, 0.3f)};
  Sprite s = SpriteRasterizer::Rasterize(button);
  // Blur 8 and offset 6 pad by 8, 2, 8 and 14, and each amount is added to the border on its side.
  EXPECT_EQ(s.border, (SpriteEdges{41 + 8, 41 + 2, 41 + 8, 49 + 14}))
      << "borders include the shadow padding";
}

TEST(SpriteStyleTableTest, ReadsStylesAndReportsBadEntries) {
  // Names the game would register at start-up; the loader knows only what is registered.
  const Color fill = Color::FromBytes(0x2F, 0xBF, 0x71);
  const ShadowStyle shadow{{0, 3}, 5, Color(0, 0, 0, 0.25f)};
  // The registries are global, so the names carry a prefix of this test to stay apart from other
  // entries.
  ColorNames::Register("table_test_fill", fill);
  ShadowStyles::Register("table_test_shadow", shadow);
  SpriteStyleTable table;
  // Parsing succeeds although six entries are bad: each of those is left out and reported, and the
  // good ones stay usable. The shadow is written in other letter case than it was registered, so
  // the lookup must ignore case.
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
  // Names come back sorted, not in the order of the table, where ok stands first.
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"layers", "ok"}));
  EXPECT_EQ(table.errors().size(), 6u);
  const SpriteStyle* ok = table.Find("ok");
  ASSERT_TRUE(ok);
  // Looked up by its bare key, but the style's own name has the Sprites/ prefix.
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
  // The part after the @ replaces the alpha of the named colour.
  EXPECT_EQ(layers->layers[1].fill, Color(1, 0, 0, 0.5f));

  for (const char* bad : {"", "[]", "{\"styles\": 3}", "{not json"}) {
    // A new table for each text, so the errors found belong to that text. Here the document as a
    // whole is unusable, and Parse itself has to fail.
    SpriteStyleTable t;
    EXPECT_FALSE(t.Parse(bad)) << bad;
    EXPECT_FALSE(t.errors().empty());
  }
}

}  // namespace
}  // namespace qv
