#pragma once
// The UI fixture plus an event system, 60 fps frames and pointer gestures in canvas units.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

namespace qv::test {

class WidgetFixture : public UiFixture {
 public:
  static constexpr float kDt = 1 / 60.f;

  void SetUp() override {
    UiFixture::SetUp();
    events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    Frame();  // canvases fitted, components started
  }

  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(kDt);
  }
  static void Run(float seconds) { Frame(static_cast<int>(seconds / kDt + 0.5f)); }

  // Screen pixels of a point given in the object's rect, relative to the rect's centre.
  Vector2 ScreenOf(const SceneObject* o, Vector2 from_center = {}) const {
    RectTransform* rt = RectTransform::Of(*o);
    Vector3 world = rt->LocalToWorld(rt->rect().center() + from_center);
    return RectTransformUtility::WorldToScreenPoint(camera, world).xy();
  }

  // One frame each: down, then up at the same place.
  static void Press(Vector2 screen) {
    Input::FeedPointerDown(0, screen);
    Frame();
  }
  static void MoveTo(Vector2 screen) {
    Input::FeedPointerMove(0, screen);
    Frame();
  }
  static void Release(Vector2 screen) {
    Input::FeedPointerUp(0, screen);
    Frame();
  }
  // A tap inside one frame.
  static void Tap(Vector2 screen) {
    Input::FeedPointerDown(0, screen);
    Input::FeedPointerUp(0, screen);
    Frame();
  }
  // Press at `from`, move to `to` in `steps` frames, optionally release there.
  static void Drag(Vector2 from, Vector2 to, int steps = 10, bool release = true) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, i / static_cast<float>(steps)));
    if (release) Release(to);
  }

  EventSystem* events = nullptr;
};

}  // namespace qv::test
