#pragma once
// Conversion events the marketing side defines without a release: remote configuration names the
// events, the counters they watch and the thresholds. The game only reports actions by id; an
// action bumps its counters, re-checks the events that read them, and sends the ones that now
// pass to the ad networks' event APIs. A sent event is remembered so it fires once per player,
// unless configured as repeatable.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Remote keys; "{evt}" is the lower-cased event name.
class EventLogKeys {
 public:
  static constexpr const char* KEY_EVENT_MAPS = "evt_maps";
  static constexpr const char* KEY_EVENT_LISTS = "evt_lists";
  static constexpr const char* KEY_EVENT_ENABLE = "evt_{evt}_on";
  static constexpr const char* KEY_EVENT_RULE = "evt_{evt}_rule";
  // Per-player memory that a non-repeatable event was sent.
  static constexpr const char* KEY_IS_LOGGED_PREFIX = "is_log_";

  static std::string Lower(std::string_view name);
  static std::string EnableKey(std::string_view event);
  static std::string RuleKey(std::string_view event);
  static std::string LoggedKey(std::string_view event);
};

class ConversionEventTrigger {
 public:
  static void TriggerAction(int action) { TriggerAction(action, 0); }
  static void TriggerAction(int action, int value);
  // Prices and revenue stay double from the store text on.
  static void TriggerActionWithBundle(int action, double value, std::string_view bundle);
  // Whether the event was sent.
  static bool SendLog(std::string_view event, double value, std::string_view bundle);
  // Reloads variable -> events from "evt_maps"; a text that does not parse keeps the map empty.
  static void UpdateEventMaps();

  // Events whose rules use one of the action's variables, in order, each once.
  static std::vector<std::string> GetEventsByAction(int action);
  // The variable -> events map of this run (tests; a fresh run clears it).
  static std::map<std::string, std::vector<std::string>>& EventMaps();

 private:
  static void RunTriggerAction(int action, double value, std::string_view bundle);
  static void RecordAction(int action, double value);
};

// The game's entry: one shortcut per action.
class ConversionActionLog {
 public:
  static void TriggerAction(int action, int value = 0) {
    ConversionEventTrigger::TriggerAction(action, value);
  }
  static void LogLoginCount();
  static void OnLevelFinish(int level);
  static void LogHintCount();
  static void LogBigHintCount();
  static void LogErrorCount();
  static void LogVideoAdShow();
  static void LogRateUs() {}
};

}  // namespace qv
