// One engine frame over a scene the size of a busy game page: 2,000 objects, 5,000 components.
#include <benchmark/benchmark.h>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/task.h"
#include "engine/scene/time.h"

namespace qv {
namespace {

struct Spinner : Component {
  float angle = 0;
  void Update() override {
    angle += 90.f * Time::deltaTime();
    transform().SetLocalEulerAngles({0, 0, angle});
  }
};

struct Ticker : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
  void LateUpdate() override { ticks += 2; }
};

struct Idle : Component {};

Task Blink(SceneObject* target) {
  for (;;) {
    co_await WaitSeconds(0.25f);
    target->transform().SetLocalScale({1.1f, 1.1f, 1});
    co_await NextFrame();
    target->transform().SetLocalScale({1, 1, 1});
  }
}

// 2,000 objects in 100 groups of 20 (a root and 19 children); every object gets a Spinner and a
// Ticker, every other one an Idle as well: 5,000 components. A tenth of them run a task.
void BuildScene() {
  int index = 0;
  for (int g = 0; g < 100; ++g) {
    SceneObject* root = SceneObject::Create("group");
    for (int i = 0; i < 20; ++i, ++index) {
      SceneObject* o = i == 0 ? root : SceneObject::Create("item", root);
      o->AddComponent<Spinner>();
      Ticker* t = o->AddComponent<Ticker>();
      if (index % 2 == 0) o->AddComponent<Idle>();
      if (index % 10 == 0) t->StartTask(Blink(o));
    }
  }
}

void BM_EngineStep(benchmark::State& state) {
  Engine::Reset();
  BuildScene();
  Engine::Get().Step(1.f / 60);  // Start for everything
  for (auto _ : state) Engine::Get().Step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * 5000);
  Engine::Reset();
}
BENCHMARK(BM_EngineStep);

}  // namespace
}  // namespace qv
