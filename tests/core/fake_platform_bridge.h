#pragma once
// A platform bridge for the start-up and navigation tests: the answers the game asks for are
// fields, the calls it makes are counted, and the ad wrapper reaches a recording Java side.
#include <memory>
#include <string>

#include "platform/platform_bridge.h"
#include "platform/recording_java_interop.h"

namespace qv::test {

class FakePlatformBridge : public PlatformBridge {
 public:
  bool fromDailyChallengeNotify = false;
  bool fromInstantWakeNotify = false;
  bool hasBang = false;
  std::string actConfig;
  std::string testConfig;
  int initialized = 0;
  int splashHidden = 0;
  int syncTimeCalls = 0;
  std::shared_ptr<RecordingJavaInterop> java = std::make_shared<RecordingJavaInterop>();

  void Initialize() override { ++initialized; }
  void HidePlatformSplash() override { ++splashHidden; }
  bool IsFromDailyChallengeNotify() override { return fromDailyChallengeNotify; }
  bool IsFromInstantWakeNotify() override { return fromInstantWakeNotify; }
  std::string GetActConfig() override { return actConfig; }
  std::string GetTestConfig() override { return testConfig; }
  bool HasBang() override { return hasBang; }
  void SyncTime() override { ++syncTimeCalls; }
  JavaInterop* GetJavaInterop() override { return java.get(); }

  // Java calls of one method, in order.
  int Calls(const std::string& method) const {
    int n = 0;
    for (const auto& call : java->calls()) n += call.method == method;
    return n;
  }
};

}  // namespace qv::test
