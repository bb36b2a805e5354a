#pragma once
// What the server, ads, analytics and account services ask of the layers above them. Each port
// gives its fallback until src/game/wiring/services.cpp installs the real answer at start-up.
#include <string_view>

#include "engine/util/port.h"

namespace qv::services {

struct Ports {
  // The in-level purchase guide: the shop's hill rule and the scheduler's third discount.
  Port<bool()> shouldShowHillGuide{"services.shouldShowHillGuide", [] { return false; }};
  Port<bool(int level)> shouldPopupDiscount3{"services.shouldPopupDiscount3",
                                             [](int) { return false; }};
  // The purchase history.
  Port<bool(double price)> isPurchasedOrderAbovePrice{"services.isPurchasedOrderAbovePrice",
                                                      [](double) { return false; }};
  Port<bool(std::string_view sku)> isPurchasedOrderContainSku{
      "services.isPurchasedOrderContainSku", [](std::string_view) { return false; }};

  // The piggy bank's coins, for the behaviour log's snapshots.
  Port<int()> bankCoins{"services.bankCoins", [] { return 0; }};
  // Whether this run is the install's first.
  Port<bool()> isFirstLaunch{"services.isFirstLaunch", [] { return false; }};
  // The free-hint activity of the scheduler, which offers the free hint without its limit.
  Port<bool(int level)> freeHintActivityOn{"services.freeHintActivityOn",
                                           [](int) { return false; }};
  // The difficulty base of the next level requests (the levels' tolerance tracker).
  Port<float()> difficultyBase{"services.difficultyBase", [] { return 0.0f; }};

  Port<bool()> isCarMiniGameGuideShown{"services.isCarMiniGameGuideShown", [] { return false; }};
  Port<bool()> isWallpaperFunctionUnlocked{"services.isWallpaperFunctionUnlocked",
                                           [] { return false; }};

  // The music pauses while a video plays (true) and comes back after it (false).
  Port<void(bool playing)> videoPlaying{"services.videoPlaying"};
  // A wake notification opens the daily bonus, or the daily challenge where its entry is shown.
  Port<void()> showDailyBonus{"services.showDailyBonus"};
  Port<bool()> isDailyChallengeShown{"services.isDailyChallengeShown", [] { return false; }};

  // Where the team id of a login reply goes (the team store).
  Port<void(int teamId)> joinedTeamStore{"services.joinedTeamStore"};
};

Ports& ports();

}  // namespace qv::services
