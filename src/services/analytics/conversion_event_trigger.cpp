/*
 * Turns player actions into conversion events set up by remote configuration. An action first
 * updates its stored counters; then the variables tied to it are looked up in a cached
 * variable-to-events map, and each event found goes through SendLog. There the enable switch, the
 * definition, the already-logged flag and the rules must all agree before anything is sent.
 * Recording has to come before the lookup, because the rules read the counters just changed.
 */
#include "services/analytics/conversion_event_trigger.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "platform/platform_bridge.h"
#include "services/analytics/conversion_event_rules.h"
#include "services/analytics/conversion_event_variables.h"

namespace qv {
namespace {

// Replaces the first "{evt}" (5 characters) with the event name in lower case: "x_{evt}" and "Buy"
// give "x_buy". A pattern without the placeholder comes back unchanged.
std::string WithEvent(std::string_view pattern, std::string_view event) {
  std::string key(pattern);
  const size_t at = key.find("{evt}");
  if (at != std::string::npos) key.replace(at, 5, EventLogKeys::Lower(event));
  return key;
}

}  // namespace

std::string EventLogKeys::Lower(std::string_view name) {
  std::string out(name);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string EventLogKeys::EnableKey(std::string_view event) {
  return WithEvent(KEY_EVENT_ENABLE, event);
}

std::string EventLogKeys::RuleKey(std::string_view event) {
  return WithEvent(KEY_EVENT_RULE, event);
}

// Lower-casing makes "Buy" and "buy" share one logged flag.
std::string EventLogKeys::LoggedKey(std::string_view event) {
  return KEY_IS_LOGGED_PREFIX + Lower(event);
}

// One map for the process, returned by reference so that the lookup and the update work on the
// same data.
std::map<std::string, std::vector<std::string>>& ConversionEventTrigger::EventMaps() {
  static std::map<std::string, std::vector<std::string>> maps;
  return maps;
}

void ConversionEventTrigger::TriggerAction(int action, int value) {
  RunTriggerAction(action, value, {});
}

void ConversionEventTrigger::TriggerActionWithBundle(int action, double value,
                                                     std::string_view bundle) {
  RunTriggerAction(action, value, bundle);
}

void ConversionEventTrigger::RunTriggerAction(int action, double value, std::string_view bundle) {
  // For a rule such as "count >= 3", this order makes the third action itself fire the event; the
  // other way round it would wait for the fourth.
  RecordAction(action, value);
  for (const std::string& event : GetEventsByAction(action)) SendLog(event, value, bundle);
}

void ConversionEventTrigger::RecordAction(int action, double value) {
  using T = TriggerVariableTable;
  // An action without a case changes no counter, but its events are still looked up afterwards.
  // Only the level, purchase and ad value cases use the value.
  switch (action) {
    case T::ACTION_LOGIN:
      LoginActionRecorder::RecordLogin();
      break;
    case T::ACTION_LEVEL:
      LevelActionRecorder::RecordLevel(value);
      break;
    case T::ACTION_HINT:
      HintActionRecorder::RecordHint();
      break;
    case T::ACTION_BIG_HINT:
      HintActionRecorder::RecordBigHint();
      break;
    case T::ACTION_ERROR:
      HintActionRecorder::RecordError();
      break;
    case T::ACTION_IAP:
      IapValueRecord::RecordPurchase(value);
      break;
    case T::ACTION_AD_IMP:
      AdActionRecorder::RecordImpression();
      break;
    case T::ACTION_AD_CLICK:
      AdActionRecorder::RecordClick();
      break;
    case T::ACTION_AD_LTV:
      AdActionRecorder::RecordAdValue(value);
      break;
    default:
      break;
  }
}

std::vector<std::string> ConversionEventTrigger::GetEventsByAction(int action) {
  auto& maps = EventMaps();
  // The map is fetched only while it is empty. A failed fetch is thus retried at the next action,
  // while a filled map stays as it is until UpdateEventMaps is called again.
  if (maps.empty()) UpdateEventMaps();
  std::vector<std::string> events;
  if (maps.empty()) return events;
  for (const std::string& variable : TriggerVariableTable::GetVariableListByActionId(action)) {
    auto it = maps.find(variable);
    if (it == maps.end()) continue;
    for (const std::string& event : it->second) {
      // One event may be listed under several variables of the same action; without this test it
      // would be sent more than once for a single action. The order of first appearance is kept.
      if (std::find(events.begin(), events.end(), event) == events.end()) events.push_back(event);
    }
  }
  return events;
}

void ConversionEventTrigger::UpdateEventMaps() {
  auto& maps = EventMaps();
  // Clearing comes before the checks, so a missing platform or unusable text leaves the map empty
  // and not outdated.
  maps.clear();
  const auto& api = AppGlobals::PlatformAPI;
  if (!api) return;
  const std::string text = api->GetStringByRemoteKey(EventLogKeys::KEY_EVENT_MAPS);
  if (text.empty()) return;
  const JsonNode node = JsonNode::Parse(text);
  if (!node.IsObject()) return;
  for (const auto& [variable, events] : node.Members()) {
    std::vector<std::string>& list = maps[variable];
    for (const JsonNode& e : events.Items()) list.push_back(e.Value());
  }
}

// Returns true only if the event passed every check, even when its definition names neither
// network and nothing goes out.
bool ConversionEventTrigger::SendLog(std::string_view event, double value,
                                     std::string_view bundle) {
  if (event.empty()) return false;
  const auto& api = AppGlobals::PlatformAPI;
  if (!api || !api->IsFucEnableByRemoteKey(EventLogKeys::EnableKey(event))) return false;
  const std::optional<ConversionEventDef> def =
      ConversionEventDef::Parse(api->GetStringByRemoteKey(EventLogKeys::RuleKey(event)));
  if (!def) return false;
  const std::string logged = EventLogKeys::LoggedKey(event);
  // Checked before the rules, so a one-time event that has already fired skips their evaluation.
  if (!def->repeated && PrefsStore::GetBool(logged, false)) return false;
  if (def->rules.empty() || !RuleEvaluator::RuleFunction(def->rules)) return false;
  if (!def->repeated) {
    // Marked and saved before the sending calls, so an interruption during sending cannot make a
    // one-time event fire again; repeated events never touch the flag.
    PrefsStore::SetBool(logged, true);
    PrefsStore::Save();
  }
  if (def->fbName) {
    // This name takes the purchase call, which carries the value and the bundle; other Facebook
    // events are sent by name alone.
    if (*def->fbName == "fb_mobile_purchase") {
      api->RecordPurchaseSuccess(PlatformBridge::NumberText(value), bundle);
    } else {
      api->RecordFbAppEvent(*def->fbName);
    }
  }
  // Independent of the Facebook branch: a definition with both names is reported to both.
  if (def->adwName) api->ReportEventByFireBase(*def->adwName, bundle);
  return true;
}

void ConversionActionLog::LogLoginCount() {
  ConversionEventTrigger::TriggerAction(TriggerVariableTable::ACTION_LOGIN);
}

// The finished level travels as the action's value and reaches LevelActionRecorder through
// RecordAction; the count-style actions here pass none.
void ConversionActionLog::OnLevelFinish(int level) {
  ConversionEventTrigger::TriggerAction(TriggerVariableTable::ACTION_LEVEL, level);
}

void ConversionActionLog::LogHintCount() {
  ConversionEventTrigger::TriggerAction(TriggerVariableTable::ACTION_HINT);
}

void ConversionActionLog::LogBigHintCount() {
  ConversionEventTrigger::TriggerAction(TriggerVariableTable::ACTION_BIG_HINT);
}

void ConversionActionLog::LogErrorCount() {
  ConversionEventTrigger::TriggerAction(TriggerVariableTable::ACTION_ERROR);
}

void ConversionActionLog::LogVideoAdShow() {
  ConversionEventTrigger::TriggerAction(TriggerVariableTable::ACTION_AD_IMP);
}

}  // namespace qv
