/*
 * Runs what follows a judged word, either after a fixed delay or when the word preview decides.
 * PreviewFeedback looks up the preview and the line on each call and stores no pointer to them, so
 * they may come and go between calls.
 */
#include "wordplay/board_feedback.h"

#include "core/time/delay_scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "wordplay/line_drawer.h"

namespace qv {

// Plays nothing itself: it only schedules the callback, and for a result with no follow-up the
// callback is dropped without running.
void BoardFeedback::SetResult(WordPreviewResult result, std::function<void()> then,
                              Ref<Component> host) {
  if (!then) return;
  if (result == WordPreviewResult::Yes) {
    DelayScheduler::Schedule(kYesFollowUp, std::move(then), host);
  } else if (result == WordPreviewResult::Repeat) {
    DelayScheduler::Schedule(kRepeatFollowUp, std::move(then), host);
  }
}

void PreviewFeedback::SetResult(WordPreviewResult result, std::function<void()> then,
                                Ref<Component> host) {
  WordPreview* preview = WordPreview::instance();
  if (!preview) {
    BoardFeedback::SetResult(result, std::move(then), std::move(host));
    // The callback has been moved from, so it must not reach the call below.
    return;
  }
  // The preview runs `then` itself, when its own result animation says so.
  preview->SetResult(result, std::move(then));
}

void PreviewFeedback::FadeOut() {
  if (WordPreview* preview = WordPreview::instance()) preview->FadeOut();
}

void PreviewFeedback::Hide() {
  if (WordPreview* preview = WordPreview::instance()) preview->SetActive(false);
}

std::vector<Ref<SceneObject>> PreviewFeedback::LetterLabels() {
  std::vector<Ref<SceneObject>> labels;
  WordPreview* preview = WordPreview::instance();
  if (!preview) return labels;
  for (const Ref<Text>& text : preview->layoutGroupChildren) {
    // Inactive labels are skipped, so a position in the result counts the letters on show, not the
    // preview's children.
    if (text && text->object().activeSelf()) labels.emplace_back(text->gameObject());
  }
  return labels;
}

void PreviewFeedback::LineEnd(Color color) {
  if (LineDrawer* line = LineDrawer::instance()) line->End(color);
}

void PreviewFeedback::LineClear() {
  if (LineDrawer* line = LineDrawer::instance()) line->Clear();
}

}  // namespace qv
