#pragma once
// The board's reach to the word preview above the wheel and to the swipe line: the result
// animation of a judged word, the preview's letter labels (where found letters fly from) and the
// colour the swipe line ends in. The page that holds both the board and the wheel installs the
// real one; the built-in one keeps the preview's timings (a correct word's follow-up 0.4 s after
// the result, a repeat's 0.2 s) so the board behaves the same without a preview.
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/util/math_types.h"
#include "wordplay/word_preview.h"

namespace qv {

class SceneObject;

class BoardFeedback {
 public:
  static constexpr float kYesFollowUp = 0.4f;
  static constexpr float kRepeatFollowUp = 0.2f;

  virtual ~BoardFeedback() = default;

  // Plays the result; `then` runs when the preview says so (Yes and Repeat only).
  virtual void SetResult(WordPreviewResult result, std::function<void()> then, Ref<Component> host);
  virtual void FadeOut() {}
  virtual void Hide() {}
  // The preview's per-letter labels, first letter first; may be empty.
  virtual std::vector<Ref<SceneObject>> LetterLabels() { return {}; }
  virtual void LineEnd(Color /*color*/) {}
  virtual void LineClear() {}
};

// The page's own word preview and swipe line, looked up as they are when the board asks (either
// may be missing; then the built-in timings stand in for the preview).
class PreviewFeedback : public BoardFeedback {
 public:
  void SetResult(WordPreviewResult result, std::function<void()> then,
                 Ref<Component> host) override;
  void FadeOut() override;
  void Hide() override;
  std::vector<Ref<SceneObject>> LetterLabels() override;
  void LineEnd(Color color) override;
  void LineClear() override;
};

}  // namespace qv
