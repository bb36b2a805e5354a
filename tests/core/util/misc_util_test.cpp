/*
 * Checks the network, scene and picture helpers of MiscUtil against real engine state.
 * Reachability, the engine with its scenes and the asset root are static and outlive a single
 * test, so the tests that change them also set them again before they end. The picture tests share
 * a fixture that saves a tiny PNG in a temporary folder and points the asset root there.
 */
#include "core/util/misc_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ports.h"
#include "core/util/feedback_stub.h"
#include "engine/net/network_state.h"
#include "engine/render/render_assets.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/util/port.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

TEST(MiscUtilTest, NetworkReachability) {
  struct Case {
    NetworkReachability state;
    bool online;
  };
  const Case cases[] = {
      {NetworkReachability::kNotReachable, false},
      {NetworkReachability::kReachableViaCarrierDataNetwork, true},
      {NetworkReachability::kReachableViaLocalAreaNetwork, true},
  };
  for (const auto& c : cases) {
    NetworkState::SetReachability(c.state);
    EXPECT_EQ(MiscUtil::CheckNetwork(), c.online);
  }
  // The state outlasts this test, so it is left connected for whatever runs next.
  NetworkState::SetReachability(NetworkReachability::kReachableViaLocalAreaNetwork);
}

TEST(MiscUtilTest, SceneKind) {
  struct Case {
    const char* scene;
    bool home_page;
    const char* kind;
  };
  // In these cases the home flag decides the kind for Main_New alone: MainGame stays a game with
  // the flag set, and HomeScene is home without it. Names that are not known give an empty kind.
  const Case cases[] = {
      {"Main_New", true, "home"},  // the home screen lives in the main scene
      {"Main_New", false, "game"},
      {"MainGame", true, "game"},
      {"HomeScene", false, "home"},
      {"Splash", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MiscUtil::SceneKindOf(c.scene, c.home_page), c.kind) << c.scene;
  }
  EXPECT_FALSE(MiscUtil::IsEditor());
  FeedbackStub stub;
  stub.Feedback("a", "b", "c");  // accepted and dropped
}

TEST(MiscUtilTest, CurrentSceneNameFollowsTheActiveScene) {
  // The engine's state is static, so it is reset at both ends to keep this test apart from others.
  Engine::Reset();
  SceneManager::RegisterScene("Main_New", [] {});
  SceneManager::LoadSceneAsync("Main_New");
  // The load is asynchronous, so the engine is stepped once before the active scene is read.
  Engine::Get().Step(0.02f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Main_New");
  bool home = false;
  {
    // The probe reads home by reference, so flipping the variable changes its answer without
    // installing a new one. It stays in place until the block ends; after that the name is "game"
    // again although home is still true.
    ScopedPort probe(core::ports().isHomePageShown, [&] { return home; });
    EXPECT_EQ(MiscUtil::GetCurrentSceneName(), "game");
    home = true;
    EXPECT_EQ(MiscUtil::GetCurrentSceneName(), "home");
  }
  EXPECT_EQ(MiscUtil::GetCurrentSceneName(), "game");
  Engine::Reset();
}

class TextureLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before anything that can fail: googletest calls TearDown even when an ASSERT ends
    // SetUp early, and it would then set an empty root.
    old_root_ = RenderAssets::Root();
    // A 2x1 picture: one opaque red texel, one half-transparent blue one.
    auto tex = Texture::FromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
    ASSERT_TRUE(tex);
    folder_.WriteFile("Pics/.keep", "");  // the folder must exist before saving
    ASSERT_TRUE(tex->SavePng(folder_.Join("Pics/dot.png")));
    RenderAssets::SetRoot(folder_.path());
  }
  void TearDown() override { RenderAssets::SetRoot(old_root_); }

  test::TempFolder folder_;
  std::string old_root_;
};

TEST_F(TextureLoadTest, AlphaKeptOrDropped) {
  // Paths are given without an extension and relative to the root, so Pics/dot stands for the
  // saved dot.png.
  auto with_alpha = MiscUtil::LoadTexture2DToTexture("Pics/dot", true);
  ASSERT_TRUE(with_alpha);
  EXPECT_EQ(with_alpha->width(), 2);
  // Alpha is kept as a byte, and 128 / 255 is about 0.502, so the comparison allows a small
  // difference.
  EXPECT_NEAR(with_alpha->PixelAt(1, 0).a, 128 / 255.f, 0.01f);
  auto opaque = MiscUtil::LoadTexture2DToTexture("Pics/dot", false);
  ASSERT_TRUE(opaque);
  // Dropping alpha makes the texel fully opaque but leaves its blue at full strength; the colour
  // is not darkened by the old alpha.
  EXPECT_EQ(opaque->PixelAt(1, 0).a, 1.f);
  EXPECT_NEAR(opaque->PixelAt(1, 0).b, 1.f, 0.01f);

  Sprite sprite = MiscUtil::LoadTexture2DToSprite("Pics/dot", true);
  ASSERT_TRUE(sprite.IsValid());
  // The pivot is a fraction of the size, here the centre, while the rect is in pixels and covers
  // the whole 2x1 picture.
  EXPECT_EQ(sprite.pivot, Vector2(0.5f, 0.5f));
  EXPECT_EQ(sprite.pixelsPerUnit, 100.f);
  EXPECT_EQ(sprite.rect, Rect(0, 0, 2, 1));
}

TEST_F(TextureLoadTest, MissingOrBrokenImages) {
  EXPECT_EQ(MiscUtil::LoadTexture2DToTexture("Pics/none", true), nullptr);
  EXPECT_FALSE(MiscUtil::LoadTexture2DToSprite("Pics/none", true).IsValid());
  folder_.WriteFile("Pics/broken.png", "not an image");
  EXPECT_EQ(MiscUtil::LoadTexture2DToTexture("Pics/broken", true), nullptr);

  // Unlike the load from a file, bytes that cannot be decoded give a 1x1 texture and not null, so
  // a null test does not reveal the failure.
  auto fallback = MiscUtil::BytesFormatToTexture({1, 2, 3});
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->width(), 1);
  EXPECT_EQ(fallback->height(), 1);
  std::string png = folder_.ReadFile("Pics/dot.png");
  auto decoded = MiscUtil::BytesFormatToTexture(std::vector<uint8_t>(png.begin(), png.end()));
  ASSERT_TRUE(decoded);
  // A width of 2 tells the decoded picture from the fallback, which is 1 wide.
  EXPECT_EQ(decoded->width(), 2);
}

}  // namespace
}  // namespace qv
