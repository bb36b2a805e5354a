/*
 * Builds positional snapshots of the player's state and hands them, wrapped in JSON, to the
 * platform bridge. The public snapshot operations check the logging switch first, then collect
 * fields, then pass through SendEvent, where an absent bridge means the event is dropped. Counters
 * come from the live behaviour object when there is one and otherwise from the preference store.
 */
#include "services/analytics/behavior_log.h"

#include "core/player/level_progress.h"
#include "core/player/pay_mode.h"
#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "platform/platform_bridge.h"
#include "services/ports.h"
#include "services/server/at_fields.h"

namespace qv {
namespace {

// The run's behaviour object; before it exists the stored counters are read as they are (those
// of another level read as 0).
int PerLevelCounter(int (UserBehaviorStats::*get)(), const char* key) {
  // The live object takes precedence over storage; the member pointer and the key passed in must
  // therefore name the same counter.
  if (UserBehaviorStats* stats = UserBehaviorStats::Current()) return (stats->*get)();
  if (PrefsStore::GetInt(UserBehaviorStats::kLevelKey, 0) != BehaviorLog::CurrentLevel()) return 0;
  return PrefsStore::GetInt(key, 0);
}

// Needs no level check, unlike PerLevelCounter, because these totals run across levels.
int Total(int (UserBehaviorStats::*get)() const, const char* key) {
  if (UserBehaviorStats* stats = UserBehaviorStats::Current()) return (stats->*get)();
  return PrefsStore::GetInt(key, 0);
}

// level, credits, stars, hints, bigHints, bombs.
AtFields ItemFields(int credits) {
  // The values carry no names, only their position, so a field added or moved here shifts
  // everything that callers append after it.
  AtFields f;
  f.Add(BehaviorLog::CurrentLevel())
      .Add(credits)
      .Add(UserItems::GetStars())
      .Add(UserItems::GetHints())
      .Add(UserItems::GetBigHints())
      .Add(UserItems::GetBombs());
  return f;
}

}  // namespace

int BehaviorLog::CurrentLevel() { return LevelProgress::Get().currentLevel; }

std::string BehaviorLog::TestGroup() {
  const auto& api = AppGlobals::PlatformAPI;
  return api ? api->GetTestGroup() : std::string();
}

int BehaviorLog::PayMode() { return pay_mode::Height(); }

int BehaviorLog::BankCoins() { return services::ports().bankCoins(); }

int BehaviorLog::LevelCostCoins() {
  return PerLevelCounter(&UserBehaviorStats::GetLevelCostCoinCnt,
                         UserBehaviorStats::kLevelCostCoinKey);
}
int BehaviorLog::LevelErrors() {
  return PerLevelCounter(&UserBehaviorStats::GetLevelErrorCnt, UserBehaviorStats::kLevelErrorKey);
}
int BehaviorLog::LevelHints() {
  return PerLevelCounter(&UserBehaviorStats::GetLevelHintCnt, UserBehaviorStats::kLevelHintKey);
}
int BehaviorLog::TotalErrors() {
  return Total(&UserBehaviorStats::GetTotalErrorCnt, UserBehaviorStats::kTotalErrorKey);
}
int BehaviorLog::TotalHints() {
  return Total(&UserBehaviorStats::GetTotalHintCnt, UserBehaviorStats::kTotalHintKey);
}

// No platform counts as switched off, so the snapshot operations return before reading any player
// state.
bool BehaviorLog::Enabled() {
  const auto& api = AppGlobals::PlatformAPI;
  return api && api->IsUserBehaviorLogEnable();
}

// Does not check the switch itself; each caller has to do so before building the info text.
void BehaviorLog::Report(std::string_view name, const std::string& info, std::string_view ext,
                         std::string_view adif) {
  JsonNode payload = JsonNode::Object();
  payload.Set("info", info);
  if (!ext.empty()) payload.Set("ext", ext);
  if (!adif.empty()) payload.Set("adif", adif);
  SendEvent(name, payload.ToString());
}

void BehaviorLog::SendEvent(std::string_view name, std::string_view text) {
  if (const auto& api = AppGlobals::PlatformAPI) api->ReportEventByFireBase(name, text);
}

void BehaviorLog::recordUserBehavior(std::string_view name, std::string_view ext,
                                     std::string_view adif) {
  if (!Enabled()) return;
  AtFields f = ItemFields(UserItems::GetCredits());
  // Three more fields after the shared six make the nine of this event; the order of the calls is
  // the order in the text.
  f.Add(TestGroup()).Add(PayMode()).Add(BankCoins());
  Report(name, f.Text(), ext, adif);
}

// Builds its own payload because Report takes ext as text, while here the count has to go in as a
// number. A count of 0 or less leaves the key out.
void BehaviorLog::recordUserBehavior(std::string_view name, int count) {
  if (!Enabled()) return;
  AtFields f = ItemFields(UserItems::GetCredits());
  f.Add(BankCoins());
  JsonNode payload = JsonNode::Object();
  payload.Set("info", f.Text());
  if (count > 0) payload.Set("ext", count);
  SendEvent(name, payload.ToString());
}

void BehaviorLog::LogSkipLevel(std::string_view name, std::string_view ext) {
  if (!Enabled()) return;
  Report(name, ItemFields(UserItems::GetCredits()).Text(), ext, {});
}

void BehaviorLog::LogPurchase(std::string_view name, int amount, std::string_view source,
                              std::string_view ext) {
  if (!Enabled()) return;
  int credits = UserItems::GetCredits();
  // With 200 credits and an amount of 50, "purchase_ok" reports 250 and any other name reports
  // 200. The amount is also sent as a field of its own in both cases.
  if (amount > 0 && name == "purchase_ok") credits += amount;
  // Starts from an empty list instead of ItemFields because purchases have a different layout: the
  // level's spending follows the credits, and stars, hints and bombs are not included.
  AtFields f;
  f.Add(CurrentLevel())
      .Add(credits)
      .Add(LevelCostCoins())
      .Add(amount)
      .Add(LevelErrors())
      .Add(LevelHints())
      .Add(TotalErrors())
      .Add(TotalHints())
      .Add(source)
      .Add(PayMode());
  Report(name, f.Text(), ext, {});
}

int BehaviorLog::GetActionId(LogAction action) { return GetActionId(static_cast<int>(action)); }

// The range test relies on ShopButton and Ticket being the lowest and highest ids that are kept: 7
// stays 7, while 8 (PigBank) and anything below 1 become 0.
int BehaviorLog::GetActionId(int action) {
  return action >= static_cast<int>(LogAction::ShopButton) &&
                 action <= static_cast<int>(LogAction::Ticket)
             ? action
             : 0;
}

}  // namespace qv
