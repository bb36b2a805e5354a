// Widgets at list scale: a scroll view over a column of 1,000 rows (each a row group with an icon,
// a label and a button), one frame of update + layout, idle and while being dragged.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace qv {
namespace {

// Sets the list length and also the item count in both benchmarks, which makes their items per
// second mean rows per second.
constexpr int kRows = 1000;

// Starts from a reset engine, so every call gets a fresh list however the previous benchmark left
// things. The scene stays in the engine after the return, and nothing needs to be handed back.
void BuildList() {
  Engine::Reset();
  Screen::SetSize(1080, 1920);
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  SceneObject* canvas = SceneObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>()->SetWorldCamera(camera);
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<GraphicRaycaster>();
  SceneObject::Create("EventSystem")->AddComponent<EventSystem>();

  SceneObject* view = SceneObject::CreateWith<RectTransform>("Scroll View", canvas);
  RectTransform::Of(*view)->SetSizeDelta({900, 1500});
  view->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.15f, 1));
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);

  SceneObject* content = SceneObject::CreateWith<RectTransform>("Content", view);
  RectTransform* crt = RectTransform::Of(*content);
  // Pins the content to the top edge of the view at full width. With the pivot also at the top,
  // added height extends downwards. The height starts at 0 because the size fitter below supplies
  // it.
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, 0});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(8);
  column->SetChildControlWidth(true);
  column->SetChildControlHeight(true);
  // Rows keep their preferred height: 96 for the cells plus 8 + 8 padding is 112. With 999 gaps of
  // 8 the column is 119,992 high, and about 12.5 rows fit in the 1500-high view.
  column->SetChildForceExpandHeight(false);
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::kPreferredSize);
  scroll->SetContent(crt);

  for (int r = 0; r < kRows; ++r) {
    SceneObject* row = SceneObject::CreateWith<RectTransform>("Row" + std::to_string(r), content);
    row->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.1f));
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->SetPadding({16, 16, 8, 8});
    h->SetSpacing(12);
    h->SetChildControlWidth(true);
    h->SetChildControlHeight(true);
    // Turned off so that spare width goes only to the middle cell, the one with a flexible width.
    // In a 900-wide row, 32 of padding, 24 of spacing and two 96-wide cells leave it 652.
    h->SetChildForceExpandWidth(false);
    for (int c = 0; c < 3; ++c) {
      SceneObject* cell = SceneObject::CreateWith<RectTransform>("Cell", row);
      cell->AddComponent<Image>();
      auto* e = cell->AddComponent<LayoutElement>();
      e->SetPreferredSize(c == 1 ? 400 : 96, 96);
      if (c == 1) e->SetFlexibleWidth(1);
      if (c == 2) cell->AddComponent<Button>();
    }
  }
  // Takes the first layout of the whole list out of the timed loops.
  Engine::Get().Step(1 / 60.f);
}

void BM_ListFrameIdle(benchmark::State& state) {
  BuildList();
  // Nothing is changed between steps, so this is the cost of a frame in which the list stands
  // still.
  for (auto _ : state) Engine::Get().Step(1 / 60.f);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_ListFrameDragging(benchmark::State& state) {
  BuildList();
  Vector2 p(540, 900);
  Input::FeedPointerDown(0, p);
  // The press is processed in a step of its own, so the moves in the loop follow a pointer that is
  // already down.
  Engine::Get().Step(1 / 60.f);
  float dir = 1;
  for (auto _ : state) {
    p.y += 20 * dir;
    // The direction turns after a bound is crossed, so y swings between 180 and 1720. The next
    // step lands on 200 or 1700, which is no longer outside, so it cannot flip back and get stuck.
    if (p.y > 1700 || p.y < 200) dir = -dir;
    Input::FeedPointerMove(0, p);
    Engine::Get().Step(1 / 60.f);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListFrameDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
