#pragma once
// The server's schedule of one event: its id and its time window (server Unix seconds). Each id
// remembers the start time it last saw, so a schedule whose start moved counts as a new event.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/json_node.h"

namespace qv {

class EventSchedule {
 public:
  static constexpr const char* kSeenStartPrefix = "event_detail_";

  int id = 0;
  int64_t startTime = 0;
  int64_t endTime = 0;
  int64_t seenStartTime = 0;

  // Decodes the reply through the platform and adds its "data"."lists" to the table in order;
  // an unreadable reply, a missing list or an id already there stops the walk (what was added
  // stays). In test-event mode a built-in list of four schedules stands in for the reply.
  static void ParseConfig(std::string_view reply, std::map<int, EventSchedule>& table);
  // "data"."event"'s window, id 0.
  static EventSchedule Parse(std::string_view reply);

  int64_t LeftTime() const;
  bool IsOpening() const;
  bool IsNewEvent() const { return is_new_event_; }
  void IsNewEvent(bool value) { is_new_event_ = value; }
  // Compares with the stored start of this id; a different one is stored and marks the event new.
  void CheckNewEvent();

 private:
  bool is_new_event_ = false;
};

class EventIdRecord {
 public:
  int Id = 0;
  static std::optional<EventIdRecord> CreateWithJson(const JsonNode& node);
};

}  // namespace qv
