/*
 * Publishes the live wheel as a singleton and fills in what the base zone leaves to the mode: the
 * letter order, the hidden answers, and ending the swipe demo when a shuffle starts.
 */
#include "wordplay/pan.h"

#include "wordplay/answer_slot.h"
#include "wordplay/swipe_to_form_a_word.h"
#include "wordplay/word_region.h"

namespace qv {

void Pan::Awake() {
  // Set before the base Awake, so code run from there can already reach the wheel.
  instance_ = Ref<Pan>(this);
  OperatingZone<AnswerInfo>::Awake();
}

void Pan::OnDestroy() {
  if (IsInitialized()) Deinitialize();
  // Covers a wheel that was never initialized; the comparison keeps an old wheel from clearing a
  // newer one's registration.
  if (instance_.get() == this) instance_.reset();
}

void Pan::Deinitialize() {
  OperatingZone<AnswerInfo>::Deinitialize();
  if (instance_.get() == this) instance_.reset();
}

std::vector<std::string> Pan::HiddenAnswerWords() const {
  WordRegion* board = WordRegion::instance();
  if (!board) return OperatingZone<AnswerInfo>::HiddenAnswerWords();
  std::vector<std::string> words;
  for (const auto& slot : board->GetWordAnswers()) {
    if (slot && !slot->IsShown()) words.push_back(slot->word());
  }
  return words;
}

void Pan::OnEnterShuffle() {
  OperatingZone<AnswerInfo>::OnEnterShuffle();
  if (SwipeToFormAWord* demo = SwipeToFormAWord::instance()) demo->Done();
}

std::vector<int> Pan::GetPanWordIndexes() {
  if (levelInfo && levelInfo->isGuideLevel()) {
    std::vector<int> order(static_cast<size_t>(numLetters));
    // Four letters give 0, 1, 2, 3.
    for (int k = 0; k < numLetters; ++k) order[static_cast<size_t>(k)] = k;
    return order;
  }
  return indexStore.restore ? indexStore.restore(currentLevelOrdinal) : std::vector<int>{};
}

void Pan::SavePanWordIndexes() {
  if (levelInfo && levelInfo->isGuideLevel()) return;
  if (indexStore.save) indexStore.save(indexes, currentLevelOrdinal);
}

}  // namespace qv
