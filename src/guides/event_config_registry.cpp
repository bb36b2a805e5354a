/*
 * Fetches the event schedules and keeps them by event id for lookup. RequestConfig either parses
 * the built-in test set or sends a request whose success callback parses the reply into the same
 * table.
 */
#include "guides/event_config_registry.h"

#include "core/util/app_globals.h"
#include "engine/util/log.h"

namespace qv {

EventConfigRequest::EventConfigRequest(SceneObject* host) : BaseAPI(host) { IsSaveCache = false; }

void EventConfigRequest::Request() {
  isEncode = true;
  SendRequest(HttpRequestBuilder().Path("level").Path("eventConfig"));
}

EventConfigRegistry& EventConfigRegistry::Instance() {
  static EventConfigRegistry instance;
  return instance;
}

const EventSchedule* EventConfigRegistry::GetEventById(int id) const {
  auto it = EventDetailDic.find(id);
  // Null means the id has no schedule, which is also the answer before a reply has been parsed.
  // Otherwise the pointer refers to the table's own entry, so it must not be used after that entry
  // is removed.
  return it == EventDetailDic.end() ? nullptr : &it->second;
}

void EventConfigRegistry::RequestConfig(SceneObject* host) {
  if (AppGlobals::isTestEvent) {
    EventSchedule::ParseConfig("test", EventDetailDic);
    return;
  }
  EventConfigRequest request(host);
  request.OnSuccess = [this](const std::string& reply) { OnConfigSuccess(reply); };
  request.OnError = [this](const std::string& message, int code) { OnConfigError(message, code); };
  request.Request();
}

void EventConfigRegistry::OnConfigSuccess(const std::string& reply) {
  EventSchedule::ParseConfig(reply, EventDetailDic);
}

void EventConfigRegistry::OnConfigError(const std::string& message, int code) {
  // Only logs: the table keeps what it held, and no retry is made here.
  Log::Info("EventConfigRegistry: " + message + "    " + std::to_string(code));
}

}  // namespace qv
