#pragma once
// A toast with a message that can change while it is shown: every "message_update" event replaces
// the text until the dialog is first hidden (a stack-mode dialog over it, or its end).
#include <string>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_common.h"

namespace qv {

class Text;

class MessageDialog : public IpadAdaptedDialogBaseT<MessageDialogContext> {
 public:
  Ref<Text> messageTxt;

  // Opens "MessageDialog" in toast mode with the message.
  static void ShowDialog(const std::string& message);

  void Awake() override;
  void OnDisable() override;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void OnCloseClick() { Close(true, true); }

  static void RegisterTemplate();

 private:
  void OnMessageUpdate(AppEvent<std::string>& event);
};

}  // namespace qv
