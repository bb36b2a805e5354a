/*
 * Keeps a server-based clock by storing one received timestamp with the stopwatch reading taken at
 * that moment and adding the time elapsed since. Awake registers the clock with PrefsStore, Start
 * asks the platform for the time, and OnTimestampSynced stores the answer. Until a positive
 * timestamp arrives, readers get the device clock.
 */
#include "core/sync_data.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

#include "core/app_globals.h"
#include "core/time_util.h"
#include "engine/log.h"
#include "engine/time.h"
#include "services/platform_bridge.h"

namespace qv {

int64_t SyncData::GetServerTimestamp() {
  const SyncData* sync = Instance();
  return sync ? sync->Timestamp() : TimeUtil::GetCurrentUnixTimeStamp();
}

PrefsStore::DateTime SyncData::ServerTime() {
  return PrefsStore::DateTime(std::chrono::seconds(GetServerTimestamp()));
}

int64_t SyncData::Timestamp() const {
  if (serverSeconds <= 0) return TimeUtil::GetCurrentUnixTimeStamp();
  // With 1700000000 received at stopwatch 12.0, a reading at 15.6 gives 1700000003.6, rounded to
  // 1700000004.
  const double elapsed = Time::realtimeSinceStartup() - stopwatch_start_;
  // Halves go to the even neighbour (the default rounding mode).
  const double t = std::nearbyint(static_cast<double>(serverSeconds) + elapsed);
  return static_cast<int32_t>(t);
}

void SyncData::SyncServerTime() {
  // Without a platform interface no request is made and the device clock stays in use.
  if (const auto& api = AppGlobals::PlatformAPI) api->SyncTime();
}

bool SyncData::OnTimestampSynced(std::string_view text) {
  int64_t seconds = 0;
  if (!text.empty()) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be consumed, so "12.5" and "12 " are refused before any member changes.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
      Log::Error("SyncData: server time \"" + std::string(text) + "\" is not a whole number");
      return false;
    }
  }
  // These two belong together: a new timestamp with the old stopwatch start would count the
  // earlier elapsed time again.
  serverSeconds = seconds;
  stopwatch_start_ = Time::realtimeSinceStartup();
  return true;
}

void SyncData::Awake() {
  MonoSingleton<SyncData>::Awake();
  PrefsStore::SetServerTimeSource([] { return ServerTime(); });
}

void SyncData::Start() { SyncServerTime(); }

void SyncData::OnDestroy() {
  // A second copy being destroyed must not remove the source while another instance is still the
  // live one.
  if (Instance() == this || !Instance()) PrefsStore::SetServerTimeSource(nullptr);
}

}  // namespace qv
