#pragma once
// The schedules of the server-timed events, by event id. Start-up asks the game server once
// ("level/eventConfig"); in test-event mode a built-in set stands in and nothing is sent. A failed
// request leaves the table empty for the run.
#include <map>
#include <string>

#include "guides/event_schedule.h"
#include "services/server/base_api.h"

namespace qv {

class SceneObject;

class EventConfigRequest : public BaseAPI {
 public:
  static constexpr const char* kPath = "level/eventConfig";
  explicit EventConfigRequest(SceneObject* host);
  void Request();
};

class EventConfigRegistry {
 public:
  static constexpr int Wheel = 1;
  static constexpr int Bottle = 2;
  static constexpr int Boggle = 3;
  static constexpr int Constellation = 4;

  static EventConfigRegistry& Instance();

  std::map<int, EventSchedule> EventDetailDic;

  // Called once by the master object at start-up with itself as the request's host.
  static void Init(SceneObject* host) { Instance().RequestConfig(host); }
  const EventSchedule* GetEventById(int id) const;
  void RequestConfig(SceneObject* host);
  void OnConfigSuccess(const std::string& reply);
  void OnConfigError(const std::string& message, int code);
};

}  // namespace qv
