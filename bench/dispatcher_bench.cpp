// Cost of one dispatch through the event bus to ten listeners, with and without payload.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/events/app_event_dispatcher.h"

namespace qv {
namespace {

// Times dispatches from a local dispatcher to ten Sinks registered under one event name before the
// loop starts. The handlers differ by payload: none, an int, or a text with a list of indexes.
// Their sums are read after the loop through DoNotOptimize, so the work counts as used.
struct Sink {
  int64_t sum = 0;
  void OnPlain(AppEventBase&) { ++sum; }
  void OnInt(AppEvent<int>& e) { sum += e.data(); }
  void OnPair(AppEvent<std::string, std::vector<int>>& e) {
    sum += static_cast<int64_t>(e.Value().Item2.size());
  }
};

void BM_DispatchNameOnly(benchmark::State& state) {
  AppEventDispatcher d;
  // Made at full size because listeners are registered with the address of each element, which
  // growth would move.
  std::vector<Sink> sinks(10);
  for (auto& s : sinks) d.AddEventListener("gameIsReady", &s, &Sink::OnPlain);
  for (auto _ : state) d.DispatchEvent("gameIsReady");
  benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_DispatchNameOnly);

void BM_DispatchInt(benchmark::State& state) {
  AppEventDispatcher d;
  std::vector<Sink> sinks(10);
  for (auto& s : sinks) d.AddEventListener("showHint", &s, &Sink::OnInt);
  int i = 0;
  for (auto _ : state) d.DispatchEventWith("showHint", ++i);
  benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_DispatchInt);

void BM_DispatchWordAndIndexes(benchmark::State& state) {
  AppEventDispatcher d;
  std::vector<Sink> sinks(10);
  for (auto& s : sinks) d.AddEventListener("checkAnswer", &s, &Sink::OnPair);
  const std::vector<int> indexes{0, 3, 2, 5};
  for (auto _ : state) d.DispatchEventWith("checkAnswer", "WORD", indexes);
  benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(BM_DispatchWordAndIndexes);

// With nothing registered, this shows what a dispatch costs when no handler runs.
void BM_DispatchNoListener(benchmark::State& state) {
  AppEventDispatcher d;
  for (auto _ : state) d.DispatchEventWith("nobody", 1);
}
BENCHMARK(BM_DispatchNoListener);

}  // namespace
}  // namespace qv
