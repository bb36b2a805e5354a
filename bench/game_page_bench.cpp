// The game page in play on level 1 (board, wheel, preview), after the letters are in place: one
// frame of the engine (update and layout) and its software render at 1080x1920. Also the page
// with a 16-answer board while a finger swipes the wheel (line and preview showing): the render
// of that frame (also written to build/screenshots/game_page_swipe_16.png), and a frame of
// update + layout + render while the finger moves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_software.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/event_system.h"
#include "engine/util/log.h"
#include "levels/level_clear_dialog.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/main_board_services.h"
#include "levels/main_new_scene.h"
#include "levels/main_page_controller.h"
#include "levels/word_level_info.h"
#include "wordplay/pan.h"
#include "wordplay/word_region.h"

namespace qv {
namespace {

// The data folder of the page open now: each page gets a fresh one, removed when the page closes.
std::string& CurrentFolder() {
  static std::string path;
  return path;
}

void RemoveCurrentFolder() {
  if (CurrentFolder().empty()) return;
  DataFolder::Set("");  // the saves still queued land before the folder goes
  std::error_code ec;
  std::filesystem::remove_all(CurrentFolder(), ec);
  CurrentFolder().clear();
}

std::string FreshFolder() {
  RemoveCurrentFolder();
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  CurrentFolder() = ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
  return CurrentFolder();
}

// The end of a benchmark's page: the scene torn down, its folder removed.
void ClosePage() {
  Engine::Reset();
  RemoveCurrentFolder();
}

void OpenGamePage() {
  Log::SetEnabled(false);
  AudioListener::UseNullBackend();
  ClosePage();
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
  {
    BuildScope scope;  // as a scene load builds it: Awake sees the templates wired
    MainNewScene::Build();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  Engine::Get().Step(1.f / 60);
  MainPageController::instance()->GoGame();
  for (int i = 0; i < 180; ++i) Engine::Get().Step(1.f / 60);
}

void BM_GamePageFrameUpdate(benchmark::State& state) {
  OpenGamePage();
  for (auto _ : state) Engine::Get().Step(1.f / 60);
  ClosePage();
}
BENCHMARK(BM_GamePageFrameUpdate);

void BM_GamePageFrameRender(benchmark::State& state) {
  OpenGamePage();
  auto renderer = SoftwareRenderer::Create(1080, 1920, {1080, 1920});
  for (auto _ : state) UiRenderer::RenderTo(*renderer);
  ClosePage();
}
BENCHMARK(BM_GamePageFrameRender)->Unit(benchmark::kMillisecond);

const std::vector<std::string> kSixteenWords = {"ART",  "RAT",  "TAR",   "SAT",  "EAT",  "TEA",
                                                "ATE",  "SEA",  "STAR",  "TSAR", "RATS", "ARTS",
                                                "RATE", "TEAR", "STARE", "TEARS"};

// The game page with a 16-answer board and a finger down on the wheel; Move() drags it on to the
// next letter (and back), so the line and the preview change.
struct SwipingGamePage {
  std::vector<Vector2> path;
  size_t step = 1;

  SwipingGamePage() {
    OpenGamePage();
    if (WordRegion* region = WordRegion::instance()) {
      region->Init(WordLevelInfo::CreateWithAnswers("STARE", kSixteenWords, 77), 1);
    }
    for (int i = 0; i < 120; ++i) Engine::Get().Step(1.f / 60);
    Camera* camera = Camera::main();
    if (Pan* pan = Pan::instance(); pan && camera) {
      for (const Ref<LetterBox>& box : pan->letterBoxes) {
        const Vector3 p = camera->WorldToScreenPoint(box->transform().position());
        path.push_back({p.x, p.y});
      }
    }
    if (path.size() < 2) return;
    Input::FeedPointerDown(0, path[0]);
    Engine::Get().Step(1.f / 60);
    Move();
    Move();
  }
  bool ready() const { return path.size() >= 2; }
  void Move() {
    const size_t n = path.size();
    const size_t k = step++ % (2 * n);
    Input::FeedPointerMove(0, k < n ? path[k] : path[2 * n - 1 - k]);
    Engine::Get().Step(1.f / 60);
  }
};

void SwipeRender(benchmark::State& state, bool banded) {
  SwipingGamePage page;
  if (!page.ready()) state.SkipWithError("no wheel");
  auto renderer = SoftwareRenderer::Create(1080, 1920, {1080, 1920});
  renderer->SetDeferred(banded);
  const auto out =
      std::filesystem::path(QUORVEL_ASSETS_DIR).parent_path() / "build" / "screenshots";
  std::filesystem::create_directories(out);
  // The first frames upload, rasterise glyphs and keep stretches.
  UiRenderer::Screenshot(*renderer, (out / "game_page_swipe_16.png").string());
  UiRenderer::RenderTo(*renderer);
  {  // drawing band by band must not change a pixel
    auto other = SoftwareRenderer::Create(1080, 1920, {1080, 1920});
    other->SetDeferred(!banded);
    UiRenderer::RenderTo(*other);
    UiRenderer::RenderTo(*other);
    std::vector<uint8_t> a, b;
    int w = 0, h = 0;
    if (!renderer->ReadPixels(a, w, h) || !other->ReadPixels(b, w, h) || a != b) {
      state.SkipWithError("banded and drawn-at-once frames differ");
    }
  }
  for (auto _ : state) UiRenderer::RenderTo(*renderer);
  ClosePage();
}

void BM_GamePage16AnswersSwipeRender(benchmark::State& state) { SwipeRender(state, true); }
BENCHMARK(BM_GamePage16AnswersSwipeRender)->Unit(benchmark::kMillisecond);

// The same frame with each rect drawn at once (large opaque ones held back) instead of band by
// band: the same pixels, the cost without the bands (a before/after in one run).
void BM_GamePage16AnswersSwipeRenderAtOnce(benchmark::State& state) { SwipeRender(state, false); }
BENCHMARK(BM_GamePage16AnswersSwipeRenderAtOnce)->Unit(benchmark::kMillisecond);

void BM_GamePage16AnswersSwipeFrame(benchmark::State& state) {
  SwipingGamePage page;
  if (!page.ready()) state.SkipWithError("no wheel");
  auto renderer = SoftwareRenderer::Create(1080, 1920, {1080, 1920});
  for (int i = 0; i < 20; ++i) {
    page.Move();
    UiRenderer::RenderTo(*renderer);
  }
  for (auto _ : state) {
    page.Move();
    UiRenderer::RenderTo(*renderer);
  }
  ClosePage();
}
BENCHMARK(BM_GamePage16AnswersSwipeFrame)->Unit(benchmark::kMillisecond);

// The same page idle (finger up, nothing moving): update + layout only.
void BM_GamePage16AnswersIdleUpdate(benchmark::State& state) {
  SwipingGamePage page;
  if (page.ready()) Input::FeedPointerUp(0, page.path[1]);
  for (int i = 0; i < 240; ++i) Engine::Get().Step(1.f / 60);
  for (auto _ : state) Engine::Get().Step(1.f / 60);
  ClosePage();
}
BENCHMARK(BM_GamePage16AnswersIdleUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
