#include "wordplay/letter_cell.h"

#include "core/app_globals.h"
#include "core/event_names.h"

namespace qv {

void LetterCell::Dispose() {
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::SHOW_EXPLAIN_MARK_ANIM, this,
                                                    &LetterCell::OnShowExplainMarkAnim);
}

void LetterCell::OnShowExplainMarkAnim(AppEventBase& /*event*/) {}

}  // namespace qv
