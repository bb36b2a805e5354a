#pragma once
// Server time for rules the player must not cheat by moving the device clock. Learned once per
// run (from the platform's "OnTimestampSynced" answer, relayed by the master object, or from the
// game server via Request) and carried forward by a monotonic stopwatch; before that it falls
// back to the device clock. Never stored, so each run synchronises afresh.
//
// Lives on the master object, which survives scene loads; while it exists PrefsStore uses it as
// "now" for date-time defaults. When the game server cannot be reached at start, the time is
// asked again each time its retry wait is over, until either side answers.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/objects/mono_singleton.h"
#include "core/storage/prefs_store.h"

namespace qv {

class SyncData : public MonoSingleton<SyncData> {
 public:
  static constexpr const char* kServerTimePath = "config/tssca";

  // Current server Unix time in seconds, halves of the stopwatch rounded to even.
  static int64_t GetServerTimestamp();
  // The same instant; its local form uses the device zone's rules for that instant (summer time
  // included), so it agrees with the device's local clock.
  static PrefsStore::DateTime ServerTime();

  // Asks the platform for the server time (done on the first frame).
  void SyncServerTime();
  // Fetches the time from the game server (GET "config/tssca", never from the reply cache).
  void Request();
  // Decimal seconds (surrounding blanks allowed); empty counts as 0, and 0 or less leaves the
  // clock unsynchronised. Other text is rejected (false, logged) and nothing changes.
  bool OnTimestampSynced(std::string_view text);
  bool IsSynced() const { return serverSeconds > 0; }

  // The two outcomes of Request, public so the reply rules can be driven directly.
  void OnServerTimeReply(const std::string& reply);
  void OnServerTimeError(const std::string& message, int code);

  void Start() override;
  void Update() override;

  int64_t serverSeconds = 0;

 private:
  // at_start: the fetch of the first frame, which neither replaces a time already known nor
  // falls back to the device clock.
  void SendTimeRequest(bool at_start);
  int64_t Timestamp() const;
  void SyncToDeviceClock();
  double stopwatch_start_ = 0;
  bool retry_time_ = false;
};

}  // namespace qv
