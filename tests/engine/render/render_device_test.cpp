/*
 * Draws through the software renderer and checks the pixels it reads back, from nine-slices,
 * fills, clips and turns to text and a whole frame saved as PNG. The small tests open a device,
 * draw and probe pixels; the larger ones render one scene in several ways, with a shortcut on and
 * off, and compare the byte buffers. Some state is process-wide: the registered palette, the
 * sprite and font caches, the log sink, the row pool's thread count and the vector width. A test
 * that changes one of the last three sets it again afterwards for the tests that follow.
 */
#include "engine/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/font_cache.h"
#include "engine/render/pixel_rows.h"
#include "engine/render/render_software.h"
#include "engine/render/row_pool.h"
#include "engine/render/sprite_cache.h"
#include "engine/util/log.h"
#include "ui/kit/style.h"

namespace qv {
namespace {

// The sink is a plain function with no object of its own, so the caught lines land in this global.
// The test that installs the sink clears it first.
std::vector<std::string> g_log;
void Capture(LogLevel, const std::string& line) { g_log.push_back(line); }

// Compares channel by channel, alpha included. The default tolerance is about five steps of a
// byte: a difference of 5 / 255 (0.0196) passes and 6 / 255 (0.0235) does not.
bool Near(Color a, Color b, float tol = 0.02f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol &&
         std::fabs(a.b - b.b) <= tol && std::fabs(a.a - b.a) <= tol;
}

::testing::AssertionResult SameColor(Color got, Color want, float tol = 0.02f) {
  if (Near(got, want, tol)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ") want ("
         << want.r << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

// The game's sprites name its palette, which start-up registers.
class GamePalette : public ::testing::Environment {
 public:
  void SetUp() override { Style::RegisterPalette(); }
};
// Runs during static initialisation, before the tests start, and GoogleTest then calls SetUp once
// ahead of them. GoogleTest owns the environment and deletes it, so it must be a bare new here;
// the variable exists to make the call happen.
const auto* const kGamePalette = ::testing::AddGlobalTestEnvironment(new GamePalette);

// Alpha is ignored, and a channel value of up to 5 of 255 still counts as black. A picture whose
// pixels are counted must therefore have some channel at 6 or more wherever it is expected to
// show.
bool IsBlack(Color c) { return c.r < 0.02f && c.g < 0.02f && c.b < 0.02f; }

// A canvas the size of the output, so one canvas unit is one pixel.
class RenderDeviceTest : public ::testing::Test {
 protected:
  // Replaces the device, so clips, switches and pixels of an earlier case do not carry over. The
  // frame starts black, the colour that CountNonBlack and IsBlack take to mean undrawn.
  void Open(int w, int h) {
    device_ = SoftwareRenderer::Create(w, h, Vector2(static_cast<float>(w), static_cast<float>(h)));
    ASSERT_TRUE(device_);
    device_->BeginFrame(Color::black());
  }
  // The right and bottom edges are exclusive: {52, 2, 46, 96} scans columns 52 to 97 and rows 2 to
  // 97. Fractions are cut off, and an empty rect gives 0.
  int CountNonBlack(Rect r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        if (!IsBlack(device_->PixelAt(x, y))) ++n;
      }
    }
    return n;
  }
  std::unique_ptr<SoftwareRenderer> device_;
};

// A 24x24 texture whose 8x8 corners carry a distinct ramp each and whose edges and middle are
// flat colours, with 8-texel borders.
Sprite CornerSprite() {
  std::vector<uint8_t> px(24 * 24 * 4);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      uint8_t* p = &px[(y * 24 + x) * 4];
      bool cx = x < 8 || x >= 16, cy = y < 8 || y >= 16;
      if (cx && cy) {
        // Numbers the corners 0 top left, 1 top right, 2 bottom left, 3 bottom right. Blue becomes
        // 0, 60, 120 or 180, so a corner drawn in another's place is noticed although the red and
        // green ramps are the same in all four.
        int corner = (x >= 16 ? 1 : 0) + (y >= 16 ? 2 : 0);
        // The ramp runs from 40 to 40 + 7 * 25 = 215, which fits a byte and stays clear of
        // IsBlack's limit. One texel is a step of 25, about 0.1, so a corner shifted or scaled by
        // a single texel misses the 0.03 tolerance used below.
        p[0] = static_cast<uint8_t>(40 + (x % 8) * 25);
        p[1] = static_cast<uint8_t>(40 + (y % 8) * 25);
        p[2] = static_cast<uint8_t>(60 * corner);
      } else if (cx || cy) {
        // The edges are magenta and the middle is green, so a probe can tell which slice it hit.
        p[0] = 200;
        p[1] = 0;
        p[2] = 200;
      } else {
        p[0] = 0;
        p[1] = 200;
        p[2] = 0;
      }
      p[3] = 255;
    }
  }
  Sprite s = Sprite::FromTexture(Texture::FromPixels(24, 24, std::move(px)));
  s.border = {8, 8, 8, 8};
  return s;
}

TEST_F(RenderDeviceTest, NineSliceKeepsCornersUnscaled) {
  Open(400, 300);
  Sprite sprite = CornerSprite();
  // The rects do not overlap, since they are drawn together before the first check. The last one
  // has the texture's own size, so its nine slices are drawn without stretching.
  const Rect rects[] = {{10, 10, 64, 48}, {100, 20, 250, 120}, {20, 180, 24, 24}};
  for (const Rect& r : rects) {
    ImageDraw d;
    d.sprite = &sprite;
    d.type = ImageType::kSliced;
    d.rect = r;
    device_->DrawImage(d);
  }
  for (const Rect& r : rects) {
    SCOPED_TRACE(r.width);
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.xMax() - 8, r.y}, {r.x, r.yMax() - 8}, {r.xMax() - 8, r.yMax() - 8}};
    // The texel where each corner block starts, in the same order as the screen positions above;
    // 16 is 24 less the 8-texel border. For the rect {100, 20, 250, 120} the bottom right block at
    // texel (16, 16) belongs at pixel (342, 132).
    const Vector2 source[4] = {{0, 0}, {16, 0}, {0, 16}, {16, 16}};
    for (int c = 0; c < 4; ++c) {
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          Color want = sprite.texture->PixelAt(static_cast<int>(source[c].x) + x,
                                               static_cast<int>(source[c].y) + y);
          Color got = device_->PixelAt(static_cast<int>(corners[c].x) + x,
                                       static_cast<int>(corners[c].y) + y);
          // ASSERT rather than EXPECT ends the test at the first wrong pixel; a misplaced corner
          // would otherwise report up to 64 of them.
          ASSERT_TRUE(SameColor(got, want, 0.03f)) << "corner " << c << " at " << x << "," << y;
        }
      }
    }
    // The middle stretches the flat centre colour.
    EXPECT_TRUE(
        SameColor(device_->PixelAt(static_cast<int>(r.center().x), static_cast<int>(r.center().y)),
                  sprite.texture->PixelAt(12, 12), 0.03f));
  }
}

TEST_F(RenderDeviceTest, NineSliceSmallerThanItsBordersStaysInsideTheRect) {
  Open(100, 100);
  Sprite sprite = CornerSprite();
  ImageDraw d;
  d.sprite = &sprite;
  d.type = ImageType::kSliced;
  // Two 8-texel borders need 16 pixels each way, more than the 10 by 6 available, so the corners
  // have to shrink instead of running past the rect or over one another.
  d.rect = {40, 40, 10, 6};
  device_->DrawImage(d);
  // Equal counts mean that nothing landed outside the rect. That alone would also hold for a blank
  // canvas, so the next check asks for all 10 * 6 pixels.
  EXPECT_EQ(CountNonBlack({0, 0, 100, 100}), CountNonBlack({40, 40, 10, 6}));
  EXPECT_EQ(CountNonBlack({40, 40, 10, 6}), 60);
}

TEST_F(RenderDeviceTest, StretchedStyleSpriteKeepsItsFillInTheMiddle) {
  Open(300, 200);
  auto sprite = SpriteCache::Get("Sprites/progress_fill");
  ASSERT_TRUE(sprite);
  ASSERT_TRUE(sprite->HasBorder());
  ImageDraw d;
  d.sprite = sprite.get();
  d.type = ImageType::kSliced;
  d.rect = {20, 20, 260, 150};  // far taller than the 32-texel capsule
  device_->DrawImage(d);
  // Column 150 is the middle of the rect, which spans 20 to 280, so the probes run down the
  // stretched centre and not through the ends. Eleven rows, 40 to 140, are tried.
  for (int y = 40; y < 150; y += 10) {
    Color c = device_->PixelAt(150, y);
    EXPECT_GT(c.g, c.r + 0.2f) << "row " << y << " lost the green fill";
  }
}

// One partial fill of a 100 by 100 box. The two regions stop at least two pixels short of the
// fill's boundary, so the exact counts do not depend on how the boundary pixels themselves are
// drawn: a half fill ends at 50, and its regions end at 48 and start at 52.
struct FillCase {
  const char* name;
  FillMethod method;
  // Read together with the method: the side a straight fill grows from, or the side where a radial
  // sweep begins.
  int origin;
  bool clockwise;
  float amount;
  Rect filled;  // a region that must be covered
  Rect empty;   // a region that must stay clear
};

TEST_F(RenderDeviceTest, FilledImagesDrawTheirFraction) {
  const Rect box{0, 0, 100, 100};
  const FillCase cases[] = {
      {"horizontal half from left",
       FillMethod::kHorizontal,
       FillOrigin::kLeft,
       true,
       0.5f,
       {2, 2, 46, 96},
       {52, 2, 46, 96}},
      {"horizontal quarter from right",
       FillMethod::kHorizontal,
       FillOrigin::kRight,
       true,
       0.25f,
       {77, 2, 21, 96},
       {2, 2, 71, 96}},
      {"vertical half from bottom",
       FillMethod::kVertical,
       FillOrigin::kBottom,
       true,
       0.5f,
       {2, 52, 96, 46},
       {2, 2, 96, 46}},
      {"vertical 0.3 from top",
       FillMethod::kVertical,
       FillOrigin::kTop,
       true,
       0.3f,
       {2, 2, 96, 26},
       {2, 32, 96, 66}},
      {"radial quarter from top, clockwise",
       FillMethod::kRadial360,
       FillOrigin::kRadialTop,
       true,
       0.25f,
       {55, 5, 40, 40},
       {5, 5, 40, 90}},
      {"radial half from bottom, clockwise",
       FillMethod::kRadial360,
       FillOrigin::kRadialBottom,
       true,
       0.5f,
       {5, 5, 40, 90},
       {55, 5, 40, 90}},
      {"radial half from bottom, counter-clockwise",
       FillMethod::kRadial360,
       FillOrigin::kRadialBottom,
       false,
       0.5f,
       {55, 5, 40, 90},
       {5, 5, 40, 90}},
      {"radial three quarters from left",
       FillMethod::kRadial360,
       FillOrigin::kRadialLeft,
       true,
       0.75f,
       {5, 5, 90, 40},
       {5, 55, 40, 40}},
      {"nothing", FillMethod::kHorizontal, FillOrigin::kLeft, true, 0, {0, 0, 0, 0}, box},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(100, 100);
    // No sprite is set, so the box is a flat colour and a covered pixel is sure to count as
    // non-black.
    ImageDraw d;
    d.rect = box;
    d.type = ImageType::kFilled;
    d.fillMethod = c.method;
    d.fillOrigin = c.origin;
    d.fillClockwise = c.clockwise;
    d.fillAmount = c.amount;
    device_->DrawImage(d);
    // Demands full coverage, not just some ink. The case named "nothing" has an empty filled
    // region, so this compares 0 with 0 and the whole box is checked by the next line.
    EXPECT_EQ(CountNonBlack(c.filled), static_cast<int>(c.filled.width * c.filled.height));
    EXPECT_EQ(CountNonBlack(c.empty), 0);
  }
}

TEST_F(RenderDeviceTest, FilledSpriteAtHalfDrawsTheLeftHalfOfThePicture) {
  Open(200, 100);
  Sprite sprite = CornerSprite();
  ImageDraw d;
  d.sprite = &sprite;
  d.type = ImageType::kFilled;
  // The method and origin stay at their defaults, which the checks below expect to mean horizontal
  // from the left: 0.5 of 96 pixels fills columns 0 to 47.
  d.fillAmount = 0.5f;
  d.rect = {0, 0, 96, 96};
  device_->DrawImage(d);
  EXPECT_EQ(CountNonBlack({0, 0, 48, 96}), 48 * 96);
  EXPECT_EQ(CountNonBlack({48, 0, 152, 100}), 0);
  // The left half shows the left half of the texture, not a squeezed whole.
  EXPECT_TRUE(SameColor(device_->PixelAt(2, 48), Color::FromBytes(200, 0, 200), 0.05f));
  // The 24 texels cover 96 pixels, four each, so column 44 shows texel 11, in the green middle.
  // Had the whole picture been squeezed into 48 pixels, it would show texel 22, in the magenta
  // right edge.
  EXPECT_TRUE(SameColor(device_->PixelAt(44, 48), Color::FromBytes(0, 200, 0), 0.05f));
}

TEST_F(RenderDeviceTest, ClipRectsNestAndPop) {
  Open(100, 100);
  ImageDraw d;
  d.rect = {0, 0, 100, 100};
  d.color = Color::white();
  device_->PushClip({10, 10, 50, 50});
  device_->PushClip({30, 30, 50, 50});
  device_->DrawImage(d);
  // Nested clips intersect: 10 to 60 and 30 to 80 leave 30 to 60 on both axes. The total and the
  // count inside that square must both be 900, so nothing is missing and nothing is outside.
  EXPECT_EQ(CountNonBlack({0, 0, 100, 100}), 30 * 30);
  EXPECT_EQ(CountNonBlack({30, 30, 30, 30}), 30 * 30);
  device_->PopClip();
  d.color = Color(1, 0, 0);
  d.rect = {0, 0, 20, 20};
  device_->DrawImage(d);
  // With the inner clip popped, the outer one (10 to 60) is back in force and cuts the 0 to 20
  // rect to 10 to 20. The white draw left this area untouched, so the 100 pixels are the red ones.
  EXPECT_EQ(CountNonBlack({0, 0, 20, 20}), 10 * 10);
  device_->PopClip();
  device_->PopClip();                     // one pop too many is ignored
  device_->PushClip({200, 200, 10, 10});  // off the canvas: draws nothing
  device_->DrawImage(d);
  device_->PopClip();
  // The red rect reaches columns 0 to 9 as soon as no clip holds it back. They stay black only if
  // the clip pushed after the surplus pop is still honoured.
  EXPECT_EQ(CountNonBlack({0, 0, 10, 100}), 0);
}

TEST_F(RenderDeviceTest, RotationTurnsAboutThePivotCounterClockwise) {
  Open(100, 100);
  ImageDraw d;
  d.rect = {20, 45, 60, 10};  // a horizontal bar through the centre
  d.rotation = 90;
  device_->DrawImage(d);
  // The default pivot is the centre (50, 50), so the bar now spans columns 45 to 55 and rows 20 to
  // 80. Being symmetric, it cannot show the direction of the turn; the second half of the test
  // does.
  EXPECT_FALSE(IsBlack(device_->PixelAt(50, 25)));
  EXPECT_FALSE(IsBlack(device_->PixelAt(50, 75)));
  EXPECT_TRUE(IsBlack(device_->PixelAt(25, 50)));

  Open(100, 100);
  d.rect = {50, 45, 40, 10};  // from the centre to the right, pivot at its left end
  // The pivot is a fraction of the rect: (0, 0.5) of {50, 45, 40, 10} is the point (50, 50). The
  // bar swings from pointing right to covering rows 10 to 50, because y grows downwards and a
  // counter-clockwise turn takes right to up.
  d.pivot = {0, 0.5f};
  d.rotation = 90;
  device_->DrawImage(d);
  EXPECT_FALSE(IsBlack(device_->PixelAt(50, 25))) << "counter-clockwise points it up";
  EXPECT_TRUE(IsBlack(device_->PixelAt(50, 75)));
}

TEST_F(RenderDeviceTest, TintAndAlphaBlendOverWhatIsThere) {
  Open(10, 10);
  ImageDraw d;
  d.rect = {0, 0, 10, 10};
  d.color = Color(0, 0, 1);
  device_->DrawImage(d);
  d.color = Color(1, 0, 0, 0.5f);
  device_->DrawImage(d);
  // Half of the red is added to half of the blue already there: 0.5 * (1, 0, 0) + 0.5 * (0, 0, 1).
  EXPECT_TRUE(SameColor(device_->PixelAt(5, 5), Color(0.5f, 0, 0.5f), 0.02f));
}

// Opaque pictures overwrite what is below; any alpha, in the texels or the colour, blends.
TEST_F(RenderDeviceTest, OnlyPicturesWithAlphaBlend) {
  struct Case {
    const char* name;
    uint8_t texel_alpha;
    float color_alpha;
    bool one_to_one;  // drawn at the texture's own size
    Color want;
  };
  const Case cases[] = {
      {"opaque, stretched", 255, 1, false, Color(1, 0.5f, 0)},
      {"opaque, 1:1", 255, 1, true, Color(1, 0.5f, 0)},
      {"half-transparent colour", 255, 0.5f, false, Color(0.5f, 0.25f, 0.5f)},
      {"half-transparent texels", 128, 1, true, Color(0.5f, 0.25f, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(8, 8);
    ImageDraw under;
    under.rect = {0, 0, 8, 8};
    under.color = Color(0, 0, 1);
    device_->DrawImage(under);
    std::vector<uint8_t> px;
    for (int i = 0; i < 16; ++i) px.insert(px.end(), {255, 128, 0, c.texel_alpha});
    px[0] = 254;  // not one flat colour, so it is sampled rather than filled
    Sprite sprite = Sprite::FromTexture(Texture::FromPixels(4, 4, std::move(px)));
    ImageDraw d;
    d.sprite = &sprite;
    // Pixel (6, 6) shows texel (2, 2) at 1:1 and texel (3, 3) when stretched to twice the size.
    // Neither is the odd texel at (0, 0), so one wanted colour serves both.
    d.rect = c.one_to_one ? Rect(4, 4, 4, 4) : Rect(0, 0, 8, 8);
    d.color = Color(1, 1, 1, c.color_alpha);
    device_->DrawImage(d);
    EXPECT_TRUE(SameColor(device_->PixelAt(6, 6), c.want, 0.03f));
  }
}

// A vertical gradient is drawn row by row as a nearest-sampled stretch would, inside the clip.
TEST_F(RenderDeviceTest, GradientFillsItsRowsInsideTheClip) {
  Open(10, 20);
  std::vector<uint8_t> px;
  for (uint8_t row = 0; row < 4; ++row) {
    // Both texels of a row are equal, so the picture varies downwards only; that is what makes it
    // a vertical gradient.
    for (int i = 0; i < 2; ++i) px.insert(px.end(), {static_cast<uint8_t>(100 + row), 0, 0, 255});
  }
  Sprite sprite = Sprite::FromTexture(Texture::FromPixels(2, 4, std::move(px)));
  device_->PushClip({0, 0, 10, 10});
  ImageDraw d;
  d.sprite = &sprite;
  d.rect = {0, 0, 10, 20};
  device_->DrawImage(d);
  device_->PopClip();
  // Four texel rows over 20 pixels give five pixels each: y 2 falls in row 0 (red 100) and y 7 in
  // row 1 (red 101). At y 12 the third row would show, but the clip ends at 10.
  EXPECT_TRUE(SameColor(device_->PixelAt(5, 2), Color(100 / 255.f, 0, 0), 0.005f));
  EXPECT_TRUE(SameColor(device_->PixelAt(9, 7), Color(101 / 255.f, 0, 0), 0.005f));
  EXPECT_TRUE(IsBlack(device_->PixelAt(5, 12))) << "outside the clip";
}

TEST_F(RenderDeviceTest, TextureChangesAreUploadedAgain) {
  Open(20, 20);
  auto texture = Texture::FromPixels(1, 1, {255, 0, 0, 255});
  TextureDraw t;
  t.texture = texture.get();
  t.rect = {0, 0, 20, 20};
  device_->DrawTexture(t);
  EXPECT_TRUE(SameColor(device_->PixelAt(10, 10), Color(1, 0, 0)));
  // The same Texture object gets new contents. A device that recognised its uploaded copy by the
  // object alone would go on drawing red.
  ASSERT_TRUE(texture->SetPixels(1, 1, {0, 255, 0, 255}));
  device_->BeginFrame();
  device_->DrawTexture(t);
  EXPECT_TRUE(SameColor(device_->PixelAt(10, 10), Color(0, 1, 0)));
}

// A 32x32 atlas of noisy texels with varying alpha; its sprite is the middle 24x24, so a
// stretch that sampled past the sprite's edge would pick up the noise around it.
std::vector<uint8_t> NoisyTexels(uint32_t seed) {
  std::vector<uint8_t> px(32 * 32 * 4);
  for (size_t i = 0; i < px.size(); ++i) {
    // A multiply-and-add generator: the same seed gives the same bytes on each run, and unsigned
    // overflow simply wraps. The top byte is taken because the low bits of such a generator repeat
    // after short periods.
    seed = seed * 1664525u + 1013904223u;
    px[i] = static_cast<uint8_t>(seed >> 24);
    // Raises alpha to at least 64 while leaving it varied, so no texel is fully transparent and
    // each one leaves a trace in the blend.
    if (i % 4 == 3) px[i] = static_cast<uint8_t>(px[i] | 0x40);
  }
  return px;
}

TEST_F(RenderDeviceTest, KeptStretchesMatchStretchingEveryFrame) {
  struct Case {
    const char* name;
    ImageType type;
    bool fill_center;
    bool raw_texture;
    Color tint;
    Rect rect;
  };
  const Case cases[] = {
      {"sliced", ImageType::kSliced, true, false, Color(1, 1, 1), Rect(10, 20, 230, 90)},
      {"sliced, tinted and faded", ImageType::kSliced, true, false, Color(0.9f, 0.5f, 0.2f, 0.7f),
       Rect(4, 8, 251, 117)},
      {"sliced without its centre", ImageType::kSliced, false, false, Color(1, 1, 1),
       Rect(12, 12, 200, 100)},
      {"stretched picture", ImageType::kSimple, true, false, Color(0.6f, 1, 0.8f),
       Rect(0, 0, 170, 130)},
      {"stretched texture", ImageType::kSimple, true, true, Color(1, 1, 1, 0.5f),
       Rect(30, 5, 190, 140)},
      {"stretched picture between pixels", ImageType::kSimple, true, false, Color(1, 1, 1),
       Rect(12.4f, 7.9f, 150.3f, 121.8f)},
      {"stretched texture between pixels", ImageType::kSimple, true, true,
       Color(0.7f, 0.7f, 1, 0.9f), Rect(40.75f, 3.5f, 181.5f, 139.25f)},
      {"sliced between pixels", ImageType::kSliced, true, false, Color(1, 1, 1),
       Rect(10.6f, 20.3f, 229.7f, 89.4f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto texture = Texture::FromPixels(32, 32, NoisyTexels(7));
    Sprite sprite = Sprite::FromTexture(texture);
    sprite.rect = Rect(4, 4, 24, 24);
    sprite.border = {6, 6, 6, 6};
    // Renders a number of identical frames on a device of its own and returns the pixels of the
    // last. The texture and sprite are shared by both calls, so the stretch cache and the frame
    // count are the only differences between them.
    auto render = [&](bool keep, int frames) {
      auto device = SoftwareRenderer::Create(260, 150, Vector2(260, 150));
      device->SetStretchCache(keep);
      std::vector<uint8_t> px;
      for (int f = 0; f < frames; ++f) {
        // Each frame starts from the same colour; otherwise the faded cases would pile up over
        // three frames and could not match the single frame they are compared with.
        device->BeginFrame(Color(0.1f, 0.3f, 0.5f));
        ImageDraw band;  // something to blend over
        // Covers the rows from 70 down, so a panel lies over two backdrops. A kept picture must
        // hold the stretched texels alone and be blended anew, not carry the background with it.
        band.rect = Rect(0, 70, 260, 80);
        band.color = Color(0.8f, 0.7f, 0.1f);
        device->DrawImage(band);
        if (c.raw_texture) {
          TextureDraw t;
          t.texture = texture.get();
          t.rect = c.rect;
          // Selects the same middle 24 by 24 texels as the sprite's rect, given here as fractions
          // of the 32-texel texture.
          t.uvRect = Rect(4 / 32.f, 4 / 32.f, 24 / 32.f, 24 / 32.f);
          t.color = c.tint;
          device->DrawTexture(t);
        } else {
          ImageDraw d;
          d.sprite = &sprite;
          d.type = c.type;
          d.fillCenter = c.fill_center;
          d.rect = c.rect;
          d.color = c.tint;
          device->DrawImage(d);
        }
        device->EndFrame();
      }
      int w = 0, h = 0;
      device->ReadPixels(px, w, h);
      return px;
    };
    // Three frames: seen, kept, drawn from the kept picture.
    const std::vector<uint8_t> want = render(false, 1), got = render(true, 3);
    ASSERT_EQ(got.size(), want.size());
    int worst = 0;
    // Both bytes are promoted to int before the subtraction, so 3 - 5 gives -2 and not 254.
    for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(got[i] - want[i]));
    // One step is allowed, since stretching first and blending later may round differently from
    // doing both in one go.
    EXPECT_LE(worst, 1);
  }
}

// Noisy texels whose rows 8..23 all equal row 8: a nine-slice's middle band stretched down
// makes a kept picture of many equal rows, which the device keeps once.
std::vector<uint8_t> BandedTexels(uint32_t seed) {
  std::vector<uint8_t> px = NoisyTexels(seed);
  // Copies 128 bytes per row and starts at row 9, so the source, row 8, is not overwritten. With
  // borders of 6 the middle band is rows 6 to 25, and sixteen of those twenty are now equal.
  for (int y = 9; y < 24; ++y) std::copy_n(&px[8 * 32 * 4], 32 * 4, &px[y * 32 * 4]);
  return px;
}

// A kept stretch is drawn again only while its texels, size and tint are the ones it was made
// with: after a change the frames give what stretching every frame gives. One moved under a clip
// is the whole stretch cut by the clip.
TEST_F(RenderDeviceTest, KeptStretchFollowsChanges) {
  enum Change { kNewTexels, kSharedRowsToNoisy, kNoisyToSharedRows, kSize, kTint, kClipped };
  struct Case {
    const char* name;
    Change change;
  };
  const Case cases[] = {
      {"new texels", kNewTexels},
      {"texels with shared rows replaced by noisy ones", kSharedRowsToNoisy},
      {"noisy texels replaced by ones with shared rows", kNoisyToSharedRows},
      {"panel resized", kSize},
      {"tint changed", kTint},
      {"panel put under a clip", kClipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases about size, tint and clip start from shared rows as well, so they also cover
    // reusing a picture whose equal rows were kept once. The two remaining cases start from noise.
    const bool banded_first = c.change == kSharedRowsToNoisy || c.change == kSize ||
                              c.change == kTint || c.change == kClipped;
    auto texture = Texture::FromPixels(32, 32, banded_first ? BandedTexels(1) : NoisyTexels(1));
    Sprite sprite = Sprite::FromTexture(texture);
    sprite.border = {6, 6, 6, 6};
    ImageDraw d;
    d.sprite = &sprite;
    d.type = ImageType::kSliced;
    d.rect = Rect(0, 0, 200, 100);
    bool clip = false;
    // Reads d and clip by reference at the moment of the call. The switch below alters these
    // variables, and the next frame on whichever device is passed in follows them.
    auto frame = [&](SoftwareRenderer& device) {
      device.BeginFrame(Color(0.1f, 0.3f, 0.5f));
      if (clip) device.PushClip(Rect(20, 10, 150, 70));
      device.DrawImage(d);
      if (clip) device.PopClip();
      device.EndFrame();
      std::vector<uint8_t> px;
      int w = 0, h = 0;
      device.ReadPixels(px, w, h);
      return px;
    };
    auto kept = SoftwareRenderer::Create(200, 100, Vector2(200, 100));
    // Brings the device to the state under test: by the third frame the stretch is drawn from its
    // kept picture. The change comes after that, when there is something stale to be reused.
    for (int f = 0; f < 3; ++f) frame(*kept);
    switch (c.change) {
      case kNewTexels:
      case kSharedRowsToNoisy:
        // The texture object stays the same and its contents come from another seed, so a kept
        // picture matched by object, size and tint alone would show the old texels.
        ASSERT_TRUE(texture->SetPixels(32, 32, NoisyTexels(2)));
        break;
      case kNoisyToSharedRows:
        ASSERT_TRUE(texture->SetPixels(32, 32, BandedTexels(2)));
        break;
      case kSize:
        // Moves the panel as well as shrinking it to 161 by 83; it still fits inside the 200 by
        // 100 canvas.
        d.rect = Rect(7, 3, 161, 83);
        break;
      case kTint:
        d.color = Color(0.9f, 0.5f, 0.2f, 0.7f);
        break;
      case kClipped:
        clip = true;
        break;
    }
    auto fresh = SoftwareRenderer::Create(200, 100, Vector2(200, 100));
    fresh->SetStretchCache(false);
    std::vector<uint8_t> want;
    // Builds the wanted picture from two unclipped frames, the whole stretch and the backdrop, so
    // the fresh device's own clipping has no part in the answer.
    if (clip) {
      clip = false;
      want = frame(*fresh);
      const Color tint = d.color;
      // A tint with alpha 0 makes the panel vanish while the same calls are made. The tint and the
      // clip flag are put back below, because the frames drawn on the kept device read them.
      d.color = Color(0, 0, 0, 0);  // the backdrop alone
      const std::vector<uint8_t> backdrop = frame(*fresh);
      d.color = tint;
      clip = true;
      for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
          // Pixels inside the clip, columns 20 to 169 and rows 10 to 79, keep the stretch; the
          // others are replaced by the backdrop, four bytes at a time.
          if (x >= 20 && x < 170 && y >= 10 && y < 80) continue;
          std::copy_n(&backdrop[(y * 200 + x) * 4], 4, &want[(y * 200 + x) * 4]);
        }
      }
    } else {
      want = frame(*fresh);
    }
    for (int f = 0; f < 3; ++f) {  // drawn as usual, then kept again, then from the new picture
      SCOPED_TRACE(f);
      const std::vector<uint8_t> got = frame(*kept);
      ASSERT_EQ(got.size(), want.size());
      int worst = 0;
      for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(got[i] - want[i]));
      EXPECT_LE(worst, 1);
    }
  }
}

// Axis-aligned quads are filled, copied, blended and nearest-stretched by the software device's
// own row loops; with direct pixels off the same draws go through SDL's blitters. Both must give
// the same pixels, and the cases the device takes over must reach SDL not at all.
TEST_F(RenderDeviceTest, DirectQuadsMatchSdlBlits) {
  enum Kind { kFill, kNoisy, kOpaque, kAtlas, kRamp, kSliced };
  struct Case {
    const char* name;
    Kind kind;
    Rect rect;
    Color tint;
    bool clip;
    // False for the one case left to SDL, the faded stretch. Its pixels are still compared, but
    // its draw calls are not required to be 0.
    bool direct;  // drawn without SDL
  };
  const Case cases[] = {
      {"opaque fill between pixels", kFill, Rect(10.4f, 7.6f, 120.3f, 50.5f),
       Color(0.2f, 0.9f, 0.4f), false, true},
      {"faded fill, clipped", kFill, Rect(5, 5, 200, 100), Color(0.9f, 0.2f, 0.6f, 0.45f), true,
       true},
      {"picture with alpha, 1:1", kNoisy, Rect(17, 9, 32, 32), Color(1, 1, 1), false, true},
      {"picture with alpha, 1:1, tinted and faded", kNoisy, Rect(40, 60, 32, 32),
       Color(0.8f, 0.5f, 0.3f, 0.6f), false, true},
      {"picture with alpha, 1:1, faded only", kNoisy, Rect(90, 70, 32, 32), Color(1, 1, 1, 0.5f),
       false, true},
      {"picture with alpha, 1:1, clipped", kNoisy, Rect(20, 10, 32, 32), Color(0.4f, 1, 1), true,
       true},
      {"opaque picture, 1:1", kOpaque, Rect(100, 20, 32, 32), Color(1, 1, 1), false, true},
      {"opaque picture, 1:1, tinted", kOpaque, Rect(100, 20, 32, 32), Color(0.5f, 0.7f, 0.9f),
       false, true},
      {"atlas part, 1:1", kAtlas, Rect(33, 44, 12, 20), Color(1, 1, 1), false, true},
      {"smooth picture stretched", kRamp, Rect(12, 8, 173, 91), Color(1, 1, 1), false, true},
      {"smooth picture stretched, tinted", kRamp, Rect(3.7f, 20.2f, 97.6f, 61.1f),
       Color(0.6f, 0.9f, 0.3f), false, true},
      {"smooth picture stretched, faded (filtered: SDL's)", kRamp, Rect(30, 10, 140, 120),
       Color(1, 1, 1, 0.7f), false, false},
      {"smooth picture stretched, clipped", kRamp, Rect(0, 0, 220, 130), Color(1, 1, 1), true,
       true},
      {"smooth picture stretched, tinted, clipped on every side", kRamp,
       Rect(10.3f, 5.8f, 201.4f, 117.5f), Color(0.6f, 0.9f, 0.3f), true, true},
      {"nine-slice between pixels", kSliced, Rect(10.6f, 20.3f, 180.7f, 89.4f), Color(1, 1, 1),
       false, true},
      {"nine-slice, tinted and faded", kSliced, Rect(6, 4, 150, 110), Color(0.9f, 0.6f, 0.2f, 0.8f),
       false, true},
      {"nine-slice, clipped", kSliced, Rect(10.6f, 20.3f, 180.7f, 89.4f), Color(1, 1, 1), true,
       true},
      {"nine-slice, tinted and faded, clipped", kSliced, Rect(6, 4, 150, 110),
       Color(0.9f, 0.6f, 0.2f, 0.8f), true, true},
  };
  auto noisy = Texture::FromPixels(32, 32, NoisyTexels(11));
  std::vector<uint8_t> solid = NoisyTexels(12);
  // Starts at byte 3 and steps by 4, so it touches the alpha bytes alone and turns the noise into
  // an opaque picture.
  for (size_t i = 3; i < solid.size(); i += 4) solid[i] = 255;
  auto opaque = Texture::FromPixels(32, 32, std::move(solid));
  std::vector<uint8_t> ramp(40 * 30 * 4);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      uint8_t* p = &ramp[(y * 40 + x) * 4];
      // Neighbouring texels differ by at most 2 in a channel, and the largest values (98, 88 and
      // 168) fit a byte.
      p[0] = static_cast<uint8_t>(20 + 2 * x);
      p[1] = static_cast<uint8_t>(30 + 2 * y);
      p[2] = static_cast<uint8_t>(100 + x + y);
      p[3] = 255;
    }
  }
  auto smooth = Texture::FromPixels(40, 30, std::move(ramp));
  Sprite corners = CornerSprite();
  for (int pass = 0; pass < 2; ++pass) {
    // Both widths of the row loops: AVX2 (where the processor has it) and the portable one.
    const bool wide = pixel_rows::UseWideVectors(pass == 0);
    // UseWideVectors returns whether the wide loops are really in use. Where they are not, the
    // first pass would merely repeat the second, so it is skipped.
    if (pass == 0 && !wide) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (wide ? " (AVX2)" : ""));
      Sprite sprite;
      switch (c.kind) {
        case kFill:
          break;
        case kNoisy:
          sprite = Sprite::FromTexture(noisy);
          break;
        case kOpaque:
          sprite = Sprite::FromTexture(opaque);
          break;
        case kAtlas:
          sprite = Sprite::FromTexture(noisy);
          // The part is 12 by 20 texels, the same size as the case's rect, which keeps the draw at
          // 1:1 while its rows lie inside a wider texture.
          sprite.rect = Rect(5, 7, 12, 20);
          break;
        case kRamp:
          sprite = Sprite::FromTexture(smooth);
          break;
        case kSliced:
          sprite = corners;
          break;
      }
      // Draws one case on a new device and hands back the SDL calls that the case itself caused
      // through the second parameter.
      auto render = [&](bool direct, int& sdl_calls) {
        auto device = SoftwareRenderer::Create(220, 130, Vector2(220, 130));
        device->SetDirectPixels(direct);
        // Switched off so that stretches and nine-slices are really drawn by the loops being
        // compared and not taken from a kept picture.
        device->SetStretchCache(false);
        device->BeginFrame(Color(0.1f, 0.3f, 0.5f));
        ImageDraw band;  // something to blend over
        band.rect = Rect(0, 60, 220, 70);
        band.color = Color(0.8f, 0.7f, 0.1f);
        device->DrawImage(band);
        if (c.clip) device->PushClip(Rect(25.5f, 15, 90, 60));
        device->PixelAt(0, 0);  // the band lands before counting
        const int before = device->drawCalls();
        ImageDraw d;
        d.sprite = c.kind == kFill ? nullptr : &sprite;
        d.type = c.kind == kSliced ? ImageType::kSliced : ImageType::kSimple;
        d.rect = c.rect;
        d.color = c.tint;
        device->DrawImage(d);
        // Reading a pixel forces out whatever is still queued. Without it the calls of the draw
        // just made might not be in the count yet.
        device->PixelAt(0, 0);
        sdl_calls = device->drawCalls() - before;
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        device->ReadPixels(px, w, h);
        return px;
      };
      int direct_calls = 0, sdl_calls = 0;
      const std::vector<uint8_t> got = render(true, direct_calls);
      const std::vector<uint8_t> want = render(false, sdl_calls);
      // Shows that the two renders took different routes. If both went through the device's own
      // loops, the comparison would pass without testing anything.
      EXPECT_GT(sdl_calls, 0);
      if (c.direct) {
        EXPECT_EQ(direct_calls, 0) << "drawn by the device's own loops";
      }
      ASSERT_EQ(got.size(), want.size());
      int worst = 0;
      size_t at = 0;
      for (size_t i = 0; i < got.size(); ++i) {
        const int diff = std::abs(got[i] - want[i]);
        if (diff > worst) {
          worst = diff;
          at = i;
        }
      }
      // Turns a byte index back into a place: index 88403 is pixel 22100, which is x 100, y 100 on
      // a canvas 220 wide, channel 3.
      EXPECT_LE(worst, 1) << "at pixel " << at / 4 % 220 << ", " << at / 4 / 220 << " channel "
                          << at % 4;
    }
  }
  // The second pass left the portable loops selected; this asks for the wide ones again for the
  // tests that follow.
  pixel_rows::UseWideVectors(true);
}

// Large opaque rects are held back and written row by row as later draws reach them, and dropped
// where a later opaque rect covers them; or every rect is kept and drawn band by band, on one
// thread or several. The pixels must equal writing everything at once, and the backdrop must
// stay hidden only under a draw that overwrites every pixel of it.
TEST_F(RenderDeviceTest, HeldAndBandedRectsGiveThePixelsOfDrawingAtOnce) {
  // What is drawn straight over the backdrop. kNewTexels draws the same opaque picture as
  // kPicture, then changes its texture later in the frame.
  enum Cover { kNone, kPicture, kFill, kAlphaPicture, kNewTexels };
  struct Case {
    const char* name;
    Cover cover;
    Rect rect;
    Color tint;
    float rotation;
    bool clip;
    // The band starts at (10, 100), the line at x 20 and the small picture at (200, 150), so the
    // corner probes see nothing but the cover and the backdrop.
    Vector2 probe;        // a pixel away from the draws that come after the cover
    bool backdrop_shows;  // at the probe
  };
  // Whether the backdrop shows follows from the geometry: the picture one column short leaves
  // column 0 bare, a turn by 8 degrees uncovers the corner, and the clip from (40, 30) keeps the
  // cover away from (3, 3).
  const Case cases[] = {
      {"no cover", kNone, Rect(), Color(1, 1, 1), 0, false, {3, 3}, true},
      {"opaque picture over all of it",
       kPicture,
       Rect(0, 0, 320, 240),
       Color(1, 1, 1),
       0,
       false,
       {3, 3},
       false},
      {"opaque picture, tinted",
       kPicture,
       Rect(0, 0, 320, 240),
       Color(0.5f, 0.8f, 0.3f),
       0,
       false,
       {3, 3},
       false},
      {"opaque picture one column short",
       kPicture,
       Rect(1, 0, 319, 240),
       Color(1, 1, 1),
       0,
       false,
       {0, 3},
       true},
      {"opaque fill over all of it",
       kFill,
       Rect(0, 0, 320, 240),
       Color(0.2f, 0.6f, 0.9f),
       0,
       false,
       {3, 3},
       false},
      {"faded fill",
       kFill,
       Rect(0, 0, 320, 240),
       Color(0.2f, 0.6f, 0.9f, 0.5f),
       0,
       false,
       {3, 3},
       true},
      {"opaque picture faded by its tint",
       kPicture,
       Rect(0, 0, 320, 240),
       Color(1, 1, 1, 0.6f),
       0,
       false,
       {3, 3},
       true},
      {"picture with alpha texels",
       kAlphaPicture,
       Rect(0, 0, 320, 240),
       Color(1, 1, 1),
       0,
       false,
       {3, 3},
       true},
      {"rotated opaque picture",
       kPicture,
       Rect(0, 0, 320, 240),
       Color(1, 1, 1),
       8,
       false,
       {1, 1},
       true},
      {"opaque picture inside a clip",
       kPicture,
       Rect(0, 0, 320, 240),
       Color(1, 1, 1),
       0,
       true,
       {3, 3},
       true},
      {"opaque picture whose texels change later in the frame",
       kNewTexels,
       Rect(0, 0, 320, 240),
       Color(1, 1, 1),
       0,
       false,
       {3, 3},
       false},
  };
  // Makes a canvas-sized picture of noise. Without alpha each texel is opaque, which is what lets
  // the cover hide the rows below it; with alpha the values run from 64 to 255.
  auto texels = [](bool alpha, uint32_t seed) {
    std::vector<uint8_t> px(320 * 240 * 4);
    for (size_t i = 0; i < px.size(); ++i) {
      seed = seed * 1664525u + 1013904223u;
      px[i] = static_cast<uint8_t>(seed >> 24);
      if (i % 4 == 3) px[i] = alpha ? static_cast<uint8_t>(px[i] | 0x40) : 255;
    }
    return px;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One frame: a gradient backdrop, the cover, then blends, a line and a small picture over
    // the middle rows.
    enum Way { kAtOnce, kHeld, kBanded };
    // Renders the frame and returns all its pixels and the probed one. Taking the backdrop's red
    // as a parameter lets the caller draw the same scene over another backdrop and see whether the
    // probe notices.
    auto render = [&](Way way, uint8_t backdrop_red) {
      auto device = SoftwareRenderer::Create(320, 240, Vector2(320, 240));
      // At most one of the two switches is on: both are off for drawing at once, which gives the
      // reference.
      device->SetDeferred(way == kBanded);
      device->SetHoldOpaque(way == kHeld);
      // Created inside the call because kNewTexels overwrites its texels; a picture shared between
      // calls would start the next render with the wrong contents.
      auto picture = Texture::FromPixels(320, 240, texels(c.cover == kAlphaPicture, 3));
      std::vector<uint8_t> rows;
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
          rows.insert(rows.end(), {backdrop_red, static_cast<uint8_t>(60 + y), 90, 255});
        }
      }
      Sprite gradient = Sprite::FromTexture(Texture::FromPixels(2, 4, std::move(rows)));
      Sprite cover = Sprite::FromTexture(picture);
      cover.rect = Rect(0, 0, c.rect.width, c.rect.height);  // 1:1 wherever it is drawn
      device->BeginFrame(Color(0.1f, 0.3f, 0.5f));
      ImageDraw back;
      back.sprite = &gradient;
      back.rect = Rect(0, 0, 320, 240);
      device->DrawImage(back);
      if (c.clip) device->PushClip(Rect(40, 30, 200, 150));
      if (c.cover != kNone) {
        ImageDraw d;
        d.sprite = c.cover == kFill ? nullptr : &cover;
        d.rect = c.rect;
        d.color = c.tint;
        d.rotation = c.rotation;
        device->DrawImage(d);
      }
      if (c.clip) device->PopClip();
      if (c.cover == kNewTexels) {  // the held rows copy the texels they were drawn with
        EXPECT_TRUE(picture->SetPixels(320, 240, texels(false, 9)));
        ImageDraw small;
        // Draws the same sprite again after its texels changed, so one frame needs both versions:
        // the old one under the probe and the new one in the lower right part.
        small.sprite = &cover;
        small.rect = Rect(200, 150, 120, 90);
        device->DrawImage(small);
      }
      ImageDraw band;
      band.rect = Rect(10, 100, 300, 40);
      band.color = Color(0.9f, 0.1f, 0.4f, 0.5f);
      device->DrawImage(band);
      const Vector2 line[] = {{20, 90}, {160, 150}, {300, 95}};
      LineDraw l;
      l.points = line;
      l.count = 3;
      l.startColor = Color(0.1f, 0.9f, 0.2f, 0.7f);
      device->DrawLine(l);
      const Color probe = device->PixelAt(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y));
      std::vector<uint8_t> px;
      int w = 0, h = 0;
      device->ReadPixels(px, w, h);
      return std::make_pair(px, probe);
    };
    const auto at_once = render(kAtOnce, 120);
    const auto held = render(kHeld, 120);
    // The bytes must be equal, with no allowance of one step, since the order of writing is all
    // that differs.
    EXPECT_TRUE(held.first == at_once.first) << "held rows differ from drawing at once";
    for (const int threads : {1, 3}) {
      // One thread and three must agree, so the result may not depend on how the bands are shared
      // out. The pool is process-wide, hence the reset to the default after the loop.
      RowPool::Get().SetThreads(threads);
      EXPECT_TRUE(render(kBanded, 120).first == at_once.first)
          << "banded draws on " << threads << " threads differ from drawing at once";
    }
    RowPool::Get().SetThreads(RowPool::DefaultThreads());
    const auto other_backdrop = render(kHeld, 240);
    // Red goes from 120 to 240, so the probe changes exactly where the backdrop shows through. The
    // tolerance of 0.001 is below one byte step (about 0.004), so even a faint trace counts.
    EXPECT_EQ(!Near(held.second, other_backdrop.second, 0.001f), c.backdrop_shows);
  }
}

// What SDL draws as single triangles (turned pictures, lines, turned text) is kept for the bands
// too and drawn by one SDL renderer per thread, cut to the band: the bytes must be those of SDL
// drawing each at once, for turns that cross many bands, and a line with no alpha draws nothing.
// Draws wholly outside the clip are left out: the picture stays SDL's own (within the step its
// blending rounds differently from the device's loops).
TEST_F(RenderDeviceTest, TrianglesDrawnInBandsGiveTheBytesOfDrawingThemAtOnce) {
  std::vector<uint8_t> noisy(96 * 80 * 4);
  uint32_t seed = 7;
  for (size_t i = 0; i < noisy.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    noisy[i] = static_cast<uint8_t>(seed >> 24);
    if (i % 4 == 3) noisy[i] = static_cast<uint8_t>(noisy[i] | 0x30);
  }
  Sprite picture = Sprite::FromTexture(Texture::FromPixels(96, 80, std::move(noisy)));
  enum Way { kSdl, kAtOnce, kBanded };
  auto render = [&](Way way) {
    auto device = SoftwareRenderer::Create(320, 400, Vector2(320, 400));
    // The three ways are SDL for everything, the device's own loops writing at once, and the same
    // loops with draws held for the bands.
    device->SetDirectPixels(way != kSdl);
    device->SetDeferred(way == kBanded);
    device->BeginFrame(Color(0.2f, 0.3f, 0.5f));
    ImageDraw band;
    band.rect = Rect(0, 150, 320, 90);
    band.color = Color(0.8f, 0.7f, 0.1f);
    device->DrawImage(band);
    const float turns[] = {0.5f, 7, 33, 90.5f, 181, 271.3f};
    for (int i = 0; i < 6; ++i) {
      ImageDraw d;
      d.sprite = &picture;
      // Lays the six pictures out in two rows of three. Those with an odd index are 116 wide
      // instead of 96, so they are stretched as well as turned.
      d.rect = Rect(20.f + 95 * (i % 3), 30.f + 170 * (i / 3), 96 + 20.f * (i % 2), 80);
      d.rotation = turns[i];
      d.color = i == 2 ? Color(1, 0.5f, 0.8f, 0.7f) : Color::white();
      device->DrawImage(d);
    }
    const Vector2 line[] = {{10, 20}, {150, 390}, {310, 40}};
    LineDraw l;
    l.points = line;
    l.count = 3;
    l.startWidth = l.endWidth = 14;
    l.startColor = Color(0.1f, 0.9f, 0.2f, 0.6f);
    l.endColor = Color(0.9f, 0.1f, 0.7f, 0.9f);
    device->DrawLine(l);
    l.startColor = l.endColor = Color(1, 1, 1, 0);
    device->DrawLine(l);
    ImageDraw over;  // a rect of the device's own over the triangles
    over.rect = Rect(100, 100, 120, 200);
    over.color = Color(0.1f, 0.1f, 0.9f, 0.4f);
    device->DrawImage(over);
    device->PushClip(Rect(40, 60, 200, 250));
    // The clip spans columns 40 to 240 and rows 60 to 310. The first rect crosses its right and
    // bottom edges; the others lie beyond its right, left and bottom edges and stay there when
    // turned or stretched as below.
    for (const Rect& r : {Rect(200, 280, 96, 80), Rect(250, 100, 96, 80), Rect(-120, 0, 96, 80),
                          Rect(60, 330, 96, 80)}) {
      ImageDraw d;  // across the clip's edge, then wholly outside it, turned and stretched
      d.sprite = &picture;
      d.rect = r;
      d.rotation = r.x < 0 ? 0 : 12;
      device->DrawImage(d);
      d.rotation = 0;
      d.rect = Rect(r.x, r.y, r.width * 1.37f, r.height * 0.8f);
      device->DrawImage(d);
    }
    device->PopClip();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    device->ReadPixels(px, w, h);
    return px;
  };
  // Drawing at once is the reference for both comparisons: SDL's own picture may differ from it by
  // one step, the banded ones not at all.
  const std::vector<uint8_t> want = render(kAtOnce);
  const std::vector<uint8_t> sdl = render(kSdl);
  ASSERT_EQ(sdl.size(), want.size());
  int worst = 0;
  for (size_t i = 0; i < sdl.size(); ++i) worst = std::max(worst, std::abs(sdl[i] - want[i]));
  EXPECT_LE(worst, 1) << "the device's picture against SDL's own";
  for (const int threads : {1, 3}) {
    RowPool::Get().SetThreads(threads);
    EXPECT_TRUE(render(kBanded) == want) << "on " << threads << " threads";
  }
  RowPool::Get().SetThreads(RowPool::DefaultThreads());
}

TEST_F(RenderDeviceTest, TextureUvRectSelectsPartOfThePicture) {
  Open(20, 20);
  auto texture = Texture::FromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  TextureDraw t;
  t.texture = texture.get();
  t.rect = {0, 0, 20, 20};
  // Starts at half the width, which on two texels is exactly the blue one. Red in the result would
  // mean that sampling reached past the chosen part.
  t.uvRect = {0.5f, 0, 0.5f, 1};
  device_->DrawTexture(t);
  EXPECT_TRUE(SameColor(device_->PixelAt(10, 10), Color(0, 0, 1), 0.05f));
}

TEST_F(RenderDeviceTest, LineRunsBetweenItsColoursAndWidths) {
  Open(100, 100);
  const Vector2 pts[] = {{10, 50}, {50, 50}, {90, 50}};
  LineDraw line;
  line.points = pts;
  line.count = 3;
  line.startWidth = 20;
  line.endWidth = 4;
  line.startColor = Color(1, 0, 0);
  line.endColor = Color(0, 0, 1);
  device_->DrawLine(line);
  // A width falling evenly from 20 to 4 over 80 pixels is 19.6 at x 12 and 4.4 at x 88. Row 58
  // lies 8 from the centre line, inside the half width of 9.8 and outside that of 2.2.
  Color start = device_->PixelAt(12, 50), end = device_->PixelAt(88, 50);
  EXPECT_GT(start.r, 0.8f);
  EXPECT_GT(end.b, 0.8f);
  EXPECT_FALSE(IsBlack(device_->PixelAt(12, 58))) << "wide at the start";
  EXPECT_TRUE(IsBlack(device_->PixelAt(88, 58))) << "narrow at the end";
  EXPECT_TRUE(IsBlack(device_->PixelAt(50, 80)));
}

TEST_F(RenderDeviceTest, QuadsDrawEachParticle) {
  Open(100, 100);
  // Quads are placed by their centre, unlike image rects: the first covers 15 to 25 on both axes.
  // With no sprite given they are flat colour.
  const QuadInstance quads[] = {{{20, 20}, {10, 10}, 0, Color(1, 0, 0)},
                                {{70, 70}, {20, 20}, 45, Color(0, 1, 0)}};
  device_->DrawQuads(nullptr, quads, 2);
  EXPECT_TRUE(SameColor(device_->PixelAt(20, 20), Color(1, 0, 0)));
  EXPECT_TRUE(SameColor(device_->PixelAt(70, 70), Color(0, 1, 0)));
  // Turned by 45 degrees, a 20-pixel square reaches 14.1 from its centre along the axes, up to
  // about y 56. The point (61, 61) is 9 off on each axis, 18 in sum, so the diamond misses it
  // though the upright square would cover it.
  EXPECT_TRUE(SameColor(device_->PixelAt(70, 57), Color(0, 1, 0))) << "the diamond's top tip";
  EXPECT_TRUE(IsBlack(device_->PixelAt(61, 61))) << "a square's corner, cut by the rotation";
  // The second quad begins below row 40, so these rows hold the first alone, and it must cover
  // exactly 10 by 10 pixels.
  EXPECT_EQ(CountNonBlack({0, 0, 100, 40}), 100);
}

TEST_F(RenderDeviceTest, MissingSpriteDrawsNothingAndLogsOnce) {
  Open(50, 50);
  g_log.clear();
  Log::SetSink(&Capture);
  // Two lookups of one name must give one log line. The name has to be new to the process, because
  // a lookup elsewhere could already have used up that line.
  EXPECT_EQ(SpriteCache::Get("Sprites/no_such_sprite_anywhere"), nullptr);
  auto empty = SpriteCache::GetOrEmpty("Sprites/no_such_sprite_anywhere");
  // Taken out before the first ASSERT, so a failing check cannot leave the test's sink installed.
  Log::SetSink(nullptr);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->IsValid());
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_NE(g_log[0].find("Sprites/no_such_sprite_anywhere"), std::string::npos);
  ImageDraw d;
  // An empty sprite is not the same as none: with a null sprite the rect is filled with flat
  // colour, while this one must leave the canvas untouched.
  d.sprite = empty.get();
  d.rect = {0, 0, 50, 50};
  for (ImageType type : {ImageType::kSimple, ImageType::kSliced, ImageType::kFilled}) {
    d.type = type;
    device_->DrawImage(d);
  }
  // The temporary vector lives until the end of the full expression, so the pointer stays valid
  // for the whole call.
  device_->DrawQuads(empty.get(), std::vector<QuadInstance>{{{25, 25}, {10, 10}}}.data(), 1);
  EXPECT_EQ(CountNonBlack({0, 0, 50, 50}), 0);
}

TEST_F(RenderDeviceTest, PaddedSpriteLetsItsShadowSpillOutsideTheRect) {
  Open(300, 300);
  auto panel = SpriteCache::Get("Sprites/panel");
  ASSERT_TRUE(panel);
  ASSERT_FALSE(panel->padding.IsZero());
  ImageDraw d;
  d.sprite = panel.get();
  d.type = ImageType::kSliced;
  d.rect = {50, 50, 200, 150};
  device_->DrawImage(d);
  // The rect covers rows 50 to 199. Rows 52 and 197 lie just inside it, so a panel shrunk to make
  // room for its shadow would show another colour there.
  EXPECT_TRUE(SameColor(device_->PixelAt(150, 52), Style::kSurface, 0.03f))
      << "the panel's face fills the rect up to its edge";
  EXPECT_TRUE(SameColor(device_->PixelAt(150, 197), Style::kSurface, 0.03f));
  EXPECT_FALSE(IsBlack(device_->PixelAt(150, 210))) << "the shadow shows below the rect";
}

// At fractional sizes on a half-scale screen the slice rows and columns meet between pixels; no
// hairline of the background may show through where they meet.
TEST_F(RenderDeviceTest, NineSliceLeavesNoSeamAtFractionalSizes) {
  device_ = SoftwareRenderer::Create(300, 300, Vector2(600, 600));
  ASSERT_TRUE(device_);
  Sprite sprite = CornerSprite();
  const Rect rects[] = {{41.3f, 37.7f, 401.1f, 333.3f},
                        {10.5f, 10.5f, 250.25f, 211.75f},
                        {99.9f, 120.2f, 357.7f, 401.9f}};
  for (const Rect& r : rects) {
    device_->BeginFrame(Color::black());
    ImageDraw d;
    d.sprite = &sprite;
    d.type = ImageType::kSliced;
    d.rect = r;
    device_->DrawImage(d);
    // Output pixels strictly inside the rect (canvas units are half pixels here).
    int x0 = static_cast<int>(std::ceil(r.xMin() / 2)) + 1, x1 = static_cast<int>(r.xMax() / 2) - 1;
    // For the first rect, y 37.7 is output row 18.85, which rounds up to 19 and moves in to 20,
    // and the bottom at 371 is 185.5, which gives 184. Pixels that the rect covers only in part
    // are thus left out.
    int y0 = static_cast<int>(std::ceil(r.yMin() / 2)) + 1, y1 = static_cast<int>(r.yMax() / 2) - 1;
    // The middle column crosses both joints between slice rows, and the middle row both joints
    // between slice columns. One scan along each is enough to meet a gap.
    int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    for (int y = y0; y <= y1; ++y) EXPECT_FALSE(IsBlack(device_->PixelAt(cx, y))) << y;
    for (int x = x0; x <= x1; ++x) EXPECT_FALSE(IsBlack(device_->PixelAt(x, cy))) << x;
  }
}

class RenderTextTest : public RenderDeviceTest {
 protected:
  // Runs before the test body, and a failed ASSERT here makes GoogleTest skip that body, so the
  // tests can use the font without checking it.
  void SetUp() override {
    font_ = FontCache::Default();
    ASSERT_TRUE(font_);
  }
  // Builds the layout without touching a device. The box sets the space for the text; where it
  // goes on the canvas is decided later by the TextDraw's origin.
  TextLayout Layout(const std::string& text, int size, Vector2 box, bool rich = true) {
    TextSettings s;
    s.font = font_;
    s.fontSize = size;
    s.boxSize = box;
    s.richText = rich;
    return TextLayout::Build(text, s);
  }
  // Ink bounds of pixels matching a predicate.
  template <class Pred>
  Rect Ink(Rect area, Pred pred) {
    // The bounds start inside out, so the first match sets all four. If nothing matches, x1 stays
    // at -1 and the result is an empty rect, which callers detect by its width or height.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y) {
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
        if (!pred(device_->PixelAt(x, y))) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
    if (x1 < 0) return {};
    // x1 and y1 are the last matching pixels, so the size needs the extra 1: ink in columns 10 to
    // 19 is 10 wide, and xMax is 20.
    return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1));
  }
  std::shared_ptr<Font> font_;
};

TEST_F(RenderTextTest, ColourTagsColourTheirGlyphs) {
  Open(300, 100);
  TextDraw d;
  d.origin = {10, 10};
  d.color = Color::white();
  device_->DrawText(Layout("<color=#FF0000>HH</color>HH<color=#0000FF>HH</color>", 40, {280, 80}),
                    d);
  // The thresholds accept nearly pure colours, so the dim, antialiased edges of a glyph are left
  // out and cannot count as a neighbour's colour.
  auto red = [](Color c) { return c.r > 0.7f && c.g < 0.2f && c.b < 0.2f; };
  auto blue = [](Color c) { return c.b > 0.7f && c.r < 0.2f && c.g < 0.2f; };
  auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
  Rect r = Ink({0, 0, 300, 100}, red), w = Ink({0, 0, 300, 100}, white),
       b = Ink({0, 0, 300, 100}, blue);
  ASSERT_GT(r.width, 0);
  ASSERT_GT(w.width, 0);
  ASSERT_GT(b.width, 0);
  EXPECT_LT(r.xMax(), w.x);
  EXPECT_LT(w.xMax(), b.x);
}

// Glyphs of one font and size share a texture, so a line with its shadow is one draw call once
// its glyphs are rasterised.
TEST_F(RenderTextTest, TextOfOneFontAndSizeBatches) {
  Open(400, 100);
  device_->SetDirectPixels(false);  // batching is what the window device relies on
  TextDraw d;
  d.origin = {10, 10};
  d.color = Color::white();
  d.shadow = true;
  const TextLayout layout = Layout("Batched glyphs, shadow too", 32, {380, 80});
  device_->DrawText(layout, d);  // rasterises the glyphs into the atlas
  device_->BeginFrame(Color::black());
  device_->DrawText(layout, d);
  device_->PixelAt(0, 0);  // flushes
  // No earlier count is subtracted, so this relies on BeginFrame having started the count anew.
  // The first draw, which fills the atlas, must stay out of it.
  EXPECT_EQ(device_->drawCalls(), 1);
  auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
  EXPECT_GT(Ink({0, 0, 400, 100}, white).width, 200);
}

TEST_F(RenderTextTest, SizeTagsChangeTheGlyphHeight) {
  Open(300, 150);
  TextDraw d;
  d.origin = {10, 10};
  d.color = Color::white();
  device_->DrawText(Layout("<size=80>H</size>     <size=20>H</size>", 40, {280, 130}), d);
  auto ink = [](Color c) { return c.r > 0.5f; };
  // The canvas is split at column 100: the spaces between the tags push the small letter past it,
  // while the large one stays to its left.
  Rect big = Ink({0, 0, 100, 150}, ink);
  Rect small = Ink({100, 0, 200, 150}, ink);
  ASSERT_GT(small.height, 0);
  // 80 against 20 is a ratio of 4. The tolerance is wide because a pixel of rounding weighs
  // heavily on the small letter: 56 / 14 is 4, but 56 / 15 is already 3.73.
  EXPECT_NEAR(big.height / small.height, 4.0, 0.6);
  EXPECT_NEAR(big.yMax(), small.yMax(), 1.5) << "both sit on one baseline";
}

TEST_F(RenderTextTest, RichTextOffDrawsTheTagsAsText) {
  auto ink_width = [&](bool rich) {
    Open(400, 100);
    TextDraw d;
    d.origin = {10, 10};
    d.color = Color::white();
    device_->DrawText(Layout("<b>x</b>", 30, {380, 80}, rich), d);
    return Ink({0, 0, 400, 100}, [](Color c) { return c.r > 0.5f; }).width;
  };
  float rich = ink_width(true), literal = ink_width(false);
  EXPECT_GT(rich, 5);
  // Taken as markup, the text is a single letter; taken literally, it is eight characters, which
  // must be more than four times as wide.
  EXPECT_GT(literal, rich * 4);
}

TEST_F(RenderTextTest, GradientOutlineAndShadow) {
  Open(200, 120);
  TextDraw d;
  d.origin = {10, 0};
  d.gradient = true;
  d.gradientTop = Color(1, 0, 0);
  d.gradientBottom = Color(0, 0, 1);
  device_->DrawText(Layout("I", 100, {180, 120}), d);
  // Adding red and blue keeps the middle of the gradient in the bounds, where each is only about a
  // half.
  Rect ink = Ink({0, 0, 200, 120}, [](Color c) { return c.r + c.b > 0.5f; });
  ASSERT_GT(ink.height, 40);
  // Samples three rows in from the first and the last inked row, where the antialiased ends of the
  // stroke do not disturb the colour.
  Color top = device_->PixelAt(static_cast<int>(ink.center().x), static_cast<int>(ink.y + 3));
  Color bottom =
      device_->PixelAt(static_cast<int>(ink.center().x), static_cast<int>(ink.yMax() - 4));
  EXPECT_GT(top.r, top.b);
  EXPECT_GT(bottom.b, bottom.r);

  // Returns how many pixels are inked and the bounds of the blue ones. White text has a high red
  // value and fails the blue test, so the second result describes the shadow alone.
  auto ink_area = [&](bool outline, bool shadow) {
    Open(200, 120);
    TextDraw e;
    e.origin = {10, 0};
    e.color = Color::white();
    e.outline = outline;
    e.outlineColor = Color(0, 1, 0);
    e.shadow = shadow;
    e.shadowColor = Color(0, 0, 1);
    e.shadowOffset = {6, 6};
    device_->DrawText(Layout("I", 100, {180, 120}), e);
    return std::pair(CountNonBlack({0, 0, 200, 120}),
                     Ink({0, 0, 200, 120}, [](Color c) { return c.b > 0.5f && c.r < 0.3f; }));
  };
  int plain = ink_area(false, false).first;
  EXPECT_GT(ink_area(true, false).first, plain) << "the outline widens the ink";
  auto [shadow_area, shadow_ink] = ink_area(false, true);
  EXPECT_GT(shadow_area, plain);
  EXPECT_GT(shadow_ink.width, 0) << "the shadow shows beside the glyph";
}

TEST_F(RenderTextTest, RotatedTextTurnsWithItsPivot) {
  auto ink = [&](float rotation) {
    Open(300, 300);
    TextDraw d;
    d.origin = {50, 130};
    d.color = Color::white();
    d.rotation = rotation;
    // The centre of the text box: origin (50, 130) plus half of 200 by 40.
    d.pivotPoint = {150, 150};
    device_->DrawText(Layout("LEVEL", 40, {200, 40}), d);
    return Ink({0, 0, 300, 300}, [](Color c) { return c.r > 0.5f; });
  };
  Rect flat = ink(0), turned = ink(90);
  ASSERT_GT(flat.width, 80);
  EXPECT_GT(flat.width, flat.height * 2);
  EXPECT_GT(turned.height, turned.width * 2);
  EXPECT_NEAR(turned.height, flat.width, 4);
  // Counter-clockwise about (150, 150): right of the pivot moves above it.
  EXPECT_NEAR(turned.center().x, 150 + (flat.center().y - 150), 4);
  // An offset (dx, dy) from the pivot becomes (dy, -dx). Ink centred at (120, 152), for example,
  // would move to (152, 180).
  EXPECT_NEAR(turned.center().y, 150 - (flat.center().x - 150), 4);
}

TEST_F(RenderTextTest, AlphaFadesTagColoursToo) {
  Open(100, 60);
  TextDraw d;
  d.origin = {5, 5};
  // The tag sets the letter's colour itself, so it disappears only if this alpha is applied on top
  // of tag colours and not just to the draw's own colour.
  d.alpha = 0;
  device_->DrawText(Layout("<color=#FFFFFF>W</color>", 40, {90, 50}), d);
  EXPECT_EQ(CountNonBlack({0, 0, 100, 60}), 0);
}

// 1:1 glyphs are blended by the software device's own loop; with direct pixels off the same draws
// go through SDL's blitters (a plain alpha one untinted, a tinted one otherwise). Both must give
// the same pixels, antialiased edges (partial coverage) over a coloured background included.
TEST_F(RenderTextTest, DirectGlyphBlendMatchesSdlBlit) {
  struct Case {
    Color tint;
    float alpha;
    bool shadow;
    bool clip;
  };
  const Case cases[] = {
      {Color(1, 1, 1), 1, false, false},
      {Color(0.9f, 0.3f, 0.1f), 1, true, false},
      {Color(0.2f, 0.8f, 0.4f, 0.6f), 1, false, false},
      {Color(1, 0.85f, 0.2f), 0.35f, true, true},
      {Color(0, 0, 0, 0.5f), 0.8f, false, true},
  };
  const TextLayout layout = Layout("Agw&", 64, {300, 100});
  // Draws the scene twice on one device. The first round gets the glyphs rasterised, so the
  // second, which is counted and read back, measures blending alone.
  auto render = [&](const Case& c, bool direct, int& draw_calls) {
    auto device = SoftwareRenderer::Create(320, 120, Vector2(320, 120));
    device->SetDirectPixels(direct);
    device->BeginFrame(Color(0.15f, 0.45f, 0.7f));
    ImageDraw band;
    band.rect = Rect(0, 60, 320, 60);
    band.color = Color(0.8f, 0.2f, 0.5f, 0.7f);
    device->DrawImage(band);
    if (c.clip) device->PushClip(Rect(30, 20, 150, 60));
    TextDraw d;
    d.origin = {8, 6};
    d.color = c.tint;
    d.alpha = c.alpha;
    d.shadow = c.shadow;
    d.shadowOffset = {5, 4};
    device->DrawText(layout, d);  // rasterises the glyphs
    device->BeginFrame(Color(0.15f, 0.45f, 0.7f));
    device->DrawImage(band);
    // Pushing the same rect a second time cannot narrow the clip, because the overlap of the two
    // is the rect itself.
    if (c.clip) device->PushClip(Rect(30, 20, 150, 60));
    device->PixelAt(0, 0);  // the band lands before counting
    const int before = device->drawCalls();
    device->DrawText(layout, d);
    device->PixelAt(0, 0);  // flushes
    draw_calls = device->drawCalls() - before;
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    device->ReadPixels(px, w, h);
    return px;
  };
  // The backdrop without text, used to count what the text changed. Two renders that both drew
  // nothing would agree perfectly and pass the other pixel check.
  std::vector<uint8_t> plain;
  {
    int w = 0, h = 0;
    auto device = SoftwareRenderer::Create(320, 120, Vector2(320, 120));
    device->BeginFrame(Color(0.15f, 0.45f, 0.7f));
    ImageDraw band;
    band.rect = Rect(0, 60, 320, 60);
    band.color = Color(0.8f, 0.2f, 0.5f, 0.7f);
    device->DrawImage(band);
    device->ReadPixels(plain, w, h);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tint (" << c.tint.r << ", " << c.tint.g << ", "
                                      << c.tint.b << ", " << c.tint.a << ") alpha " << c.alpha
                                      << (c.shadow ? " shadow" : "") << (c.clip ? " clip" : ""));
    int direct_calls = 0, sdl_calls = 0;
    const std::vector<uint8_t> direct = render(c, true, direct_calls);
    const std::vector<uint8_t> sdl = render(c, false, sdl_calls);
    EXPECT_EQ(direct_calls, 0) << "the glyphs took the direct path";
    EXPECT_GT(sdl_calls, 0);
    ASSERT_EQ(direct.size(), sdl.size());
    int worst = 0, inked = 0;
    for (size_t i = 0; i < direct.size(); ++i) {
      worst = std::max(worst, std::abs(direct[i] - sdl[i]));
      // Counts bytes and not pixels, so one pixel can add several to the total.
      if (direct[i] != plain[i]) ++inked;
    }
    EXPECT_LE(worst, 1);
    EXPECT_GT(inked, 500) << "the text drew";
  }
}

TEST(RenderFrameTest, FullFrameIsNotBlankAndSavesA1080x1920Png) {
  auto device = SoftwareRenderer::Create(1080, 1920);
  ASSERT_TRUE(device);
  // No canvas size was given, so this also pins the default one: at 1080 by 1920 output, one
  // canvas unit is one pixel.
  EXPECT_EQ(device->scale(), 1);
  device->BeginFrame(Style::kBackgroundTop);
  for (const char* name : {"Sprites/background", "Sprites/panel", "Sprites/btn_primary",
                           "Sprites/coin", "Sprites/star"}) {
    // Looks the sprites up before the drawing starts, so a missing one is reported by name instead
    // of as a blank area later.
    auto sprite = SpriteCache::Get(name);
    ASSERT_TRUE(sprite) << name;
  }
  ImageDraw bg;
  // ImageDraw holds a bare pointer, so this local keeps the sprite alive while the frame is drawn.
  auto background = SpriteCache::Get("Sprites/background");
  bg.sprite = background.get();
  bg.rect = {0, 0, 1080, 1920};
  device->DrawImage(bg);
  auto panel = SpriteCache::Get("Sprites/panel");
  ImageDraw p;
  p.sprite = panel.get();
  p.type = ImageType::kSliced;
  p.rect = {80, 400, 920, 900};
  device->DrawImage(p);
  auto button = SpriteCache::Get("Sprites/btn_primary");
  ImageDraw b;
  b.sprite = button.get();
  b.type = ImageType::kSliced;
  b.rect = {290, 1100, 500, Style::kButtonHeightMedium};
  device->DrawImage(b);
  TextSettings ts;
  ts.font = FontCache::Default();
  ts.fontSize = Style::kFontTitle;
  ts.boxSize = {920, 200};
  ts.alignment = TextAnchor::kMiddleCenter;
  TextDraw td;
  td.origin = {80, 450};
  td.color = Style::kTextDark;
  device->DrawText(TextLayout::Build("Level complete!", ts), td);

  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(device->ReadPixels(rgba, w, h));
  ASSERT_EQ(w, 1080);
  ASSERT_EQ(h, 1920);
  std::set<uint32_t> colours;
  // Looks at one pixel in 97. The factor 4 keeps the index on a red byte, and as 97 shares no
  // factor with the width of 1080, the samples wander across the columns instead of staying in a
  // few.
  for (size_t i = 0; i < rgba.size(); i += 4 * 97) {
    // Packs red, green and blue into one number and leaves alpha out, so pixels that differ in
    // alpha alone do not count as separate colours.
    colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
  }
  EXPECT_GT(colours.size(), 50u) << "a gradient, a panel, a button and text";
  auto text_dark = [](Color c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.45f; };
  int dark = 0;
  // Scans the title's own box, which starts at (80, 450) and is 920 by 200, on each second row and
  // column.
  for (int y = 450; y < 650; y += 2) {
    for (int x = 80; x < 1000; x += 2) dark += text_dark(device->PixelAt(x, y)) ? 1 : 0;
  }
  EXPECT_GT(dark, 200) << "the title's glyphs";

  // The process id in the name keeps test runs that go on at the same time from writing to one
  // file.
  auto dir =
      std::filesystem::temp_directory_path() / ("quorvel_render_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "frame.png").string();
  ASSERT_TRUE(device->SavePng(path));
  device->EndFrame();
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_TRUE(loaded);
  // The loader picks a pixel format of its own. RGBA32 puts the bytes in the order red, green,
  // blue, alpha, as in the buffer read back above, so the rows can be compared directly.
  SDL_Surface* saved = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->w, 1080);
  EXPECT_EQ(saved->h, 1920);
  size_t differing = 0;
  SDL_LockSurface(saved);
  for (int y = 0; y < saved->h && y < h; ++y) {
    // Goes by pitch because a surface may pad its rows, which is also why the picture is not
    // compared in one block.
    const auto* row = static_cast<const uint8_t*>(saved->pixels) + y * saved->pitch;
    if (std::memcmp(row, rgba.data() + static_cast<size_t>(y) * w * 4, w * 4) != 0) ++differing;
  }
  SDL_UnlockSurface(saved);
  EXPECT_EQ(differing, 0u) << "rows that did not come back from the file as they were";
  SDL_FreeSurface(saved);
  std::filesystem::remove_all(dir);
}

TEST(RenderFrameTest, OtherAspectsAreLetterboxed) {
  auto device = SoftwareRenderer::Create(400, 400, {100, 200});
  ASSERT_TRUE(device);
  device->BeginFrame(Color(1, 1, 1));
  // The canvas would fit 4 times across but 2 times down, and the smaller scale wins: 100 by 200
  // becomes 200 by 400, centred with 100 pixels on each side.
  EXPECT_EQ(device->viewport(), Rect(100, 0, 200, 400));
  EXPECT_EQ(device->scale(), 2);
  ImageDraw d;
  d.rect = {-50, -50, 300, 300};  // beyond the canvas: still only inside the viewport
  d.color = Color(1, 0, 0);
  device->DrawImage(d);
  // Columns 50 and 350 lie in the side bars. Black there shows that neither the white clear nor
  // the oversized red rect left the viewport.
  EXPECT_TRUE(IsBlack(device->PixelAt(50, 200)));
  EXPECT_TRUE(IsBlack(device->PixelAt(350, 200)));
  EXPECT_TRUE(SameColor(device->PixelAt(200, 200), Color(1, 0, 0)));
  // To the canvas, the viewport's corner comes off first and the scale after it: ((100 - 100) / 2,
  // 400 / 2). The next line goes the other way: (50 * 2 + 100, 100 * 2).
  EXPECT_EQ(device->OutputToCanvas({100, 400}), Vector2(0, 200));
  EXPECT_EQ(device->CanvasToOutput({50, 100}), Vector2(200, 200));
}

}  // namespace
}  // namespace qv
