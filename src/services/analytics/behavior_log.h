#pragma once
// The analytics recorder for what the player does (behaviour events). Each event is a name plus a
// compact JSON object whose "info" is an "@"-joined snapshot of the player's state; it goes out
// through the platform bridge and nothing is stored or queued here. The snapshot operations ask
// the platform first and read nothing while behaviour logging is switched off.
#include <functional>
#include <string>
#include <string_view>

#include "services/server/entry_scene.h"

namespace qv {

// Page ids carried by purchase-related logs.
enum class LogPage {
  Home = 1,
  Game = 2,
  Challenge = 3,
  MiniGame = 4,
  LevelClear = 5,
  Wheel = 6,
  WallPaperShop = 7,
  Constellation = 8,
};

// Purchase entry points.
enum class LogAction {
  ShopButton = 1,
  FreeHint = 2,
  FloatIAP = 3,
  IAPGuide = 4,
  Clue = 5,
  MiniGameContinue = 6,
  Ticket = 7,
  PigBank = 8,
  Wheel = 9,
  GoldElephant = 10,
  Constellation = 11,
};

class BehaviorLog {
 public:
  // Name and text unchanged to the platform, whatever the behaviour-log switch says.
  static void SendEvent(std::string_view name, std::string_view text);
  // Nine-field snapshot; "ext" and "adif" only when not empty.
  static void recordUserBehavior(std::string_view name, std::string_view ext,
                                 std::string_view adif = {});
  // Seven-field snapshot; "ext" as a JSON number only when count is above 0.
  static void recordUserBehavior(std::string_view name, int count);
  // Six-field snapshot; "ext" only when not empty.
  static void LogSkipLevel(std::string_view name, std::string_view ext);
  // Ten-field purchase snapshot. For "purchase_ok" a positive amount is counted into the credits
  // (the coins are taken as granted already). ext is the price and product id joined with "@".
  static void LogPurchase(std::string_view name, int amount, std::string_view source,
                          std::string_view ext);

  static int GetPageId(EntryScene scene) { return static_cast<int>(scene); }
  // ShopButton..Ticket keep their number; every other action is 0.
  static int GetActionId(LogAction action);
  static int GetActionId(int action);

  // Snapshot fields other loggers share.
  static int CurrentLevel();
  static std::string TestGroup();
  static int PayMode();
  // The piggy bank's coins, which the economy keeps.
  static int BankCoins();
  // Coins spent, wrong words and hints of the level being played (0 when the stored counters
  // belong to another level), and the all-time wrong words and hints.
  static int LevelCostCoins();
  static int LevelErrors();
  static int LevelHints();
  static int TotalErrors();
  static int TotalHints();

 private:
  static bool Enabled();
  static void Report(std::string_view name, const std::string& info, std::string_view ext,
                     std::string_view adif);
};

}  // namespace qv
