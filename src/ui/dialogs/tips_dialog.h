#pragma once
// A short tip over whatever is open, closing itself after 2 s of game time (so it stays while the
// game is paused by time scale) or when tapped. The back key leaves it alone.
#include <string>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_common.h"

namespace qv {

class CanvasGroup;
class Text;

class TipsDialog : public DialogBaseT<TipsDialogContext> {
 public:
  static constexpr float kShowSeconds = 2;

  Ref<Text> tipsTxt;
  Ref<CanvasGroup> canvasGroup;
  Sequence mainTween;

  // Opens "TipsDialog" in toast mode with the text.
  static void ShowDialog(const std::string& text);

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  void OnCloseClickEvent() { Close(true, true); }
  void OnDestroy() override;

  static void RegisterTemplate();
};

}  // namespace qv
