#pragma once
// The Boggle battle's reports: the platform's real-time "boggle" channel and the behaviour log's
// "boggle_<action>" event, which the battle sends together.
#include <string>
#include <string_view>

#include "core/util/app_globals.h"
#include "platform/platform_bridge.h"
#include "services/analytics/behavior_log.h"

namespace qv {

struct BoggleReport {
  static void RealTime(std::string_view action, std::string_view label) {
    if (AppGlobals::PlatformAPI)
      AppGlobals::PlatformAPI->ReportRealTimeEvent("boggle", std::string(action),
                                                   std::string(label));
  }
  static void Event(std::string_view name, std::string_view ext) {
    BehaviorLog::recordUserBehavior(name, ext, std::string_view{});
  }
  static void Both(std::string_view action, std::string_view snapshot) {
    RealTime(action, snapshot);
    Event("boggle_" + std::string(action), snapshot);
  }
};

}  // namespace qv
