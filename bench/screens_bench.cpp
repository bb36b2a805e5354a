// Every screen a player sees, reached through the real start-up and scenes, rendered whole on the
// software renderer at 1080x1920 (every frame redrawn from scratch): the shop over home and over
// the game page, the level-clear dialog with its sparks, the job and level lists, the wallpaper
// shop, the daily bonus, the piggy bank and the real level-1 game page with its tutorial. The
// clear-only frame of the same run is the yardstick. Each screen is also written to
// build/screenshots/bench_<name>.png.
//
// Every screen is measured three ways on a device that tracks damage, as the window does:
// `/frame:0` the whole output redrawn (what a change over all of the screen costs; the picture
// under a dialog's dimmer is copied back from the kept underlay, since nothing under it changed),
// `/frame:1` an idle frame (nothing changed since the frame before, so nothing is drawn; the cost
// is the walk of the UI tree and the comparison), `/frame:2` the whole output redrawn after the
// output was lost, so the underlay is drawn again and kept anew (what a change under the dimmer
// costs at most). `/frame:3` is the whole output on a device without tracking. The device draws
// band by band on the row pool's threads (QUORVEL_RENDER_THREADS=1 for one).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "core/scenes/scenes_controller.h"
#include "core/util/app_globals.h"
#include "economy/pig_bank_dialog.h"
#include "economy/wallpaper_shop_dialog.h"
#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/render/damage_tracker.h"
#include "engine/render/render_software.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/util/dev_flags.h"
#include "engine/util/log.h"
#include "game/game_scenes.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "guides/title_manager.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/main_page_controller.h"
#include "services/account/user_session.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

constexpr float kDt = 1.f / 60.f;

void Steps(int n) {
  for (int i = 0; i < n; ++i) Engine::Get().Step(kDt);
}

// The game started on a throw-away data folder (optionally holding a returning player's
// preferences) and run until home shows; the folder goes with it.
class Game {
 public:
  explicit Game(const std::string& prefs_json = "") {
    AudioListener::UseNullBackend();
    Log::SetEnabled(false);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    folder_ = ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
    if (!prefs_json.empty() && !folder_.empty()) {
      if (FILE* f = std::fopen((folder_ + "/prefs.json").c_str(), "wb")) {
        std::fwrite(prefs_json.data(), 1, prefs_json.size(), f);
        std::fclose(f);
      }
    }
    Engine::Reset();
    InstallTweenHooks();
    Screen::SetSize(1080, 1920);
    DataFolder::Set(folder_);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Load();
    AppGlobals::ResetRunFlags();
    UserRecords::ResetRunState();
    UserSession::ForgetCache();
    UserItems::ReloadFromStore();
    ActivityScheduler::ResetConfig();
    LevelController::ResetInstance();
    LevelManagerNew::ResetInstance();
    SceneManager::LoadSceneAsync(RegisterGameScenes());
    for (int frames = 0; frames < 600; ++frames) {
      Engine::Get().Step(kDt);
      ScenesController* scenes = ScenesController::Instance();
      if (SceneManager::ActiveSceneName() == "Main_New" && scenes && !scenes->IsSceneLoading()) {
        ready_ = true;
        break;
      }
    }
    Steps(180);
  }
  ~Game() {
    DevFlags::SetDevKeys(false);
    Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  bool ready() const { return ready_; }

 private:
  std::string folder_;
  bool ready_ = false;
};

bool GoGame() {
  MainPageController* pages = MainPageController::instance();
  if (!pages) return false;
  pages->GoGame();
  Steps(240);
  return true;
}

bool OpenShop() {
  auto context = std::make_shared<ShopDialogContext>(1, 1, "bench");
  return DialogManager::ShowDialog(DialogNames::Shop, context, DialogShowMode::kStack) != nullptr;
}

// Renders the screen on every iteration, after a first frame that uploads pictures and
// rasterises glyphs, in the way state.range(0) names (see the top).
void RenderScreen(benchmark::State& state, const char* name) {
  const int64_t mode = state.range(0);
  const bool tracked = mode != 3;
  auto device = SoftwareRenderer::Create(1080, 1920);
  device->SetDamageTracking(tracked);
  const auto out =
      std::filesystem::path(QUORVEL_ASSETS_DIR).parent_path() / "build" / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  UiRenderer::Screenshot(*device, (out / (std::string("bench_") + name + ".png")).string());
  UiRenderer::RenderTo(*device);
  device->EndFrame();
  DamageTracker* tracker = device->damageTracker();
  for (auto _ : state) {
    if (mode == 0) tracker->DamageAll();
    if (mode == 2) tracker->Reset();
    UiRenderer::RenderTo(*device);
    device->EndFrame();
  }
  state.counters["draw_calls"] = device->drawCalls();
  if (mode == 0) state.counters["underlay_kept"] = tracker->underlayUsed() ? 1 : 0;
  if (mode == 1 && device->frameChanged()) {
    const Rect d = device->damageTracker()->lastDamage();
    state.SkipWithError(("an idle frame drew something: " + std::to_string(d.x) + "," +
                         std::to_string(d.y) + " " + std::to_string(d.width) + "x" +
                         std::to_string(d.height))
                            .c_str());
  }
}

void BM_ScreenClearOnly(benchmark::State& state) {
  auto device = SoftwareRenderer::Create(1080, 1920);
  for (auto _ : state) {
    device->BeginFrame();
    device->EndFrame();
  }
}
BENCHMARK(BM_ScreenClearOnly)->Unit(benchmark::kMicrosecond);

// A screen: how the game is started, how the screen is reached (false: not reached).
void Screen(benchmark::State& state, const char* name, const std::string& prefs,
            const std::function<bool()>& open) {
  Game game(prefs);
  if (!game.ready()) {
    state.SkipWithError("home not reached");
    return;
  }
  if (!open()) {
    state.SkipWithError("screen not reached");
    return;
  }
  Steps(120);
  RenderScreen(state, name);
}

// A returning player far enough on for every entry of home (job list, wallpapers, piggy bank).
const char* kReturning =
    R"({"int":{"usr_max_passed_lvl":150,"usr_credit_amount":5000,"theme_shop_new":0}})";

void BM_ScreenHome(benchmark::State& state) {
  Screen(state, "home", "", [] { return true; });
}
BENCHMARK(BM_ScreenHome)->ArgName("frame")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ScreenShopOverHome(benchmark::State& state) { Screen(state, "shop_home", "", OpenShop); }
BENCHMARK(BM_ScreenShopOverHome)->ArgName("frame")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ScreenShopOverGamePage(benchmark::State& state) {
  Screen(state, "shop_game", "", [] { return GoGame() && OpenShop(); });
}
BENCHMARK(BM_ScreenShopOverGamePage)
    ->ArgName("frame")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

// A new player's level 1: the board, the wheel and the tutorial's hand over them.
void BM_ScreenGamePageTutorial(benchmark::State& state) {
  Screen(state, "game_tutorial", "", GoGame);
}
BENCHMARK(BM_ScreenGamePageTutorial)
    ->ArgName("frame")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

// The clear dialog as the developer key opens it on the game page, sparks flying.
void BM_ScreenLevelClear(benchmark::State& state) {
  Screen(state, "level_clear", kReturning, [] {
    if (!GoGame()) return false;
    DevFlags::SetDevKeys(true);
    Input::FeedKey("a", true);
    Engine::Get().Step(kDt);
    Input::FeedKey("a", false);
    Steps(60);
    return DialogManager::IsDialogShowing(DialogNames::LevelClear);
  });
}
BENCHMARK(BM_ScreenLevelClear)->ArgName("frame")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ScreenJobList(benchmark::State& state) {
  Screen(state, "job_list", kReturning, [] {
    return DialogManager::ShowDialog(DialogNames::JobListDialog, nullptr, DialogShowMode::kStack) !=
           nullptr;
  });
}
BENCHMARK(BM_ScreenJobList)->ArgName("frame")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ScreenLevelList(benchmark::State& state) {
  Screen(state, "level_list", kReturning, [] {
    std::shared_ptr<TitleInfo> title = TitleManager::CurrentTitle();
    if (!title) return false;
    return DialogManager::ShowDialog(DialogNames::LevelListDialog,
                                     std::make_shared<LevelListDialogContext>(title),
                                     DialogShowMode::kStack) != nullptr;
  });
}
BENCHMARK(BM_ScreenLevelList)->ArgName("frame")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ScreenWallpaperShop(benchmark::State& state) {
  Screen(state, "wallpaper_shop", kReturning, [] { return WallpaperShopDialog::ShowDialog(); });
}
BENCHMARK(BM_ScreenWallpaperShop)
    ->ArgName("frame")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

void BM_ScreenDailyBonus(benchmark::State& state) {
  Screen(state, "daily_bonus", kReturning, [] {
    return DialogManager::ShowDialog(DialogNames::DailyBouns, nullptr, DialogShowMode::kStack) !=
           nullptr;
  });
}
BENCHMARK(BM_ScreenDailyBonus)->ArgName("frame")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ScreenPiggyBank(benchmark::State& state) {
  Screen(state, "piggy_bank", kReturning, [] {
    return PigBankDialog::ShowDialog(std::make_shared<PigBankDialogContext>(1)) != nullptr;
  });
}
BENCHMARK(BM_ScreenPiggyBank)->ArgName("frame")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
