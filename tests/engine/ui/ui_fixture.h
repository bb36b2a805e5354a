#pragma once
// A fresh engine with a 1080x1920 screen, a main camera at the origin, and a camera-mode canvas
// with a scaler and a raycaster, plus helpers to place rects and images on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace qv::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    camera_object = SceneObject::Create("Main Camera");
    camera_object->SetTag("MainCamera");
    camera_object->transform().SetPosition({0, 0, -10});
    camera = camera_object->AddComponent<Camera>();
    canvas_object = MakeCanvas("Canvas");
    canvas = canvas_object->GetComponent<Canvas>();
  }
  void TearDown() override { Engine::Reset(); }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::Get().Step(0.02f);
  }

  SceneObject* MakeCanvas(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::CreateWith<RectTransform>(name, parent);
    Canvas* c = o->AddComponent<Canvas>();
    if (!parent) {
      c->SetRenderMode(RenderMode::kScreenSpaceCamera);
      c->SetWorldCamera(camera);
      o->AddComponent<CanvasScaler>();
    }
    o->AddComponent<GraphicRaycaster>();
    return o;
  }

  // A rect with point anchors at the parent's centre.
  static SceneObject* MakeRect(const std::string& name, SceneObject* parent, Vector2 pos,
                               Vector2 size) {
    SceneObject* o = SceneObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rt = RectTransform::Of(*o);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return o;
  }

  static SceneObject* MakeImage(const std::string& name, SceneObject* parent, Vector2 pos,
                                Vector2 size) {
    SceneObject* o = MakeRect(name, parent, pos, size);
    o->AddComponent<Image>();
    return o;
  }

  // Screen point of a canvas position (canvas centre at the screen centre, 1 unit = 1 pixel on the
  // reference screen).
  static Vector2 ScreenAt(Vector2 canvas_pos) {
    return {Screen::width() / 2.f + canvas_pos.x, Screen::height() / 2.f + canvas_pos.y};
  }

  SceneObject* camera_object = nullptr;
  Camera* camera = nullptr;
  SceneObject* canvas_object = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace qv::test
