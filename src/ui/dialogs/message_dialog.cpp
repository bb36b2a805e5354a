/*
 * Shows a message toast whose text follows later update events. The static ShowDialog packs the
 * message into a context, the manager builds the dialog from the registered template, and
 * SetContext writes the first text. The listener is added in Awake and removed in OnDisable.
 * RegisterTemplate must have run before the dialog can open.
 */
#include "ui/dialogs/message_dialog.h"

#include <memory>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/dialog_frame.h"

namespace qv {

void MessageDialog::ShowDialog(const std::string& message) {
  DialogManager::ShowDialog("MessageDialog", std::make_shared<MessageDialogContext>(message),
                            DialogShowMode::kToast);
}

void MessageDialog::Awake() {
  IpadAdaptedDialogBaseT<MessageDialogContext>::Awake();
  AppGlobals::EventDispatcher().AddEventListener(EventNames::MESSAGE_UPDATE, this,
                                                 &MessageDialog::OnMessageUpdate);
}

void MessageDialog::OnDisable() {
  // Not taken up again when the dialog is restored.
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::MESSAGE_UPDATE, this,
                                                    &MessageDialog::OnMessageUpdate);
}

void MessageDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBaseT<MessageDialogContext>::SetContext(context);
  // Without a context the label keeps the empty text from the template.
  if (messageTxt && selfContext) messageTxt->SetText(selfContext->message);
}

void MessageDialog::OnMessageUpdate(AppEvent<std::string>& event) {
  if (messageTxt) messageTxt->SetText(event.data());
}

void MessageDialog::RegisterTemplate() {
  RegisterDialog<MessageDialog>("MessageDialog", {}, [](DialogFrame& frame, MessageDialog& dialog) {
    // Clear of the close cross in the corner.
    frame.AddSpace(Style::kSpaceXXL);
    // Tall enough for three body lines at 1.4 times the font size each.
    Text* text = frame.AddText("", TextStyle::kBody, 3 * Style::kFontBody * 1.4f);
    // Markup in a message is shown as typed.
    text->SetSupportRichText(false);
    dialog.messageTxt = text;
  });
}

}  // namespace qv
