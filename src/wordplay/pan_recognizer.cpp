/*
 * Turns a finger's drag across the letter boxes into CurrentIndexes, the ordered list of picked
 * box positions. OnPointerDown opens a swipe, Update runs FrameStep while it lasts to add or take
 * back letters and redraw the line, and OnPointerUp sends the word and its indexes as
 * REQUEST_END_OPERATION. OnRequestEnd passes that on as OPERATION_ENDED, so Initialize must have
 * subscribed first. isSwiping gates the whole path, and Cancel ends a swipe without a word.
 */
#include "wordplay/pan_recognizer.h"

#include <limits>

#include "core/events/event_names.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/fx/smooth_path_util.h"
#include "wordplay/chain.h"
#include "wordplay/letter_box.h"
#include "wordplay/line_drawer.h"
#include "wordplay/word_preview.h"

namespace qv {
namespace {

AppEventDispatcher& Bus() { return AppGlobals::EventDispatcher(); }

// Leaves out z, so the pointer's fixed depth does not count against touchRadius.
float FlatDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

std::string FillCount(std::string_view pattern, int n) {
  std::string out(pattern);
  const size_t at = out.find("{0}");
  // The 3 is the length of "{0}". Only the first placeholder is filled, and a pattern without one
  // comes back unchanged.
  if (at != std::string::npos) out.replace(at, 3, std::to_string(n));
  return out;
}

}  // namespace

void PanRecognizer::Awake() {
  CurrentIndexes.clear();
  linePoints.clear();
  isSwiping = false;
  if (Text* tip = OobstructLettersTip.get()) tip->object().SetActive(false);
}

void PanRecognizer::OnDestroy() { Deinitialize(); }

void PanRecognizer::Initialize() {
  AppEventDispatcher& bus = Bus();
  bus.AddEventListener(EventNames::GAME_WILL_FINISH, this, &PanRecognizer::OnGameStops);
  bus.AddEventListener(EventNames::GAME_WILL_FAILURE, this, &PanRecognizer::OnGameStops);
  bus.AddEventListener(EventNames::RECOGNIZE_STATE_CHANGED, this,
                       &PanRecognizer::OnRecognizeStateChanged);
  bus.AddEventListener(EventNames::REQUEST_CANCEL_OPERATION, this, &PanRecognizer::OnRequestCancel);
  bus.AddEventListener(EventNames::REQUEST_END_OPERATION, this, &PanRecognizer::OnRequestEnd);
}

// Each removal repeats the event, object and method given in Initialize. The bus outlives this
// component, so a listener left behind would be called on a destroyed object.
void PanRecognizer::Deinitialize() {
  AppEventDispatcher& bus = Bus();
  bus.RemoveEventListener(EventNames::GAME_WILL_FINISH, this, &PanRecognizer::OnGameStops);
  bus.RemoveEventListener(EventNames::GAME_WILL_FAILURE, this, &PanRecognizer::OnGameStops);
  bus.RemoveEventListener(EventNames::RECOGNIZE_STATE_CHANGED, this,
                          &PanRecognizer::OnRecognizeStateChanged);
  bus.RemoveEventListener(EventNames::REQUEST_CANCEL_OPERATION, this,
                          &PanRecognizer::OnRequestCancel);
  bus.RemoveEventListener(EventNames::REQUEST_END_OPERATION, this, &PanRecognizer::OnRequestEnd);
  StopTask(tip_task_);
  tip_task_ = {};
  IgnoreDialog = false;
}

void PanRecognizer::ResetMe() {
  IgnoreDialog = false;
  isSwiping = false;
  pointer_id_ = -1;
  isEnabled = true;
  // Sent only when letters are picked, so resetting an idle wheel raises no event. Clearing the
  // list afterwards also stops OnPointerUp from sending it a second time when the reset happens
  // inside its dispatch.
  if (!CurrentIndexes.empty()) Bus().DispatchEvent(EventNames::CLEAR_LETTER_SELECTION_STATE);
  CurrentIndexes.clear();
  if (LineDrawer* line = LineDrawer::instance()) line->Clear();
}

void PanRecognizer::SetObstructLettersNum(int n) {
  Text* tip = OobstructLettersTip.get();
  if (!tip) return;
  // Remembered beyond this call: a swipe hides the tip, and OnPointerUp reads this flag to decide
  // whether to bring it back.
  showUselessTip = n > 0;
  tip->SetText(FillCount(kUselessTipFormat, n));
  tip->SetAlpha(1);
  tip->object().SetActive(n > 0);
}

void PanRecognizer::HideOobstructLettersTipText() {
  Text* tip = OobstructLettersTip.get();
  if (!tip) return;
  tip->object().SetActive(false);
  tip->SetAlpha(0);
}

bool PanRecognizer::DialogHoldsInput() const {
  DialogBase* top = DialogManager::GetTopDialog();
  // The tutorial's bubble lets the swipes through, but not a dialog opened over it.
  return top && !(IgnoreDialog && top->LetsInputThrough());
}

LetterBox* PanRecognizer::LetterBoxUnder(SceneObject* hit) {
  if (!hit) return nullptr;
  LetterBox* box = hit->GetComponentInParent<LetterBox>(true);
  if (!box) return nullptr;
  // The tag may sit on the object hit or on the box itself, so a hit on an untagged child of a
  // tagged box still counts.
  if (!hit->CompareTag(LetterBox::kTag) && !box->object().CompareTag(LetterBox::kTag)) {
    return nullptr;
  }
  return box;
}

void PanRecognizer::OnPointerDown(PointerEventData& data) {
  // One finger at a time: a second pointer never takes over a swipe.
  if (isSwiping) return;
  SceneObject* hit = data.pointerCurrentRaycast.gameObject.get();
  // Hammer picking comes before the swipe checks, so it also works while swiping is disabled or a
  // dialog is up. The return below is taken on a miss too, which keeps a hammer tap from starting
  // a swipe.
  if (IsHammerSelecting) {
    LetterBox* box = LetterBoxUnder(hit);
    if (box && IsCurrentHammerHintOver) {
      Bus().DispatchEventWith(EventNames::HAMMER_LOCK_TARGET, Ref<LetterBox>(box));
      IsHammerSelecting = false;
      IsCurrentHammerHintOver = false;
    }
    return;
  }
  if (IsShuffling || !isEnabled) return;
  if (DialogHoldsInput()) return;
  LetterBox* box = LetterBoxUnder(hit);
  if (!box) return;
  if (box->IsFrozen) {
    if (Chain* chain = box->chain.get()) chain->PlayShakeAni();
    isSwiping = false;
    return;
  }
  isSwiping = true;
  pointer_id_ = data.pointerId;
  // Counts presses in a row that did not grow into a word. From index -1, three single-letter taps
  // give 1, 2, 3; picking a second letter sets the index back to -1, so the next press counts as 1
  // again.
  tapTracker.count = tapTracker.index < 0 ? 1 : tapTracker.count + 1;
  tapTracker.index = box->Index;
  Bus().DispatchEvent(EventNames::OPERATION_BEGAN);
  // Neither OnPointerUp nor Cancel empties the list, so letters of the previous swipe can still be
  // here. The new swipe's first letter is picked by the next FrameStep, not by this press.
  if (!CurrentIndexes.empty()) Bus().DispatchEvent(EventNames::CLEAR_LETTER_SELECTION_STATE);
  CurrentIndexes.clear();
  maxSelectedCount = 0;
  if (LineDrawer* line = LineDrawer::instance()) line->Begin();
}

void PanRecognizer::OnPointerUp(PointerEventData& data) {
  if (!isSwiping) return;
  // A negative id accepts the release of whichever pointer comes up.
  if (pointer_id_ >= 0 && data.pointerId != pointer_id_) return;
  // True when the swipe reached a second letter and was drawn back to its first: picking A, B and
  // returning to A leaves one index and a maxSelectedCount of 2.
  if (CurrentIndexes.size() == 1 && maxSelectedCount > 1) SoundHelper::LinkBack(1);
  std::string word;
  if (WordPreview* preview = WordPreview::instance()) word = preview->GetText();
  // The indexes go out as a copy because a listener may call ResetMe, which empties CurrentIndexes
  // during the dispatch.
  Bus().DispatchEventWith(EventNames::REQUEST_END_OPERATION, std::move(word),
                          std::vector<int>(CurrentIndexes));
  // The board may have judged and reset the wheel inside that dispatch.
  isSwiping = false;
  pointer_id_ = -1;
  if (!CurrentIndexes.empty()) Bus().DispatchEvent(EventNames::CLEAR_LETTER_SELECTION_STATE);
  if (showUselessTip && OobstructLettersTip.alive()) {
    // Restarts the wait, so quick swipes in a row leave a single pending timer.
    StopTask(tip_task_);
    tip_task_ = DelayScheduler::Schedule(
        kTipReturnDelay,
        [this] {
          if (Text* tip = OobstructLettersTip.get()) {
            tip->SetAlpha(1);
            tip->object().SetActive(true);
          }
        },
        Ref<Component>(this));
  }
}

void PanRecognizer::Update() {
  if (!isSwiping) return;
  // Also ends a swipe that is under way when OnGameStops disables the wheel or a dialog opens.
  if (!isEnabled || DialogHoldsInput()) {
    Cancel();
    return;
  }
  FrameStep();
}

// The position must lie inside boxes, as it is not checked here; a box that is gone yields the
// zero vector.
Vector3 PanRecognizer::BoxPosition(int position) const {
  const LetterBox* box = boxes[static_cast<size_t>(position)].get();
  return box ? box->transform().position() : Vector3{};
}

bool PanRecognizer::IsSelected(int position) const {
  for (int p : CurrentIndexes) {
    if (p == position) return true;
  }
  return false;
}

bool PanRecognizer::IsUsable(int position) const {
  const LetterBox* box = boxes[static_cast<size_t>(position)].get();
  return box && !box->IsFrozen && box->object().activeInHierarchy();
}

// Returns -1 when no box is usable, and the lower position wins a tie. Boxes already picked take
// part too, which lets FrameStep notice the finger returning to an earlier letter.
int PanRecognizer::NearestBox() const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int p = 0; p < static_cast<int>(boxes.size()); ++p) {
    if (!IsUsable(p)) continue;
    const float d = Vector3::Distance(BoxPosition(p), pointerPosition);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

void PanRecognizer::FrameStep() {
  // The finger that started the swipe, wherever other fingers are.
  Vector2 screen = Input::pointerPosition();
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    // With no matching touch, as with a mouse, the general pointer position read above stays in
    // use.
    if (touch.fingerId == pointer_id_) screen = touch.position;
  }
  if (Camera* camera = Camera::main()) {
    pointerPosition = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
  } else {
    pointerPosition = Vector3(screen.x, screen.y, 0);
  }
  // Set after the projection, which brings its own z, so the depth is the same with or without a
  // camera.
  pointerPosition.z = kPointerDepth;

  int candidate = NearestBox();
  // Once a letter is picked, direction can overrule nearness: the score is the cosine between the
  // finger's direction and the box's, both seen from the last letter. With that letter at (0,0),
  // the finger at (4,0) and everything at one depth, the nearest box at (4,3) scores 0.8, but a
  // box at (10,0) scores 1 and becomes the candidate.
  if (!CurrentIndexes.empty() && candidate >= 0) {
    const Vector3 last = BoxPosition(CurrentIndexes.back());
    const Vector3 d = (pointerPosition - last).Normalized();
    float score = Dot(d, (BoxPosition(candidate) - last).Normalized());
    for (int p = 0; p < static_cast<int>(boxes.size()); ++p) {
      if (IsSelected(p) || !IsUsable(p)) continue;
      const float s = Dot(d, (BoxPosition(p) - last).Normalized());
      if (s > score) {
        score = s;
        candidate = p;
      }
    }
  }
  if (candidate < 0) return;

  // Direction only proposes a box; the finger must still come within touchRadius of it for the
  // selection to change.
  if (FlatDistance(pointerPosition, BoxPosition(candidate)) < touchRadius) {
    const size_t n = CurrentIndexes.size();
    // Going back one letter undoes the last one: with 0, 1, 2 picked, touching 1 drops 2, while
    // touching 0 changes nothing.
    if (n >= 2 && CurrentIndexes[n - 2] == candidate) {
      TakeBack();
    } else if (!IsSelected(candidate)) {
      AddLetter(candidate);
    }
  }
  DrawLine();
}

void PanRecognizer::AddLetter(int position) {
  if (CurrentIndexes.empty()) {
    // The preview is emptied before the first letter's indexes are sent below, so the last word
    // does not linger in it.
    if (WordPreview* preview = WordPreview::instance()) {
      preview->SetText(std::nullopt);
      preview->FadeIn();
    }
    HideOobstructLettersTipText();
  } else {
    // A second letter proves the player is swiping, so the run of single taps ends.
    tapTracker.index = -1;
  }
  SoundHelper::Link(static_cast<int>(CurrentIndexes.size()) + 1);
  Bus().DispatchEventWith(EventNames::CHANGE_LETTER_STATE, position, true);
  CurrentIndexes.push_back(position);
  // Holds the length at the latest addition; TakeBack leaves it alone, which is what lets
  // OnPointerUp tell that letters were dropped.
  maxSelectedCount = static_cast<int>(CurrentIndexes.size());
  Bus().DispatchEventWith(EventNames::CHANGE_WORDPREVIEW_INDEXES, CurrentIndexes);
}

// Needs at least two picked letters, which FrameStep checks, so one always remains. The sound gets
// the length before the removal: going from three letters to two plays 3.
void PanRecognizer::TakeBack() {
  const int count = static_cast<int>(CurrentIndexes.size());
  Bus().DispatchEventWith(EventNames::CHANGE_LETTER_STATE, CurrentIndexes.back(), false);
  SoundHelper::LinkBack(count);
  CurrentIndexes.pop_back();
  Bus().DispatchEventWith(EventNames::CHANGE_WORDPREVIEW_INDEXES, CurrentIndexes);
}

void PanRecognizer::DrawLine() {
  linePoints.clear();
  for (int p : CurrentIndexes) {
    if (p < 0 || p >= static_cast<int>(boxes.size())) continue;
    linePoints.push_back(BoxPosition(p));
  }
  // A single letter always gets a tail to the finger. With more, the tail appears once the finger
  // is at least touchRadius from the last letter, which avoids a short stub inside it.
  if (CurrentIndexes.size() == 1) {
    linePoints.push_back(pointerPosition);
  } else if (CurrentIndexes.size() >= 2 && !linePoints.empty() &&
             FlatDistance(pointerPosition, linePoints.back()) >= touchRadius) {
    linePoints.push_back(pointerPosition);
  }
  if (linePoints.size() < 2) return;
  std::vector<Vector3> points =
      IsGetSmoothPoints ? SmoothPathUtil::GetSmoothPoints(linePoints, kSmoothSamples) : linePoints;
  if (LineDrawer* line = LineDrawer::instance()) line->Draw(points);
}

// Leaves CurrentIndexes filled; the next OnPointerDown or ResetMe empties it.
void PanRecognizer::Cancel() {
  isSwiping = false;
  pointer_id_ = -1;
  Bus().DispatchEvent(EventNames::OPERATION_CANCELED);
  Bus().DispatchEvent(EventNames::CLEAR_LETTER_SELECTION_STATE);
}

void PanRecognizer::OnRecognizeStateChanged(AppEvent<bool>& event) {
  if (event.data()) {
    tapTracker.index = -1;
    tapTracker.count = 0;
    return;
  }
  // The third single-letter press in a row meets this and shows the swipe tip. Resetting the
  // counter means three more are needed before it shows again.
  if (tapTracker.index >= 0 && tapTracker.count > 2) {
    tapTracker.index = -1;
    tapTracker.count = 0;
    if (TipController* tips = TipController::Instance()) tips->ShowTip(kSwipeTip);
  }
}

void PanRecognizer::OnRequestCancel(AppEventBase& /*event*/) { Cancel(); }

void PanRecognizer::OnRequestEnd(SwipeWordEvent& event) {
  // Cleared here as well, because the request can reach the bus without a finger being lifted.
  isSwiping = false;
  Bus().DispatchEventWith(EventNames::OPERATION_ENDED, std::string(event.Value().Item1),
                          std::vector<int>(event.Value().Item2));
}

// Takes effect on a running swipe at the next Update, which cancels it; ResetMe enables the wheel
// again.
void PanRecognizer::OnGameStops(AppEvent<int>& /*event*/) { isEnabled = false; }

void PanRecognizer::OnCloned(const CloneMap& map) {
  OobstructLettersTip = map.Map(OobstructLettersTip);
  // The copied references point at the source's boxes. Until the clone gets its own, NearestBox
  // returns -1 and no letter can be picked.
  boxes.clear();
}

}  // namespace qv
