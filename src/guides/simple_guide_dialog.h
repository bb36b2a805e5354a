#pragma once
// The tutorials' plain text bubble: no mask, drawn on the sorting layer its context asks for, so
// a tutorial can talk over the board while the wheel stays usable. Escape never closes it; the
// tutorial that opened it does.
#include <memory>

#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_guides.h"

namespace qv {

class Canvas;
class Text;

class SimpleGuideDialog : public DialogBaseT<SimpleGuideDialogContext> {
 public:
  static constexpr float kPadding = 64;
  // The bubble's centre below the screen's: between the board and the wheel, over no letter.
  static constexpr float kBelowCentre = 102;
  static constexpr float kShowTime = 0.45f;

  Ref<Canvas> canvas;
  Ref<SceneObject> toastView;
  Ref<Text> toastText;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  bool LetsInputThrough() const override { return true; }
  // A dialog opened over the bubble hides it and takes the lifted elements down under itself.
  void OnCovered(bool covered) override;
  void Dispose() override;
  Sequence GetShowAnimation() override;

  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
