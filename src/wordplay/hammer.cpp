/*
 * Runs the hammer booster in two stages. ShowSelectViewAnim darkens the screen, lifts the targets
 * above the mask and starts a repeating wobble; HideSelectViewAnim fades that out and only then
 * puts the canvases back. Beat flies the hammer to a box and triggers its strike animation, whose
 * events call OnBeat, which reports the hit, and OnComplete, which flies it home. currentData
 * marks a strike under way and keeps a second one from starting.
 */
#include "wordplay/hammer.h"

#include "core/events/event_names.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/fx/animator.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "wordplay/letter_box.h"

namespace qv {
namespace {

// Index in the high half, generation in the low: index 3, generation 2 gives 3 * 2^32 + 2. With
// the generation in the key, an object that reuses the index under a new generation does not match
// an old entry.
uint64_t KeyOf(const SceneObject& o) {
  const RefId id = o.ref_id();
  return (uint64_t{id.index} << 32) | id.generation;
}

RectTransform* RectOf(const Ref<SceneObject>& o) {
  return o.alive() ? RectTransform::Of(*o) : nullptr;
}

void KillSeq(Sequence& s) {
  if (s.IsActive()) s.Kill();
  s = Sequence();
}

}  // namespace

void Hammer::RegisterMessages() {
  static const bool registered = [] {
    RegisterMessage("OnBeat", &Hammer::OnBeat);
    RegisterMessage("OnComplete", &Hammer::OnComplete);
    return true;
  }();
  (void)registered;
}

void Hammer::Awake() {
  RegisterMessages();
  if (!anim.alive()) anim = Ref<Animator>(GetComponent<Animator>());
  if (!hammerBody.alive()) hammerBody = Ref<SceneObject>(gameObject());
  if (RectTransform* t = RectOf(tip)) tipStartPos = t->anchoredPosition();
  if (Button* b = maskButton.get()) {
    b->SetInteractable(false);
    b->onClick().AddListener(this, &Hammer::OnMaskClicked);
  }
  AppGlobals::EventDispatcher().AddEventListener(EventNames::LIFT_HAMMER_BUTTON, this,
                                                 &Hammer::LiftHammerButtonCanvas);
}

void Hammer::OnDestroy() {
  if (Button* b = maskButton.get()) b->onClick().RemoveListener(this, &Hammer::OnMaskClicked);
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::LIFT_HAMMER_BUTTON, this,
                                                    &Hammer::LiftHammerButtonCanvas);
}

// A tap on the mask cancels the selection; the hint step is reported after the fade, when the
// canvases are back.
void Hammer::OnMaskClicked() {
  SoundHelper::Close();
  HideSelectViewAnim([] { HammerHintComplete(); });
}

void Hammer::SetMaskCatchesTaps(bool on) {
  if (Image* m = mask.get()) {
    m->SetRaycastTarget(on);
    m->object().SetActive(true);
  }
}

void Hammer::Update() {
  if (!isDoRippleAnim) return;
  Transform* r = ripple.alive() ? &ripple->transform() : nullptr;
  if (!r) return;
  Vector3 p = r->localPosition();
  // At the default speed of 25 units a second the ripple needs about 4.7 s to pass 117, then jumps
  // back to 0.
  if (p.x <= kRippleEnd) {
    p.x += rippleMoveSpeed * Time::deltaTime();
    r->SetLocalPosition(p);
  } else {
    r->SetLocalPosition({0, 0, 0});
  }
}

void Hammer::LiftTarget(SceneObject& target) {
  Canvas* canvas = target.GetComponent<Canvas>();
  const uint64_t key = KeyOf(target);
  // No canvas of its own: the saved state keeps its defaults, and IsContainCanvas = false tells
  // RestoreTargets to remove both added components.
  if (!canvas) {
    HammerCanvasState state;
    containCanvasDict[key] = {Ref<SceneObject>(&target), state};
    canvas = target.AddComponent<Canvas>();
    target.AddComponent<GraphicRaycaster>();
  } else if (!containCanvasDict.contains(key)) {
    // First lift of an object with its own canvas. A repeated lift skips this, since by then the
    // canvas holds the lifted values and saving them would lose the original ones.
    HammerCanvasState state;
    state.IsContainCanvas = true;
    state.OverrideSorting = canvas->overrideSorting();
    state.SortingLayer = canvas->sortingLayerName();
    state.OrderInLayer = canvas->sortingOrder();
    state.IsContainGraphicRaycaster = target.GetComponent<GraphicRaycaster>() != nullptr;
    containCanvasDict[key] = {Ref<SceneObject>(&target), state};
    if (!state.IsContainGraphicRaycaster) target.AddComponent<GraphicRaycaster>();
  }
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(kLiftLayer);
  canvas->SetSortingOrder(1);
}

void Hammer::RestoreTargets() {
  for (auto& [key, entry] : containCanvasDict) {
    SceneObject* o = entry.first.get();
    if (!o) continue;
    const HammerCanvasState& s = entry.second;
    Canvas* canvas = o->GetComponent<Canvas>();
    GraphicRaycaster* raycaster = o->GetComponent<GraphicRaycaster>();
    if (!s.IsContainCanvas) {
      // Gone at once, so the object draws inline again in the very frame it is put back.
      if (raycaster) SceneObject::DestroyImmediate(raycaster);
      if (canvas) SceneObject::DestroyImmediate(canvas);
    } else if (s.OverrideSorting) {
      // This canvas was overriding before the lift, so the flag stays on and only layer and order
      // go back.
      if (canvas) {
        canvas->SetSortingLayerName(s.SortingLayer);
        canvas->SetSortingOrder(s.OrderInLayer);
      }
    } else {
      if (canvas) canvas->SetOverrideSorting(false);
      if (!s.IsContainGraphicRaycaster && raycaster) SceneObject::DestroyImmediate(raycaster);
    }
  }
  containCanvasDict.clear();
}

void Hammer::ShowSelectViewAnim(const std::vector<Ref<SceneObject>>& list, Ref<SceneObject> button,
                                bool inGuiding) {
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::HAMMER_SELECTING, true);
  SoundHelper::Open();
  hammerButton = button;
  isInGuiding = inGuiding;
  isDoRippleAnim = true;
  SetMaskCatchesTaps(true);
  if (Button* b = maskButton.get()) b->SetInteractable(true);

  KillSeq(hammerButtonSeq);
  if (RectTransform* icon = RectOf(hammerButtonIcon)) {
    // The swing is built around this height: up 5, back, down 5, back, 1.2 s each, so a loop takes
    // 4.8 s and ends where it began.
    const float y = icon->anchoredPosition().y;
    hammerButtonSeq = Sequence::Create();
    hammerButtonSeq.Append(DOLocalRotate(*icon, {0, 0, 8}, 1.2f).SetEase(Ease::kLinear));
    hammerButtonSeq.Join(DOAnchorPosY(*icon, y + 5, 1.2f).SetEase(Ease::kLinear));
    hammerButtonSeq.Append(DOLocalRotate(*icon, {0, 0, 0}, 1.2f).SetEase(Ease::kLinear));
    hammerButtonSeq.Join(DOAnchorPosY(*icon, y, 1.2f).SetEase(Ease::kLinear));
    hammerButtonSeq.Append(DOLocalRotate(*icon, {0, 0, -8}, 1.2f).SetEase(Ease::kLinear));
    hammerButtonSeq.Join(DOAnchorPosY(*icon, y - 5, 1.2f).SetEase(Ease::kLinear));
    hammerButtonSeq.Append(DOLocalRotate(*icon, {0, 0, 0}, 1.2f).SetEase(Ease::kLinear));
    hammerButtonSeq.Join(DOAnchorPosY(*icon, y, 1.2f).SetEase(Ease::kLinear));
    hammerButtonSeq.SetLoops(kInfiniteLoops);
    LinkTo(hammerButtonSeq, icon->object());
  }

  targets = list;
  for (const Ref<SceneObject>& t : targets) {
    if (SceneObject* o = t.get()) LiftTarget(*o);
  }
  // The first wobble comes after 3 s; each one then books the next 5 s on, so they start at about
  // 3, 8 and 13 s.
  isRepeat = true;
  KillSeq(letterAnimWait);
  letterAnimWait = Sequence::Create();
  letterAnimWait.AppendInterval(kWobbleDelay);
  letterAnimWait.AppendCallback([this] { StartWobble(); });
  LinkTo(letterAnimWait, object());

  KillSeq(tipAnimSeq);
  tipAnimSeq = Sequence::Create();
  if (Image* m = mask.get()) tipAnimSeq.Append(DOFade(*m, kMaskAlpha, 0.25f));
  if (RectTransform* t = RectOf(tip)) {
    // Half the select area's width is the resting place; the tip overshoots by 80 and settles
    // back. A width of 600 gives 380, then 300; without the area the tip rests at 0.
    const float half = RectOf(hammerSelectMask) ? RectOf(hammerSelectMask)->rect().width / 2 : 0;
    tipAnimSeq.Join(DOAnchorPosX(*t, half + 80, 0.3f));
    tipAnimSeq.Append(DOAnchorPosX(*t, half, 0.25f));
  }
  LinkTo(tipAnimSeq, object());
}

void Hammer::StartWobble() {
  if (targets.empty()) return;
  KillSeq(lettersSeq);
  lettersSeq = Sequence::Create();
  for (const Ref<SceneObject>& t : targets) {
    SceneObject* o = t.get();
    if (!o || !o->CompareTag(LetterBox::kTag)) continue;
    Sequence one = Sequence::Create();
    // One pass lasts 0.99 s with its pause and runs twice, about 2 s in all, so it is over before
    // the next wobble starts at 5 s.
    one.Append(DOScale(o->transform(), 1.2f, 0.15f));
    one.Append(DOScale(o->transform(), 0.9f, 0.15f));
    one.Append(DOScale(o->transform(), 1.1f, 0.15f));
    one.Append(DOScale(o->transform(), 0.95f, 0.12f));
    one.Append(DOScale(o->transform(), 1.05f, 0.12f));
    one.AppendInterval(0.3f);
    one.SetLoops(2);
    lettersSeq.Insert(0, one);
  }
  LinkTo(lettersSeq, object());
  if (isRepeat) {
    KillSeq(letterAnimWait);
    letterAnimWait = Sequence::Create();
    letterAnimWait.AppendInterval(kWobbleRepeat);
    letterAnimWait.AppendCallback([this] { StartWobble(); });
    LinkTo(letterAnimWait, object());
  }
}

void Hammer::HideSelectViewAnim(std::function<void()> callback) {
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::HAMMER_SELECTING, false);
  if (Button* b = maskButton.get()) b->SetInteractable(false);
  isRepeat = false;
  KillSeq(lettersSeq);
  KillSeq(letterAnimWait);
  for (const Ref<SceneObject>& t : targets) {
    if (SceneObject* o = t.get()) {
      // A wobble cut short leaves a letter at some in-between scale, so it is set back to 1.
      if (o->CompareTag(LetterBox::kTag)) o->transform().SetLocalScale({1, 1, 1});
    }
  }
  KillSeq(tipAnimSeq);
  tipAnimSeq = Sequence::Create();
  if (Image* m = mask.get()) tipAnimSeq.Append(DOFade(*m, 0, 0.2f));
  if (RectTransform* t = RectOf(tip)) tipAnimSeq.Join(DOAnchorPos(*t, tipStartPos, 0.2f));
  // The rest waits for the fade to end: until then the mask still catches taps and the letters
  // stay above it. The caller's callback comes last, with the canvases already back.
  tipAnimSeq.AppendCallback([this, callback] {
    isDoRippleAnim = false;
    if (Image* m = mask.get()) m->SetRaycastTarget(false);
    RestoreTargets();
    if (isInGuiding) ReduceHammerButtonCanvas();
    KillSeq(hammerButtonSeq);
    if (RectTransform* icon = RectOf(hammerButtonIcon)) {
      icon->SetLocalPosition({0, 4, 0});
      LinkTo(DOLocalRotate(*icon, {0, 0, 0}, 0.15f), icon->object());
    }
    if (callback) callback();
  });
  LinkTo(tipAnimSeq, object());
}

void Hammer::Beat(Ref<LetterBox> box, bool frozen, bool useCredits, bool normalLetterBox,
                  bool letterAllShown) {
  // A strike under way wins; a new call is dropped until OnComplete's flight home ends or Dispose
  // clears currentData.
  if (currentData) return;
  SceneObject* body = hammerBody.get();
  if (!body) return;
  // Saved once, at the first strike, so a hammer stopped in mid-flight does not become the new
  // home.
  if (!originalPosition) originalPosition = body->transform().position();
  KillSeq(tweener);
  currentData = HammerBeatData{box, frozen, useCredits, normalLetterBox, letterAllShown};
  body->transform().SetPosition(*originalPosition);
  body->SetActive(true);
  if (Animator* a = anim.get()) a->Play("Reset");
  // With the box gone the hammer strikes at its home position. Otherwise it stops 2 right of the
  // box and 0.5 above it: a box at (1, 1) gives (3, 1.5).
  Vector3 target = *originalPosition;
  if (LetterBox* b = box.get()) target = b->transform().position() + Vector3(2, 0.5f, 0);
  tweener = Sequence::Create();
  tweener.Append(DOMove(body->transform(), target, kFlight));
  tweener.InsertCallback(0.3f, [] { SoundHelper::PlaySound(SoundNames::HAMMER); });
  tweener.AppendCallback([this] {
    if (Animator* a = anim.get()) a->SetTrigger("Beat");
  });
  LinkTo(tweener, object());
}

void Hammer::OnBeat() {
  if (!currentData) return;
  // A copy, since a listener may call Dispose and clear currentData before Frozen is read below.
  const HammerBeatData d = *currentData;
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::USE_HAMMER_COMPLETE, d.Box, d.Frozen,
                                                  d.UseCredits, d.isNormalLetterBox,
                                                  d.isLetterAllShown);
  if (!d.Frozen) SoundHelper::PlaySound(SoundNames::HAMMER_USELESS);
}

void Hammer::OnComplete() {
  if (!currentData) return;
  SceneObject* body = hammerBody.get();
  KillSeq(tweener);
  tweener = Sequence::Create();
  // Without a body the sequence holds just the callback, so the strike still ends and the hint
  // step is still reported.
  if (body) {
    tweener.Append(DOMove(body->transform(),
                          originalPosition.value_or(body->transform().position()), kFlight));
  }
  tweener.AppendCallback([this] {
    if (SceneObject* b = hammerBody.get()) {
      if (b != gameObject()) b->SetActive(false);
    }
    // Cleared before the reports, so a listener can call Beat again from them.
    currentData.reset();
    HammerHintComplete();
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::IS_HAMMER_HINT_OVER_PAN_REC, true);
  });
  LinkTo(tweener, object());
}

void Hammer::LiftHammerButtonCanvas(AppEventBase& /*event*/) {
  // Works in a guided selection only; isInGuiding and hammerButton come from the last
  // ShowSelectViewAnim, so the event has no effect before it.
  if (!isInGuiding) return;
  SceneObject* b = hammerButton.get();
  if (!b) return;
  Canvas* canvas = b->GetComponent<Canvas>();
  if (!canvas) canvas = b->AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(kLiftLayer);
  canvas->SetSortingOrder(1);
}

void Hammer::ReduceHammerButtonCanvas() {
  if (SceneObject* b = hammerButton.get()) {
    if (Canvas* canvas = b->GetComponent<Canvas>()) SceneObject::Destroy(canvas);
  }
}

// Ends a strike without the flight home or its reports, and frees Beat for the next call.
void Hammer::Dispose() {
  if (Image* m = mask.get()) m->SetRaycastTarget(false);
  currentData.reset();
  KillSeq(tweener);
}

}  // namespace qv
