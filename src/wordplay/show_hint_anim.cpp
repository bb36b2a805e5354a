/*
 * Subscribes a booster button to three board events and forwards each one to the cell it names, as
 * a message carrying the button's own effect object. One class serves both buttons: isMoreHint
 * decides which of the two delayed events an instance answers, while the show-all event is
 * answered by either kind. Start fills the references and subscribes; OnDestroy undoes the
 * subscriptions.
 */
#include "wordplay/show_hint_anim.h"

#include "core/events/event_names.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"

namespace qv {

void ShowHintAnim::Start() {
  SceneObject* trail = gameObject()->FindChild(kTrailName);
  if (!trail) return;
  part_ = Ref<SceneObject>(trail);
  if (isMoreHint) sphere_ = Ref<SceneObject>(gameObject()->FindPath(kSpherePath));
  auto& d = AppGlobals::EventDispatcher();
  d.AddEventListener(EventNames::PLAY_NORMAL_HINT, this, &ShowHintAnim::OnPlayOne);
  d.AddEventListener(EventNames::PLAY_BIG_HINT, this, &ShowHintAnim::OnPlayMore);
  d.AddEventListener(EventNames::HINT_PLAY_ALL, this, &ShowHintAnim::OnShowAnswer);
  // Set once all three listeners are in, so OnDestroy removes nothing when Start returned early or
  // never ran.
  listening_ = true;
}

void ShowHintAnim::OnDestroy() {
  if (!listening_) return;
  listening_ = false;
  auto& d = AppGlobals::EventDispatcher();
  d.RemoveEventListener(EventNames::PLAY_NORMAL_HINT, this, &ShowHintAnim::OnPlayOne);
  d.RemoveEventListener(EventNames::PLAY_BIG_HINT, this, &ShowHintAnim::OnPlayMore);
  d.RemoveEventListener(EventNames::HINT_PLAY_ALL, this, &ShowHintAnim::OnShowAnswer);
}

void ShowHintAnim::OnPlayOne(AppEvent<SceneObject*, float>& e) {
  if (isMoreHint) return;
  Ref<SceneObject> target(e.Value().Item1);
  Ref<ShowHintAnim> self(this);
  DelayScheduler::Schedule(
      e.Value().Item2,
      [target, self] {
        // Both ends are checked when the timer fires, since the cell or the button may be gone by
        // then.
        if (target.alive() && self.alive()) target->SendMessage("ShowHintAnim", self->part());
      },
      Ref<Component>(this));
}

void ShowHintAnim::OnPlayMore(AppEvent<SceneObject*, float>& e) {
  if (!isMoreHint) return;
  Ref<SceneObject> target(e.Value().Item1);
  Ref<ShowHintAnim> self(this);
  DelayScheduler::Schedule(
      e.Value().Item2,
      [target, self] {
        if (target.alive() && self.alive()) target->SendMessage("ShowBigHintAnim", self->sphere());
      },
      Ref<Component>(this));
}

void ShowHintAnim::OnShowAnswer(AppEvent<SceneObject*>& e) {
  if (SceneObject* target = e.data()) target->SendMessage("ShowAnimate", part());
}

}  // namespace qv
