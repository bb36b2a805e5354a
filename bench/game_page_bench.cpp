// The game page in play on level 1 (board, wheel, preview), after the letters are in place: one
// frame of the engine (update and layout) and its software render at 1080x1920.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/render/render_software.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/util/log.h"
#include "levels/level_clear_dialog.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/main_board_services.h"
#include "levels/main_new_scene.h"
#include "levels/main_page_controller.h"

namespace qv {
namespace {

std::string FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  return ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

void OpenGamePage() {
  Log::SetEnabled(false);
  AudioListener::UseNullBackend();
  Engine::Reset();
  InstallTweenHooks();
  Screen::SetSize(1080, 1920);
  DataFolder::Set(FreshFolder());
  Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
  PlayerPrefs::DeleteAll();
  LevelController::ResetInstance();
  LevelManagerNew::ResetInstance();
  MainBoardServices::Install();
  LevelController::Instance().OnInit();
  LevelManagerNew::Instance().OnInit();
  LevelClearDialog::RegisterTemplate();
  MainNewScene::Build();
  Engine::Get().Step(1.f / 60);
  MainPageController::instance()->GoGame();
  for (int i = 0; i < 180; ++i) Engine::Get().Step(1.f / 60);
}

void BM_GamePageFrameUpdate(benchmark::State& state) {
  OpenGamePage();
  for (auto _ : state) Engine::Get().Step(1.f / 60);
  Engine::Reset();
}
BENCHMARK(BM_GamePageFrameUpdate);

void BM_GamePageFrameRender(benchmark::State& state) {
  OpenGamePage();
  auto renderer = SoftwareRenderer::Create(1080, 1920, {1080, 1920});
  for (auto _ : state) UiRenderer::RenderTo(*renderer);
  Engine::Reset();
}
BENCHMARK(BM_GamePageFrameRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
