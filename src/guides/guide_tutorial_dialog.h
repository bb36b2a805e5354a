#pragma once
// The tutorial step dialog: a dark mask with the step's elements lifted above it, a tip bubble
// with a continue button, a bouncing arrow at the target and optionally a hand. Closing it (the
// buttons, a tap on the mask, or the target itself when the step must be clicked) runs the
// step's callback, which usually moves the tutorial on. Escape never closes it.
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_guides.h"

namespace qv {

class Button;
class Image;
class Text;

class GuideTutorialDialog : public DialogBaseT<GuideTutorialDialogContext> {
 public:
  static constexpr const char* kDefaultTip = "Click \"Continue\" to proceed to the next step";
  static constexpr const char* kHandTemplate = "Prefabs/HandGuide";
  static constexpr const char* kSortingLayer = "UIGuide";
  static constexpr float kMaskAlpha = 0.7f;
  static constexpr float kPopTime = 0.45f;
  static constexpr float kBubblePadding = 340;
  static constexpr float kTipShift = 3;
  static constexpr float kHandDelay = 1;
  static constexpr float kHandLife = 8;
  static constexpr float kTriangleLeftShift = 630;
  static constexpr float kArrowBounce = 40;
  static constexpr float kArrowBeat = 0.35f;

  Ref<Image> _maskBlack;
  Ref<Image> _trangle;
  Ref<Text> continueTipText;
  Ref<Button> fullScreenBtn;
  Ref<Button> continueButton;
  Ref<Button> okButton;
  Ref<SceneObject> continueTipView;
  Ref<Image> arrow;
  Sequence arrow_sequence;
  Ref<SceneObject> targetObjectAreaRect;
  Ref<Button> objectButton;
  std::string tip;
  Ref<SceneObject> hintGuideHand;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  // A dialog opened over this one hides it and takes the lifted elements down under itself.
  void OnCovered(bool covered) override;
  void Dispose() override;
  Sequence GetShowAnimation() override;
  Sequence GetHideAnimation() override;

  void CloseAndContinue();

  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void SetTip();
  void Attach();
  void PlaceArrow();
  void DoOpenAction();
  int clickListener_ = -1;
};

}  // namespace qv
