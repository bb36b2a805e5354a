// The real screens as start-up builds them, drawn frame after frame on two devices: one redrawing
// everything, one tracking damage (as the window does). Home settling, the shop opening and
// closing, the game page with level 1's tutorial and the level-clear dialog with its sparks give
// the same pixels byte for byte on both, while the tracking device draws only parts of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fake_platform_bridge.h"
#include "core/scene_fixture.h"
#include "core/util/app_globals.h"
#include "engine/input/input.h"
#include "engine/net/network_state.h"
#include "engine/render/damage_tracker.h"
#include "engine/render/render_software.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/clock.h"
#include "engine/util/dev_flags.h"
#include "game/game_scenes.h"
#include "game/process_state.h"
#include "levels/main_page_controller.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

constexpr int64_t kInstallMillis = 1'700'000'000'000;

class ScreenDamageTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    install_ = std::make_unique<TempFolder>();
    DataFolder::Set(install_->path());
    PlayerPrefs::DeleteAll();
    DeviceClock::SetFixed(kInstallMillis);
    NetworkState::SetReachability(NetworkReachability::kReachableViaLocalAreaNetwork);
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    AppGlobals::ResetRunFlags();
    AppGlobals::EventDispatcher().RemoveAllListeners();
    ResetProcessState();
    PlayerPrefs::Load();
    AppGlobals::PlatformAPI = std::make_shared<FakePlatformBridge>();
    whole_ = SoftwareRenderer::Create(540, 960);
    tracked_ = SoftwareRenderer::Create(540, 960);
    tracked_->SetDamageTracking(true);
  }
  void TearDown() override {
    DevFlags::SetDevKeys(false);
    SceneFixture::TearDown();
    DeviceClock::Set(nullptr);
    ResetProcessState();
  }

  // Runs frames, drawing each on both devices; returns how many the tracking device drew. The
  // damaged area it drew (in outputs) adds up in drawn_area_.
  int Play(int frames, const char* what) {
    int drawn = 0;
    std::vector<uint8_t> a, b;
    int w = 0, h = 0;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      UiRenderer::RenderTo(*whole_);
      UiRenderer::RenderTo(*tracked_);
      drawn += tracked_->frameChanged() ? 1 : 0;
      const Rect d = tracked_->damageTracker()->lastDamage();
      drawn_area_ += d.width * d.height / (540.f * 960.f);
      EXPECT_TRUE(whole_->ReadPixels(a, w, h));
      EXPECT_TRUE(tracked_->ReadPixels(b, w, h));
      whole_->EndFrame();
      tracked_->EndFrame();
      size_t differ = 0;
      for (size_t k = 0; k < a.size() && k < b.size(); ++k) differ += a[k] != b[k];
      EXPECT_EQ(differ, 0u) << what << ", frame " << i;
      if (differ != 0) break;
    }
    return drawn;
  }

  std::unique_ptr<TempFolder> install_;
  std::unique_ptr<SoftwareRenderer> whole_, tracked_;
  float drawn_area_ = 0;
};

TEST_F(ScreenDamageTest, RealScreensDrawnWhereTheyChangedMatchScreensDrawnWhole) {
  const std::string first = RegisterGameScenes();
  SceneManager::LoadSceneAsync(first);
  ASSERT_TRUE(RunUntil([] {
    auto* scenes = ScenesController::Instance();
    return SceneManager::ActiveSceneName() == "Main_New" && scenes && !scenes->IsSceneLoading();
  }));
  Play(120, "home settling");
  Play(60, "home at rest");

  auto context = std::make_shared<ShopDialogContext>(1, 1, "test");
  ASSERT_TRUE(DialogManager::ShowDialog(DialogNames::Shop, context, DialogShowMode::kStack));
  Play(90, "the shop opening");
  DialogManager::ForceClose(DialogNames::Shop);
  Play(60, "the shop closed");

  MainPageController* pages = MainPageController::instance();
  ASSERT_NE(pages, nullptr);
  pages->GoGame();
  Play(150, "level 1 with its tutorial");

  DevFlags::SetDevKeys(true);
  Input::FeedKey("a", true);
  Play(1, "the clear key");
  Input::FeedKey("a", false);
  Play(120, "the level-clear dialog and its sparks");
  // 541 frames, most of them moving somewhere (the live wallpaper, dialogs, sparks): parts of
  // them were drawn, not every frame whole.
  EXPECT_LT(drawn_area_, 541 * 0.8f);
}

}  // namespace
}  // namespace qv::test
