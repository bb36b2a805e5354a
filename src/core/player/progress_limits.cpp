/*
 * Passes each entry of kPrefsRanges to PlayerPrefs as the integer range of its key.
 */
#include "core/player/progress_limits.h"

#include "engine/storage/player_prefs.h"

namespace qv::progress_limits {

void InstallPrefsRanges() {
  for (const KeyRange& r : kPrefsRanges) PlayerPrefs::SetIntRange(r.key, r.min, r.max);
}

}  // namespace qv::progress_limits
