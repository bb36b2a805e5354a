// The answer board: judging a word from "checkAnswer" to its events (no animation), and one
// frame of a 16-answer board while hints reveal letters (update and layout, then a software render
// of the whole page). Also writes build/screenshots/board_16.png of that frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/render/render_software.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/util/random.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/main_board_services.h"
#include "levels/main_new_scene.h"
#include "levels/word_level_info.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/main_board_builder.h"
#include "wordplay/word_region.h"

namespace qv {
namespace {

// Times the answer board on a page put together by hand instead of by a scene load. MakeBoard()
// resets the engine and the global services, then returns a settled board for the sixteen words
// below. The judging benchmarks reach that board only through the global event dispatcher, while
// the reveal ones also step the engine frame by frame. All of them share this global state, so the
// pointers in a Board hold only until the next Engine::Reset().
const std::vector<std::string> kWords = {"ART",  "RAT",  "TAR",   "SAT",  "EAT",  "TEA",
                                         "ATE",  "SEA",  "STAR",  "TSAR", "RATS", "ARTS",
                                         "RATE", "TEAR", "STARE", "TEARS"};

struct Board {
  WordRegion* region = nullptr;
  SceneObject* page = nullptr;
};

Board MakeBoard() {
  Engine::Reset();
  InstallTweenHooks();
  static const std::string data = [] {
    auto p = std::filesystem::temp_directory_path() / "quorvel-board-bench";
    std::filesystem::create_directories(p);
    return p.string();
  }();
  // The folder is chosen before the calls below can touch saved data. Its path is worked out once
  // and reused, so DeleteAll() clears the preferences an earlier board left there.
  DataFolder::Set(data);
  Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
  PlayerPrefs::DeleteAll();
  LevelController::ResetInstance();
  // A fixed seed makes draws from the global generator repeat from one board to the next.
  Random::SetGlobalSeed(3);
  MainBoardServices::Install();
  LevelController::Instance().OnInit();
  Screen::SetSize(1080, 1920);
  SceneObject* canvas = MainNewScene::BuildBackdrop();
  Board b;
  b.page = UiKit::Node("GamePage", canvas);
  UiKit::Stretch(b.page);
  b.region = MainBoardBuilder::Build(b.page);
  MainBoardBuilder::BuildBoosterButtons(b.page);
  std::string letters = "STARE";
  b.region->Init(WordLevelInfo::CreateWithAnswers(letters, kWords, 77), 1);
  // 120 steps of 1/60 s let two simulated seconds pass, which keeps the opening animations out of
  // the timings.
  for (int i = 0; i < 120; ++i) Engine::Get().Step(1.f / 60);
  return b;
}

// STARE has no Q, so QQQ can match none of the answers. No frame is stepped inside the loop: only
// the dispatch and what listeners do at once is timed.
void BM_JudgeWrongWord(benchmark::State& state) {
  [[maybe_unused]] Board b = MakeBoard();  // keeps the board alive while it runs
  const std::string word = "QQQ";
  const std::vector<int> positions = {0, 1, 2};
  for (auto _ : state) {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER, word, positions);
  }
  Engine::Reset();
}
BENCHMARK(BM_JudgeWrongWord);

void BM_JudgeRepeatedAnswer(benchmark::State& state) {
  [[maybe_unused]] Board b = MakeBoard();  // keeps the board alive while it runs
  const std::vector<int> positions = {0, 1, 2};
  // The first ART is judged outside the loop and gets two seconds to play out, so each timed
  // dispatch meets a word already given.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER, std::string("ART"),
                                                  positions);
  for (int i = 0; i < 120; ++i) Engine::Get().Step(1.f / 60);
  for (auto _ : state) {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER, std::string("ART"),
                                                    positions);
  }
  Engine::Reset();
}
BENCHMARK(BM_JudgeRepeatedAnswer);

// A big hint every 40 frames keeps letters flying and popping.
void Reveal(int frame) {
  // Frame 0 counts too, so hints come at frames 0, 40, 80 and so on, two thirds of a second apart.
  if (frame % 40 == 0) {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_BIG_HINT, 0);
  }
}

void BM_RevealFrameUpdate(benchmark::State& state) {
  [[maybe_unused]] Board b = MakeBoard();  // keeps the board alive while it runs
  int frame = 0;
  for (auto _ : state) {
    Reveal(frame++);
    Engine::Get().Step(1.f / 60);
    // A fully shown board has nothing left to reveal, so a new one is built with the clock
    // stopped. The rebuild resets the engine, so b must be replaced as a whole; the frame count
    // runs on.
    if (b.region->IsAllShown()) {
      state.PauseTiming();
      b = MakeBoard();
      state.ResumeTiming();
    }
  }
  Engine::Reset();
}
BENCHMARK(BM_RevealFrameUpdate);

void BM_RevealFrameRender(benchmark::State& state) {
  [[maybe_unused]] Board b = MakeBoard();  // keeps the board alive while it runs
  auto renderer = SoftwareRenderer::Create(1080, 1920, {1080, 1920});
  // Hints fall at frames 0 and 40, and the last step is frame 59. The scene is not stepped after
  // that, so each timed render draws the same moment.
  for (int i = 0; i < 60; ++i) {
    Reveal(i);
    Engine::Get().Step(1.f / 60);
  }
  const auto out =
      std::filesystem::path(QUORVEL_ASSETS_DIR).parent_path() / "build" / "screenshots";
  std::filesystem::create_directories(out);
  // Taken before the loop, this also keeps first-draw work such as glyphs out of the timings.
  UiRenderer::Screenshot(*renderer, (out / "board_16.png").string());
  for (auto _ : state) {
    UiRenderer::RenderTo(*renderer);
  }
  Engine::Reset();
}
BENCHMARK(BM_RevealFrameRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
