// The Boggle battle's word search: every word with a path on a random 4 x 4 board of the
// battle's dice, on the full word tree, single-threaded; and building that tree from the packaged
// lists (its size is reported as counters).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battles/boggle_board.h"
#include "battles/boggle_dictionary.h"
#include "engine/storage/resources.h"
#include "engine/util/random.h"

namespace qv {
namespace {

std::vector<std::string> Boards(int count) {
  Random random(20240);
  std::vector<std::string> boards;
  for (int b = 0; b < count; ++b) {
    std::vector<int> order(16);
    for (int i = 0; i < 16; ++i) order[static_cast<size_t>(i)] = i;
    for (int i = 15; i > 0; --i)
      std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.Range(0, i + 1))]);
    std::string letters;
    for (int d : order)
      letters.push_back(BoggleBoard::kDices[static_cast<size_t>(d)][random.Range(0, 6)]);
    boards.push_back(letters);
  }
  return boards;
}

// state.range(0) distinct boards in turn: 4096 is the honest figure, 1 the same board with its
// part of the tree in the cache.
void BM_BoggleSolveBoard(benchmark::State& state) {
  Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
  BoggleDictionary& d = BoggleDictionary::Instance();
  d.ReadDicLetters();
  const std::vector<std::string> boards = Boards(static_cast<int>(state.range(0)));
  const size_t wrap = boards.size() - 1;
  std::vector<BoggleDictionary::Found> found;
  found.reserve(2048);
  size_t i = 0, words = 0;
  for (auto _ : state) {
    d.Solve(boards[i].data(), 4, 4, found, true);
    words += found.size();
    benchmark::DoNotOptimize(found.data());
    i = (i + 1) & wrap;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["words_per_board"] =
      benchmark::Counter(static_cast<double>(words) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BoggleSolveBoard)->Arg(4096)->Arg(1);

void BM_BoggleBuildDictionary(benchmark::State& state) {
  Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
  BoggleDictionary& d = BoggleDictionary::Instance();
  for (auto _ : state) {
    d.Deinitialize();
    d.ReadDicLetters();
  }
  state.counters["words"] = static_cast<double>(d.WordCount());
  state.counters["nodes"] = static_cast<double>(d.NodeCount());
  state.counters["MiB"] = static_cast<double>(d.MemoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BoggleBuildDictionary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
