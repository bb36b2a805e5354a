#pragma once
// Opens, stacks and closes every dialog, so that two screens never fight over which dialog is on
// top. A dialog is asked for by its name, with its context record and a show mode deciding the fate
// of whatever is on top now; closing one gives the new top its visibility back. The manager also
// answers the back key and clears the stack before a scene load. Main thread only.
//
//   DialogManager::ShowDialog(DialogNames::QuitDialog);
//   DialogManager::ShowDialog("TipsDialog", tips_context, DialogShowMode::kToast);
//
// Stack entries are matched by the dialog object, not its name: two open dialogs may share a
// name and closing one must not take the other's entry. An empty stack announces
// "dialogsAllCleared".
#include <memory>
#include <string>
#include <string_view>

#include "ui/dialogs/dialog_context_base.h"

namespace qv {

class DialogBase;

enum class DialogShowMode {
  kStack = 0,                    // the top is hidden and comes back when the new one closes
  kReplaceCurrent = 1,           // the top closes at once, silently; the new one takes its place
  kDontShowIfOthersShowing = 2,  // with any dialog open the new one is closed at once
  kToast = 3,                    // the top stays visible under the new one
};

class DialogManager {
 public:
  // "Dialogs/<name>", where a dialog's template is registered.
  static std::string TemplatePath(std::string_view name);

  // Plays "Open" (unless the context asks for silence), then creates the named dialog from its
  // template, names it, gives it the context and opens it by the mode. An unknown name opens
  // nothing. Returns the dialog now on the stack, or nullptr (unknown, or refused by the mode).
  static DialogBase* ShowDialog(std::string_view name,
                                std::shared_ptr<DialogContextBase> context = nullptr,
                                DialogShowMode mode = DialogShowMode::kStack);

  static bool IsHasDialogShowing();
  static bool IsDialogShowing(std::string_view name);

  // Unstacks the dialog and lets the one below it show again; false if it was not stacked.
  // Dialogs call this for themselves when they close.
  static bool RemoveFromQueue(const DialogBase* dialog);
  // The same for the lowest open dialog of that name.
  static bool RemoveFromQueue(std::string_view name);
  // Kills the lowest open dialog with that name outright (for scene teardown and error paths): it
  // vanishes without its close animation, sound or events, and the rest of the stack is left as
  // it is. False when none is open.
  static bool ForceClose(std::string_view name);
  // The back key. True whenever a dialog is open (the top closes unless it ignores escape or is
  // not closable); false on an empty stack.
  static bool ProcessEscapeRequest();
  // "dialogsAllCleared" when the stack is empty.
  static void CheckAllCleared();
  // Disposes and destroys every open dialog and empties the stack; no events, no sound.
  static void Clear();

  // The top dialog, nullptr on an empty stack.
  static DialogBase* GetTopDialog();
  static int DialogCount();
  static bool Contains(const DialogBase* dialog);

 private:
  static void DoAddAction(DialogBase* dialog, DialogShowMode mode);
};

}  // namespace qv
