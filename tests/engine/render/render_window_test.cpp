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

}  // namespace
}  // namespace qv
