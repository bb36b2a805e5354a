#include "engine/render/render_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

// Runs on SDL's dummy video driver in CI: no screen, but windows and their renderer still work.
TEST(RenderWindowTest, LetterboxesTheCanvasAndFollowsResizes) {
  auto window = WindowRenderer::Create("quorvel test", 540, 960, false);
  if (!window) GTEST_SKIP() << "no video driver: " << SDL_GetError();
  window->BeginFrame(Color(1, 1, 1));
  EXPECT_EQ(window->canvasSize(), RenderDevice::kReferenceCanvas);
  EXPECT_FLOAT_EQ(window->scale(), 0.5f);
  EXPECT_EQ(window->viewport(), Rect(0, 0, 540, 960));
  EXPECT_EQ(window->WindowToCanvas({270, 480}), Vector2(540, 960));
  window->EndFrame();

  SDL_SetWindowSize(window->window(), 1000, 960);  // wider than 9:16: bars left and right
  window->BeginFrame(Color(1, 1, 1));
  if (window->outputSize().x != 1000) GTEST_SKIP() << "driver ignores resizes";
  EXPECT_EQ(window->viewport(), Rect(230, 0, 540, 960));
  ImageDraw d;
  d.rect = {0, 0, 1080, 1920};
  d.color = Color(1, 0, 0);
  window->DrawImage(d);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(window->ReadPixels(rgba, w, h));
  ASSERT_EQ(w, 1000);
  auto red_at = [&](int x, int y) { return rgba[(y * w + x) * 4]; };
  auto green_at = [&](int x, int y) { return rgba[(y * w + x) * 4 + 1]; };
  EXPECT_EQ(red_at(100, 480), 0) << "bar";
  EXPECT_EQ(red_at(500, 480), 255);
  EXPECT_EQ(green_at(500, 480), 0);
  EXPECT_EQ(red_at(900, 480), 0) << "bar";
  EXPECT_EQ(window->WindowToCanvas({230, 0}), Vector2(0, 0));
  window->EndFrame();
}

// Frames go to a kept picture, so a frame that redraws a part (or nothing) after presenting
// still shows the rest as the frame before left it.
TEST(RenderWindowTest, KeepsItsPictureAcrossPresentsForFramesThatRedrawAPart) {
  auto window = WindowRenderer::Create("quorvel test", 540, 960, false);
  if (!window) GTEST_SKIP() << "no video driver: " << SDL_GetError();
  EXPECT_TRUE(window->damageTracker()) << "the window redraws only what changed";
  ImageDraw d;
  d.rect = {0, 0, 1080, 1920};
  d.color = Color(1, 0, 0);
  window->BeginFrame(Color(0, 0, 0));
  window->DrawImage(d);
  window->EndFrame();
  EXPECT_TRUE(window->presented());
  window->EndFrame();  // a frame that drew nothing presents the same picture again

  window->BeginPartialFrame(Color(0, 0, 1), Rect(100, 200, 50, 60));
  d.color = Color(0, 1, 0);
  d.rect = {0, 0, 540, 1920};  // the left half, cut to the rect
  window->DrawImage(d);
  window->EndFrame();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(window->ReadPixels(rgba, w, h));
  ASSERT_EQ(w, 540);
  auto px = [&](int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], 255);
  };
  EXPECT_EQ(px(120, 230), Color(0, 1, 0)) << "drawn in the rect";
  EXPECT_EQ(px(20, 230), Color(1, 0, 0)) << "left of the rect: the frame before";
  EXPECT_EQ(px(120, 500), Color(1, 0, 0)) << "below the rect: the frame before";
  EXPECT_EQ(px(400, 800), Color(1, 0, 0));
}

}  // namespace
}  // namespace qv
