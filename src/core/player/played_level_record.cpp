/*
 * Fills in a missing id list and leaves an existing one untouched.
 */
#include "core/player/played_level_record.h"

namespace qv {

void PlayedLevelRecord::Check() {
  if (!PlayedIds) PlayedIds.emplace();
}

}  // namespace qv
