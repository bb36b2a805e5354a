/*
 * Builds names and addresses from the shared settings, picks out special levels and resets the
 * per-run flags.
 */
#include "core/util/app_globals.h"

namespace qv {

AppEventDispatcher& AppGlobals::EventDispatcher() {
  static AppEventDispatcher* dispatcher = new AppEventDispatcher();  // lives to the end of the run
  return *dispatcher;
}

// Assigns into the existing object, so the reference aliases bound to its fields stay valid.
void AppGlobals::ResetRunFlags() { runFlags = RunFlags{}; }

std::string AppGlobals::GetJavaClassName(std::string_view short_name) {
  return PackageName + "." + std::string(short_name);
}

// No slash is added, so Domain must end with one.
std::string AppGlobals::GetUrl(std::string_view path) { return Domain + std::string(path); }

bool AppGlobals::IsGuideLevel(int level) {
  switch (level) {
    case 1:
    case 3:
    case 8:
    case 10:
    case 18:
    case 20:
    case 30:
      return true;
    default:
      return false;
  }
}

int AppGlobals::GetFixedLevelId(int level, float /*unused*/) { return level == 1 ? 1 : -1; }

}  // namespace qv
