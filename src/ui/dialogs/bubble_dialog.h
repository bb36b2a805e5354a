#pragma once
// A speech bubble with a message, pointing from a world position in one of four directions, kept
// inside the screen along one axis and dismissed by the next tap anywhere.
#include <vector>

#include "engine/scene/ref.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_common.h"

namespace qv {

class Text;

class BubbleDialog : public DialogBaseT<BubbleDialogContext> {
 public:
  static constexpr float kFitDelay = 0.1f;

  // The bubble showing now, one of `bubbles`.
  Ref<SceneObject> bubble;
  Ref<SceneObject> panel;
  Ref<Text> text;
  BubbleAdaptation adaptation = BubbleAdaptation::Horizontal;
  // The template's four bubbles, in BubbleDirection order.
  std::vector<Ref<SceneObject>> bubbles;
  std::vector<Ref<SceneObject>> panels;
  std::vector<Ref<Text>> texts;
  Vector3 initPos;

  static void ShowDialog(std::shared_ptr<BubbleDialogContext> context);

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Update() override;
  // Moves the panel back inside the body by as much as the bubble sticks out along the axis.
  void FitPanel();

  static void RegisterTemplate();

 private:
  // The tap that opened the bubble must not close it.
  int opened_frame_ = -1;
};

}  // namespace qv
