/*
 * Keeps the single shared Ports object, built on first use, and the fallback that stores the
 * skipped-level flag.
 */
#include "levels/ports.h"

#include "core/storage/prefs_store.h"
#include "levels/skip_level_dialog.h"

namespace qv::levels {

namespace fallback {

void SetSkippedLevel(bool skipped) { PrefsStore::SetBool(SkipLevelDialog::kSkippedKey, skipped); }

}  // namespace fallback

Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace qv::levels
