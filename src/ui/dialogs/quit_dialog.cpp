/*
 * Asks for confirmation before the game ends and carries out the quit. Yes first offers the
 * progress upload to the port. When that is accepted, the quit waits for the upload's callback or
 * a timer, whichever comes first; otherwise it happens at once.
 */
#include "ui/dialogs/quit_dialog.h"

#include "core/time/delay_scheduler.h"
#include "engine/scene/application.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/ports.h"

namespace qv {

void QuitDialog::OnYesClicked() {
  // The progress goes up first; a slow or absent server holds the quit for a few seconds only.
  auto quit = std::make_shared<bool>(false);
  // The upload and the timer each get a copy of this callback, and the copies share one flag. If
  // the upload reports after 1 s, the game quits then and a timer call at 3 s does nothing.
  auto once = [quit] {
    if (*quit) return;
    *quit = true;
    Application::Quit();
  };
  if (!ui::ports().uploadBeforeQuit(once)) {
    Application::Quit();
    return;
  }
  // A second tap would start another upload and another timer.
  if (Button* yes = yesButton.get()) yes->SetInteractable(false);
  DelayScheduler::Schedule(kUploadWaitSeconds, once);
}

Sequence QuitDialog::GetHideAnimation() {
  Sequence seq = GetFullHideAnimation();
  Ref<SceneObject> body(&Body().object());
  Tween shrink = To([body] { return body ? body->transform().localScale() : Vector3(); },
                    [body](Vector3 s) {
                      if (body) body->transform().SetLocalScale(s);
                    },
                    Vector3(0, 0, 1), 0.15f);
  // Inserted at 0 so the shrink runs alongside the fade, not after it.
  seq.Insert(0, shrink);
  return seq;
}

void QuitDialog::RegisterTemplate() {
  RegisterDialog<QuitDialog>(
      DialogNames::QuitDialog, DialogOptions::Modal("Quit"),
      [](DialogFrame& frame, QuitDialog& dialog) {
        frame.AddText("Do you really want to leave the game?");
        auto buttons =
            frame.AddButtonRow({{"No", ButtonKind::kSecondary}, {"Yes", ButtonKind::kPrimary}});
        dialog.noButton = buttons[0];
        dialog.yesButton = buttons[1];
        dialog.closeButton = frame.closeButton();
        buttons[0]->onClick().AddListener(&dialog, &QuitDialog::OnNoClicked);
        buttons[1]->onClick().AddListener(&dialog, &QuitDialog::OnYesClicked);
      });
}

}  // namespace qv
