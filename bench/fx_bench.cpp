// Effects per frame: a busy particle system, and shortcut tweens (with their owner checks)
// driven by the frame loop.
#include <benchmark/benchmark.h>

#include "engine/fx/particle_system.h"
#include "engine/fx/physics2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"

namespace qv {
namespace {

// 2,000 particles alive: 1,000 per second for 2 s lifetimes, under gravity.
void BM_ParticleSimulate(benchmark::State& state) {
  Engine::Reset();
  auto* ps = SceneObject::Create("Fx")->AddComponent<ParticleSystem>();
  ps->SetRateOverTime(1000);
  ps->SetStartLifetime(2);
  ps->SetStartSpeed({1, 4});
  ps->SetGravityModifier(0.5f);
  ps->SetMaxParticles(5000);
  ps->SetColorOverLifetime(Color::white(), Color(1, 1, 1, 0));
  for (int i = 0; i < 150; ++i) ps->Simulate(1 / 60.f);
  for (auto _ : state) ps->Simulate(1 / 60.f);
  state.counters["particles"] = ps->particleCount();
  Engine::Reset();
}
BENCHMARK(BM_ParticleSimulate);

// 1,000 objects, each moving and scaling on endless yoyo tweens.
void BM_ShortcutTweensFrame(benchmark::State& state) {
  Engine::Reset();
  for (int i = 0; i < 1000; ++i) {
    SceneObject* o = SceneObject::Create("Item");
    DOLocalMove(o->transform(), {1, 2, 0}, 1).SetLoops(kInfiniteLoops, LoopType::kYoyo);
    DOScale(o->transform(), 1.2f, 0.5f).SetLoops(kInfiniteLoops, LoopType::kYoyo);
  }
  for (auto _ : state) Engine::Get().Step(1 / 60.f);
  Engine::Reset();
}
BENCHMARK(BM_ShortcutTweensFrame);

// Point queries over 500 box colliders (a board of cells).
void BM_OverlapPoint(benchmark::State& state) {
  Engine::Reset();
  for (int i = 0; i < 500; ++i) {
    SceneObject* o = SceneObject::Create("Cell");
    o->transform().SetPosition({static_cast<float>(i % 25), static_cast<float>(i / 25), 0});
    o->AddComponent<BoxCollider2D>()->SetSize({1.2f, 1.2f});
  }
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics2D::OverlapPoint({x, 3.1f}));
    x = x > 24 ? 0 : x + 0.37f;
  }
  Engine::Reset();
}
BENCHMARK(BM_OverlapPoint);

}  // namespace
}  // namespace qv
