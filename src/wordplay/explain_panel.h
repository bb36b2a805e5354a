#pragma once
// Shows a bought explanation under a highlight of its row for 3 seconds; the very first one
// carries a "Tips:" label. A new swipe or the end of the level hides it at once.
#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class CanvasGroup;
class Text;
class WordLine;

class ExplainPanel : public Component {
 public:
  static constexpr const char* kFirstShowKey = "explain_first_show";
  static constexpr const char* kTipsLabel = "<color=#00a900>Tips:</color> ";
  static constexpr float kHeight = 169;
  static constexpr float kHold = 3;

  Ref<CanvasGroup> _canvasGroup;
  Ref<Text> content;
  Ref<WordLine> currentWordline;

  void Start() override;
  void OnDestroy() override;

  void OnExplainClick(AppEvent<WordLine*>& e);
  void Hide();

 private:
  void SetBorders(WordLine* line, bool on);
  Sequence seq_;
  bool listening_ = false;
};

}  // namespace qv
