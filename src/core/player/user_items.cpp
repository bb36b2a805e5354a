/*
 * Keeps one function-local static unit per item kind, built on first access, and sends balance
 * changes down one path: the Add functions pass their unit to AddAmount, which forms the sum, and
 * SetAmount floors, stores, saves and notifies. The reasoned credits overload, hints, big hints
 * and stars then do further work through the platform or the ports, after listeners have run.
 */
#include "core/player/user_items.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>

#include "core/player/level_progress.h"
#include "core/ports.h"
#include "core/util/app_globals.h"
#include "platform/platform_bridge.h"

namespace qv {

CreditUnit& UserItems::credit() {
  static CreditUnit unit;
  return unit;
}
StarUnit& UserItems::star() {
  static StarUnit unit;
  return unit;
}
WordUnit& UserItems::word() {
  static WordUnit unit;
  return unit;
}
ScoreUnit& UserItems::score() {
  static ScoreUnit unit;
  return unit;
}
Hint& UserItems::hint() {
  static Hint unit;
  return unit;
}
BombUnit& UserItems::bomb() {
  static BombUnit unit;
  return unit;
}
BigHint& UserItems::bigHint() {
  static BigHint unit;
  return unit;
}

void UserItems::AddAmount(ConsumableUnit& unit, int delta, bool notify, bool save) {
  if (delta == 0) return;
  // Widened so that a huge grant saturates instead of wrapping into a negative amount.
  const long long sum = static_cast<long long>(unit.Amount()) + delta;
  SetAmount(unit, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)), notify, save);
}

void UserItems::SetAmount(ConsumableUnit& unit, int value, bool notify, bool save) {
  const int old = unit.Amount();
  // Overspending empties the balance: 3 hints with a delta of -5 give -2, stored as 0, and
  // listeners get 3 and 0.
  if (value < 1) value = 0;
  if (value == old) return;
  unit.SetAmount(value);
  if (save) unit.Save();
  if (notify) unit.Fire(old, value);
}

void UserItems::AddCredits(int delta, bool notify, bool save) {
  AddAmount(credit(), delta, notify, save);
}

void UserItems::AddCredits(int delta, std::string_view reason, bool notify, bool save) {
  AddAmount(credit(), delta, notify, save);
  const auto& api = AppGlobals::PlatformAPI;
  if (!api) return;
  // Sends the requested delta, not the applied one: spending 50 from 30 reports -50, while the
  // amount sent below is 0.
  if (!reason.empty()) api->ReportRealTimeEvent("coin_change", reason, std::to_string(delta));
  api->UpdateCoinValue(GetCredits());
}

void UserItems::AddWords(int delta, bool notify, bool save) {
  AddAmount(word(), delta, notify, save);
}

void UserItems::AddScores(int delta, bool notify, bool save) {
  AddAmount(score(), delta, notify, save);
}

void UserItems::AddBombs(int delta, bool notify, bool save) {
  AddAmount(bomb(), delta, notify, save);
}

void UserItems::AddHints(int delta, bool notify, bool save) {
  AddAmount(hint(), delta, notify, save);
  if (delta < 0) core::ports().hintsSpent();
}

void UserItems::AddBigHints(int delta, bool notify, bool save) {
  AddAmount(bigHint(), delta, notify, save);
  if (delta < 0) core::ports().bigHintsSpent();
}

void UserItems::AddStars(int delta, bool notify, bool save) {
  AddAmount(star(), delta, notify, save);
  // Reached for a delta of 0 too, so AddStars(0, ...) still syncs. With 10 stars, a delta of 2 and
  // a total of 11, listeners that are notified hear 10 to 12, then 12 to 11.
  if (const std::optional<int> total = core::ports().titleTotalStars()) {
    if (*total != GetStars()) SetAmount(star(), *total, notify, save);
  }
  core::ports().updateTitles();
}

int UserItems::GetAnimAcountByMoney(int amount) {
  // 7 coins give 3 icons, 20 give 10, and 40 give 20, cut to 15.
  const int count = amount < 6 ? 3 : amount / 2;
  return std::min(count, 15);
}

std::string UserItems::GetBasicInfo() {
  return std::to_string(LevelProgress::Get().maxPassedLevel) + "@" + std::to_string(GetStars()) +
         "@" + std::to_string(GetCredits());
}

std::string UserItems::GetHomeClickInfo() {
  return GetBasicInfo() + "@" + std::to_string(GetHints()) + "@" + std::to_string(GetBigHints()) +
         "@" + std::to_string(GetBombs());
}

void UserItems::ReloadFromStore() {
  // A new item kind must be listed here too, or it is not reloaded.
  for (ConsumableUnit* unit : std::initializer_list<ConsumableUnit*>{
           &credit(), &star(), &word(), &score(), &hint(), &bomb(), &bigHint()}) {
    unit->Reload();
  }
}

}  // namespace qv
