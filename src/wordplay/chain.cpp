#include "wordplay/chain.h"

namespace qv {

void Chain::Initialize() {
  if (!event_dispatcher_) event_dispatcher_ = std::make_unique<AppEventDispatcher>();
}

void Chain::Dispose() {
  if (!event_dispatcher_) return;
  event_dispatcher_->Dispose();
  event_dispatcher_.reset();
}

}  // namespace qv
