/*
 * Turns server replies into event schedules and answers whether an event is open, how long it has
 * left and whether its start has moved since it was last seen. Replies go through Decode and then
 * the JSON parser; ParseConfig fills a table by id, while Parse returns a single window.
 * ParseConfig also runs CheckNewEvent on what it adds, which keeps the last seen start in
 * PrefsStore.
 */
#include "guides/event_schedule.h"

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

// Without a platform API or a decoded value the result is an empty string, so callers have text to
// parse in either case.
std::string Decode(std::string_view reply) {
  const auto& api = AppGlobals::PlatformAPI;
  if (!api) return std::string();
  return api->eud(reply).value_or(std::string());
}

std::string TestList() {
  // The end lies 86400 seconds, one day, after the current server time, so the built-in events
  // have a day left whenever the list is built.
  const int64_t end = SyncData::GetServerTimestamp() + 86400;
  JsonNode lists = JsonNode::Array();
  for (int id : {2, 1, 3, 4}) {
    JsonNode item = JsonNode::Object();
    item.Set("id", id);
    item.Set("startTime", 1562724000);
    item.Set("endTime", end);
    lists.Add(std::move(item));
  }
  JsonNode data = JsonNode::Object();
  data.Set("count", 3);
  data.Set("lists", std::move(lists));
  JsonNode root = JsonNode::Object();
  root.Set("code", 0);
  root.Set("msg", "success");
  root.Set("data", std::move(data));
  return root.ToString();
}

}  // namespace

void EventSchedule::ParseConfig(std::string_view reply, std::map<int, EventSchedule>& table) {
  const std::string text = AppGlobals::isTestEvent ? TestList() : Decode(reply);
  std::string error;
  const JsonNode root = JsonNode::Parse(text, &error);
  const JsonNode& lists = root["data"]["lists"];
  if (!error.empty() || !lists.IsArray()) {
    Log::Warning("EventSchedule: the event schedule reply cannot be read");
    return;
  }
  for (const JsonNode& item : lists.Items()) {
    if (!item.IsObject()) break;
    EventSchedule schedule;
    schedule.id = item["id"].AsInt();
    schedule.startTime = item["startTime"].AsLong();
    schedule.endTime = item["endTime"].AsLong();
    // Tested before CheckNewEvent, so a repeated id leaves the stored start untouched.
    if (table.count(schedule.id)) {
      Log::Warning("EventSchedule: event " + std::to_string(schedule.id) +
                   " is listed twice; the rest of the list is dropped");
      break;
    }
    schedule.CheckNewEvent();
    table.emplace(schedule.id, schedule);
  }
}

EventSchedule EventSchedule::Parse(std::string_view reply) {
  EventSchedule schedule;
  const JsonNode root = JsonNode::Parse(Decode(reply));
  const JsonNode& event = root["data"]["event"];
  schedule.startTime = event["startTime"].AsLong();
  schedule.endTime = event["endTime"].AsLong();
  return schedule;
}

int64_t EventSchedule::LeftTime() const { return endTime - SyncData::GetServerTimestamp(); }

bool EventSchedule::IsOpening() const {
  const int64_t now = SyncData::GetServerTimestamp();
  // The start is inside the window, the end is not: for 100 to 200, 100 and 199 are open and 200
  // is closed.
  return now < endTime && now >= startTime;
}

void EventSchedule::CheckNewEvent() {
  const std::string key = kSeenStartPrefix + std::to_string(id);
  // An id with nothing stored reads as 0. With 100 stored and a start of 200, 200 is saved and the
  // flag set; the next check finds 200 and leaves the flag alone.
  seenStartTime = PrefsStore::GetInt(key, 0);
  if (seenStartTime == startTime) return;
  seenStartTime = startTime;
  PrefsStore::SetInt(key, static_cast<int>(startTime));
  is_new_event_ = true;
}

std::optional<EventIdRecord> EventIdRecord::CreateWithJson(const JsonNode& node) {
  const JsonNode& id = node["eventId"];
  if (!node.IsObject() || !id.IsNumeric()) return std::nullopt;
  EventIdRecord record;
  record.Id = id.AsInt();
  return record;
}

}  // namespace qv
