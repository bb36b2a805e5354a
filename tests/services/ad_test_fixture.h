#pragma once
// A platform whose ad class is a recording Java side, and an "AdBridge" object receiving the ad
// messages through the engine's message queue, as on a device.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/engine.h"
#include "engine/scene/message_queue.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "platform/java_interop.h"
#include "platform/platform_bridge.h"
#include "platform/platform_receivers.h"
#include "platform/recording_java_interop.h"
#include "services/ads/ad_bridge.h"
#include "support/temp_folder.h"

namespace qv::test {

class AdPlatform : public PlatformBridge {
 public:
  bool hill = false;
  bool adFree = false;
  bool subscribed = false;
  bool freeHintLimit = false;  // the "fhl_func" switch of the test configuration
  std::string testConfig;      // the whole test configuration, when set
  std::optional<std::string> viewConfig;
  std::shared_ptr<RecordingJavaInterop> java = std::make_shared<RecordingJavaInterop>();

  bool IsHill() override { return hill; }
  bool IsAdFreeUser() override { return adFree; }
  bool IsSubscriptionAvailable() override { return subscribed; }
  std::optional<std::string> GetViewConfig(int) override { return viewConfig; }
  std::string GetTestConfig() override {
    if (!testConfig.empty()) return testConfig;
    return freeHintLimit ? R"({"fhl_func":1})" : "{}";
  }
  JavaInterop* GetJavaInterop() override { return java.get(); }
};

inline const std::string kAdClass = JavaClassName(platform_receivers::kAdJavaClass);

class AdFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    MessageQueue::Clear();
    DataFolder::Set(dir_.path());
    PlayerPrefs::Load();
    AppGlobals::PlatformAPI = platform_;
  }
  void TearDown() override {
    AppGlobals::PlatformAPI.reset();
    MessageQueue::Clear();
    Engine::Reset();
    DataFolder::Set("");
  }

  AdBridge* CreateBridge() {
    return SceneObject::Create(std::string(platform_receivers::kAdBridge))
        ->AddComponent<AdBridge>();
  }
  // The Java side answers this query for every position.
  void Answer(const char* method, bool value) {
    platform_->java->SetAnswer(kAdClass, method, JavaValue(value));
  }
  // As the Java side sends it, delivered in the next frame.
  void Send(std::string_view method, std::string_view text = {}) {
    platform_->java->InjectMessage(platform_receivers::kAdBridge, method, text);
    Engine::Get().Step(0.02f);
  }
  int Calls(const std::string& method) const {
    int n = 0;
    for (const auto& call : platform_->java->calls()) n += call.method == method;
    return n;
  }
  static void SetPurchased() { PrefsStore::SetBool("is_purchased", true); }

  TempFolder dir_;
  std::shared_ptr<AdPlatform> platform_ = std::make_shared<AdPlatform>();
};

}  // namespace qv::test
