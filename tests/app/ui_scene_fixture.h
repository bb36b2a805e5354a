#pragma once
// A fresh engine with a camera-mode canvas on the reference layout, for the automation tests:
// objects are placed by their top-left corner in reference units, and frames run at a fixed dt.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_frame.h"

namespace qv::test {

class UiSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;

  void SetUp() override {
    Engine::Reset();
    AudioListener::UseNullBackend();
    Screen::SetSize(1080, 1920);
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    canvas_ = SceneObject::CreateWith<RectTransform>("Canvas");
    Canvas* c = canvas_->AddComponent<Canvas>();
    c->SetRenderMode(RenderMode::kScreenSpaceCamera);
    c->SetWorldCamera(camera);
    canvas_->AddComponent<CanvasScaler>();
    canvas_->AddComponent<GraphicRaycaster>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  void TearDown() override { Engine::Reset(); }

  // A UI object whose top-left corner is (x, y) from its parent's top-left corner (the canvas by
  // default: the reference layout), y down.
  SceneObject* Place(const std::string& name, SceneObject* parent, float x, float y, float w,
                     float h) {
    SceneObject* o = SceneObject::CreateWith<RectTransform>(name, parent ? parent : canvas_);
    RectTransform* rt = RectTransform::Of(*o);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({x, -y});
    rt->SetSizeDelta({w, h});
    return o;
  }

  // A button with an image, counting its clicks.
  Button* MakeButton(const std::string& name, float x, float y, float w, float h, int* clicks) {
    SceneObject* o = Place(name, nullptr, x, y, w, h);
    o->AddComponent<Image>();
    Button* b = o->AddComponent<Button>();
    b->onClick().AddListener([clicks] { ++*clicks; });
    return b;
  }

  Text* MakeText(const std::string& name, SceneObject* parent, const std::string& text) {
    SceneObject* o = Place(name, parent, 0, 0, 200, 50);
    Text* t = o->AddComponent<Text>();
    t->SetText(text);
    return t;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(kDt);
  }

  SceneObject* canvas_ = nullptr;
};

}  // namespace qv::test
