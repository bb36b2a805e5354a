#pragma once
// What the game remembers of the player's purchases.
//
// Only what the main-mode levels and start-up read so far; the shop fills in the rest.
namespace qv {

class PurchaseData {
 public:
  static constexpr const char* kIsPurchasedKey = "is_purchased";
  static constexpr const char* kLastArriveDoorKey = "last_arrivedoor_time";
  static constexpr const char* kHillTimesKey = "iap_hill_times";
  static constexpr const char* kLevelPlayedKey = "level_played";

  // Start-up; nothing to prepare yet.
  static void Init() {}
  // Rolls the daily purchase counters over once a day or more has passed since the last call,
  // then remembers now.
  static void ArrivalDoor();
  // 2 for a player who has purchased, 1 when the platform reports the pay-mode hill, else 0.
  static int GetHillHeight();
  // The player has completed a purchase at least once.
  static bool GetIsPurchased();
};

}  // namespace qv
