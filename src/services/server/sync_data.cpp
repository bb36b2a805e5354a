#include "services/server/sync_data.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/net/host_reachability.h"
#include "engine/scene/ref.h"
#include "engine/scene/time.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/server/base_api.h"
#include "services/server/http_request_builder.h"

namespace qv {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

int64_t SyncData::GetServerTimestamp() {
  const SyncData* sync = Instance();
  return sync ? sync->Timestamp() : TimeUtil::GetCurrentUnixTimeStamp();
}

PrefsStore::DateTime SyncData::ServerTime() {
  // A sys_seconds instant: its local text and calendar fields are taken with the zone rules in
  // force at that instant, not the 1970 offset.
  return PrefsStore::DateTime(std::chrono::seconds(GetServerTimestamp()));
}

int64_t SyncData::Timestamp() const {
  if (serverSeconds <= 0) return TimeUtil::GetCurrentUnixTimeStamp();
  const double elapsed = Time::realtimeSinceStartup() - stopwatch_start_;
  // Halves go to the even neighbour (the default rounding mode). Kept in 64 bits: cutting to 32
  // would wrap in 2038.
  return static_cast<int64_t>(std::nearbyint(static_cast<double>(serverSeconds) + elapsed));
}

void SyncData::SyncServerTime() {
  if (const auto& api = AppGlobals::PlatformAPI) api->SyncTime();
}

void SyncData::Request() { SendTimeRequest(false); }

void SyncData::SendTimeRequest(bool at_start) {
  BaseAPI api(gameObject());
  api.ForceRequest = true;
  api.IsSaveCache = false;
  // The reply goes through the payload decoder below, which takes the encoded form of the raw
  // bytes; without this flag it would get the plain text and never decode it.
  api.isEncode = true;
  const Ref<SyncData> self(this);
  api.OnSuccess = [self, at_start](const std::string& reply) {
    SyncData* sync = self.get();
    // The start-up fetch only fills in for a platform that has not answered.
    if (sync && !(at_start && sync->IsSynced())) sync->OnServerTimeReply(reply);
  };
  api.OnError = [self, at_start](const std::string& message, int code) {
    SyncData* sync = self.get();
    if (!sync) return;
    if (at_start) {
      // Unsynchronised time already reads the device clock; the platform may still answer.
      Log::Info("SyncData: game server time not available (" + std::to_string(code) + " " +
                message + ")");
      // An absent server is asked again once its retry wait is over (see Update).
      sync->retry_time_ = BaseAPI::ServerUnreachable();
      return;
    }
    sync->OnServerTimeError(message, code);
  };
  HttpRequestBuilder builder;
  builder.Path(kServerTimePath)
      .Method(HttpMethodKind::Get)
      .Header("Content-Type", HttpValue("application/json"));
  api.SendRequest(builder);
}

void SyncData::OnServerTimeReply(const std::string& reply) {
  std::optional<std::string> decoded;
  if (const auto& api = AppGlobals::PlatformAPI) decoded = api->eud(reply);
  if (!decoded || decoded->empty()) {
    SyncToDeviceClock();
    return;
  }
  std::string error;
  const JsonNode root = JsonNode::Parse(*decoded, &error);
  if (!error.empty()) {
    Log::Warning("SyncData: server time reply is not JSON (" + error + "); using the device clock");
    SyncToDeviceClock();
    return;
  }
  if (root.IsMissing() || root.IsNull()) return;
  const JsonNode& data = root["data"];
  if (data.IsMissing() || data.IsNull()) return;
  OnTimestampSynced(data["ts"].Value());
}

void SyncData::OnServerTimeError(const std::string& message, int code) {
  const std::string line = "SyncData: server time request failed (" + std::to_string(code) + " " +
                           message + "); using the device clock";
  if (BaseAPI::ServerUnreachable()) {
    Log::Info(line);
  } else {
    Log::Warning(line);
  }
  SyncToDeviceClock();
}

void SyncData::SyncToDeviceClock() {
  OnTimestampSynced(std::to_string(TimeUtil::GetCurrentUnixTimeStamp()));
}

bool SyncData::OnTimestampSynced(std::string_view text) {
  const std::string_view digits = TrimBlanks(text);
  int64_t seconds = 0;
  if (!digits.empty()) {
    // from_chars takes no "+" sign; a decimal integer may still carry one.
    std::string_view number = digits;
    if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    if (ec != std::errc() || ptr != number.data() + number.size()) {
      Log::Error("SyncData: server time \"" + std::string(text) + "\" is not a whole number");
      return false;
    }
  }
  serverSeconds = seconds;
  stopwatch_start_ = Time::realtimeSinceStartup();
  return true;
}

void SyncData::Start() {
  SyncServerTime();
  // The game server's clock fills in when the platform gives none.
  SendTimeRequest(true);
}

void SyncData::Update() {
  if (!retry_time_) return;
  if (IsSynced()) {
    retry_time_ = false;
    return;
  }
  if (!HostReachability::MaySend(AppGlobals::Domain)) return;
  retry_time_ = false;
  SendTimeRequest(true);
}

}  // namespace qv
