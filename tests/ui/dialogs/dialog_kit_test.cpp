// The dialog kit's frame and the quit dialog built with it: layout, wiring and buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/quit_dialog.h"
#include "ui/dialogs/ui_templates.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

// World-space rect of a UI object.
Rect WorldRect(const SceneObject& o) {
  // Corners start at the bottom left and go round, so 0 and 2 are opposite and give the size of an
  // unrotated rectangle. Scale is included, which is why callers let the pop-in finish first.
  Vector3 c[4];
  RectTransform::Of(o)->GetWorldCorners(c);
  return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

class DialogKitTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    UiTemplates::RegisterAll();
  }
  QuitDialog* OpenQuit() {
    return dynamic_cast<QuitDialog*>(DialogManager::ShowDialog(DialogNames::QuitDialog));
  }
};

TEST_F(DialogKitTest, FrameStacksItsContentInsideTheBodyTopDown) {
  RegisterDialog<ProbeDialog>(
      "Stacked", DialogOptions::Modal("Title"), [](DialogFrame& frame, ProbeDialog&) {
        frame.AddText(
            "A first line of text that is long enough to wrap "
            "over more than one line of the dialog body.");
        frame.AddIconCount("Sprites/coin", 250);
        frame.AddButtonRow({{"Later", ButtonKind::kSecondary}, {"Now", ButtonKind::kPrimary}});
        frame.AddButton("OK");
      });
  DialogBase* d = DialogManager::ShowDialog("Stacked");
  ASSERT_NE(d, nullptr);
  Seconds(0.6f);  // past the pop-in
  SceneObject* body = d->viewTransform.get();
  ASSERT_EQ(body, d->gameObject()->FindChild("View"));
  const Rect b = WorldRect(*body);
  // Starts at the body's top edge, so the title is held to the body and each later child to the
  // one before it. World y grows upwards, hence a child's top must not exceed the last bottom.
  float last_bottom = b.yMax();
  // The paths follow the order in which the frame was filled, after the title; the single button
  // is found under its label.
  for (const char* path : {"Title", "Text", "IconCount", "Buttons", "OK"}) {
    SCOPED_TRACE(path);
    SceneObject* child = body->FindPath(path);
    ASSERT_NE(child, nullptr);
    const Rect r = WorldRect(*child);
    EXPECT_LE(r.yMax(), last_bottom + 0.01f);  // below the one before
    EXPECT_GE(r.yMin(), b.yMin() - 0.01f);     // inside the body
    EXPECT_GE(r.xMin(), b.xMin() - 0.01f);
    EXPECT_LE(r.xMax(), b.xMax() + 0.01f);
    last_bottom = r.yMin();
  }
  EXPECT_EQ(body->FindPath("IconCount/Count")->GetComponent<Text>()->text(), "250");
}

TEST_F(DialogKitTest, TheDimTakesTapsOutsideTheBody) {
  DialogBase* d = OpenQuit();
  Seconds(0.6f);
  ASSERT_NE(d->GetComponent<GraphicRaycaster>(), nullptr);
  // This point is near the screen corner, outside the body. The dim being the front hit means it
  // gets the tap ahead of whatever lies beneath.
  auto hits = EventSystem::RaycastAll({20, 20});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name(), "Dim");
}

TEST_F(DialogKitTest, QuitDialogButtons) {
  QuitDialog* quit = OpenQuit();
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->viewTransform->FindChild("Title")->GetComponent<Text>()->text(), "Quit");
  ASSERT_TRUE(quit->noButton && quit->yesButton && quit->closeButton);
  EXPECT_EQ(UiKit::ButtonLabel(*quit->noButton)->text(), "No");

  quit->yesButton->Press();
  EXPECT_TRUE(Application::quitRequested());
  // Yes merely raises a request, which is cleared along with the dialog before the other two
  // buttons are tried.
  Application::ClearQuitRequest();
  DialogManager::Clear();

  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which ? "cross" : "no");
    // The reference can report that the object is gone, which a raw pointer could not once the
    // dialog is destroyed.
    Ref<QuitDialog> d(OpenQuit());
    Seconds(0.6f);
    (which ? d->closeButton : d->noButton)->Press();
    // The manager drops the dialog at the press, but the object lives on for its closing
    // animation: smaller after 0.1 s and destroyed by 0.2 s.
    EXPECT_FALSE(DialogManager::IsHasDialogShowing());
    EXPECT_TRUE(d.alive());  // shrinking and fading out
    Seconds(0.1f);
    EXPECT_LT(d->Body().localScale().x, 1.f);
    Seconds(0.1f);
    EXPECT_FALSE(d.alive());
  }
}

TEST_F(DialogKitTest, ATapOnAKitButtonGoesThroughTheEventSystem) {
  // Press() calls elsewhere bypass input; this tap has to be raycast to the button, so an event
  // system must exist and the position must be read after the pop-in.
  SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  QuitDialog* quit = OpenQuit();
  Seconds(0.6f);
  const Rect r = WorldRect(*quit->noButton->gameObject());
  const Vector2 at = r.center();  // world = screen pixels without a camera
  Input::FeedPointerDown(0, at);
  Input::FeedPointerUp(0, at);
  Frames(1);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
}

}  // namespace
}  // namespace qv::test
