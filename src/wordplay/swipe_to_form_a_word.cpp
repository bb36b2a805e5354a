/*
 * Runs the demonstration as a chain of delayed steps around one per-frame mover. Show leads to
 * StartWith, which builds the path from the boxes' positions; BeginPass waits, then sets isMoving
 * so that Update walks the path, and EndPass either leads to another pass or calls Done. There is
 * one pending step at a time, and scheduling a new one replaces it.
 */
#include "wordplay/swipe_to_form_a_word.h"

#include "core/time/delay_scheduler.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "ui/fx/smooth_path_util.h"
#include "wordplay/letter_box.h"
#include "wordplay/line_drawer.h"

namespace qv {

void SwipeToFormAWord::Awake() { instance_ = Ref<SwipeToFormAWord>(this); }

void SwipeToFormAWord::OnDestroy() {
  DropPending();
  // A newer instance may have taken the slot in its Awake, so only the current holder clears it.
  if (instance_.get() == this) instance_.reset();
}

void SwipeToFormAWord::Show(const SwipeToFormAWordContext& context) {
  if (SceneObject* c = content.get()) c->SetActive(true);
  OnShow(context);
}

void SwipeToFormAWord::Done() {
  DropPending();
  isMoving = false;
  currentWord.reset();
  if (LineDrawer* line = LineDrawer::instance()) line->Clear();
  if (SceneObject* c = content.get()) c->SetActive(false);
}

void SwipeToFormAWord::ShowHand(bool on) {
  if (Image* h = hand.get()) h->object().SetActive(on);
}

void SwipeToFormAWord::OnShow(const SwipeToFormAWordContext& context) {
  // A repeated request for the word on show leaves the run alone. Done clears currentWord, so the
  // same word can start again afterwards.
  if (currentWord && *currentWord == context.word) return;
  ShowHand(false);
  if (context.delay != 0) {
    ScheduleAfter(kStartDelay, [this, context] { StartWith(context); });
  } else {
    StartWith(context);
  }
}

void SwipeToFormAWord::StartWith(const SwipeToFormAWordContext& context) {
  DropPending();
  currentWord = context.word;
  wordBoxes = context.GetLetterBoxesWithWord ? context.GetLetterBoxesWithWord(context.word)
                                             : std::vector<Ref<LetterBox>>{};
  loops = context.loops;
  std::vector<Vector3> points;
  for (const Ref<LetterBox>& box : wordBoxes) {
    if (const LetterBox* b = box.get()) points.push_back(b->transform().position());
  }
  path.Reset(kSpeed, points);
  elapsed = 0;
  passesDone = 0;
  handStart = points.empty() ? Vector3{} : points.front();
  BeginPass();
}

void SwipeToFormAWord::BeginPass() {
  isMoving = false;
  if (LineDrawer* line = LineDrawer::instance()) line->Begin();
  if (Image* h = hand.get()) h->transform().SetPosition(handStart);
  ShowHand(false);
  ScheduleAfter(kHandDelay, [this] {
    ShowHand(true);
    isMoving = true;
  });
}

void SwipeToFormAWord::Update() {
  if (!isMoving) return;
  if (path.isFinished(elapsed)) {
    elapsed = 0;
    ++passesDone;
    isMoving = false;
    ScheduleAfter(kPassGap, [this] { EndPass(); });
    return;
  }
  elapsed += Time::deltaTime();
  std::vector<Vector3> points =
      SmoothPathUtil::GetSmoothPoints(path.CalculatePath(elapsed), kSmoothSamples);
  if (LineDrawer* line = LineDrawer::instance()) line->Draw(points);
  if (!points.empty()) {
    if (Image* h = hand.get()) h->transform().SetPosition(points.back());
  }
}

void SwipeToFormAWord::EndPass() {
  DropPending();
  if (LineDrawer* line = LineDrawer::instance()) line->Clear();
  ShowHand(false);
  // With loops at 2, passesDone is 1 after the first pass and another follows; at 2 the run ends.
  // With loops at 0 the count is ignored.
  if (loops > 0 && passesDone >= loops) {
    Done();
    return;
  }
  // Update has already waited one gap with the full line on show; this second one runs with the
  // line cleared.
  ScheduleAfter(kPassGap, [this] { BeginPass(); });
}

void SwipeToFormAWord::DropPending() {
  pendingAction = nullptr;
  pendingCancelled = true;
}

void SwipeToFormAWord::ScheduleAfter(float seconds, std::function<void()> step) {
  pendingAction = std::move(step);
  pendingCancelled = false;
  // A timer runs only the step it was started for: an older timer still running must not fire
  // a newer step early.
  const uint64_t generation = ++pending_generation_;
  DelayScheduler::Schedule(
      seconds,
      [this, generation] {
        if (generation != pending_generation_ || pendingCancelled || !pendingAction) return;
        std::function<void()> step = std::move(pendingAction);
        // Cleared before the call, because the step may schedule its successor, and clearing
        // afterwards would drop that one.
        DropPending();
        step();
      },
      Ref<Component>(this));
}

void SwipeToFormAWord::OnCloned(const CloneMap& map) {
  content = map.Map(content);
  hand = map.Map(hand);
}

}  // namespace qv
