// Whole frames of the real pages on the software renderer at 1080x1920, next to a frame that
// only clears (the yardstick the page frames are compared with), and one idle frame of update +
// layout of the home page.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "core/scenes/scenes_controller.h"
#include "core/util/app_globals.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/render_software.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/util/log.h"
#include "game/game_scenes.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "services/account/user_session.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

// The home page after a first launch, on a throw-away data folder.
class HomePage {
 public:
  HomePage() {
    AudioListener::UseNullBackend();
    Log::SetEnabled(false);
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    folder_ = ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
    Engine::Reset();
    InstallTweenHooks();
    Screen::SetSize(1080, 1920);
    DataFolder::Set(folder_);
    PlayerPrefs::DeleteAll();
    // Run flags, caches and singletons outlive Engine::Reset(), so an earlier page in the same
    // process would show through. They are cleared after the preferences are wiped, so that what
    // is reloaded comes from the empty store.
    AppGlobals::ResetRunFlags();
    UserRecords::ResetRunState();
    UserSession::ForgetCache();
    UserItems::ReloadFromStore();
    ActivityScheduler::ResetConfig();
    LevelController::ResetInstance();
    LevelManagerNew::ResetInstance();
    SceneManager::LoadSceneAsync(RegisterGameScenes());
    // Loading advances only as frames are stepped. The loop allows 600 frames, ten simulated
    // seconds, and ends early once Main_New is active and its controller exists and has finished
    // loading. Otherwise ready_ stays false and the benchmarks report an error.
    for (int frames = 0; frames < 600; ++frames) {
      Engine::Get().Step(1.f / 60.f);
      ScenesController* scenes = ScenesController::Instance();
      if (SceneManager::ActiveSceneName() == "Main_New" && scenes && !scenes->IsSceneLoading()) {
        ready_ = true;
        break;
      }
    }
    Settle();
  }
  ~HomePage() {
    // The engine goes first, so that no live page still uses the folder being removed. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  bool ready() const { return ready_; }
  // Lets opening animations finish.
  void Settle() {
    // 180 steps make three simulated seconds.
    for (int i = 0; i < 180; ++i) Engine::Get().Step(1.f / 60.f);
  }

 private:
  std::string folder_;
  bool ready_ = false;
};

// The scene is never stepped here, so each pass draws the same still page. The caller must
// therefore have settled it first.
void RenderFrames(benchmark::State& state, bool banded = true) {
  auto device = SoftwareRenderer::Create(1080, 1920);
  device->SetDeferred(banded);
  UiRenderer::RenderTo(*device);  // first uploads and glyphs are not what a frame costs
  device->EndFrame();
  for (auto _ : state) {
    UiRenderer::RenderTo(*device);
    device->EndFrame();
  }
  state.counters["draw_calls"] = device->drawCalls();
}

// Builds no page and draws nothing between begin and end, at the same size as the page frames.
void BM_ClearOnlyFrame(benchmark::State& state) {
  auto device = SoftwareRenderer::Create(1080, 1920);
  for (auto _ : state) {
    device->BeginFrame();
    device->EndFrame();
  }
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMillisecond);

void BM_HomeFrameRender(benchmark::State& state) {
  HomePage home;
  // SkipWithError does not leave the function: the setup after it still runs, but the timing loop
  // then does no iterations.
  if (!home.ready()) state.SkipWithError("home page not reached");
  RenderFrames(state);
}
BENCHMARK(BM_HomeFrameRender)->Unit(benchmark::kMillisecond);

// Each rect drawn at once instead of band by band (the same pixels).
void BM_HomeFrameRenderAtOnce(benchmark::State& state) {
  HomePage home;
  if (!home.ready()) state.SkipWithError("home page not reached");
  RenderFrames(state, false);
}
BENCHMARK(BM_HomeFrameRenderAtOnce)->Unit(benchmark::kMillisecond);

void BM_HomeQuitDialogFrameRender(benchmark::State& state) {
  HomePage home;
  if (!home.ready()) state.SkipWithError("home page not reached");
  if (!DialogManager::ShowDialog(DialogNames::QuitDialog, nullptr, DialogShowMode::kStack)) {
    state.SkipWithError("no quit dialog");
  }
  // The dialog is opened on a page already at rest, then gets its own three seconds, so its
  // opening animation is not what gets rendered.
  home.Settle();
  RenderFrames(state);
}
BENCHMARK(BM_HomeQuitDialogFrameRender)->Unit(benchmark::kMillisecond);

// No renderer is created. The constructor has already let the page settle, so the loop times steps
// without the opening animations.
void BM_HomeIdleUpdateAndLayout(benchmark::State& state) {
  HomePage home;
  if (!home.ready()) state.SkipWithError("home page not reached");
  for (auto _ : state) Engine::Get().Step(1.f / 60.f);
}
BENCHMARK(BM_HomeIdleUpdateAndLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
