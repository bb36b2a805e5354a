/*
 * Lets the guides layer read first-launch and bomb-lock records, credit stars and refill the
 * constellation's hearts, each port forwarding one call to its owner when invoked.
 */
#include "events/constellation/constellation_energy.h"
#include "game/user_records.h"
#include "game/wiring/wiring.h"
#include "guides/ports.h"

namespace qv {

void InstallGuidesPorts() {
  guides::Ports& p = guides::ports();
  p.isFirstLaunch.Install([] { return UserRecords::IsFirstLaunch(); });
  p.isBombLocked.Install([] { return UserRecords::IsLockBomb(); });
  p.creditStars.Install([](int stars) { UserRecords::AddLevelClearProgressStar(stars); });
  p.refillConstellationHearts.Install([] { ConstellationEnergy::Instance().RefillHearts(); });
}

}  // namespace qv
