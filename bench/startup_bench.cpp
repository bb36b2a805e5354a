// Start-up in process, from the first scene to the first frame of the home page, and on to level 1
// playable (Play tapped, the letters in place: "gameIsReady"), on a fresh data folder each time
// (the first launch). The whole process, headless, is measured with
//   /usr/bin/time quorvel --headless --platform none --script <(printf 'wait 1\nquit\n')
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scenes_controller.h"
#include "core/util/app_globals.h"
#include "engine/audio/audio_listener.h"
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
#include "levels/main_page_controller.h"
#include "services/account/user_session.h"

namespace qv {
namespace {

// Each iteration runs a complete start inside this one process, so state left by the previous run
// has to be cleared by hand. With the timer paused it makes a new folder, resets the engine and
// the game's shared records, and points DataFolder at the folder before touching the preferences.
// The timed part loads the first scene and steps the engine until the goal shows. The timer is
// paused again for the engine reset and the folder's removal.
std::string FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  return ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

void BM_StartupToHomePage(benchmark::State& state) {
  AudioListener::UseNullBackend();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string folder = FreshFolder();
    Engine::Reset();
    InstallTweenHooks();
    Screen::SetSize(1080, 1920);
    DataFolder::Set(folder);
    PlayerPrefs::DeleteAll();
    AppGlobals::ResetRunFlags();
    UserRecords::ResetRunState();
    UserSession::ForgetCache();
    UserItems::ReloadFromStore();
    ActivityScheduler::ResetConfig();
    LevelController::ResetInstance();
    LevelManagerNew::ResetInstance();
    state.ResumeTiming();

    SceneManager::LoadSceneAsync(RegisterGameScenes());
    int frames = 0;
    // The cap of 600 steps is ten simulated seconds at 60 steps a second, so a start that never
    // gets to Main_New still ends.
    for (; frames < 600; ++frames) {
      Engine::Get().Step(1.f / 60.f);
      ScenesController* scenes = ScenesController::Instance();
      // The scene name alone is not enough: the controller must exist and have finished loading as
      // well.
      if (SceneManager::ActiveSceneName() == "Main_New" && scenes && !scenes->IsSceneLoading()) {
        break;
      }
    }
    Engine::Get().Step(1.f / 60.f);  // the home page's first frame
    // A break skips the loop's increment, hence the + 1: leaving during the pass where frames is 9
    // means 10 steps were run. The extra step above is not in that count.
    state.counters["frames"] = frames + 1;

    state.PauseTiming();
    Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    state.ResumeTiming();
  }
  Log::SetEnabled(false);
}
BENCHMARK(BM_StartupToHomePage)->Unit(benchmark::kMillisecond);

void BM_StartupToLevelOnePlayable(benchmark::State& state) {
  AudioListener::UseNullBackend();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string folder = FreshFolder();
    Engine::Reset();
    InstallTweenHooks();
    Screen::SetSize(1080, 1920);
    DataFolder::Set(folder);
    PlayerPrefs::DeleteAll();
    AppGlobals::ResetRunFlags();
    UserRecords::ResetRunState();
    UserSession::ForgetCache();
    UserItems::ReloadFromStore();
    ActivityScheduler::ResetConfig();
    LevelController::ResetInstance();
    LevelManagerNew::ResetInstance();
    bool ready = false;
    int token = 0;
    // Registered after the resets and before the scene load, so the listener is in place before
    // the first step. The handler writes to this iteration's ready by reference.
    AppGlobals::EventDispatcher().AddEventListener(
        EventNames::GAME_IS_READY,
        MakeTokenHandler<AppEventBase>(&token, [&ready](AppEventBase&) { ready = true; }));
    state.ResumeTiming();

    SceneManager::LoadSceneAsync(RegisterGameScenes());
    int frames = 0;
    bool played = false;
    for (; frames < 1200 && !ready; ++frames) {
      Engine::Get().Step(1.f / 60.f);
      ScenesController* scenes = ScenesController::Instance();
      MainPageController* pages = MainPageController::instance();
      // GoGame is called once, on the first step where the page controller exists and loading is
      // over; played blocks further calls while the loop waits for the event.
      if (!played && pages && scenes && !scenes->IsSceneLoading()) {
        pages->GoGame();
        played = true;
      }
    }
    // No + 1 here, because ready is tested after the increment: an event arriving during the pass
    // where frames is 9 gives 10.
    state.counters["frames"] = frames;

    state.PauseTiming();
    // The handler holds a reference to ready and the address of token, both locals of this
    // iteration, so it has to be gone before they are. Clearing it also keeps handlers from piling
    // up across iterations.
    AppGlobals::EventDispatcher().RemoveAllListeners();
    Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    state.ResumeTiming();
  }
  Log::SetEnabled(false);
}
BENCHMARK(BM_StartupToLevelOnePlayable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
