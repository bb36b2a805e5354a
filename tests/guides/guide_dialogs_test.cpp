// The tutorial dialogs: the default tip, what a tap continues, the must-click target, lifting the
// step's elements above the mask, and the text bubble's sorting.
#include <memory>
#include <string>

#include "core/scene_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/text.h"
#include "guides/guide_object.h"
#include "guides/guide_tutorial_dialog.h"
#include "guides/simple_guide_dialog.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

// Opens the tutorial dialog and the text bubble over one real button and checks who receives a tap
// and how the button is drawn meanwhile. The guide owns the button as its element; showing a
// dialog with that guide gives the button a canvas on the dialog's sorting layer, and continuing
// takes the canvas away again. Opening and closing take frames, so results are read after pumping
// some. The last test calls the static attach and detach pair directly, without any dialog.
class StepGuide : public GuideObject {
 public:
  std::string GroupKey() const override { return "step"; }
};

class GuideDialogsTest : public SceneFixture {
 protected:
  // The templates are registered first because ShowDialog finds dialogs by name. The target
  // becomes the guide's element here, which is what later gets it lifted.
  void SetUp() override {
    SceneFixture::SetUp();
    GuideTutorialDialog::RegisterTemplate();
    SimpleGuideDialog::RegisterTemplate();
    canvas = UiKit::CanvasRoot("Canvas");
    target = UiKit::MakeButton(canvas, "Target", "Target", ButtonKind::kPrimary);
    target->onClick().AddListener([this] { ++targetClicks; });
    guide = SceneObject::Create("Guide")->AddComponent<StepGuide>();
    guide->SetElements({&target->object()});
  }
  // Shows the dialog with a counting callback, set before the dialog can use the context. Returns
  // null if ShowDialog yields no GuideTutorialDialog, so callers assert the result before touching
  // it. The 30 frames let the opening finish before a tap.
  GuideTutorialDialog* Open(std::shared_ptr<GuideTutorialDialogContext> context) {
    context->Callback = [this] { ++continued; };
    auto* dialog = dynamic_cast<GuideTutorialDialog*>(
        DialogManager::ShowDialog(DialogNames::GuideTutorialDialog, context));
    Frames(30);
    return dialog;
  }
  SceneObject* canvas = nullptr;
  Button* target = nullptr;
  StepGuide* guide = nullptr;
  // Two separate counts: targetClicks is the button doing its own job, `continued` is the tutorial
  // moving on. A must-click tap raises both, a mask tap at most the second.
  int targetClicks = 0;
  int continued = 0;
};

TEST_F(GuideDialogsTest, WhatATapContinues) {
  struct Case {
    bool externalAreaNoClick;
    bool mustClick;
    bool tapMask;  // else the target
    int continued;
    int targetClicks;
    int order;  // of the lifted target
  };
  // A tap on the mask continues unless ExternalAreaNoClick is set. With mustClick the target is
  // lifted to order 2 instead of 0, and pressing it raises both counts to 1.
  const Case cases[] = {
      {false, false, true, 1, 0, 0},
      {true, false, true, 0, 0, 0},
      {true, true, false, 1, 1, 2},  // the target does its own job and continues
  };
  for (const Case& c : cases) {
    // The fixture lives through all rows, so the counts start again at zero for each.
    continued = targetClicks = 0;
    auto context = std::make_shared<GuideTutorialDialogContext>(GuideAttachableRef(guide),
                                                                &target->object(), "", c.mustClick);
    context->ExternalAreaNoClick = c.externalAreaNoClick;
    GuideTutorialDialog* dialog = Open(context);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->continueTipText->text(), GuideTutorialDialog::kDefaultTip);
    Canvas* lifted = target->object().GetComponent<Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->sortingLayerName(), "UIGuide");
    EXPECT_EQ(lifted->sortingOrder(), c.order);
    EXPECT_NE(target->object().GetComponent<GraphicRaycaster>(), nullptr);
    if (c.tapMask) {
      dialog->fullScreenBtn->Press();
    } else {
      target->Press();
    }
    Frames(60);
    EXPECT_EQ(continued, c.continued);
    EXPECT_EQ(targetClicks, c.targetClicks);
    // Only a row that continued closes its dialog and returns the target to normal; the second row
    // leaves the dialog open.
    if (c.continued) {
      EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::GuideTutorialDialog));
      EXPECT_EQ(target->object().GetComponent<Canvas>(), nullptr);  // back to normal
    }
    // Takes away the dialog that the second row leaves behind, then lets two frames pass before
    // the next row opens its own.
    DialogManager::Clear();
    Frames(2);
    guide->SetElements({&target->object()});
  }
}

TEST_F(GuideDialogsTest, TheNextStepClosesAnOpenDialog) {
  auto context = std::make_shared<GuideTutorialDialogContext>(GuideAttachableRef(guide),
                                                              &target->object(), "Tap it");
  GuideTutorialDialog* dialog = Open(context);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->continueTipText->text(), "Tap it");
  EXPECT_EQ(dialog->IgnoreEscape(), true);
  // Running the guide's action, as the next step would, closes the dialog without a tap. The
  // callback must stay silent, or the tutorial would advance twice.
  guide->DoAction();
  Frames(60);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::GuideTutorialDialog));
  EXPECT_EQ(continued, 0);
}

TEST_F(GuideDialogsTest, TheBubbleTakesItsSortingAndLiftsTheGuide) {
  auto context = std::make_shared<SimpleGuideDialogContext>("Swipe!", GuideAttachableRef(guide));
  // The sorting is set on the context before showing. It reaches both the bubble's own canvas and
  // the layer on which the guide's elements are lifted.
  context->SortingLayer = "Letters";
  context->OrderInLayer = -10;
  auto* dialog = dynamic_cast<SimpleGuideDialog*>(
      DialogManager::ShowDialog(DialogNames::SimpleGuide, context));
  ASSERT_NE(dialog, nullptr);
  Frames(10);
  EXPECT_EQ(dialog->toastText->text(), "Swipe!");
  EXPECT_EQ(dialog->canvas->sortingLayerName(), "Letters");
  EXPECT_EQ(dialog->canvas->sortingOrder(), -10);
  ASSERT_NE(target->object().GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(target->object().GetComponent<Canvas>()->sortingLayerName(), "Letters");
  // Nobody taps the bubble in this test, so it is closed by name.
  DialogManager::ForceClose(DialogNames::SimpleGuide);
}

// A lifted element's own canvas stays as it is; canvases drawn inside it (a wheel's letters)
// stay above it while lifted and get their sorting back afterwards.
TEST_F(GuideDialogsTest, LiftingKeepsWhatIsInsideOnTop) {
  SceneObject* wheel = UiKit::Node("Wheel", canvas);
  SceneObject* letters = UiKit::Node("Letters", wheel);
  Canvas* inner = letters->AddComponent<Canvas>();
  // The inner canvas sorts by itself, so lifting the wheel alone would not carry it along;
  // AttachElement has to adjust it as well.
  inner->SetOverrideSorting(true);
  inner->SetSortingOrder(2);
  // The wheel goes to order 0 on "Letters" and the inner canvas moves from 2 to 3 on the same
  // layer, so it is still drawn above the wheel.
  GuideObject::AttachElement(wheel, "Letters", 0);
  ASSERT_NE(wheel->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(inner->sortingLayerName(), "Letters");
  EXPECT_EQ(inner->sortingOrder(), 3);
  // Detaching removes the canvas that was added to the wheel and puts the inner one back to
  // "Default" and 2. Both show at once, without a frame in between.
  GuideObject::DetachElement(wheel);
  EXPECT_EQ(wheel->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(inner->sortingLayerName(), "Default");
  EXPECT_EQ(inner->sortingOrder(), 2);

  // An element that already has a canvas keeps its sorting while lifted: order 7 on "Default"
  // stays, although "UIGuide" and 2 are asked for.
  Canvas* own = target->object().AddComponent<Canvas>();
  own->SetOverrideSorting(true);
  own->SetSortingOrder(7);
  GuideObject::AttachElement(&target->object(), "UIGuide", 2);
  EXPECT_EQ(own->sortingOrder(), 7);
  EXPECT_EQ(own->sortingLayerName(), "Default");
  GuideObject::DetachElement(&target->object());
  EXPECT_EQ(target->object().GetComponent<Canvas>(), nullptr);
}

}  // namespace
}  // namespace qv::test
