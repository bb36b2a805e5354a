// Main-mode data: loading a level from its pack, building the word dictionary, judging a word.
// The level generator reports its own time (tools/content/gen_levels.py).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/data_folder.h"
#include "engine/storage/resources.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/word_dictionary.h"
#include "wordplay/extra_word_store.h"

namespace qv {
namespace {

// The committed assets and a throw-away data folder.
struct Setup {
  Setup() {
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    char pattern[] = "/tmp/quorvel-bench-XXXXXX";
    folder = mkdtemp(pattern);
    DataFolder::Set(folder);
  }
  ~Setup() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
};
Setup& Env() {
  static Setup setup;
  return setup;
}

void BM_LoadLevelFromPack(benchmark::State& state) {
  Env();
  const int order = static_cast<int>(state.range(0));
  LevelManagerNew::ResetInstance();
  LevelManagerNew& manager = LevelManagerNew::Instance();
  if (!manager.GetLevelInfoByOrder(order)) state.SkipWithError("level missing");
  for (auto _ : state) {
    auto level = manager.GetLevelInfoByOrder(order);
    benchmark::DoNotOptimize(level);
  }
}
BENCHMARK(BM_LoadLevelFromPack)->Arg(1)->Arg(4000)->Arg(8829);

// A window miss parses the whole index again.
void BM_ReadIndexWindow(benchmark::State& state) {
  Env();
  for (auto _ : state) {
    LevelManagerNew::ResetInstance();
    auto level = LevelManagerNew::Instance().GetLevelInfoByOrder(5000);
    benchmark::DoNotOptimize(level);
  }
}
BENCHMARK(BM_ReadIndexWindow);

void BM_BuildDictionary(benchmark::State& state) {
  Env();
  for (auto _ : state) {
    WordDictionary dictionary;
    benchmark::DoNotOptimize(dictionary.WordCount());
  }
}
BENCHMARK(BM_BuildDictionary)->Unit(benchmark::kMillisecond);

// What the board asks for each swiped word: an extra word already found? in the dictionary?
void BM_JudgeWord(benchmark::State& state) {
  Env();
  WordDictionary& dictionary = WordDictionary::Instance();
  ExtraWordStore::ResetInstance();
  ExtraWordStore& store = ExtraWordStore::Instance();
  for (const char* w : {"TEA", "OAT", "SEAT", "EAST", "ANT", "TAN"}) store.AddExtraWord(w, 3);
  const std::vector<std::string> words = {
      "stone", "NOTES", "QZXV", "ONSET", "tones", "seat", "ABCDEFGHIJKLMNOP", "SNOTE"};
  size_t i = 0;
  for (auto _ : state) {
    const std::string& w = words[i++ % words.size()];
    bool accepted = !store.Exists(w) && (dictionary.OnlyExtra().count(w) || dictionary.Exists(w));
    benchmark::DoNotOptimize(accepted);
  }
}
BENCHMARK(BM_JudgeWord);

}  // namespace
}  // namespace qv
