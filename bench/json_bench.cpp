// Parsing and writing a 1 MB server reply / configuration table.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/data/json_node.h"

namespace qv {
namespace {

// About 1 MB of level-table-like JSON: objects of numbers, texts and short lists.
const std::string& MegabyteDocument() {
  // Built once, on the first call, and kept for the whole run, so the benchmarks share one text
  // and references to it stay valid.
  static const std::string doc = [] {
    JsonNode levels = JsonNode::Array();
    size_t size = 0;
    // The size sums each level's text plus one for its comma and stops at 1,048,576 or just past
    // it. The wrapper added below comes on top.
    for (int i = 0; size < (1u << 20); ++i) {
      JsonNode level = JsonNode::Object();
      level.Set("id", i);
      level.Set("letters", "AEGLNRST");
      level.Set("difficulty", i * 0.013);
      // Set returns the stored node, so the words are added in place. The reference must not be
      // used once level is moved away.
      JsonNode& words = level.Set("words", JsonNode::Array());
      for (const char* w : {"angle", "glean", "largest", "tangles", "gentle"}) words.Add(w);
      level.Set("bonus", JsonNode::Array()).Add(i % 7);
      size += level.ToString().size() + 1;
      levels.Add(std::move(level));
    }
    JsonNode root = JsonNode::Object();
    root.Set("code", 0);
    root.Set("data", std::move(levels));
    return root.ToString();
  }();
  return doc;
}

// Freeing the tree at the end of each pass is timed along with the parse.
void BM_JsonParse1MB(benchmark::State& state) {
  const std::string& doc = MegabyteDocument();
  for (auto _ : state) {
    JsonNode root = JsonNode::Parse(doc);
    benchmark::DoNotOptimize(root["data"].Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_JsonParse1MB)->Unit(benchmark::kMillisecond);

void BM_JsonWrite1MB(benchmark::State& state) {
  // Parsed outside the loop, so only the writing is timed.
  JsonNode root = JsonNode::Parse(MegabyteDocument());
  for (auto _ : state) benchmark::DoNotOptimize(root.ToString());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(MegabyteDocument().size()));
}
BENCHMARK(BM_JsonWrite1MB)->Unit(benchmark::kMillisecond);

void BM_JsonBinaryRoundTrip1MB(benchmark::State& state) {
  JsonNode root = JsonNode::Parse(MegabyteDocument());
  for (auto _ : state) {
    std::vector<uint8_t> bin = root.ToBinary();
    // The span only points into bin, which stays alive until the pass ends.
    benchmark::DoNotOptimize(JsonNode::FromBinary(std::span<const uint8_t>(bin)).Count());
  }
}
BENCHMARK(BM_JsonBinaryRoundTrip1MB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
