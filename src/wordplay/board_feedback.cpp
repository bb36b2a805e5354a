#include "wordplay/board_feedback.h"

#include "core/delay_scheduler.h"

namespace qv {

void BoardFeedback::SetResult(WordPreviewResult result, std::function<void()> then,
                              Ref<Component> host) {
  if (!then) return;
  if (result == WordPreviewResult::Yes) {
    DelayScheduler::Schedule(kYesFollowUp, std::move(then), host);
  } else if (result == WordPreviewResult::Repeat) {
    DelayScheduler::Schedule(kRepeatFollowUp, std::move(then), host);
  }
}

}  // namespace qv
