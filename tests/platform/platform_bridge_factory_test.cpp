// The --platform option end to end: a settings file answers through the bridge; a bad one falls
// back to no platform layer with one log line.
#include "platform/platform_bridge_factory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/message_queue.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"
#include "platform/platform_receivers.h"

namespace qv {
namespace {

// Turns a --platform argument into a bridge and checks what the game then reads through it. The
// fixture gives a test its own temporary folder; WriteSettings puts a settings file there, and its
// path goes to CreatePlatformBridge, with Initialize called before the first question. Log lines
// are captured in a list, so a test can demand silence or one exact error. The log sink, the
// message queue and the data folder are shared by the whole process, which is why SetUp sets them
// and TearDown puts them back.
class PlatformBridgeFactoryTest : public ::testing::Test {
 protected:
  // Capture is static and has no fixture object to write to, so the list is static too. It
  // outlives the test that filled it, and SetUp must empty it.
  static std::vector<std::pair<LogLevel, std::string>>& lines() {
    static std::vector<std::pair<LogLevel, std::string>> l;
    return l;
  }
  static void Capture(LogLevel level, const std::string& line) { lines().push_back({level, line}); }

  void SetUp() override {
    lines().clear();
    Log::SetSink(&Capture);
    MessageQueue::Clear();
    // The process id and the test name are both part of the folder name, so tests running at the
    // same time in separate processes do not write over each other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("qv_platform_factory_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    DataFolder::Set((folder_ / "data").string());
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    MessageQueue::Clear();
    DataFolder::Set("");
    // Comes last, once the data folder no longer points inside the directory being deleted.
    std::filesystem::remove_all(folder_);
  }

  std::string WriteSettings(const std::string& text) {
    const std::string path = (folder_ / "platform.json").string();
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the path is returned. A second call in the same test replaces the first file.
    std::ofstream(path) << text;
    return path;
  }

  std::filesystem::path folder_;
};

// Values are picked to differ from the bridge's defaults where that matters: adLimitCount is 3
// where a bridge with no platform says 10. What is left out matters as well: there is no ad limit
// time here, and the test expects 14400 for it.
constexpr const char* kSettings = R"({
  "remoteConfig": {"evt_fb_lfx": 7, "team_challenge": 1, "on_text": "true", "name": "abc",
                   "obj": {"a": 1}},
  "abTests": {"adLimitCount": 3, "avgUsedPropRatio": 0.25, "testGroup": "B",
              "testConfig": {"t": 1}},
  "pay": {"hill": true, "prices": {"coin_5": "$1.99"}},
  "launch": {"url": "quorvel://giftcode?code=A", "actId": 4, "referKeyword": "organic"},
  "notification": {"fromDailyChallenge": true},
  "httpHeader": "hdr",
  "versionName": "2.0.0",
  "ads": {"viewConfig": {"4": {"enable": 1}}, "topAdInfo": "admob"},
  "installedApps": ["com.other"]
})";

// These overloads turn results of several types into text so that one table can hold them. The
// added quotes keep the string "7" apart from the number 7, and an empty string apart from an
// absent one.
std::string Show(const std::optional<std::string>& t) { return t ? "\"" + *t + "\"" : "absent"; }
std::string Show(const std::string& t) { return "\"" + t + "\""; }
// A bare string literal passed to Show would land here, since a pointer converts to bool before it
// converts to std::string; wrap literals in std::string first.
std::string Show(bool v) { return v ? "true" : "false"; }
std::string Show(int v) { return std::to_string(v); }
std::string Show(double v) { return PlatformBridge::NumberText(v); }

TEST_F(PlatformBridgeFactoryTest, SettingsFileAnswersThroughTheBridge) {
  auto bridge = CreatePlatformBridge(WriteSettings(kSettings));
  bridge->Initialize();
  ASSERT_NE(bridge->GetJavaInterop(), nullptr);
  using B = PlatformBridge;
  // Objects come back as compact JSON, so {"a": 1} in the file is expected as {"a":1}; the outer
  // quotes in those rows are added by Show. A missing remote key yields 0 and not the 100 passed
  // in, because here the simulated Java side answers.
  const std::pair<std::function<std::string(B&)>, std::string> cases[] = {
      {[](B& b) { return Show(b.GetConfigString(false)); },
       R"("{"evt_fb_lfx":7,"team_challenge":1,"on_text":"true","name":"abc","obj":{"a":1}}")"},
      {[](B& b) { return Show(b.GetValueByRemoteKey("evt_fb_lfx", 100)); }, "7"},
      {[](B& b) { return Show(b.GetValueByRemoteKey("missing", 100)); }, "0"},
      {[](B& b) { return Show(b.IsFucEnableByRemoteKey("team_challenge")); }, "true"},
      {[](B& b) { return Show(b.IsFucEnableByRemoteKey("on_text")); }, "true"},
      {[](B& b) { return Show(b.IsFucEnableByRemoteKey("missing")); }, "false"},
      {[](B& b) { return Show(b.GetStringByRemoteKey("name")); }, "\"abc\""},
      {[](B& b) { return Show(b.GetStringByRemoteKey("obj")); }, R"("{"a":1}")"},
      {[](B& b) { return Show(b.GetAdLimitCount()); }, "3"},
      {[](B& b) { return Show(b.GetAdLimitTime()); }, "14400"},
      {[](B& b) { return Show(b.GetAvgUsedPropRatio()); }, "0.25"},
      {[](B& b) { return Show(b.GetTestGroup()); }, "\"B\""},
      {[](B& b) { return Show(b.GetTestConfig()); }, R"("{"t":1}")"},
      {[](B& b) { return Show(b.IsHill()); }, "true"},
      {[](B& b) { return Show(b.GetSkuPrice("coin_5")); }, "\"$1.99\""},
      {[](B& b) { return Show(b.GetSkuPrice("coin_9")); }, "absent"},
      {[](B& b) { return Show(b.GetLaunchUrlString()); }, "\"quorvel://giftcode?code=A\""},
      {[](B& b) { return Show(b.GetActIdFromDPL()); }, "4"},
      {[](B& b) { return Show(b.GetReferKeyword()); }, "\"organic\""},
      {[](B& b) { return Show(b.IsFromDailyChallengeNotify()); }, "true"},
      {[](B& b) { return Show(b.IsFromInstantWakeNotify()); }, "false"},
      {[](B& b) { return Show(b.GetHttpHeader()); }, "\"hdr\""},
      {[](B& b) { return Show(b.GetVersionName()); }, "\"2.0.0\""},
      {[](B& b) { return Show(b.GetViewConfig(4)); }, R"("{"enable":1}")"},
      {[](B& b) { return Show(b.GetViewConfig(6)); }, "absent"},
      {[](B& b) { return Show(b.GetTopAdInfo(4)); }, "\"admob\""},
      {[](B& b) { return Show(b.IsAppInstalled("com.other")); }, "true"},
      {[](B& b) { return Show(b.IsAppInstalled("com.none")); }, "false"},
      {[](B& b) { return Show(b.IsUserBehaviorLogEnable()); }, "true"},
      {[](B& b) { return Show(b.IsNotificationOn()); }, "true"},
      {[](B& b) { return Show(b.TryVerifyGiftCode("WELCOME")); }, "true"},
  };
  // The rows run before the setters below, since one row expects notifications to be on and
  // SetIsNotificationOn(false) changes that.
  for (const auto& [run, expected] : cases) EXPECT_EQ(run(*bridge), expected);

  // State kept on the Java side.
  bridge->SetIsNotificationOn(false);
  EXPECT_FALSE(bridge->IsNotificationOn());
  bridge->RecordLevelFinish(true);
  EXPECT_TRUE(bridge->IsLevelFinish());
  EXPECT_TRUE(lines().empty());
}

TEST_F(PlatformBridgeFactoryTest, BridgeTickLetsTheSimulatedSideAnswer) {
  auto bridge = CreatePlatformBridge(WriteSettings(R"({"serverTime": {"delay": 0.5}})"));
  bridge->Initialize();
  bridge->SyncTime();
  // The delay is 0.5, so the first 0.25 must deliver nothing and the second completes it. Both
  // numbers are exact in binary, so the sum is exactly 0.5.
  bridge->Tick(0.25);
  EXPECT_TRUE(MessageQueue::DrainMessages().empty());
  bridge->Tick(0.25);
  auto messages = MessageQueue::DrainMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].object, platform_receivers::kMasterObject);
  EXPECT_EQ(messages[0].method, platform_receivers::kOnTimestampSynced);
}

TEST_F(PlatformBridgeFactoryTest, UnusableSettingsFallBackToNoPlatformWithOneLogLine) {
  struct BadCase {
    const char* name;
    // A function and not a finished path, because two cases write to the same platform.json.
    // Building both paths up front would leave only the later text on disk for both.
    std::function<std::string()> path;
  };
  const BadCase cases[] = {
      {"missing file", [this] { return (folder_ / "nowhere.json").string(); }},
      {"not JSON", [this] { return WriteSettings("remoteConfig = {}"); }},
      {"wrong member", [this] { return WriteSettings(R"({"ads": {"showDelay": "long"}})"); }},
      {"a folder", [this] { return folder_.string(); }},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    lines().clear();
    const std::string path = c.path();
    auto bridge = CreatePlatformBridge(path);
    bridge->Initialize();
    EXPECT_EQ(bridge->GetJavaInterop(), nullptr);
    EXPECT_EQ(bridge->GetAdLimitTime(), 14400);
    EXPECT_EQ(bridge->GetConfigString(false), std::nullopt);
    EXPECT_TRUE(bridge->IsNotificationOn());
    // Counted after Initialize, so a second line logged there would fail too. ASSERT stops the
    // test before lines()[0] is read from an empty list.
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].first, LogLevel::kError);
    EXPECT_NE(lines()[0].second.find(path), std::string::npos) << lines()[0].second;
    EXPECT_NE(lines()[0].second.find("--platform none"), std::string::npos);
  }
}

TEST_F(PlatformBridgeFactoryTest, NoneBindsNothingAndSaysNothing) {
  for (const char* arg : {"none", ""}) {
    auto bridge = CreatePlatformBridge(arg);
    bridge->Initialize();
    EXPECT_EQ(bridge->GetJavaInterop(), nullptr) << arg;
  }
  // Checked after the loop, so a line logged for either argument fails the test.
  EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace qv
