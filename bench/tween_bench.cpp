// Cost of one frame of the tween layer with many tweens running.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_sequence.h"

namespace qv {
namespace {

constexpr float kFrame = 1.f / 60.f;

// 5,000 single tweens (floats and vectors), looping forever so every frame moves all of them.
void BM_UpdateRunningTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TweenManager& manager = TweenManager::Instance();
  manager.Reset();
  std::vector<float> values(count);
  std::vector<Vector3> positions(count);
  for (int i = 0; i < count; ++i) {
    if (i % 2) {
      float* v = &values[i];
      To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.5f + 0.001f * (i % 100))
          .SetLoops(kInfiniteLoops, LoopType::kYoyo);
    } else {
      Vector3* p = &positions[i];
      To([p] { return *p; }, [p](Vector3 x) { *p = x; }, Vector3(10, 5, 0), 0.75f)
          .SetEase(Ease::kInOutSine)
          .SetLoops(kInfiniteLoops, LoopType::kRestart);
    }
  }
  for (auto _ : state) {
    manager.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(positions.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
  manager.Reset();
}
BENCHMARK(BM_UpdateRunningTweens)->Arg(5000);

// The same number of tweens grouped five to a looping sequence with a callback.
void BM_UpdateRunningSequences(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TweenManager& manager = TweenManager::Instance();
  manager.Reset();
  std::vector<float> values(count);
  int calls = 0;
  for (int i = 0; i < count / 5; ++i) {
    Sequence s = Sequence::Create();
    for (int k = 0; k < 5; ++k) {
      float* v = &values[i * 5 + k];
      s.Append(To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.2f));
    }
    s.InsertCallback(0.5f, [&calls] { ++calls; });
    s.SetLoops(kInfiniteLoops, LoopType::kYoyo);
  }
  for (auto _ : state) {
    manager.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * count);
  manager.Reset();
}
BENCHMARK(BM_UpdateRunningSequences)->Arg(5000);

}  // namespace
}  // namespace qv
