#include "economy/ports.h"

#include "core/events/event_names.h"
#include "core/player/consumable_unit.h"
#include "core/util/app_globals.h"
#include "economy/small_economy_dialogs.h"
#include "engine/util/log.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::economy {
namespace {
constexpr int kMaxTickets = RefillTicketDialog::kMaxTickets;
}  // namespace

namespace fallback {

// A fresh unit each time reads the stored count, so nothing cached outlives the store.
int Tickets() { return TicketUnit().Amount(); }
bool IsTicketsFull() { return TicketUnit().Amount() >= kMaxTickets; }
void RefillTickets() {
  TicketUnit unit;
  const int old = unit.Amount();
  unit.SetAmount(kMaxTickets);
  unit.Save();
  if (old != kMaxTickets) {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::TICKET_COUNT_CHANGE, kMaxTickets);
  }
}

void NoBrowser(const std::string& /*url*/) {
  Log::Warning("VIPDialog: no privacy policy address or browser is set");
}

std::string GuideDialogName() { return DialogNames::IAPGuideDialogNew; }

}  // namespace fallback

Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace qv::economy
