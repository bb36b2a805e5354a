#pragma once
// The cloud-sync dialogs: the question whether to fetch the cloud copy, the choice between the
// cloud and the local progress, and the confirmation of one side.
#include <memory>

#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_levels.h"

namespace qv {

class Button;
class SceneObject;
class Text;

// "Yes" fetches the cloud copy; "No" closes.
class ChooseSyncDialog : public DialogBaseT<DialogContextBase> {
 public:
  Ref<Button> NoButton;
  Ref<Button> yesButton;

  void OnCloseClick() { Close(true, true); }
  void OnYesClick();
  static void RegisterTemplate();
};

// The cloud numbers beside the local ones; the player picks a side and confirms it, which runs
// that side's callback. The back key cannot dismiss it: the choice must end in one of the two
// callbacks.
class SelectProgressDialog : public DialogBaseT<SelectProgressDialogContext> {
 public:
  static constexpr const char* kLevelFormat = "Level {0}";

  Ref<Button> localButton;
  Ref<Button> cloudButton;
  Ref<Button> selectButton;
  Ref<Text> localStarCount, localLevel, localCoinCount, localHintCount, localBigHintCount;
  Ref<Text> serverStarCount, serverLevel, serverCoinCount, serverHintCount, serverBigHintCount;
  Ref<SceneObject> cloudSelect;
  Ref<SceneObject> localSelec;
  bool isCloud = true;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  bool IgnoreEscape() const override { return true; }
  bool Closable() const override { return false; }

  void SelectLocal();
  void SelectCloud();
  void ConfirmSelection();
  static void RegisterTemplate();

 private:
  void ShowSelection();
};

class ProgressConfirmDialog : public DialogBaseT<SelectProgressOptionContext> {
 public:
  static constexpr const char* kMessage =
      "Do you confirm to select {0} progess? The {1} progress will be covered";

  Ref<Button> closeButton;
  Ref<Button> noButton;
  Ref<Button> yesButton;
  Ref<Text> msg;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void OnCancelClick();
  void OnConfirmClick();
  static void RegisterTemplate();
};

}  // namespace qv
