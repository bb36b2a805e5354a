/*
 * Counts each upload request for the current run and logs it.
 */
#include "core/synchronize_scr.h"

#include "engine/log.h"

namespace qv {

void SynchronizeScr::PostLocalData() {
  ++posted_;
  Log::Info("SynchronizeScr: progress upload requested");
}

}  // namespace qv
