#pragma once
// What the economy asks of the layers above it (the level controller, the activity scheduler,
// the titles, the player records, the game's scenes). The game's start-up installs these
// (src/game/wiring/economy.cpp); each fallback is the answer until then.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/util/math_types.h"
#include "engine/util/port.h"
#include "services/server/activity_detail.h"

namespace qv {

class Transform;

// The three offer activities: the guide offer of the game page, the discount offer, the guide
// offer of the home page.
enum class OfferActivity { Discount1 = 0, Discount2 = 1, Discount3 = 2 };

}  // namespace qv

namespace qv::economy {

namespace fallback {
int Tickets();
bool IsTicketsFull();
void RefillTickets();
void NoBrowser(const std::string& url);
std::string GuideDialogName();
}  // namespace fallback

struct Ports {
  // The player's levels.
  Port<int()> maxAvailableLevel{"economy.maxAvailableLevel", [] { return 1; }};
  Port<int()> currentLevel{"economy.currentLevel", [] { return 1; }};

  // The activity scheduler's feature gates.
  Port<bool()> onlineRewardEnabled{"economy.onlineRewardEnabled"};
  Port<bool()> bankEnabled{"economy.bankEnabled"};
  Port<bool(int level)> wallpaperEnabled{"economy.wallpaperEnabled"};

  // The offers' activities and their pop-up marks (the activity scheduler).
  Port<std::shared_ptr<ActivityDetail>(OfferActivity)> offerActivity{"economy.offerActivity"};
  Port<bool(OfferActivity, int level)> shouldPopupOffer{"economy.shouldPopupOffer"};
  Port<void(OfferActivity)> setOfferPopupDone{"economy.setOfferPopupDone"};
  // Makes the record the offer's current activity for that many seconds from now.
  Port<void(OfferActivity, std::shared_ptr<ActivityDetail>, int64_t seconds)> startOfferActivity{
      "economy.startOfferActivity"};
  // Ends all three offer activities now (after a purchase of an offer).
  Port<void()> endOfferActivities{"economy.endOfferActivities"};
  // The name the guide dialog opens under (its current style).
  Port<std::string()> guideDialogName{"economy.guideDialogName", fallback::GuideDialogName};

  // The player's records and statistics.
  Port<bool()> isFirstLaunch{"economy.isFirstLaunch", [] { return true; }};
  // Counts a watched video in the current level's play statistics.
  Port<void()> recordWatchVideo{"economy.recordWatchVideo"};
  Port<void()> recordShopView{"economy.recordShopView"};
  Port<void()> recordVideoAdView{"economy.recordVideoAdView"};
  // The player's egg-reward switch goes off as the daily bonus opens.
  Port<void()> recordEggRewardDisabled{"economy.recordEggRewardDisabled"};
  Port<bool()> memberRewardDue{"economy.memberRewardDue"};
  Port<void()> recordMemberRewardTime{"economy.recordMemberRewardTime"};
  // Counts a guide-offer show and stores its level.
  Port<void(int level)> recordGuideShow{"economy.recordGuideShow"};

  // The level of the player's job title, 0 for none (the titles).
  Port<int()> currentTitleLevel{"economy.currentTitleLevel"};

  // The club's tickets; until the club keeps its own, the ticket unit of the player's amounts.
  Port<int()> tickets{"economy.tickets", fallback::Tickets};
  Port<bool()> isTicketsFull{"economy.isTicketsFull", fallback::IsTicketsFull};
  // Back to a full count, stored, and announced as "ticket_count_change".
  Port<void()> refillTickets{"economy.refillTickets", fallback::RefillTickets};

  // The home page's play button while the home page is up, where landing rewards fly.
  Port<Transform*()> homePlayButton{"economy.homePlayButton"};
  // Where the growth entry is, for a medal leaving `from`; without one the medal stays put.
  Port<Vector3(Vector3 from)> growthPosition{"economy.growthPosition",
                                             [](Vector3 from) { return from; }};
  // The main scene's page (home or game) the coin counter sits on.
  Port<int()> mainScenePage{"economy.mainScenePage"};
  // Opens an address in the system browser.
  Port<void(const std::string& url)> openUrl{"economy.openUrl", fallback::NoBrowser};
};

Ports& ports();

}  // namespace qv::economy
