// The board judging a word on the real game page of a returning player (level 10, nine passed)
// with its real records (preferences, "lvlpgr.dat", the level's statistics) saved into a folder
// on the disk: main-thread time of the longest frame from the judge to the board's settled reply
// (the judge's own frame, or the one where the answer lands and the board is saved). The same frame
// with the data folder in memory (/dev/shm) and, where the background writer exists, with saving
// off is the yardstick: the frame should cost no more than twice the one that saves nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/audio/audio_listener.h"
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
#include "wordplay/answer_slot.h"
#include "wordplay/word_region.h"
#if __has_include("engine/storage/save_queue.h")
#include "engine/storage/save_queue.h"
#define QUORVEL_HAS_SAVE_QUEUE 1
#endif

namespace qv {
namespace {

enum class Where { kDisk, kMemory, kOff };

// A fresh folder, removed with what is in it when the run ends.
class Folder {
 public:
  explicit Folder(const std::filesystem::path& parent) {
    std::string pattern = (parent / "quorvel-bench-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data())) path_ = buf.data();
  }
  ~Folder() {
    DataFolder::Set("");  // waits for the writer, then lets go of the folder
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void SetSaving(bool on) {
#ifdef QUORVEL_HAS_SAVE_QUEUE
  SaveQueue::SetEnabled(on);
#else
  (void)on;
#endif
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) Engine::Get().Step(1.f / 60);
}

// Level 10 in play, as a player who passed nine comes back to it.
void OpenLevel(const std::string& folder) {
  Engine::Reset();
  InstallTweenHooks();
  Screen::SetSize(1080, 1920);
  DataFolder::Set(folder);
  Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt(LevelController::kMaxPassedKey, 9);
  LevelController::ResetInstance();
  LevelManagerNew::ResetInstance();
  MainBoardServices::Install();
  LevelController::Instance().OnInit();
  LevelManagerNew::Instance().OnInit();
  LevelClearDialog::RegisterTemplate();
  {
    BuildScope scope;  // as a scene load builds it
    MainNewScene::Build();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  Frames(1);
  MainPageController::instance()->GoGame();
  Frames(180);
  // The first wrong word of a run loads the word lists; that is no part of a save.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER, std::string("QZQ"),
                                                  std::vector<int>{0, 1, 2});
  Frames(20);
}

// An answer still hidden, leaving at least one more so the level never ends.
std::string NextAnswer() {
  WordRegion* region = WordRegion::instance();
  if (!region) return "";
  std::vector<std::string> hidden;
  for (const auto& slot : region->GetWordAnswers()) {
    if (!slot->IsShown()) hidden.push_back(slot->word());
  }
  return hidden.size() >= 2 ? hidden.front() : "";
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The judge of one word with its frame, then the frames of the board's reply (the answer's
// letters fly into place and are saved when they land): the longest of them, on the main thread.
double JudgeFrames(const std::string& word, int frames) {
  std::vector<int> positions;
  for (size_t i = 0; i < word.size(); ++i) positions.push_back(static_cast<int>(i));
  auto start = std::chrono::steady_clock::now();
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER, word, positions);
  Engine::Get().Step(1.f / 60);
  double longest = Seconds(start);
  for (int i = 0; i < frames; ++i) {
    start = std::chrono::steady_clock::now();
    Engine::Get().Step(1.f / 60);
    longest = std::max(longest, Seconds(start));
  }
  return longest;
}

void Judge(benchmark::State& state, bool correct, Where where) {
  Log::SetEnabled(false);
  AudioListener::UseNullBackend();
#ifndef QUORVEL_HAS_SAVE_QUEUE
  if (where == Where::kOff) {
    state.SkipWithError("saving cannot be turned off");
    return;
  }
#endif
  SetSaving(where != Where::kOff);
  {
    Folder folder(where == Where::kMemory ? std::filesystem::path("/dev/shm")
                                          : std::filesystem::temp_directory_path());
    OpenLevel(folder.path());
    std::vector<double> times;
    for (auto _ : state) {
      std::string word = correct ? NextAnswer() : std::string("QZQ");
      if (word.empty()) {
        OpenLevel(folder.path());
        word = NextAnswer();
      }
      times.push_back(JudgeFrames(word, correct ? 90 : 20));
      state.SetIterationTime(times.back());
      if (correct && NextAnswer() == word) {
        state.SkipWithError("the board did not take the answer");
        break;
      }
    }
    Engine::Reset();
    if (!times.empty()) {
      std::sort(times.begin(), times.end());
      state.counters["median_us"] = times[times.size() / 2] * 1e6;
    }
  }
  SetSaving(true);
}

void BM_JudgeCorrectWordFrame_Disk(benchmark::State& s) { Judge(s, true, Where::kDisk); }
void BM_JudgeCorrectWordFrame_Memory(benchmark::State& s) { Judge(s, true, Where::kMemory); }
void BM_JudgeCorrectWordFrame_SavingOff(benchmark::State& s) { Judge(s, true, Where::kOff); }
void BM_JudgeWrongWordFrame_Disk(benchmark::State& s) { Judge(s, false, Where::kDisk); }
void BM_JudgeWrongWordFrame_Memory(benchmark::State& s) { Judge(s, false, Where::kMemory); }
void BM_JudgeWrongWordFrame_SavingOff(benchmark::State& s) { Judge(s, false, Where::kOff); }

#define QV_JUDGE_BENCH(name) \
  BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60)
QV_JUDGE_BENCH(BM_JudgeCorrectWordFrame_Disk);
QV_JUDGE_BENCH(BM_JudgeCorrectWordFrame_Memory);
QV_JUDGE_BENCH(BM_JudgeCorrectWordFrame_SavingOff);
QV_JUDGE_BENCH(BM_JudgeWrongWordFrame_Disk);
QV_JUDGE_BENCH(BM_JudgeWrongWordFrame_Memory);
QV_JUDGE_BENCH(BM_JudgeWrongWordFrame_SavingOff);

}  // namespace
}  // namespace qv
