#pragma once
// The game-wide clock the player cannot move by changing the device time: the server's Unix time,
// learned once per run (the platform answers SyncTime with "OnTimestampSynced") and advanced by a
// monotonic stopwatch. Until then, and without a live instance, it is the device clock.
//
// Put one on an object kept across scene loads (the master object). The server-time request of
// the game server (Request) joins with the request classes.
#include <cstdint>
#include <string_view>

#include "core/mono_singleton.h"
#include "core/prefs_store.h"

namespace qv {

class SyncData : public MonoSingleton<SyncData> {
 public:
  // Current server Unix time in seconds.
  static int64_t GetServerTimestamp();
  // The same instant; its local form is the device's time zone.
  static PrefsStore::DateTime ServerTime();

  // Asks the platform for the server time (done on the first frame).
  void SyncServerTime();
  // Decimal seconds; empty counts as 0 (not synchronised). Other text is rejected (false) and
  // nothing changes.
  bool OnTimestampSynced(std::string_view text);
  bool IsSynced() const { return serverSeconds > 0; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  int64_t serverSeconds = 0;

 private:
  int64_t Timestamp() const;
  double stopwatch_start_ = 0;
};

}  // namespace qv
