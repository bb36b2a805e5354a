/*
 * Walks the player through the first swipe on level 1. OnGuideProgress turns level stages into
 * steps, DoAction carries the steps out, and OnOperationEnded filters swipes on their way to the
 * board while guideWord is set. Step 1 holds input, step 2 puts the props up and releases input,
 * step 3 removes them and moves on. guideWord is the shared switch: once it is reset, swipes pass
 * unchanged.
 */
#include "guides/first_level_guide.h"

#include "core/events/event_names.h"
#include "core/events/event_system_switch.h"
#include "core/util/app_globals.h"
#include "guides/guide_manager.h"
#include "levels/level_controller.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "wordplay/answer_info.h"
#include "wordplay/pan.h"
#include "wordplay/swipe_to_form_a_word.h"

namespace qv {

void FirstLevelGuide::Awake() {
  GuideObject::Awake();
  // Two buses are in play: swipes come over the app dispatcher, level stages over the guide bus.
  // OnDestroy has to remove the same two pairs.
  AppGlobals::EventDispatcher().AddEventListener(EventNames::OPERATION_ENDED, this,
                                                 &FirstLevelGuide::OnOperationEnded);
  GuideManager::EventBus().AddEventListener(EventNames::GUIDE_PROGRESS, this,
                                            &FirstLevelGuide::OnGuideProgress);
}

void FirstLevelGuide::OnDestroy() {
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::OPERATION_ENDED, this,
                                                    &FirstLevelGuide::OnOperationEnded);
  GuideManager::EventBus().RemoveEventListener(EventNames::GUIDE_PROGRESS, this,
                                               &FirstLevelGuide::OnGuideProgress);
  // A scene change in the middle of the tutorial must not leave the screen dead.
  EventSystemSwitch::Hide();
}

void FirstLevelGuide::Relay(const std::string& word, const std::vector<int>& positions) {
  AppEventDispatcher& bus = AppGlobals::EventDispatcher();
  bus.DispatchEventWith(EventNames::CHECK_ANSWER, std::string(word), std::vector<int>(positions));
}

void FirstLevelGuide::ShowHint(const std::string& word, float delay) {
  SwipeToFormAWord* demo = SwipeToFormAWord::instance();
  if (!demo) return;
  SwipeToFormAWordContext context;
  context.word = word;
  context.loops = 0;
  context.delay = delay;
  if (Pan* pan = Pan::instance()) {
    context.GetLetterBoxesWithWord = [pan = Ref<Pan>(pan)](const std::string& w) {
      return pan.alive() ? pan->GetLetterBoxesWithWord(w) : std::vector<Ref<LetterBox>>{};
    };
  }
  demo->Show(context);
}

void FirstLevelGuide::OnOperationEnded(SwipeWordEvent& event) {
  const std::string& word = event.Value().Item1;
  const std::vector<int>& positions = event.Value().Item2;
  // No word, or an empty one, means nothing is being taught, so the swipe passes as it is.
  if (!guideWord || guideWord->empty() || AnswerInfo::Equals(word, *guideWord)) {
    Relay(word, positions);
    return;
  }
  // The blanked event still carries the positions, so the board hears of the swipe even though its
  // word is withheld.
  Relay(std::string(), positions);
  ShowHint(*guideWord, kReplayDelay);
}

void FirstLevelGuide::OnGuideProgress(GuideProgressEvent& event) {
  if (IsCompleted()) {
    guideWord.reset();
    return;
  }
  const LevelController& levels = LevelController::Instance();
  if (levels.MaxAvailableLevel() >= 2) {
    guideWord.reset();
    MoveToEnd(false);
    return;
  }
  if (levels.MaxAvailableLevel() != 1 || levels.CurrentLevel != 1) {
    guideWord.reset();
    return;
  }
  switch (event.data()) {
    case GuideTriggerStage::WillEnterLevel:
      // From the start, or again after a run that ended in the middle of it.
      if (StepId() != 1) {
        // TakeDown clears what an interrupted run left up before step 1 starts again; a record at
        // 2, for example, goes back to 1.
        TakeDown();
        MoveToStep(1);
      }
      break;
    case GuideTriggerStage::DidEnterLevel:
      // Guarded by the step, so a second arrival at step 2 does not move on before the word is
      // found.
      if (StepId() == 1) MoveNext();
      break;
    case GuideTriggerStage::MatchAnswer:
    case GuideTriggerStage::MatchAnswerFinished:
      MoveNext();
      break;
    case GuideTriggerStage::WillExitLevel:
      TakeDown();
      MoveToEnd(false);
      break;
    case GuideTriggerStage::LeftGamePage:
      // Home before the word was found: nothing of the tutorial stays on home, and it starts
      // over when level 1 is entered again.
      TakeDown();
      EventSystemSwitch::Hide();
      // Step 0 is stored, so the next WillEnterLevel sees a step other than 1 and begins afresh.
      RestartLater();
      break;
    default:
      break;
  }
}

std::string FirstLevelGuide::WheelGuideWord() {
  // A page without a board yet asks for the wheel level's shortest answer (the first such in
  // the board's order), so the tutorial still teaches the swipe.
  Pan* pan = Pan::instance();
  if (!pan || !pan->levelInfo) return std::string();
  std::string best;
  for (const auto& entry : pan->levelInfo->answerInfos()) {
    const std::string& word = entry.second ? entry.second->word : entry.first;
    // Equal lengths are settled by string comparison: of "tea" and "eat", "eat" is kept.
    if (best.empty() || word.size() < best.size() || (word.size() == best.size() && word < best)) {
      best = word;
    }
  }
  return best;
}

std::string FirstLevelGuide::Message(const std::string& word) {
  std::string text = kMessage;
  // kMessage must keep its "{0}": replace throws when find returns npos. The 3 below is the length
  // of that marker.
  const size_t at = text.find("{0}");
  return text.replace(at, 3, word);
}

void FirstLevelGuide::SetRowHighlight(bool on) { first_level_board::Highlight(guideLine, on); }

void FirstLevelGuide::TakeDown() {
  // Read before the reset, since it decides below whether the row and the hand have to be taken
  // down.
  const bool asking = guideWord.has_value();
  guideWord.reset();
  if (Pan* pan = Pan::instance(); pan && pan->recognizer.alive()) {
    pan->recognizer->IgnoreDialog = false;
  }
  TakeDownProps();
  DialogManager::ForceClose(DialogNames::SimpleGuide);
  if (asking) {
    SetRowHighlight(false);
    if (SwipeToFormAWord* demo = SwipeToFormAWord::instance()) demo->Done();
  }
  // Dropped last, because SetRowHighlight works through it.
  guideLine = Ref<WordLine>();
}

void FirstLevelGuide::DoAction() {
  GuideObject::DoAction();
  switch (StepId()) {
    case 1:
      EventSystemSwitch::Show();
      break;
    case 2: {
      guideWord = first_level_board::GuideWord();
      // A missing board gives no value and falls back to the wheel. An empty word from the board
      // is kept as it is and ends the guide below.
      if (!guideWord) guideWord = WheelGuideWord();
      guideLine = first_level_board::RowOf(*guideWord);
      if (guideWord->empty()) {
        EventSystemSwitch::Hide();
        MoveToEnd(false);
        return;
      }
      std::vector<SceneObject*> highlighted;
      Pan* pan = Pan::instance();
      if (pan) highlighted.push_back(&pan->object());
      if (WordPreview* preview = WordPreview::instance()) highlighted.push_back(&preview->object());
      if (SceneObject* row = first_level_board::RowObject(guideLine)) highlighted.push_back(row);
      // SetElements just records the objects; OnAttach lifts them, so the list is filled before
      // the dialog gets its reference to this guide.
      SetElements(highlighted);
      SetRowHighlight(true);
      if (pan && pan->recognizer.alive()) pan->recognizer->IgnoreDialog = true;
      auto context =
          std::make_shared<SimpleGuideDialogContext>(Message(*guideWord), GuideAttachableRef(this));
      context->playOpenSound = false;
      context->SortingLayer = kSortingLayer;
      context->OrderInLayer = kSortingOrder;
      DialogManager::ShowDialog(DialogNames::SimpleGuide, context, DialogShowMode::kStack);
      ShowHint(*guideWord, SwipeToFormAWord::kStartDelay);
      // Input comes back last, when word, props and hand are in place.
      EventSystemSwitch::Hide();
      break;
    }
    case 3: {
      guideWord.reset();
      if (Pan* pan = Pan::instance(); pan && pan->recognizer.alive()) {
        pan->recognizer->IgnoreDialog = false;
      }
      DialogManager::ForceClose(DialogNames::SimpleGuide);
      OnDetach();
      SetRowHighlight(false);
      if (SwipeToFormAWord* demo = SwipeToFormAWord::instance()) demo->Done();
      // Runs DoAction again for the following step; if step 3 is the group's end, MoveNext returns
      // at once.
      MoveNext();
      break;
    }
    default:
      break;
  }
}

}  // namespace qv
