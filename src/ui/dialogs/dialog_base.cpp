/*
 * Runs a dialog from its pop-in to its destruction. OnOpen announces the dialog and starts the
 * show animation, whose end calls OpenComplete. Close leads through DoCloseAction to DidClose, at
 * once or when the hide animation ends, and from there to DestroySelf. The flags closing_ and
 * did_close_ keep these stages from running twice. The stack entry may go before or after
 * DidClose, and Close and DidClose share the work so that CheckAllCleared runs only once the entry
 * is gone.
 */
#include "ui/dialogs/dialog_base.h"

#include <exception>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "core/util/string_util.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/util/log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"

namespace qv {
namespace {

constexpr float kPopInSeconds = 0.5f;
constexpr float kPopInFadeSeconds = 0.15f;
constexpr float kHideFadeSeconds = 0.1f;

// Dialog animations stop only when the dialog goes away: hiding it under another dialog must not
// cut its pop-in short.
void LinkToDialog(Tween& tween, const DialogBase& dialog) {
  tween.SetLink([self = Ref<const DialogBase>(&dialog)] { return self.alive(); });
}

// Holds the group by Ref, as it may be destroyed while the tween runs. The tween has no link of
// its own; callers put it in a sequence that is linked to the dialog.
Tween FadeGroup(CanvasGroup& group, float to, float seconds) {
  Ref<CanvasGroup> ref(&group);
  return To([ref] { return ref ? ref->alpha() : 0.f; },
            [ref](float a) {
              if (ref) ref->SetAlpha(a);
            },
            to, seconds);
}

// Logs and swallows exceptions, so a Dispose that throws cannot keep DidClose from sending its
// event and destroying the dialog.
void Guarded(const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("dialog ") + what + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string("dialog ") + what + " failed");
  }
}

}  // namespace

Transform& DialogBase::Body() const {
  if (SceneObject* body = viewTransform.get()) return body->transform();
  return transform();
}

CanvasGroup* DialogBase::FadeTarget() const {
  if (auto* own = GetComponent<CanvasGroup>()) return own;
  if (SceneObject* body = viewTransform.get()) return body->GetComponent<CanvasGroup>();
  return nullptr;
}

void DialogBase::OnHide() { gameObject()->SetActive(false); }

void DialogBase::OnRestore() { gameObject()->SetActive(true); }

void DialogBase::InitWith(std::string name) {
  dialog_name_ = std::move(name);
  // Must be read before PopIn sets the body's scale to 0, because this value is where the growth
  // ends.
  OriginalScaleValue = Body().localScale();
  if (auto* canvas = GetComponent<Canvas>()) canvas->SetWorldCamera(Camera::main());
}

Sequence DialogBase::GetShowAnimation() { return PopIn(kPopInSeconds, kPopInFadeSeconds); }

Sequence DialogBase::PopIn(float grow_seconds, float fade_seconds) {
  CanvasGroup* fade = GetComponent<CanvasGroup>();
  if (!fade && viewTransform) {
    fade = viewTransform->GetComponent<CanvasGroup>();
    if (fade) fade->SetAlpha(0);
  }
  Transform& body = Body();
  // Applied at once, before the sequence plays, so the body is not seen at full size during the
  // show delay.
  body.SetLocalScale(Vector3(0, 0, 1));

  Ref<SceneObject> body_object(&body.object());
  Tween grow =
      To([body_object] { return body_object ? body_object->transform().localScale() : Vector3(); },
         [body_object](Vector3 s) {
           if (body_object) body_object->transform().SetLocalScale(s);
         },
         OriginalScaleValue, grow_seconds);
  grow.SetEase(Ease::kOutBack);

  Sequence seq = Sequence::Create();
  seq.AppendInterval(SetShowDelay());
  seq.Append(grow);
  // Joined to the growth, so both start after the delay. With the standard times the fade ends at
  // 0.15 s while the body grows until 0.5 s.
  if (fade) seq.Join(FadeGroup(*fade, 1, fade_seconds));
  seq.SetUpdate(UpdateType::kUnscaled).SetTimeScale(1);
  LinkToDialog(seq, *this);
  return seq;
}

Sequence DialogBase::GetFullHideAnimation() { return FadeOut(kHideFadeSeconds); }

Sequence DialogBase::FadeOut(float seconds) {
  Sequence seq = Sequence::Create();
  if (CanvasGroup* fade = FadeTarget()) seq.Append(FadeGroup(*fade, 0, seconds));
  seq.SetUpdate(UpdateType::kUnscaled);
  LinkToDialog(seq, *this);
  return seq;
}

void DialogBase::OnOpen() {
  // Sent before the show animation is created, so listeners run while the pop-in has not yet
  // begun.
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::DIALOG_OPENED);
  Sequence show = GetShowAnimation();
  if (!show.node()) return;
  show.OnComplete([self = Ref<DialogBase>(this)] {
    if (self) self->OpenComplete();
  });
}

void DialogBase::OnReplace() { Close(false, false); }

void DialogBase::Close(bool animated, bool playSound) {
  if (closing_) return;
  closing_ = true;
  // DoCloseAction can go all the way to DestroySelf, so the name is copied first and self is
  // tested before the dialog's flag is read.
  Ref<DialogBase> self(this);
  const std::string name = dialog_name_;
  // With a hide animation, the entry leaves the stack below while the fade still runs, and
  // DidClose later calls CheckAllCleared. Without one, DidClose finishes inside this call with the
  // entry still present, and the check at the end of Close takes over.
  DoCloseAction(animated);
  // By identity: a closed dialog never takes another dialog's entry off the stack.
  bool removed = DialogManager::RemoveFromQueue(this);
  if (removed && playSound && PlayCloseSound(name)) SoundHelper::Close();
  // A close without hide animation finished while the dialog was still on the stack; the stack
  // may have become empty only now.
  if (removed && self && did_close_) DialogManager::CheckAllCleared();
}

void DialogBase::DoCloseAction(bool animated) {
  Sequence hide = GetHideAnimation();
  if (!hide.node() || !animated) {
    DidClose();
    return;
  }
  hide.OnComplete([self = Ref<DialogBase>(this)] {
    if (self) self->DidClose();
  });
}

void DialogBase::DidClose() {
  // DestroySelf sets this flag too, so a hide animation that ends after a direct DestroySelf
  // neither disposes nor sends the closed event.
  if (did_close_) return;
  did_close_ = true;
  // Runs before the closed event, so listeners find a typed dialog's context already disposed.
  Guarded("dispose", [this] { Dispose(); });
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::DIALOG_CLOSED);
  // A close that went through its hide animation has already left the stack.
  if (!DialogManager::Contains(this)) DialogManager::CheckAllCleared();
  DestroySelf();
}

void DialogBase::DestroySelf() {
  // Gone for good: a late tap or timer on the object (it lives to the end of the frame) must not
  // close it a second time.
  closing_ = true;
  did_close_ = true;
  Guarded("destroy", [this] {
    if (SceneObject* object = gameObject()) {
      // Hides the object at once, since destruction itself waits for the end of the frame.
      object->SetActive(false);
      SceneObject::Destroy(object);
    }
  });
}

bool DialogBase::PlayCloseSound(std::string_view name) {
  for (std::string_view sounding :
       {"GuideTutorialDialog", "SimpleGuideDialog", "LevelClearDialog"}) {
    // Letter case is ignored, but the whole name must match.
    if (StringUtil::IsEqualToIgnoreCase(name, sounding)) return true;
  }
  return false;
}

}  // namespace qv
