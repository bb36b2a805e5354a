// The game page's letter wheel during a swipe: one frame of update + layout while the finger
// sweeps a seven-letter wheel (recognizer, line, preview, box tweens), and that frame drawn on the
// software renderer at 1080x1920.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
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
#include "engine/storage/resources.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_frame.h"
#include "engine/util/random.h"
#include "levels/main_new_scene.h"
#include "levels/word_level_info.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/pan.h"
#include "wordplay/wheel_templates.h"

namespace qv {
namespace {

// Gives constant answers, so the wheel's setup does not depend on any stored player progress.
struct Progress : IPanProgress {
  int currentLevel() const override { return 1; }
  std::string removedLetters() const override { return {}; }
  std::string unfrozenLetters() const override { return {}; }
};

class SevenLetters : public WordLevelInfo {
 public:
  SevenLetters() {
    // The letters and their count are set separately and have to agree: seven letters, count 7.
    set_letters("PLANETS");
    set_NumLetters(7);
  }
};

struct SwipingWheel {
  // Points into the scene held by the engine, so it is valid only until the destructor resets the
  // engine.
  Pan* pan = nullptr;
  std::vector<Vector2> path;  // screen points around the wheel through every letter
  size_t step = 0;

  SwipingWheel() {
    Engine::Reset();
    UiFrame::EnsureInstalled();
    AudioListener::UseNullBackend();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    Screen::SetSize(1080, 1920);
    // A fixed seed makes draws from the global generator repeat from run to run, which keeps
    // timings comparable.
    Random::SetGlobalSeed(3);
    {
      // The braces end the build scope once the tree is complete, before the wheel is initialized
      // and given its level.
      BuildScope scope;
      SceneObject* canvas = MainNewScene::BuildBackdrop();
      SceneObject* page = UiKit::Node("GamePage", canvas);
      UiKit::Stretch(page);
      pan = WheelTemplates::Build(page).pan;
      SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    pan->Initialize();
    pan->SetInfo(std::make_shared<Progress>(), std::make_shared<SevenLetters>(), false);
    pan->AnimBoxes();
    // Lets 1.5 seconds of simulated time pass. The letter positions are sampled once below, so
    // boxes still moving at that moment would leave the path beside the letters.
    for (int i = 0; i < 90; ++i) Engine::Get().Step(1.f / 60);
    Camera* camera = Camera::main();
    for (const Ref<LetterBox>& box : pan->letterBoxes) {
      Vector3 s = camera->WorldToScreenPoint(box->transform().position());
      path.push_back({s.x, s.y});
    }
    // The press lands on the first letter and gets a step of its own before any move arrives. It
    // is never released, so all later frames belong to one swipe.
    Input::FeedPointerDown(0, path[0]);
    Engine::Get().Step(1.f / 60);
  }
  ~SwipingWheel() { Engine::Reset(); }

  // The finger goes round the letters and back, so the word keeps growing and shrinking.
  void Frame() {
    const size_t n = path.size();
    // For n = 7 the cycle has 14 frames: k 0 to 6 visits path[0] to path[6], and k 7 to 13 goes
    // back from path[6] to path[0]. The finger therefore rests one extra frame at each end. The
    // path must not be empty, or the modulo divides by zero.
    const size_t k = step++ % (2 * n);
    const Vector2 at = k < n ? path[k] : path[2 * n - 1 - k];
    Input::FeedPointerMove(0, at);
    Engine::Get().Step(1.f / 60);
  }
};

void BM_WheelSwipeFrameUpdateAndLayout(benchmark::State& state) {
  SwipingWheel wheel;
  for (auto _ : state) wheel.Frame();
  // Read from the built wheel and not from the constant 7, so the report shows how many boxes were
  // really there.
  state.counters["letters"] = static_cast<double>(wheel.pan->letterBoxes.size());
}
BENCHMARK(BM_WheelSwipeFrameUpdateAndLayout)->Unit(benchmark::kMicrosecond);

void BM_WheelSwipeRenderSoftware(benchmark::State& state) {
  SwipingWheel wheel;
  // Four frames bring the finger to path[3], so the picture shows a swipe in progress. The timed
  // loop does not step the engine and draws this same state each time.
  for (int i = 0; i < 4; ++i) wheel.Frame();
  auto device = SoftwareRenderer::Create(1080, 1920);
  if (!device) {
    state.SkipWithError("no software renderer");
    return;
  }
  for (auto _ : state) {
    UiRenderer::RenderTo(*device);
    device->EndFrame();
  }
}
BENCHMARK(BM_WheelSwipeRenderSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
