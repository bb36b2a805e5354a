/*
 * Holds the single instance of each item amount and routes changes by a delta through AddAmount,
 * which limits the sum, into SetAmount, which does the clamping, saving and notifying. The reason
 * overload of AddCredits then passes the result on to the platform bridge. Units are
 * function-local statics, so each is built on the first call to its accessor and shared from then
 * on.
 */
#include "core/user_items.h"

#include <climits>
#include <initializer_list>
#include <string>

#include "core/app_globals.h"
#include "services/platform_bridge.h"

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
  // Summed in 64 bits so that int overflow cannot wrap: INT_MAX plus 5 stays at INT_MAX, while 3
  // plus -10 gives -7, which SetAmount turns into 0.
  const long long sum = static_cast<long long>(unit.Amount()) + delta;
  SetAmount(unit, sum > INT_MAX ? INT_MAX : static_cast<int>(sum < INT_MIN ? INT_MIN : sum), notify,
            save);
}

void UserItems::SetAmount(ConsumableUnit& unit, int value, bool notify, bool save) {
  const int old = unit.Amount();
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
  // The credits have already changed here; without a bridge only the reporting is skipped.
  if (!api) return;
  // This is the requested delta, not the applied one: from 3 credits, -10 is reported as -10.
  if (!reason.empty()) api->ReportRealTimeEvent("coin_change", reason, std::to_string(delta));
  api->UpdateCoinValue(GetCredits());
}

void UserItems::ReloadFromStore() {
  for (ConsumableUnit* unit : std::initializer_list<ConsumableUnit*>{
           &credit(), &star(), &word(), &score(), &hint(), &bomb(), &bigHint()}) {
    unit->Reload();
  }
}

}  // namespace qv
