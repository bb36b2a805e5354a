#include <functional>
#include <string_view>
#include <utility>

#include "economy/ports.h"
#include "game/user_records.h"
#include "game/wiring/wiring.h"
#include "levels/ports.h"
#include "minigames/club_records.h"
#include "minigames/ports.h"
#include "services/ports.h"

namespace qv {

void InstallMinigamesPorts() {
  minigames::Ports& ports = minigames::ports();
  ports.isModeGuideShown.Install(
      [](std::string_view name) { return UserRecords::IsMiniGameGuideShow(name); });
  ports.recordModeGuideShown.Install(
      [](std::string_view name) { UserRecords::RecordMiniGameGuideShow(name); });

  // The club keeps the tickets: the refill dialog reads and fills them there.
  economy::Ports& economy = economy::ports();
  economy.tickets.Install([] { return TicketStore::Instance().Tickets(); });
  economy.isTicketsFull.Install([] { return TicketStore::Instance().IsTicketsFull(); });
  economy.refillTickets.Install([] { TicketStore::Instance().RefillTickets(); });

  // Pressing Next on the level-clear dialog may first offer a club game that just opened; its
  // no-thanks (and a failed online match) goes on to the next level.
  levels::ports().showModeGameGuide.Install(
      [](std::function<void()> next) { return ClubModeRegistry::ShowModeGameGuide(next, next); });
  services::ports().isCarMiniGameGuideShown.Install(
      [] { return ClubModeRegistry::IsCarMiniGameGuideShown(); });
}

}  // namespace qv
