// Compares one small fixed scene with a committed picture, so that changes to the rasteriser, the
// nine-slice maths or the text placement show up as a visible diff.
//
// To accept a deliberate change, regenerate the picture and review it before committing:
//   QUORVEL_UPDATE_GOLDEN=1 ./test_engine_render_render_golden
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/font_cache.h"
#include "engine/render/render_software.h"
#include "engine/render/sprite_rasterizer.h"
#include "ui/kit/style.h"

namespace qv {
namespace {

// The scene's coordinates are written for this size, and the picture must match it exactly, so a
// change here needs a regenerated picture too.
constexpr int kWidth = 200, kHeight = 120;
constexpr int kChannelTolerance = 40;        // per channel, 0..255
// For 200 x 120 = 24000 pixels the limit is 240: 240 differing pixels still pass, 241 fail.
constexpr double kMaxDifferentShare = 0.01;  // of all pixels beyond the tolerance

std::string GoldenPath() {
  return std::string(QUORVEL_SOURCE_DIR) + "/tests/engine/render/golden/render_scene.png";
}

// Each ImageDraw holds only a pointer to its sprite, so button and coin have to stay alive until
// their DrawImage calls are done. Any changed number or colour here alters the picture.
void DrawScene(RenderDevice& device) {
  SpriteStyle rounded;
  rounded.name = "golden_rounded";
  rounded.size = {80, 60};
  rounded.shadow = true;
  rounded.shadowStyle = {{0, 4}, 6, Color(0, 0, 0, 0.4f)};
  SpriteLayer face;
  face.radius = 20;
  face.gradient = true;
  face.gradientFrom = Style::kPrimaryLight;
  face.gradientTo = Style::kPrimaryDark;
  face.strokeWidth = 3;
  face.strokeColor = Color::white();
  rounded.layers.push_back(face);
  Sprite button = SpriteRasterizer::Rasterize(rounded);

  SpriteStyle disc;
  disc.name = "golden_circle";
  disc.size = {50, 50};
  SpriteLayer circle;
  circle.shape = SpriteShape::kCircle;
  circle.fill = Style::kCoinGold;
  SpriteLayer ring;
  ring.shape = SpriteShape::kRing;
  ring.inset = {8, 8, 8, 8};
  ring.thickness = 4;
  ring.fill = Style::kCoinGoldDark;
  disc.layers = {circle, ring};
  Sprite coin = SpriteRasterizer::Rasterize(disc);

  device.BeginFrame(Style::kBackgroundTop);
  ImageDraw b;
  b.sprite = &button;
  b.type = ImageType::kSliced;
  // Wider and lower than the 80 x 60 sprite, so the slicing has to stretch one axis and shrink the
  // other. The coin below keeps its own 50 x 50 size.
  b.rect = {10, 10, 120, 56};
  device.DrawImage(b);
  ImageDraw c;
  c.sprite = &coin;
  c.rect = {140, 12, 50, 50};
  device.DrawImage(c);

  TextSettings ts;
  ts.font = FontCache::Default();
  ts.fontSize = 26;
  ts.boxSize = {180, 40};
  ts.alignment = TextAnchor::kMiddleCenter;
  TextDraw td;
  td.origin = {10, 74};
  td.color = Style::kTextLight;
  td.shadow = true;
  td.shadowColor = Style::kShadow;
  device.DrawText(TextLayout::Build("<b>Quorvel</b> <color=coin_gold>42</color>", ts), td);
}

TEST(RenderGoldenTest, SmallSceneMatchesTheCommittedPicture) {
  ASSERT_TRUE(FontCache::Default());
  Style::RegisterPalette();  // the scene's rich text names a palette colour, as start-up provides
  auto device = SoftwareRenderer::Create(kWidth, kHeight, {kWidth, kHeight});
  ASSERT_TRUE(device);
  DrawScene(*device);

  // getenv returns null when the variable is unset, so the pointer is tested before a string is
  // built from it. Values other than exactly "1" leave the test comparing.
  const char* update = std::getenv("QUORVEL_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(GoldenPath()).parent_path());
    ASSERT_TRUE(device->SavePng(GoldenPath()));
    // Skipping ends the test here, so a run that has just written the picture is not reported as a
    // passed comparison.
    GTEST_SKIP() << "wrote " << GoldenPath() << "; review it before committing";
  }

  SDL_Surface* loaded = IMG_Load(GoldenPath().c_str());
  ASSERT_TRUE(loaded) << GoldenPath() << " is missing; run with QUORVEL_UPDATE_GOLDEN=1";
  // RGBA32 puts the bytes in the order R, G, B, A on any byte order, whatever format the PNG
  // loaded as, so channel ch means the same in both buffers.
  SDL_Surface* golden = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(golden);
  ASSERT_EQ(golden->w, kWidth);
  ASSERT_EQ(golden->h, kHeight);

  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(device->ReadPixels(rgba, w, h));
  int different = 0, worst = 0;
  SDL_LockSurface(golden);
  for (int y = 0; y < h; ++y) {
    // Surface rows may be padded, so they are stepped by pitch in bytes, while rgba is indexed as
    // tightly packed rows of w * 4.
    const auto* row = static_cast<const uint8_t*>(golden->pixels) + y * golden->pitch;
    for (int x = 0; x < w; ++x) {
      int diff = 0;
      for (int ch = 0; ch < 4; ++ch) {
        // The largest channel difference decides for the pixel: 5, 41, 0, 0 gives 41 and counts,
        // while 40 in all four does not.
        diff = std::max(diff, std::abs(row[x * 4 + ch] - rgba[(y * w + x) * 4 + ch]));
      }
      worst = std::max(worst, diff);
      if (diff > kChannelTolerance) ++different;
    }
  }
  SDL_UnlockSurface(golden);
  SDL_FreeSurface(golden);
  if (different > kMaxDifferentShare * w * h) {
    // The frame goes to the build directory, which leaves the committed picture untouched for a
    // side-by-side look.
    std::string actual = std::string(QUORVEL_BINARY_DIR) + "/render_scene_actual.png";
    device->SavePng(actual);
    ADD_FAILURE() << different << " pixels differ by more than " << kChannelTolerance << " (worst "
                  << worst << "); this frame is in " << actual;
  }
}

}  // namespace
}  // namespace qv
