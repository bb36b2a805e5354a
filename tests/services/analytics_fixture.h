#pragma once
// Shared set-up of the analytics and configuration tests: a fresh engine, data folder and
// preferences per test, and the Android bridge over a recording Java side, so every report is
// checked as the Java call (class, method, arguments) it becomes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "levels/level_controller.h"
#include "platform/android_platform_bridge.h"
#include "platform/recording_java_interop.h"
#include "support/temp_folder.h"

namespace qv::test {

class AnalyticsFixture : public ::testing::Test {
 protected:
  using B = AndroidPlatformBridge;

  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(folder_.Join("data"));
    PlayerPrefs::DeleteAll();
    UserItems::ReloadFromStore();
    LevelController::ResetInstance();
    AppGlobals::ResetRunFlags();
    java_ = std::make_shared<RecordingJavaInterop>();
    bridge_ = std::make_shared<AndroidPlatformBridge>(java_);
    bridge_->Initialize();
    AppGlobals::PlatformAPI = bridge_;
    java_->ClearCalls();
  }

  void TearDown() override {
    AppGlobals::PlatformAPI.reset();
    LevelController::ResetInstance();
    PlayerPrefs::DeleteAll();
    UserItems::ReloadFromStore();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    DataFolder::Set("");
  }

  // The Java side's answer to a method of one of the bridge's classes (relative name).
  void Answer(std::string_view cls, const char* method, JavaValue value) {
    java_->SetAnswer(JavaClassName(cls), method, std::move(value));
  }
  void SetBehaviorLogEnabled(bool on) { Answer(B::kMainActivity, "isUserBehaviorLogEnable", on); }

  // Arguments of every call of the method, as texts, in order.
  std::vector<std::vector<std::string>> CallsOf(std::string_view method) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : java_->calls()) {
      if (call.method != method) continue;
      std::vector<std::string> args;
      for (const JavaValue& v : call.args) {
        const std::string* s = std::get_if<std::string>(&v);
        args.push_back(s ? *s : std::string("<non-text>"));
      }
      out.push_back(std::move(args));
    }
    return out;
  }
  std::vector<std::vector<std::string>> FirebaseEvents() const { return CallsOf("sendEvent"); }
  std::vector<std::vector<std::string>> RealTimeEvents() const {
    return CallsOf("sendRealTimeEvents");
  }

  // Item amounts straight into the store, then read back as a new run would.
  static void SetItems(int credits, int stars, int hints, int bigHints, int bombs) {
    UserItems::SetAmount(UserItems::credit(), credits, false, false);
    UserItems::SetAmount(UserItems::star(), stars, false, false);
    UserItems::SetAmount(UserItems::hint(), hints, false, false);
    UserItems::SetAmount(UserItems::bigHint(), bigHints, false, false);
    UserItems::SetAmount(UserItems::bomb(), bombs, false, false);
  }

  TempFolder folder_;
  std::shared_ptr<RecordingJavaInterop> java_;
  std::shared_ptr<AndroidPlatformBridge> bridge_;
};

}  // namespace qv::test
