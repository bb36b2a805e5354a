#pragma once
// A gift of boosters (hammers, hints, big hints): shows the first kind the gift holds, and grants
// the whole gift once, whether the player continues or the dialog is removed any other way.
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"

namespace qv {

class Button;
class Image;
class SceneObject;
class Text;

class GiftPropDialog : public DialogBaseT<GiftPropDialogContext> {
 public:
  Ref<Button> continueButton;
  Ref<Image> hint;
  Ref<Image> bigHint;
  Ref<Image> bomb;
  Ref<Text> count;
  Ref<Text> messageText;
  Ref<SceneObject> particle;
  GiftPropCount gift;
  std::string pageName;
  std::string eventName;
  bool isCollect = false;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  Sequence GetShowAnimation() override;
  void Dispose() override;
  void OnDestroy() override;
  void OnContinueClick();

  static void RegisterTemplate();

 private:
  // Grants, runs the callback and reports the claim; only the first call does anything.
  void Collect();
};

}  // namespace qv
