// A 1,000-node UI: one frame of update + layout, a raycast, and drawing it (recorded and on the
// software renderer).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_software.h"
#include "engine/render/ui_draw_sink.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// Stacks the children top to bottom at their preferred heights, like a simple vertical group.
class Stack : public Component, public ILayoutGroup, public ILayoutElement {
 public:
  // Adds 8 after each child, the last one included, so 13 rows with a preferred height of 64 give
  // 13 * 72 = 936. SetLayoutVertical uses the same step of height plus 8, so the two loops must
  // change together.
  void CalculateLayoutInputVertical() override {
    total_ = 0;
    for (int i = 0; i < object().childCount(); ++i) {
      if (RectTransform* rt = RectTransform::Of(*object().GetChild(i))) {
        total_ += LayoutUtility::GetPreferredHeight(*rt) + 8;
      }
    }
  }
  // Hands back the cached sum, which is 0 until CalculateLayoutInputVertical has run.
  float preferredHeight() const override { return total_; }
  void SetLayoutHorizontal() override {}
  // Walks the children in order with a running offset y. Rows 64 high end up at 0, -72, -144 and
  // so on, negative because they hang down from the top edge.
  void SetLayoutVertical() override {
    float y = 0;
    for (int i = 0; i < object().childCount(); ++i) {
      RectTransform* rt = RectTransform::Of(*object().GetChild(i));
      // A child without a RectTransform takes no space here, and the summing loop leaves it out as
      // well, so the reported height matches what is placed.
      if (!rt) continue;
      // With both anchors on the parent's top edge and spread over its width, a size delta of {0,
      // h} means full width and exactly h high.
      rt->SetAnchors({0, 1}, {1, 1});
      rt->SetPivot({0.5f, 1});
      float h = LayoutUtility::GetPreferredHeight(*rt);
      rt->SetSizeDelta({0, h});
      rt->SetAnchoredPosition({0, -y});
      y += h + 8;
    }
  }

 private:
  float total_ = 0;
};

class Row : public Component, public ILayoutElement {
 public:
  float preferredHeight() const override { return 64; }
};

// Takes the draw commands and only counts them, so a draw into it costs the work of producing
// commands and no pixels. Clip pushes and pops are accepted but not counted.
class NullSink : public UiDrawSink {
 public:
  Vector2 canvasSize() const override { return {1080, 1920}; }
  void DrawImage(const ImageDraw&) override { ++count; }
  void DrawTexture(const TextureDraw&) override { ++count; }
  void DrawText(const TextLayout&, const TextDraw&) override { ++count; }
  void DrawTextMesh(const TextMesh&, const TextDraw&) override { ++count; }
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  // Never reset by the sink, so it adds up over all the draws it receives.
  int count = 0;
};

// Builds the scene in the global engine, so only one may be alive at a time. The pointers refer to
// engine objects and must not be used after the destructor's reset. The count is 1 canvas + 25
// panels * (1 + 13 rows * 3) = 1001; the camera and the event system are not in it.
struct Scene1000 {
  SceneObject* canvas = nullptr;
  SceneObject* first_panel = nullptr;
  int nodes = 0;

  Scene1000() {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    canvas = SceneObject::CreateWith<RectTransform>("Canvas");
    Canvas* c = canvas->AddComponent<Canvas>();
    c->SetWorldCamera(camera);
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<GraphicRaycaster>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    nodes = 1;
    for (int p = 0; p < 25; ++p) {
      SceneObject* panel =
          SceneObject::CreateWith<RectTransform>("Panel" + std::to_string(p), canvas);
      RectTransform* prt = RectTransform::Of(*panel);
      prt->SetSizeDelta({200, 900});
      // A grid of five columns and five rows: x runs from -440 to 440 in steps of 220, y from 500
      // down to -500 in steps of 250. Panel 7 has column 2 and row 1, so it sits at (0, 250).
      // Panels are 900 high, so those in one column overlap.
      prt->SetAnchoredPosition({-440.f + (p % 5) * 220.f, 500.f - (p / 5) * 250.f});
      panel->AddComponent<Image>()->SetColor(Color(0.2f, 0.2f, 0.3f, 0.9f));
      panel->AddComponent<CanvasGroup>();
      panel->AddComponent<RectMask2D>();
      panel->AddComponent<Stack>();
      if (!first_panel) first_panel = panel;
      ++nodes;
      for (int r = 0; r < 13; ++r) {
        SceneObject* row = SceneObject::CreateWith<RectTransform>("Row", panel);
        row->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.1f));
        row->AddComponent<Row>();
        SceneObject* icon = SceneObject::CreateWith<RectTransform>("Icon", row);
        RectTransform* irt = RectTransform::Of(*icon);
        irt->SetAnchors({0, 0.5f}, {0, 0.5f});
        irt->SetAnchoredPosition({32, 0});
        irt->SetSizeDelta({48, 48});
        icon->AddComponent<Image>()->SetColor(Color(1, 0.8f, 0.2f, 1));
        SceneObject* label = SceneObject::CreateWith<RectTransform>("Label", row);
        RectTransform* lrt = RectTransform::Of(*label);
        lrt->SetAnchors({0, 0}, {1, 1});
        // The anchors stretch the label over the row; the offsets then keep 64 units free at the
        // left for the icon and 8 at the right.
        lrt->SetOffsetMin({64, 0});
        lrt->SetOffsetMax({-8, 0});
        Text* t = label->AddComponent<Text>();
        // Numbers run from 0 to 324 without repeating, so no two labels hold the same string.
        t->SetText("Item " + std::to_string(p * 13 + r));
        t->SetFontSize(28);
        t->SetAlignment(TextAnchor::kMiddleLeft);
        nodes += 3;
      }
    }
    // The first step happens here, outside every timed loop, and comes before the warm-up draw so
    // that the draw sees a tree that has been updated.
    Engine::Get().Step(1.f / 60);
    NullSink warm_up;  // first text layouts and glyph metrics are not what a frame costs
    UiRenderer::Draw(warm_up);
  }
  ~Scene1000() { Engine::Reset(); }
};

void BM_UiFrameUpdateAndLayout(benchmark::State& state) {
  Scene1000 scene;
  RectTransform* panel = RectTransform::Of(*scene.first_panel);
  float x = 0;
  for (auto _ : state) {
    panel->SetAnchoredPosition({x, 0});  // something moves every frame, as in the game
    // x climbs to 101 and then returns to 0, so the panel gets a different position on every
    // iteration.
    x = x > 100 ? 0 : x + 1;
    Engine::Get().Step(1.f / 60);
  }
  state.counters["nodes"] = scene.nodes;
}
BENCHMARK(BM_UiFrameUpdateAndLayout)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  Scene1000 scene;
  // The scene must be built first, because its constructor sets the screen size read here; the
  // point comes out as (540, 1460).
  Vector2 point(Screen::width() / 2.f, Screen::height() / 2.f + 500);
  // Without DoNotOptimize the unused result could let the compiler drop work that is meant to be
  // timed.
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll(point));
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

void BM_UiDrawRecorded(benchmark::State& state) {
  Scene1000 scene;
  NullSink sink;
  for (auto _ : state) UiRenderer::Draw(sink);
  // The sink has summed the commands of all iterations, so dividing gives the average per frame.
  // The constructor's warm-up draw went to another sink and does not count.
  state.counters["commands/frame"] = static_cast<double>(sink.count) / state.iterations();
}
BENCHMARK(BM_UiDrawRecorded)->Unit(benchmark::kMicrosecond);

void BM_UiRenderSoftware(benchmark::State& state) {
  Scene1000 scene;
  auto device = SoftwareRenderer::Create(1080, 1920);
  if (!device) {
    // Marks only this benchmark as failed and leaves before the loop; the other benchmarks still
    // run.
    state.SkipWithError("no software renderer");
    return;
  }
  for (auto _ : state) {
    UiRenderer::RenderTo(*device);
    // Ending the frame is inside the loop, so its cost is part of the measured time.
    device->EndFrame();
  }
}
BENCHMARK(BM_UiRenderSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
