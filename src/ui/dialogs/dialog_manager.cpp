/*
 * Keeps the open dialogs in one static stack whose back element is the top. ShowDialog finds or
 * loads a template, instantiates it and gives it its name and context; DoAddAction then settles
 * matters with the dialog below and pushes the new one. Lookups go through LiveStack, so they see
 * living dialogs only. A call into a dialog can destroy it or change the stack, which is why the
 * code holds Ref handles and tests them again afterwards.
 */
#include "ui/dialogs/dialog_manager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"
#include "engine/util/log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_template_cache.h"

namespace qv {
namespace {

std::vector<Ref<DialogBase>>& Stack() {
  static std::vector<Ref<DialogBase>> stack;
  // A fresh engine has no dialogs.
  static bool hooked = [] {
    // Registered once, on the first use of the stack, thanks to the static initialiser.
    Engine::AddResetListener([] { stack.clear(); });
    return true;
  }();
  (void)hooked;
  return stack;
}

// Drops entries whose dialog was destroyed behind the manager's back (its scene went away), so
// they cannot swallow the back key forever.
std::vector<Ref<DialogBase>>& LiveStack() {
  auto& stack = Stack();
  std::erase_if(stack, [](const Ref<DialogBase>& d) { return !d.alive(); });
  return stack;
}

void RestoreTop() {
  auto& stack = LiveStack();
  if (stack.empty()) return;
  // A copy, not a reference into the stack: OnRestore may change the stack or destroy this dialog,
  // hence the second test below.
  Ref<DialogBase> top = stack.back();
  top->OnRestore();
  if (top) top->OnCovered(false);
}

// Searches from the bottom up, so of two dialogs with the same name the older one goes.
template <class Pred>
bool RemoveFirst(Pred pred) {
  auto& stack = LiveStack();
  auto it = std::find_if(stack.begin(), stack.end(), pred);
  if (it == stack.end()) return false;
  stack.erase(it);
  RestoreTop();
  return true;
}

}  // namespace

std::string DialogManager::TemplatePath(std::string_view name) {
  return "Dialogs/" + std::string(name);
}

DialogBase* DialogManager::ShowDialog(std::string_view name,
                                      std::shared_ptr<DialogContextBase> context,
                                      DialogShowMode mode) {
  if (!context || context->playOpenSound) SoundHelper::Open();

  CacheManager* cache = CacheManager::Instance();
  // The cache is optional: without one, the template is loaded afresh on each call.
  CacheManager::Prefab prefab = cache ? cache->GetDialogPrefab(name) : nullptr;
  if (!prefab) {
    prefab = DialogTemplate::Load(name);
    if (prefab && cache) cache->SaveDialogPrefab(name, prefab);
  }
  if (!prefab) return nullptr;

  DialogBase* dialog = prefab->Instantiate();
  if (!dialog) return nullptr;
  Ref<DialogBase> ref(dialog);
  dialog->InitWith(std::string(name));
  if (ref) ref->SetContext(context);
  if (!ref) return nullptr;
  DoAddAction(dialog, mode);
  // Null also when DoAddAction turned the dialog away or it closed itself while opening, so a
  // caller gets a pointer only to a dialog still on the stack.
  return ref && Contains(ref.get()) ? ref.get() : nullptr;
}

void DialogManager::DoAddAction(DialogBase* dialog, DialogShowMode mode) {
  Ref<DialogBase> below(GetTopDialog());
  if (DialogBase* top = below.get()) {
    switch (mode) {
      case DialogShowMode::kStack:
        top->OnHide();
        break;
      case DialogShowMode::kReplaceCurrent:
        top->OnReplace();
        break;
      // The newcomer is closed before it was ever pushed, so ShowDialog returns null. On an empty
      // stack this mode opens normally.
      case DialogShowMode::kDontShowIfOthersShowing:
        dialog->Close(true, true);
        return;
      case DialogShowMode::kToast:
        break;
    }
  }
  Ref<DialogBase> ref(dialog);
  if (!ref) return;
  // Pushed before OnOpen, so a dialog that closes itself while opening can be found and removed.
  Stack().push_back(ref);
  if (below && mode != DialogShowMode::kReplaceCurrent) below->OnCovered(true);
  if (ref) ref->OnOpen();
}

bool DialogManager::IsHasDialogShowing() { return !LiveStack().empty(); }

bool DialogManager::IsDialogShowing(std::string_view name) {
  auto& stack = LiveStack();
  return std::any_of(stack.begin(), stack.end(),
                     [name](const Ref<DialogBase>& d) { return d->DialogName() == name; });
}

bool DialogManager::RemoveFromQueue(const DialogBase* dialog) {
  if (!dialog) return false;
  return RemoveFirst([dialog](const Ref<DialogBase>& d) { return d.get() == dialog; });
}

bool DialogManager::RemoveFromQueue(std::string_view name) {
  return RemoveFirst([name](const Ref<DialogBase>& d) { return d->DialogName() == name; });
}

bool DialogManager::ForceClose(std::string_view name) {
  auto& stack = LiveStack();
  auto it = std::find_if(stack.begin(), stack.end(),
                         [name](const Ref<DialogBase>& d) { return d->DialogName() == name; });
  if (it == stack.end()) return false;
  // Copied because the erase below invalidates the iterator; wasTop is worked out beforehand for
  // the same reason.
  Ref<DialogBase> dialog = *it;
  const bool wasTop = it + 1 == stack.end();
  stack.erase(it);
  if (wasTop && !stack.empty()) {
    Ref<DialogBase> top = stack.back();
    // Unlike RemoveFirst, this sends no OnRestore, and it uncovers the next dialog only if the
    // closed one was on top.
    top->OnCovered(false);
  }
  // A throwing Dispose is logged and swallowed so that the object is still destroyed below.
  try {
    dialog->Dispose();
  } catch (const std::exception& e) {
    Log::Error(std::string("dialog dispose failed: ") + e.what());
  } catch (...) {
    Log::Error("dialog dispose failed");
  }
  if (dialog) dialog->DestroySelf();
  return true;
}

bool DialogManager::ProcessEscapeRequest() {
  DialogBase* top = GetTopDialog();
  if (!top) return false;
  if (!top->IgnoreEscape() && top->Closable()) top->Close(true, true);
  // True even when the top dialog refuses to close: an open dialog consumes the key, and only an
  // empty stack lets it through.
  return true;
}

void DialogManager::CheckAllCleared() {
  // Tests the current state, not a change, so each call on an empty stack dispatches the event
  // again.
  if (LiveStack().empty()) {
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::DIALOGS_ALL_CLEARED);
  }
}

void DialogManager::Clear() {
  // Taken out first: whatever the dialogs do while going, the stack ends empty.
  std::vector<Ref<DialogBase>> dialogs;
  dialogs.swap(Stack());
  try {
    for (const Ref<DialogBase>& dialog : dialogs) {
      if (!dialog) continue;
      dialog->Dispose();
      // Tested again because Dispose may already have destroyed the dialog.
      if (dialog) dialog->DestroySelf();
    }
  } catch (...) {
    // A failing dialog ends the pass; the stack is empty anyway.
  }
  Stack().clear();
}

DialogBase* DialogManager::GetTopDialog() {
  auto& stack = LiveStack();
  return stack.empty() ? nullptr : stack.back().get();
}

int DialogManager::DialogCount() { return static_cast<int>(LiveStack().size()); }

bool DialogManager::Contains(const DialogBase* dialog) {
  if (!dialog) return false;
  auto& stack = LiveStack();
  return std::any_of(stack.begin(), stack.end(),
                     [dialog](const Ref<DialogBase>& d) { return d.get() == dialog; });
}

}  // namespace qv
