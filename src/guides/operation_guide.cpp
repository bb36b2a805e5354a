/*
 * Runs the idle timer that starts and stops the swipe demonstration. Guide progress events switch
 * isActive, and Update counts idle time only while it is set. shownHint stays set after a
 * demonstration starts, which blocks a repeat until a touch, a showing guide or deactivation
 * clears it through StopHint.
 */
#include "guides/operation_guide.h"

#include "core/events/event_names.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "guides/first_level_guide.h"
#include "guides/guide_manager.h"
#include "levels/level_controller.h"
#include "wordplay/pan.h"
#include "wordplay/swipe_to_form_a_word.h"

namespace qv {

void OperationGuide::Awake() {
  GuideManager::EventBus().AddEventListener(EventNames::GUIDE_PROGRESS, this,
                                            &OperationGuide::OnGuideProgress);
}

void OperationGuide::OnDestroy() {
  GuideManager::EventBus().RemoveEventListener(EventNames::GUIDE_PROGRESS, this,
                                               &OperationGuide::OnGuideProgress);
}

// The level is read again on each event, and one above kLastHintedLevel switches the hint off
// whatever the stage. Stages other than entering or leaving a level keep isActive as it was.
void OperationGuide::OnGuideProgress(AppEvent<GuideTriggerStage>& event) {
  currentLevel = LevelController::Instance().MaxAvailableLevel();
  if (currentLevel > kLastHintedLevel) {
    isActive = false;
    return;
  }
  if (event.data() == GuideTriggerStage::DidEnterLevel) isActive = true;
  if (event.data() == GuideTriggerStage::WillExitLevel) isActive = false;
}

void OperationGuide::StopHint() {
  if (shownHint == ShownHint::SwipeToFormAWord) {
    if (SwipeToFormAWord* demo = SwipeToFormAWord::instance()) demo->Done();
  }
  shownHint = ShownHint::None;
}

void OperationGuide::Update() {
  if (!isActive) {
    if (shownHint != ShownHint::None) {
      idleTime = 0;
      StopHint();
    }
    return;
  }
  if (Input::GetPointerDown() || GuideManager::ExistsShowingGuide()) {
    idleTime = 0;
    StopHint();
  }
  if (Input::GetPointerUp()) idleTime = 0;
  if (shownHint != ShownHint::None) return;
  if (idleTime >= kIdleSeconds) {
    idleTime = 0;
    // Set before the word and the demo are looked up, so a failed lookup also uses up this idle
    // spell instead of being retried each frame.
    shownHint = ShownHint::SwipeToFormAWord;
    std::optional<std::string> word = first_level_board::GuideWord();
    if (!word) word = FirstLevelGuide::WheelGuideWord();
    if (word->empty()) return;
    SwipeToFormAWord* demo = SwipeToFormAWord::instance();
    if (!demo) return;
    SwipeToFormAWordContext context;
    context.word = *word;
    context.loops = 0;
    if (Pan* pan = Pan::instance()) {
      // The demo may ask for the letters after the wheel is gone; the Ref check then yields an
      // empty list.
      context.GetLetterBoxesWithWord = [pan = Ref<Pan>(pan)](const std::string& w) {
        return pan.alive() ? pan->GetLetterBoxesWithWord(w) : std::vector<Ref<LetterBox>>{};
      };
    }
    demo->Show(context);
    return;
  }
  idleTime += Time::deltaTime();
}

}  // namespace qv
