/*
 * Rolls a coin amount by testing tiers from rarest to commonest and stopping at the first hit.
 */
#include "events/wheel_player_info.h"

#include "engine/util/random.h"

namespace qv {

int WheelPlayerInfo::GetRandomCredits(int base) {
  Random& r = Random::Global();
  int amount = 0;
  // A call takes two to four draws from the shared generator, so reordering these tests shifts
  // later rolls.
  if (r.Range(0, 2000) == 0) {
    amount = r.Range(4000, 40000);
  } else if (r.Range(0, 200) == 0) {
    amount = r.Range(400, 4000);
  } else if (r.Range(0, 20) == 0) {
    amount = r.Range(40, 400);
  } else {
    amount = r.Range(0, 40);
  }
  return base + 5 * amount;
}

}  // namespace qv
