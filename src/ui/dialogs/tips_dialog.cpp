/*
 * Shows a short tip that pops up and closes itself. ShowDialog carries the text in a context;
 * SetContext writes it and starts two independent animations, the growth of the body and the
 * closing timer. A tap reaches the same Close call earlier. The animations hold refs to the dialog
 * or its body, since either may be destroyed while they run.
 */
#include "ui/dialogs/tips_dialog.h"

#include <memory>

#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/dialog_frame.h"

namespace qv {

void TipsDialog::ShowDialog(const std::string& text) {
  auto context = std::make_shared<TipsDialogContext>();
  context->context = text;
  DialogManager::ShowDialog("TipsDialog", context, DialogShowMode::kToast);
}

void TipsDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<TipsDialogContext>::SetContext(context);
  if (tipsTxt && selfContext) tipsTxt->SetText(selfContext->context);

  Ref<SceneObject> body(&Body().object());
  auto alive = [self = Ref<TipsDialog>(this)] { return self.alive(); };
  // Starts at zero and grows for 0.5 s; kOutBack goes slightly past full size before settling.
  body->transform().SetLocalScale(Vector3(0, 0, 0));
  To([body] { return body ? body->transform().localScale() : Vector3(); },
     [body](Vector3 s) {
       if (body) body->transform().SetLocalScale(s);
     },
     Vector3::one(), 0.5f)
      .SetEase(Ease::kOutBack)
      .SetLink(alive);

  // A second SetContext restarts the wait instead of leaving two timers running.
  mainTween.Kill();
  mainTween = Sequence::Create();
  // The wait includes the growth: full size is reached at 0.5 s and the close starts at 2 s.
  mainTween.AppendInterval(kShowSeconds);
  mainTween.AppendCallback([self = Ref<TipsDialog>(this)] {
    if (self) self->Close(true, true);
  });
  mainTween.SetLink(alive);
}

void TipsDialog::OnDestroy() { mainTween.Kill(); }

void TipsDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Bare();
  RegisterDialog<TipsDialog>("TipsDialog", options, [](DialogFrame& frame, TipsDialog& dialog) {
    // The pill is the body, low on the screen so it leaves dialogs readable. Tapping it dismisses
    // the tip; taps elsewhere pass through to what lies below.
    Text* text = UiKit::Pill(frame.body(), "Tip", "", {Style::kDialogWidth, 160});
    text->SetSupportRichText(false);
    SceneObject* pill = text->gameObject()->parent();
    RectTransform::Of(*pill)->SetAnchoredPosition({0, -560});
    auto* button = pill->AddComponent<Button>();
    button->onClick().AddListener(&dialog, &TipsDialog::OnCloseClickEvent);
    dialog.viewTransform = pill;
    dialog.tipsTxt = text;
    dialog.canvasGroup = pill->AddComponent<CanvasGroup>();
  });
}

}  // namespace qv
