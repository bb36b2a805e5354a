#include "wordplay/letter_box.h"

#include "core/app_globals.h"
#include "core/event_names.h"
#include "wordplay/chain.h"

namespace qv {

void LetterBox::Dispose() {
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::GAME_IS_READY, this,
                                                    &LetterBox::OnGameIsReady);
  if (chain) {
    if (AppEventDispatcher* dispatcher = chain->EventDispatcher()) {
      dispatcher->RemoveEventListener(EventNames::CHAIN_BROKEN, this, &LetterBox::OnChainBroken);
    }
    chain->Dispose();
  }
}

void LetterBox::OnGameIsReady(AppEventBase& /*event*/) {}

void LetterBox::OnChainBroken(AppEvent<bool>& /*event*/) {}

}  // namespace qv
