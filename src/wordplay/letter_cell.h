#pragma once
// A letter cell of the answer board, handed out by the board's pools.
// Minimal form for the object pools; the board completes it (explanation animation, button).
#include "core/app_event.h"
#include "engine/scene/component.h"

namespace qv {

class LetterCell : public Component {
 public:
  // Stops listening to "show_explain_mark_anim".
  void Dispose();

  void OnShowExplainMarkAnim(AppEventBase& event);
};

}  // namespace qv
