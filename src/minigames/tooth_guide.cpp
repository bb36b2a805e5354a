/*
 * Leads a player through a tilt hint and then a tap hint, and stores in the prefs that it has been
 * done. Show opens the card, OnShow sets up one step's text, picture and frames, and the frame
 * timer keeps ShowFrame cycling. Update waits for the tilt, then sends the events that let the
 * plier move and, a little later, the taps count.
 */
#include "minigames/tooth_guide.h"

#include <cmath>
#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/time/frame_timer.h"
#include "core/util/app_globals.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

Ref<ToothLevelGuide>& Instance() {
  static Ref<ToothLevelGuide> guide;
  return guide;
}

void ShowImage(const Ref<Image>& image, bool shown) {
  if (Image* i = image.get()) i->gameObject()->SetActive(shown);
}

}  // namespace

ToothLevelGuide* ToothLevelGuide::instance() { return Instance().get(); }

void ToothLevelGuide::Awake() { Instance() = Ref<ToothLevelGuide>(this); }

void ToothLevelGuide::OnDestroy() {
  CancelPending();
  if (FrameTimer* t = timer.get(); t && hooked_)
    t->onFrameUpdated.Remove(this, &ToothLevelGuide::OnFrame);
  hooked_ = false;
  // Cleared only if it still points here, so a newer guide that has registered itself is kept.
  if (Instance().get() == this) Instance() = Ref<ToothLevelGuide>();
}

// The Ref check guards the action, which lets callers capture a bare this. The handle is kept so
// that CancelPending can stop the task.
void ToothLevelGuide::Later(float seconds, DelayScheduler::Action action) {
  pending_.push_back(DelayScheduler::Schedule(
      seconds,
      [self = Ref<ToothLevelGuide>(this), action = std::move(action)] {
        if (self) action();
      },
      Ref<Component>(this)));
}

void ToothLevelGuide::CancelPending() {
  for (TaskHandle& h : pending_) h.Stop();
  pending_.clear();
}

bool ToothLevelGuide::IsDone() { return PrefsStore::GetBool(kDoneKey, false); }

void ToothLevelGuide::SetDone(bool value) {
  PrefsStore::SetBool(kDoneKey, value);
  PrefsStore::Save();
}

bool ToothLevelGuide::IsShowing() const {
  SceneObject* c = content.get();
  return c && c->activeSelf();
}

void ToothLevelGuide::Show(GuideStepState step) {
  if (SceneObject* c = content.get()) c->SetActive(true);
  OnShow(step);
}

// Pending tasks are cancelled so that a late one cannot switch listening back on or send an event
// after the end.
void ToothLevelGuide::Done() {
  if (FrameTimer* t = timer.get()) t->Stop();
  guideContext.reset();
  canUpdate = false;
  CancelPending();
  SetDone(true);
  if (SceneObject* c = content.get()) c->SetActive(false);
}

void ToothLevelGuide::OnShow(GuideStepState step) {
  guideContext = step;
  FrameTimer* t = timer.get();
  // OnShow runs once per step, so the flag keeps the frame handler from being added twice.
  if (t && !hooked_) {
    t->onFrameUpdated.Add(this, &ToothLevelGuide::OnFrame);
    hooked_ = true;
  }
  if (step.CurrentState == GuideStepState::Tip) {
    if (t) t->ChangeFrameTime(0.4f);
    if (Text* d = descText.get()) d->SetText("Tilt to move\nthe plier");
    ShowImage(phoneImage, true);
    ShowImage(handImage, false);
    animImage = phoneImage;
    sprites = phoneSprites;
    canUpdate = false;
    Later(kListenAfter, [this] { canUpdate = true; });
  } else {
    if (t) t->ChangeFrameTime(0.25f);
    if (Text* d = descText.get()) d->SetText("Tap screen to\ntake out a tooth");
    ShowImage(handImage, true);
    ShowImage(phoneImage, false);
    animImage = handImage;
    sprites = handSprites;
  }
  if (Text* d = descText.get()) d->gameObject()->SetActive(true);
  ShowFrame(0);
  if (t) {
    t->Stop();
    t->Play();
  }
}

void ToothLevelGuide::ShowFrame(int index) {
  // The index wraps: with four frames, 3 is followed by 0. An empty list gives 0 and avoids a
  // division by zero.
  currentIndex = sprites.empty() ? 0 : index % static_cast<int>(sprites.size());
  Image* image = animImage.get();
  if (!image || sprites.empty()) return;
  image->SetSpritePath("Sprites/" + sprites[static_cast<size_t>(currentIndex)]);
  const bool phone = animImage == phoneImage;
  // Only the phone leans; the hand, or a frame without an angle, is set upright.
  const float angle = phone && currentIndex < static_cast<int>(phoneAngles.size())
                          ? phoneAngles[static_cast<size_t>(currentIndex)]
                          : 0.f;
  image->transform().SetLocalEulerAngles({0, 0, angle});
}

void ToothLevelGuide::OnFrame(float /*interval*/) { ShowFrame(currentIndex + 1); }

void ToothLevelGuide::Update() {
  if (!canUpdate || !guideContext || guideContext->CurrentState != GuideStepState::Tip) return;
  // Either direction counts: -0.25 passes the 0.2 limit, 0.1 does not.
  if (std::fabs(Input::acceleration().x) < kTiltNeeded) return;
  // Closed before the events go out, so the tilt is acted on once.
  canUpdate = false;
  auto& bus = AppGlobals::EventDispatcher();
  bus.DispatchEventWith(EventNames::TOOTH_CAN_MOVE, true);
  guideContext->CurrentState = GuideStepState::Hand;
  OnShow(*guideContext);
  Later(kTapsAfter, [] {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::TOOTH_INTERACTABLE, true);
  });
}

}  // namespace qv
