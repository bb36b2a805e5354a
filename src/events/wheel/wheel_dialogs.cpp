/*
 * Defines the wheel game's four dialogs: the rules, the pause, the solved result and the failure.
 * Each ShowDialog packs its arguments into a context and opens the dialog by name, and the
 * matching RegisterTemplate supplies the function that builds its contents. The pause and solved
 * dialogs connect their buttons in SetContext, the other two while being built. The solved and
 * failure dialogs choose what follows in Dispose, using the Continue button's interactable flag as
 * the sign that it was pressed.
 */
#include "events/wheel/wheel_dialogs.h"

#include "core/scenes/scene_context.h"
#include "core/scenes/scene_navigator.h"
#include "core/scenes/scenes_controller.h"
#include "core/util/misc_util.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/ports.h"
#include "events/wheel/wheel_badge.h"
#include "services/account/user_session.h"
#include "services/server/level_api.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// One row of the rules: a sprite path and the sentence beside it.
struct Step {
  const char* picture;
  const char* text;
};

constexpr Step kSteps[] = {
    {"Sprites/wheel_disc", "Spin the wheel: it stops on stars, a hint, a pass or bankrupt."},
    {"Sprites/letter_circle", "Call a consonant. Every cell with it pays the stars you spun."},
    {"Sprites/coin", "Buy a vowel with coins to show it in every cell."},
    {"Sprites/star", "Know the phrase? Solve it before the robot does and win the match!"},
};

// Builds one row, picture on the left and text on the right. index counts from 1 and also selects
// how the picture is made.
void AddStep(DialogFrame& frame, int index, const Step& step) {
  const float width = frame.contentWidth();
  SceneObject* block = frame.AddBlock("Step" + std::to_string(index), 150);
  // Offsets are measured from the block's centre. With a width of 800 the picture sits at -330 and
  // the text, 630 wide around 85, runs from -230 to 400, so the two do not overlap.
  const Vector2 at{-width / 2 + 70, 0};
  // Rows 1 and 2 are drawn from shapes, as the wheel badge and a letter tile; the other rows show
  // the step's sprite.
  if (index == 1) {
    RectTransform::Of(*BuildWheelBadge(block, "Picture", 124))->SetAnchoredPosition(at);
  } else if (index == 2) {
    Image* tile = UiKit::Picture(block, "Picture", "Sprites/rounded", {110, 110}, at);
    tile->SetColor(Style::kSecondary);
    UiKit::PlacedLabel(tile->gameObject(), "Letter", TextStyle::kButton, {110, 110}, {0, 0},
                       Style::kFontTitle)
        ->SetText("T");
  } else {
    UiKit::Picture(block, "Picture", step.picture, {120, 120}, at);
  }
  Text* text = UiKit::PlacedLabel(block, "Text", TextStyle::kBody, {width - 170, 150}, {85, 0});
  text->SetText(step.text);
  text->SetAlignment(TextAnchor::kMiddleLeft);
}

}  // namespace

// --- how to play ---

void WheelHowToPlayDialog::ShowDialog() {
  DialogManager::ShowDialog(kName, nullptr, DialogShowMode::kToast);
}

void WheelHowToPlayDialog::OnCloseClick() { Close(true, true); }

void WheelHowToPlayDialog::RegisterTemplate() {
  RegisterDialog<WheelHowToPlayDialog>(kName, DialogOptions::Modal("How to Play"),
                                       [](DialogFrame& frame, WheelHowToPlayDialog& dialog) {
                                         // Starts at 1 because AddStep compares against row
                                         // numbers, not array indexes.
                                         int i = 1;
                                         for (const Step& step : kSteps) AddStep(frame, i++, step);
                                         frame.AddSpace(Style::kSpaceM);
                                         // The handler needs no context, so it can be connected
                                         // once while the dialog is built.
                                         frame.AddButton("Got it")->onClick().AddListener(
                                             &dialog, &WheelHowToPlayDialog::OnCloseClick);
                                       });
}

// --- pause ---

void WheelPauseDialog::ShowDialog(std::function<void()> onExit) {
  auto context = std::make_shared<WheelPauseDialogContext>();
  context->onExitAction = std::move(onExit);
  DialogManager::ShowDialog(kName, context, DialogShowMode::kStack);
}

void WheelPauseDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  // The base call comes first because it stores the context that OnLeaveClickEvent reads through
  // selfContext.
  DialogBaseT<WheelPauseDialogContext>::SetContext(context);
  if (Button* b = leaveButton.get()) {
    // Clearing first keeps a repeated SetContext from making one click run the handler twice.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &WheelPauseDialog::OnLeaveClickEvent);
  }
  if (Button* b = continueButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &WheelPauseDialog::OnCloseClickEvent);
  }
}

// Disconnects both buttons before the base class cleans up, so no click can reach the dialog
// afterwards.
void WheelPauseDialog::Dispose() {
  for (const Ref<Button>& b : {leaveButton, continueButton}) {
    if (Button* button = b.get()) button->onClick().RemoveAllListeners();
  }
  DialogBaseT<WheelPauseDialogContext>::Dispose();
}

void WheelPauseDialog::OnLeaveClickEvent() {
  // The dialog stays: the scene change that follows clears it.
  if (selfContext && selfContext->onExitAction) selfContext->onExitAction();
}

// Closes without calling onExitAction, so the match goes on.
void WheelPauseDialog::OnCloseClickEvent() { Close(true, true); }

void WheelPauseDialog::RegisterTemplate() {
  RegisterDialog<WheelPauseDialog>(
      kName, DialogOptions::Modal("Paused"), [](DialogFrame& frame, WheelPauseDialog& dialog) {
        frame.AddText("Leave the match? The robot wins when you go.");
        frame.AddSpace(Style::kSpaceM);
        std::vector<Button*> row = frame.AddButtonRow(
            {{"Leave", ButtonKind::kSecondary}, {"Continue", ButtonKind::kPrimary}});
        // The buttons come back in the order of the list above: Leave, then Continue.
        dialog.leaveButton = row[0];
        dialog.continueButton = row[1];
      });
}

// --- solved ---

void WheelSolvedDialog::ShowDialog(std::shared_ptr<WheelGameContext> context,
                                   const std::string& answer, int starCount, bool won,
                                   std::function<void()> onClose) {
  // The context carries everything the dialog shows, along with the callback that Dispose runs
  // when Continue was not pressed.
  auto c = std::make_shared<WheelSolvedDialogContext>();
  c->Context = std::move(context);
  c->Answer = answer;
  c->StarCount = starCount;
  c->IsWin = won;
  c->OnClose = std::move(onClose);
  DialogManager::ShowDialog(kName, c, DialogShowMode::kStack);
}

void WheelSolvedDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBaseT<WheelSolvedDialogContext>::SetContext(context);
  const WheelSolvedDialogContext* c = selfContext.get();
  // Without a context of the expected type there is nothing to show, and neither the buttons nor
  // the upload are set up.
  if (!c) return;
  if (Text* t = answerTxt.get()) t->SetText(c->Answer);
  if (Text* t = starTxt.get()) t->SetText(std::to_string(c->StarCount));
  // Exactly one of the two lines is visible: the reward after a win, the failure text after a
  // loss.
  if (Text* t = rewardTxt.get()) t->gameObject()->SetActive(c->IsWin);
  if (SceneObject* f = failGroup.get()) f->SetActive(!c->IsWin);
  if (Button* b = continueBtn.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &WheelSolvedDialog::OnClickContinue);
  }
  if (Button* b = backBtn.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &WheelSolvedDialog::OnBackClick);
  }
  // Sent as soon as the result is shown, so the upload does not depend on which button the player
  // presses.
  UploadStars();
}

void WheelSolvedDialog::UploadStars() {
  // Stars are uploaded only for a logged-in user.
  if (!UserSession::GetLoginUserInfo() || !selfContext) return;
  EventDataUploadApi api(gameObject());
  api.Request(selfContext->StarCount);
}

void WheelSolvedDialog::OnClickContinue() {
  // Blocks a second click and also marks the choice: Dispose reads the disabled button as
  // "continue". It therefore has to happen before Close.
  if (Button* b = continueBtn.get()) b->SetInteractable(false);
  Close(true, true);
}

void WheelSolvedDialog::OnBackClick() {
  // Leaves the Continue button enabled, so Dispose takes the onClose path instead of opening
  // another match.
  SceneNavigator::GotoHomeScene(TransitionKind::Blind, true, false, std::string());
}

void WheelSolvedDialog::Dispose() {
  // The callback and the button state are read before the base Dispose, so the steps after it do
  // not depend on selfContext or the button.
  std::function<void()> onClose = selfContext ? selfContext->OnClose : nullptr;
  const Button* b = continueBtn.get();
  const bool continued = b && !b->interactable();
  IpadAdaptedDialogBaseT<WheelSolvedDialogContext>::Dispose();
  if (continued) {
    // A new match needs the network; without it the error dialog appears instead. onClose is not
    // called in either case.
    if (MiscUtil::CheckNetwork()) {
      events::ports().openWheelMatch(true, "Home");
    } else {
      NetworkErrorDialog::ShowDialog(true);
    }
  } else if (onClose) {
    onClose();
  }
}

void WheelSolvedDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Modal("Solved!");
  // With no close button in the frame, the player has to choose Home or Continue.
  options.closeButton = false;
  RegisterDialog<WheelSolvedDialog>(
      kName, options, [](DialogFrame& frame, WheelSolvedDialog& dialog) {
        // The answer and the star count are built empty and filled by SetContext.
        Text* answer = frame.AddText("", TextStyle::kHeading, 160);
        answer->gameObject()->SetName("Answer");
        dialog.answerTxt = answer;
        IconCount stars = frame.AddIconCount("Sprites/star", 0);
        stars.root->SetName("Stars");
        dialog.starTxt = stars.count;
        Text* reward = frame.AddText("You won the match!", TextStyle::kBody, 70);
        reward->gameObject()->SetName("Reward");
        dialog.rewardTxt = reward;
        Text* fail = frame.AddText("The robot solved it first.", TextStyle::kBody, 70);
        fail->gameObject()->SetName("Fail");
        dialog.failGroup = Ref<SceneObject>(fail->gameObject());
        std::vector<Button*> row = frame.AddButtonRow(
            {{"Home", ButtonKind::kSecondary}, {"Continue", ButtonKind::kPrimary}});
        dialog.backBtn = row[0];
        dialog.continueBtn = row[1];
      });
}

// --- failure ---

void WheelFailureDialog::ShowDialog(std::shared_ptr<WheelGameContext> context,
                                    std::function<void()> onClose) {
  auto c = std::make_shared<WheelFailureDialogContext>();
  c->context = std::move(context);
  c->OnClose = std::move(onClose);
  DialogManager::ShowDialog(kName, c, DialogShowMode::kStack);
}

void WheelFailureDialog::OnClickContinue() {
  if (Button* b = continueBtn.get()) b->SetInteractable(false);
  Close(true, true);
}

void WheelFailureDialog::Dispose() {
  // Copies the game context as well, because the replay below starts after the base Dispose has
  // run.
  std::shared_ptr<WheelGameContext> game = selfContext ? selfContext->context : nullptr;
  std::function<void()> onClose = selfContext ? selfContext->OnClose : nullptr;
  const Button* b = continueBtn.get();
  const bool continued = b && !b->interactable();
  IpadAdaptedDialogBaseT<WheelFailureDialogContext>::Dispose();
  // Continue returns to the wheel scene with the same game context. If there is no context, or the
  // dialog goes away without Continue, onClose runs when one was given.
  if (continued && game) {
    SceneNavigator::GotoWheelGameScene(game, true, TransitionKind::Cloud);
  } else if (onClose) {
    onClose();
  }
}

void WheelFailureDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Modal("Oops!");
  options.closeButton = false;
  RegisterDialog<WheelFailureDialog>(
      kName, options, [](DialogFrame& frame, WheelFailureDialog& dialog) {
        frame.AddText("The match stopped. Play it again?");
        frame.AddSpace(Style::kSpaceM);
        Button* b = frame.AddButton("Continue");
        b->onClick().AddListener(&dialog, &WheelFailureDialog::OnClickContinue);
        dialog.continueBtn = b;
      });
}

// The ShowDialog functions pass only a dialog's name, so this has to run before the first of them
// is called.
void RegisterWheelDialogs() {
  WheelHowToPlayDialog::RegisterTemplate();
  WheelPauseDialog::RegisterTemplate();
  WheelSolvedDialog::RegisterTemplate();
  WheelFailureDialog::RegisterTemplate();
}

}  // namespace qv
