#pragma once
// The wheel game's small dialogs: how to play (from the event's info dialog), pause (leave or go
// on), the end-of-game dialog with the phrase and the stars, and the failure dialog whose continue
// loads the game again.
//
// Objects: WheelHowToPlayDialog/View/Step<1..4> (Picture, Text), .../View/Got it;
// WheelPauseDialog/View/Buttons/Leave and .../Buttons/Continue; WheelSolvedDialog/View/Answer,
// .../View/Stars, .../View/Reward (a win), .../View/Fail (a loss), .../View/Buttons/Home and
// .../Buttons/Continue; WheelFailureDialog/View/Continue.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_events.h"

namespace qv {

class Button;
class SceneObject;
class Text;

class WheelHowToPlayDialog : public IpadAdaptedDialogBase {
 public:
  static constexpr const char* kName = "WheelHowToPlayDialog";
  static void ShowDialog();
  void OnCloseClick();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static void RegisterTemplate();
};

class WheelPauseDialog : public DialogBaseT<WheelPauseDialogContext> {
 public:
  static constexpr const char* kName = "WheelPauseDialog";
  Ref<Button> leaveButton;
  Ref<Button> continueButton;

  static void ShowDialog(std::function<void()> onExit);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnLeaveClickEvent();
  void OnCloseClickEvent();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static void RegisterTemplate();
};

class WheelSolvedDialog : public IpadAdaptedDialogBaseT<WheelSolvedDialogContext> {
 public:
  static constexpr const char* kName = "WheelSolvedDialog";
  Ref<Text> answerTxt;
  Ref<Text> starTxt;
  Ref<Text> rewardTxt;
  Ref<SceneObject> failGroup;
  Ref<Button> continueBtn;
  Ref<Button> backBtn;

  static void ShowDialog(std::shared_ptr<WheelGameContext> context, const std::string& answer,
                         int starCount, bool won, std::function<void()> onClose);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  void Dispose() override;
  void OnClickContinue();
  void OnBackClick();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static void RegisterTemplate();

 private:
  void UploadStars();
};

class WheelFailureDialog : public IpadAdaptedDialogBaseT<WheelFailureDialogContext> {
 public:
  static constexpr const char* kName = "WheelFailureDialog";
  Ref<Button> continueBtn;

  static void ShowDialog(std::shared_ptr<WheelGameContext> context, std::function<void()> onClose);
  bool IgnoreEscape() const override { return true; }
  void Dispose() override;
  void OnClickContinue();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static void RegisterTemplate();
};

// Registers every template above (start-up, and again after an engine reset).
void RegisterWheelDialogs();

}  // namespace qv
