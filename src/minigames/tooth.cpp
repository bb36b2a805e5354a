/*
 * Plays one round of the tooth board, from dealing the words to reporting the result.
 * ToothLevelOperatingZone is the hub: Initialize() builds the layout and adds the listeners,
 * SetData() deals words to the teeth, and ShowItems() opens the board to taps. Initialize() has to
 * come first, as SetData() deals nothing without a layout. Tap() sends the plier down through
 * ToothPlatformer::Drop(), which replies with MISC_ITEM_CLICKED. OnItemClicked() judges the tooth
 * and starts its animation, and the MISC_ITEM_DISAPPEAR at its end frees the board and the
 * carriage.
 */
#include "minigames/tooth.h"

#include <algorithm>
#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/fx/physics2d.h"
#include "engine/input/input.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_effects.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "minigames/tooth_guide.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/fx/rotate_animate.h"

namespace qv {
namespace {

void Show(const Ref<Image>& image, bool shown) {
  if (Image* i = image.get()) i->gameObject()->SetActive(shown);
}

RectTransform* RectOf(const Component& c) { return RectTransform::Of(*c.gameObject()); }

void Dispatch(const char* name) { AppGlobals::EventDispatcher().DispatchEvent(name); }

}  // namespace

// ---- Tooth ----

void Tooth::OnInit() {
  MonoPoolObject::OnInit();
  // listening_ keeps the result of the add, so a repeated OnInit() does not subscribe twice.
  if (!listening_) {
    listening_ = AppGlobals::EventDispatcher().AddEventListener(EventNames::MISC_ITEM_DISAPPEAR,
                                                                this, &Tooth::OnItemDisappear);
  }
}

void Tooth::OnDispose() {
  animTweener.Kill();
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::MISC_ITEM_DISAPPEAR, this,
                                                      &Tooth::OnItemDisappear);
    listening_ = false;
  }
  MonoPoolObject::OnDispose();
}

void Tooth::OnDestroy() {
  // A tooth that was already disposed has listening_ false and is not disposed again here.
  if (listening_) OnDispose();
}

// Each reference still names a part of the original after the copy, so it is mapped to the copy's
// own part. animTweener is replaced with an empty Sequence, without a Kill() on the copied value,
// so that the original's animation is left alone.
void Tooth::OnCloned(const CloneMap& map) {
  canvasGroup = map.Map(canvasGroup);
  avatarImage = map.Map(avatarImage);
  happyFaceTransform = map.Map(happyFaceTransform);
  cryFaceImage = map.Map(cryFaceImage);
  failFaceImage = map.Map(failFaceImage);
  trailImage = map.Map(trailImage);
  wordBgImage = map.Map(wordBgImage);
  wordText = map.Map(wordText);
  yesImage = map.Map(yesImage);
  errorImage = map.Map(errorImage);
  myRectTransform = &transform();
  // The copy shows the tooth as it stands and listens to nothing.
  animTweener = Sequence();
  listening_ = false;
  IsInteractable = false;
}

// The event carries no tooth, so each listening tooth stops its animation whichever one sent it.
// The sender loses nothing: it dispatches as the last step of its own sequence.
void Tooth::OnItemDisappear(AppEventBase& /*event*/) { animTweener.Kill(); }

void Tooth::SetData(const CandidateWord& word) {
  animTweener.Kill();
  AnswerInfo = word;
  IsInteractable = false;
  if (Text* t = wordText.get()) t->SetText(word.Word);
  // A successful pull fades the whole group to 0, so a tooth used again needs its alpha back.
  if (CanvasGroup* g = canvasGroup.get()) g->SetAlpha(1);
  ChangeStateTo(ToothState::Init);
}

void Tooth::PerformQuitActionImmediately(bool notify) {
  ChangeStateTo(ToothState::Quit);
  if (notify) Dispatch(EventNames::MISC_ITEM_DISAPPEAR);
}

void Tooth::SetPicture(int index) {
  Image* picture = avatarImage.get();
  // The calls here pass 0 or 1. With a list too short for the index the image keeps its present
  // sprite.
  if (!picture || index >= static_cast<int>(avatarSprites.size())) return;
  picture->SetSpritePath("Sprites/" + avatarSprites[static_cast<size_t>(index)]);
  picture->SetNativeSize();
}

void Tooth::SetPlate(int index) {
  Image* plate = wordBgImage.get();
  if (!plate || index >= static_cast<int>(wordBgSprites.size())) return;
  plate->SetSpritePath("Sprites/" + wordBgSprites[static_cast<size_t>(index)]);
}

// Turns the happy face on and restarts its wobbling children from upright. Stop() comes before the
// angle is zeroed and Run() after it, so the wobble does not carry on from a tilted pose. A state
// that wants another face must hide this one after the call.
void Tooth::ResetFace() {
  SceneObject* face = happyFaceTransform.get();
  if (!face) return;
  face->SetActive(true);
  for (SceneObject* child : face->Children()) {
    if (RotateAnimate* wobble = child->GetComponent<RotateAnimate>()) {
      wobble->Stop();
      child->transform().SetLocalEulerAngles({0, 0, 0});
      wobble->Run();
    }
  }
}

// Enters a state at once, from any other state; no transition is refused. The running animation is
// killed first, so its remaining callbacks cannot change the images that the new state sets up.
void Tooth::ChangeStateTo(ToothState state) {
  animTweener.Kill();
  State = state;
  Ref<Tooth> self(this);
  switch (state) {
    case ToothState::Init:
      Show(errorImage, false);
      Show(yesImage, false);
      Show(trailImage, false);
      SetPlate(0);
      SetPicture(0);
      ResetFace();
      Show(cryFaceImage, false);
      Show(failFaceImage, false);
      // Puts back a picture that a pull left 200 higher or that a killed shake left off centre.
      if (Image* p = avatarImage.get()) RectOf(*p)->SetAnchoredPosition({0, 0});
      break;
    case ToothState::Appear:
      // Appear has no animation of its own, so State reads Idle as soon as this returns.
      ChangeStateTo(ToothState::Idle);
      break;
    case ToothState::Idle:
      ResetFace();
      break;
    case ToothState::Success: {
      Show(yesImage, false);
      ResetFace();
      if (SceneObject* face = happyFaceTransform.get()) face->SetActive(false);
      Show(cryFaceImage, true);
      Show(failFaceImage, false);
      Sequence s = Sequence::Create();
      // With all images present the pull runs so: at 0 s the mark is made invisible and the
      // picture changes, until 0.2 s the picture rises while the mark grows, and until 0.4 s the
      // tooth fades. MISC_ITEM_DISAPPEAR follows at 0.4 s. The plate changes at 0.1 s, whatever
      // was appended.
      s.AppendCallback([self] {
        if (!self) return;
        if (Image* yes = self->yesImage.get()) {
          yes->transform().SetLocalScale({0, 0, 1});
          yes->SetAlpha(0);
          yes->gameObject()->SetActive(true);
        }
        self->SetPicture(1);
      });
      if (Image* p = avatarImage.get()) s.Append(DOAnchorPosY(*RectOf(*p), kPulledRise, 0.2f));
      if (Image* yes = yesImage.get()) {
        s.Join(DOFade(*yes, 1, 0.1f));
        s.Join(DOScale(yes->transform(), 1.f, 0.2f));
      }
      if (CanvasGroup* g = canvasGroup.get()) s.Append(DOFade(*g, 0, 0.2f));
      s.AppendCallback([] { Dispatch(EventNames::MISC_ITEM_DISAPPEAR); });
      s.InsertCallback(0.1f, [self] {
        if (self) self->SetPlate(1);
      });
      animTweener = s;
      LinkTo(animTweener, *this);
      break;
    }
    case ToothState::Failed: {
      Show(errorImage, false);
      ResetFace();
      if (SceneObject* face = happyFaceTransform.get()) face->SetActive(false);
      Show(cryFaceImage, false);
      Show(failFaceImage, true);
      Sequence s = Sequence::Create();
      if (Image* p = avatarImage.get()) {
        RectTransform* rt = RectOf(*p);
        s.Append(Shake([rt] { return Vector3(rt->anchoredPosition()); },
                       [rt](Vector3 v) { rt->SetAnchoredPosition(v.xy()); }, 0.15f, {10, 5, 0}, 10,
                       90, true));
      }
      // The cross and trail are brought back to alpha 0 only after the 0.15 s shake, just before
      // their tweens, so they do not show during it.
      s.AppendCallback([self] {
        if (!self) return;
        if (Image* cross = self->errorImage.get()) {
          cross->transform().SetLocalScale({0, 0, 1});
          cross->SetAlpha(0);
          cross->gameObject()->SetActive(true);
        }
        if (Image* trail = self->trailImage.get()) {
          trail->SetAlpha(0);
          trail->gameObject()->SetActive(true);
        }
      });
      if (Image* trail = trailImage.get()) {
        // Three loops of 0.1 s make the trail flash for 0.3 s, with the cross growing in
        // alongside. After the 0.15 s shake this puts MISC_ITEM_DISAPPEAR at about 0.45 s.
        s.Append(DOFade(*trail, 1, 0.1f).SetLoops(3, LoopType::kRestart));
      }
      if (Image* cross = errorImage.get()) {
        s.Join(DOFade(*cross, 1, 0.1f));
        s.Join(DOScale(cross->transform(), 1.f, 0.2f));
      }
      s.AppendCallback([] { Dispatch(EventNames::MISC_ITEM_DISAPPEAR); });
      s.InsertCallback(0.1f, [self] {
        if (self) self->SetPlate(1);
      });
      animTweener = s;
      LinkTo(animTweener, *this);
      break;
    }
    case ToothState::Quit:
      // Quitting only stops the animation and records the state; the images stay as they are.
      break;
  }
}

// ---- ToothLevelDisplayLayout ----

void ToothLevelDisplayLayout::Initialize(const std::vector<Ref<Tooth>>& all) {
  teeth = all;
  for (const Ref<Tooth>& t : teeth) {
    if (t) t->OnInit();
  }
}

void ToothLevelDisplayLayout::BuildAnswers() {
  if (!level) return;
  // A reference, not a copy: the shuffle and the swap below reorder the very list that the level
  // hands out.
  std::vector<CandidateWord>& words = level->GetAllAnswerInfos();
  ShuffleWords(words);
  const size_t shown = std::min(words.size(), teeth.size());
  if (shown < words.size()) {
    // A set with more words than teeth still puts its odd word in the mouth.
    Log::Warning("tooth: a word set of " + std::to_string(words.size()) + " words for " +
                 std::to_string(teeth.size()) + " teeth; the rest are left out");
    // Looks for the odd word only among those left out. With 5 words for 4 teeth, shown is 4 and
    // just index 4 is searched; if the odd word is there, it trades places with index 0, and the
    // word from index 0 is left out instead.
    auto odd = std::find_if(words.begin() + static_cast<std::ptrdiff_t>(shown), words.end(),
                            [](const CandidateWord& w) { return !w.IsAnswer; });
    const bool oddShown =
        std::any_of(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(shown),
                    [](const CandidateWord& w) { return !w.IsAnswer; });
    if (!oddShown && odd != words.end()) std::iter_swap(words.begin(), odd);
  }
  for (size_t i = 0; i < teeth.size(); ++i) {
    Tooth* tooth = teeth[i].get();
    if (!tooth) continue;
    if (SceneObject* parent = container.get()) tooth->SetParent(&parent->transform());
    // A tooth without a word stays out of the mouth.
    tooth->gameObject()->SetActive(i < shown);
    if (i < shown) tooth->SetData(words[i]);
  }
}

// Leaves the layout without teeth, container or level, so it needs Initialize() and SetParent()
// again before it can deal words.
void ToothLevelDisplayLayout::Dispose() {
  for (const Ref<Tooth>& t : teeth) {
    if (t) t->OnDispose();
  }
  teeth.clear();
  container = Ref<SceneObject>();
  level.reset();
}

// ---- ToothPlatformer ----

RectTransform* ToothPlatformer::Jaw(const char* name) const {
  SceneObject* pincer = pincerTransform.get();
  if (!pincer) return nullptr;
  SceneObject* clip = pincer->FindChild("Clip");
  if (!clip) return nullptr;
  if (std::string_view(name) == "Clip") return RectTransform::Of(*clip);
  SceneObject* jaw = clip->FindChild(name);
  return jaw ? RectTransform::Of(*jaw) : nullptr;
}

float ToothPlatformer::CarriageX() const {
  SceneObject* carriage = myTransform.get();
  return carriage ? RectTransform::Of(*carriage)->anchoredPosition().x : 0;
}

void ToothPlatformer::Step(float tiltX, float dt) {
  SceneObject* carriage = myTransform.get();
  if (!carriage) return;
  RectTransform* rt = RectTransform::Of(*carriage);
  const Vector2 at = rt->anchoredPosition();
  const float target = tiltX * kTiltScale;
  // Covers a share kEasing * dt of the remaining way. From x 0 with tilt 0.5 the target is 500,
  // and a step of 0.02 s moves 500 * 0.24 = 120, the next one 380 * 0.24 = 91.2. The share must
  // stay below 1, so dt below 1/12 s, or the step overshoots. The clamp holds x within 540 even
  // though a tilt of 1 aims at 1000.
  const float x = std::clamp(at.x + (target - at.x) * kEasing * dt, -kLimit, kLimit);
  rt->SetAnchoredPosition({x, at.y});
}

void ToothPlatformer::FixedUpdate() {
  if (!CanMove) return;
  Step(Input::acceleration().x, Time::deltaTime());
}

void ToothPlatformer::LateUpdate() {
  SceneObject* rod = rodTransform.get();
  SceneObject* pincer = pincerTransform.get();
  if (!rod || !pincer) return;
  RectTransform* rt = RectTransform::Of(*rod);
  // The plier's y is negative when it is down, so subtracting it lengthens the rod: at -270 the
  // rod is 240 + 270 = 510 long.
  const float length = rodLength - RectTransform::Of(*pincer)->anchoredPosition().y;
  if (rt->sizeDelta().y != length) rt->SetSizeDelta({rt->sizeDelta().x, length});
}

void ToothPlatformer::ResetPincer() {
  // Must come first, or a running drop would move the parts again after they are reset.
  pincerAnimTweener.Kill();
  for (const char* name : {"Clip", "Left", "Right"}) {
    if (RectTransform* rt = Jaw(name)) rt->SetLocalEulerAngles({0, 0, 0});
  }
  if (SceneObject* pincer = pincerTransform.get()) {
    RectTransform::Of(*pincer)->SetAnchoredPosition({0, 0});
  }
}

// Plays the drop and reports it with one MISC_ITEM_CLICKED, carrying the tooth or null for a miss.
// A null collider, the gum and a tooth no longer in play all count as misses. The carriage is
// stopped first so that the plier comes down where the ray was cast.
void ToothPlatformer::Drop(Collider2D* collider) {
  CanMove = false;
  pincerAnimTweener.Kill();
  SceneObject* pincer = pincerTransform.get();
  if (!pincer) return;
  RectTransform* rt = RectTransform::Of(*pincer);
  Tooth* tooth = collider ? collider->gameObject()->GetComponentInParent<Tooth>() : nullptr;
  Sequence s = Sequence::Create();
  s.Append(DOAnchorPosY(*rt, kDropY, 0.15f));
  if (tooth && tooth->IsInteractable) {
    // Cleared before the animation starts, so a later drop on this tooth is a miss and not a
    // second pull.
    tooth->IsInteractable = false;
    RectTransform* left = Jaw("Left");
    RectTransform* right = Jaw("Right");
    if (left) s.Append(DOLocalRotate(*left, {0, 0, -12}, 0.1f));
    if (right) {
      // Join runs a tween beside the one before it. Without a left jaw that would be the drop
      // itself, so the right jaw is appended and still turns after the plier has landed.
      if (left) {
        s.Join(DOLocalRotate(*right, {0, 0, 15}, 0.1f));
      } else {
        s.Append(DOLocalRotate(*right, {0, 0, 15}, 0.1f));
      }
    }
    if (left) s.Append(DOLocalRotate(*left, {0, 0, 0}, 0.05f));
    if (right) {
      if (left) {
        s.Join(DOLocalRotate(*right, {0, 0, 0}, 0.05f));
      } else {
        s.Append(DOLocalRotate(*right, {0, 0, 0}, 0.05f));
      }
    }
    // Sent about 0.3 s in (0.15 down, 0.1 open, 0.05 closed), while the plier is still at the
    // bottom, so the tooth's animation starts as the plier rises. CanMove stays false here; the
    // zone sets it again on MISC_ITEM_DISAPPEAR.
    s.AppendCallback([toothRef = Ref<Tooth>(tooth)] {
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MISC_ITEM_CLICKED,
                                                      toothRef.get());
    });
    s.Append(DOAnchorPosY(*rt, 0, 0.1f));
  } else {
    s.Append(DOAnchorPosY(*rt, 0, 0.1f));
    // No tooth will animate after a miss, so no MISC_ITEM_DISAPPEAR follows. The carriage is
    // therefore freed here, and the null tooth tells the zone to take taps again.
    s.AppendCallback([self = Ref<ToothPlatformer>(this)] {
      if (self) self->CanMove = true;
      AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MISC_ITEM_CLICKED,
                                                      static_cast<Tooth*>(nullptr));
    });
  }
  pincerAnimTweener = s;
  LinkTo(pincerAnimTweener, *this);
}

// ---- ToothLevelOperatingZone ----

std::unique_ptr<Component> ToothLevelOperatingZone::Clone() const {
  auto copy = std::make_unique<ToothLevelOperatingZone>();
  copy->itemsContainerTransform = itemsContainerTransform;
  copy->teeth = teeth;
  copy->allItems = allItems;
  copy->levelInfo = levelInfo;
  copy->isHiding = isHiding;
  copy->tryCount = tryCount;
  copy->success = success;
  return copy;
}

void ToothLevelOperatingZone::OnCloned(const CloneMap& map) {
  itemsContainerTransform = map.Map(itemsContainerTransform);
  for (Ref<Tooth>& t : teeth) t = map.Map(t);
  for (Ref<Tooth>& t : allItems) t = map.Map(t);
  // The outgoing copy takes no taps and has no plier.
  IsInteractable = false;
  platformer = Ref<ToothPlatformer>();
}

// Runs the action after the delay if the zone still exists; that check is what lets callers
// capture a plain this. The handle is kept so that SetData() and Deinitialize() can stop the task.
void ToothLevelOperatingZone::Later(float seconds, std::function<void()> action) {
  pending_.push_back(DelayScheduler::Schedule(
      seconds,
      [self = Ref<ToothLevelOperatingZone>(this), action = std::move(action)] {
        if (self) action();
      },
      Ref<Component>(this)));
}

void ToothLevelOperatingZone::Initialize(ToothPlatformer* p) {
  // Taken on every call, even a repeated one, so the zone can be given another plier without
  // building the layout and adding the listeners again.
  platformer = Ref<ToothPlatformer>(p);
  if (initialized_) return;
  initialized_ = true;
  displayLayout = std::make_unique<ToothLevelDisplayLayout>();
  displayLayout->Initialize(teeth);
  displayLayout->SetParent(itemsContainerTransform.get());
  auto& bus = AppGlobals::EventDispatcher();
  bus.AddEventListener(EventNames::MISC_ITEM_CLICKED, this,
                       &ToothLevelOperatingZone::OnItemClicked);
  bus.AddEventListener(EventNames::MISC_ITEM_DISAPPEAR, this,
                       &ToothLevelOperatingZone::OnItemDisappear);
}

// Undoes Initialize() and may run more than once, since OnDestroy() calls it too: the flag guards
// the listeners and the pointer check guards the layout. The scheduled tasks are stopped so that
// no round event goes out afterwards.
void ToothLevelOperatingZone::Deinitialize() {
  if (initialized_) {
    auto& bus = AppGlobals::EventDispatcher();
    bus.RemoveEventListener(EventNames::MISC_ITEM_CLICKED, this,
                            &ToothLevelOperatingZone::OnItemClicked);
    bus.RemoveEventListener(EventNames::MISC_ITEM_DISAPPEAR, this,
                            &ToothLevelOperatingZone::OnItemDisappear);
  }
  initialized_ = false;
  if (displayLayout) displayLayout->Dispose();
  displayLayout.reset();
  for (TaskHandle& h : pending_) h.Stop();
  pending_.clear();
  platformer = Ref<ToothPlatformer>();
  allItems.clear();
  levelInfo.reset();
}

void ToothLevelOperatingZone::OnDestroy() { Deinitialize(); }

void ToothLevelOperatingZone::SetData(std::shared_ptr<CandidateWordSet> level, bool /*flag*/) {
  levelInfo = std::move(level);
  tryCount = 0;
  success = false;
  IsInteractable = false;
  isHiding = false;
  // A ROUND_FINISHED still waiting from the last round would otherwise end the new one.
  for (TaskHandle& h : pending_) h.Stop();
  pending_.clear();
  if (!displayLayout) return;
  displayLayout->SetLevelInfo(levelInfo);
  displayLayout->BuildAnswers();
  allItems.clear();
  for (const Ref<Tooth>& t : displayLayout->GetItems()) {
    // BuildAnswers() switches off teeth that got no word, so allItems holds just the teeth in this
    // round.
    if (t && t->gameObject()->activeSelf()) allItems.push_back(t);
  }
}

void ToothLevelOperatingZone::SetTeethInteractable(bool on) {
  for (const Ref<Tooth>& t : allItems) {
    if (t) t->IsInteractable = on;
  }
}

void ToothLevelOperatingZone::ShowItems() {
  IsInteractable = true;
  SetTeethInteractable(true);
}

// Ends the round when it has not been won, but leaves 0.5 s in which a drop already under way can
// still win. The teeth keep IsInteractable during that time. An odd tooth reported at 0.3 s sets
// success, the 0.5 s task then does nothing, and the 0.8 s task reports true; otherwise the two
// tasks both report false.
void ToothLevelOperatingZone::HideItems() {
  if (success) return;
  isHiding = true;
  for (const Ref<Tooth>& t : allItems) {
    if (t) t->PerformQuitAction();
  }
  Later(0.5f, [this] {
    if (success) return;
    IsInteractable = false;
    SetTeethInteractable(false);
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_WILL_FINISH, false);
  });
  Later(0.8f, [this] {
    // success is read when the task runs, not when it is scheduled, so a late win counts.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_FINISHED, success);
  });
}

void ToothLevelOperatingZone::OnPointerClick(PointerEventData& /*data*/) { Tap(); }

void ToothLevelOperatingZone::Tap() {
  if (!IsInteractable) return;
  // The guide is closed by the first accepted tap, even if the ray then meets nothing.
  if (ToothLevelGuide* guide = ToothLevelGuide::instance(); guide && guide->IsShowing()) {
    guide->Done();
  }
  ToothPlatformer* p = platformer.get();
  if (!p || !p->myTransform) return;
  const Vector3 from = p->myTransform->transform().position();
  const RaycastHit2D hit = Physics2D::Raycast(from.xy(), {0, -1}, Physics2D::kInfinity,
                                              Physics2D::LayerMask(kColliderLayer));
  if (!hit) return;
  // Blocks further taps until the drop's outcome is known. A ray that meets nothing returns above
  // this line, so the board stays open.
  IsInteractable = false;
  p->Drop(hit.collider);
}

void ToothLevelOperatingZone::OnItemClicked(AppEvent<Tooth*>& event) {
  Tooth* tooth = event.data();
  // Null is how Drop() reports a miss; it costs no try and the round goes on.
  if (!tooth) {
    IsInteractable = true;
    return;
  }
  if (std::find(allItems.begin(), allItems.end(), Ref<Tooth>(tooth)) == allItems.end()) return;
  // The player has to pull the word that does not belong, so a word with IsAnswer true is the
  // wrong one.
  const bool wrong = tooth->AnswerInfo.IsAnswer;
  SoundHelper::PlaySound(wrong ? SoundNames::ERROR : SoundNames::TRUE_WORD);
  auto& bus = AppGlobals::EventDispatcher();
  // HideItems() has already scheduled ROUND_FINISHED, so a win here only sets success and
  // announces it, with no animation and no second task.
  if (isHiding) {
    if (wrong) return;
    success = true;
    SetTeethInteractable(false);
    bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, true);
    return;
  }
  success = !wrong;
  if (wrong) ++tryCount;
  SetTeethInteractable(false);
  bus.DispatchEventWith(EventNames::ROUND_WILL_FINISH, success);
  if (wrong) {
    tooth->PerformFailedAction();
  } else {
    tooth->PerformSuccessAction();
  }
  // One second leaves room for the tooth's animation, about 0.4 s for a right pull and 0.45 s for
  // a wrong one.
  Later(1.f, [this] {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ROUND_FINISHED, success);
  });
}

void ToothLevelOperatingZone::OnItemDisappear(AppEventBase& /*event*/) {
  // This comes before ROUND_FINISHED, so taps work again for a moment. The teeth are no longer
  // interactable by then, so such a drop ends as a miss.
  IsInteractable = true;
  if (ToothPlatformer* p = platformer.get()) p->CanMove = true;
}

}  // namespace qv
