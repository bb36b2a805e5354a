/*
 * Shows the tip beside playModeEntry and holds the payload of the event that started it until the
 * tip closes. Awake() subscribes, the event stores the callback and calls MoveNext(), and
 * DoAction() opens the dialog at step 1. Closing that dialog, or having nothing to point at, moves
 * the guide on again.
 */
#include "minigames/play_mode_guide.h"

#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/util/log.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {

void PlayModeGuide::Awake() {
  // Before the base registers the guide, so that an event raised at once is heard.
  if (!listening_) {
    listening_ = AppGlobals::EventDispatcher().AddEventListener(
        EventNames::SHOW_PLAY_MODE_GUIDE, this, &PlayModeGuide::OnShowPlayModeGuide);
  }
  GuideObject::Awake();
}

void PlayModeGuide::OnDestroy() {
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::SHOW_PLAY_MODE_GUIDE, this,
                                                      &PlayModeGuide::OnShowPlayModeGuide);
    listening_ = false;
  }
}

void PlayModeGuide::OnShowPlayModeGuide(AppEvent<std::function<void()>>& event) {
  // A completed guide drops the event together with its payload, so the callback is not run.
  if (IsCompleted()) return;
  callback = event.data();
  MoveNext();
}

void PlayModeGuide::DoAction() {
  GuideObject::DoAction();
  if (StepId() != 1) return;
  SceneObject* entry = playModeEntry.get();
  if (!entry || !entry->activeInHierarchy()) {
    Log::Info("play-mode guide: the club's entry is not on screen; the step ends");
    // The exchange empties the member before the call, so the callback cannot run a second time.
    if (callback) std::exchange(callback, nullptr)();
    MoveNext();
    return;
  }
  SetElements({entry});
  auto context = std::make_shared<GuideTutorialDialogContext>(GuideAttachableRef(this), entry, kTip,
                                                              false, 0.f);
  context->playOpenSound = false;
  context->IsDoMaskAnim = true;
  // The dialog may close after the guide is gone, so it holds a Ref; in that case neither the
  // callback nor MoveNext() runs.
  context->Callback = [self = Ref<PlayModeGuide>(this)] {
    if (!self) return;
    if (self->callback) std::exchange(self->callback, nullptr)();
    self->MoveNext();
  };
  if (!DialogManager::ShowDialog(DialogNames::GuideTutorialDialog, context,
                                 DialogShowMode::kStack)) {
    Log::Warning("play-mode guide: the tutorial dialog cannot open; skipping it");
    MoveNext();
  }
}

}  // namespace qv
