// The platform message receiver: the install keyword and its asking rules, the messages by name
// on the "BridgeChecker" object, and the ad revenue and click conversions.
#include "services/ads/bridge_checker.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/engine.h"
#include "engine/scene/message_queue.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "platform/platform_bridge.h"
#include "services/analytics/conversion_event_trigger.h"
#include "services/analytics/conversion_event_variables.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Stands in for the platform layer: it answers from plain fields and keeps a record of what it was
// asked and sent, which is how the tests count questions about the keyword.
class KeywordBridge : public PlatformBridge {
 public:
  std::string keyword;
  int keywordCalls = 0;
  // One entry per GetConfigString call, holding its force_update argument.
  std::vector<bool> configCalls;
  // Remote configuration of the conversion events, and the events sent.
  std::map<std::string, std::string> remote;
  std::vector<std::string> fbEvents;
  std::string GetReferKeyword() override {
    ++keywordCalls;
    return keyword;
  }
  // An empty JSON object lets a refresh finish without changing any setting.
  std::optional<std::string> GetConfigString(bool force_update) override {
    configCalls.push_back(force_update);
    return std::string("{}");
  }
  std::string GetStringByRemoteKey(std::string_view key) override {
    auto it = remote.find(std::string(key));
    // A key that is not configured reads as an empty string, the same as one stored empty;
    // IsFucEnableByRemoteKey is what tells the two apart.
    return it == remote.end() ? std::string() : it->second;
  }
  bool IsFucEnableByRemoteKey(std::string_view key) override {
    // Only the key's presence counts, not its text.
    return remote.count(std::string(key)) > 0;
  }
  void RecordFbAppEvent(std::string_view name) override { fbEvents.emplace_back(name); }
};

// Runs the receiver on an empty preference folder with the fake platform installed. Messages go
// through the queue and an engine step, and results are read from the preferences or from the
// fake's records.
class BridgeCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    MessageQueue::Clear();
    // The folder has to be chosen before Load, otherwise preferences from another place would be
    // read.
    DataFolder::Set(dir_.path());
    PlayerPrefs::Load();
    bridge_ = std::make_shared<KeywordBridge>();
    AppGlobals::PlatformAPI = bridge_;
    // The event maps are static and outlive a test, so they are cleared before and after.
    ConversionEventTrigger::EventMaps().clear();
    checker_ = BridgeChecker::Create();
  }
  void TearDown() override {
    ConversionEventTrigger::EventMaps().clear();
    AppGlobals::PlatformAPI.reset();
    MessageQueue::Clear();
    Engine::Reset();
    DataFolder::Set("");
  }

  // As the platform sends it: by object name and method, delivered in the next frame.
  static void Send(const std::string& method, const std::string& text = "") {
    MessageQueue::Post({"BridgeChecker", method, text});
    Engine::Get().Step(0.02f);
  }
  // What a later run reads back from disk.
  static std::optional<std::string> StoredKeyword() {
    // Loading replaces the values in memory with those on disk, so a keyword that was set but not
    // saved would show up as missing.
    PlayerPrefs::Load();
    // Keeps "never stored" apart from "stored as empty", a difference the asking rules depend on.
    if (!PrefsStore::HasKey(BridgeChecker::kKeywordKey)) return std::nullopt;
    return PrefsStore::GetString(BridgeChecker::kKeywordKey, "?");
  }
  // The conversion variables the ad findings feed.
  static int AdClicks() { return PrefsStore::GetInt(AdActionRecorder::kClicksKey, 0); }
  static std::optional<float> AdValue() {
    // Without a revenue message the key does not exist; the result is then empty rather than 0.
    if (!PrefsStore::HasKey(AdActionRecorder::kAdValueKey)) return std::nullopt;
    return PrefsStore::GetFloat(AdActionRecorder::kAdValueKey, 0);
  }

  test::TempFolder dir_;
  std::shared_ptr<KeywordBridge> bridge_;
  BridgeChecker* checker_ = nullptr;
};

// The platform is asked once, at the first start. A second start finds the key and does not ask,
// while a message always replaces the stored value and needs no question.
TEST_F(BridgeCheckerTest, FirstRunStoresThePlatformKeywordAndAMessageOverwritesIt) {
  bridge_->keyword = "organic";
  checker_->OnStart();
  EXPECT_EQ(StoredKeyword(), "organic");
  checker_->OnStart();
  EXPECT_EQ(bridge_->keywordCalls, 1) << "a stored keyword ends the asking";

  Send("OnReferKeyword", "campaign_7");
  EXPECT_EQ(StoredKeyword(), "campaign_7");
  EXPECT_EQ(checker_->GetKeyWord(), "campaign_7");
  EXPECT_EQ(bridge_->keywordCalls, 1);
}

// The platform is asked as long as no key is stored: once in OnStart, once in the first
// GetKeyWord, and a third time when it has "late" to give. That one is stored. An empty message
// also creates the key, so the count stays at 3.
TEST_F(BridgeCheckerTest, AnEmptyPlatformKeywordIsNeverStoredButAnEmptyMessageIs) {
  checker_->OnStart();
  EXPECT_EQ(checker_->GetKeyWord(), "");
  EXPECT_EQ(StoredKeyword(), std::nullopt);
  EXPECT_EQ(bridge_->keywordCalls, 2) << "each question asks again";

  bridge_->keyword = "late";
  EXPECT_EQ(checker_->GetKeyWord(), "late");
  EXPECT_EQ(StoredKeyword(), "late");

  PrefsStore::DeleteKey(BridgeChecker::kKeywordKey);
  Send("OnReferKeyword", "");
  EXPECT_EQ(StoredKeyword(), "");
  EXPECT_EQ(checker_->GetKeyWord(), "");
  EXPECT_EQ(bridge_->keywordCalls, 3) << "the platform's empty answer ends the asking";
}

TEST_F(BridgeCheckerTest, WithoutThePlatformLayerTheKeywordIsEmptyAndNothingIsStored) {
  // The fake still exists through bridge_, but the code under test can no longer reach it.
  AppGlobals::PlatformAPI.reset();
  checker_->OnStart();
  EXPECT_EQ(checker_->GetKeyWord(), "");
  EXPECT_EQ(StoredKeyword(), std::nullopt);
}

// The text is a whole number of hundredths: 250 becomes 2.5. Spaces around it are accepted, other
// characters are not, and "1.5" is refused. The value must be above zero and fit in a signed
// 32-bit number, so 2147483647 passes and one more does nothing.
TEST_F(BridgeCheckerTest, AdRevenueTexts) {
  struct Case {
    const char* text;
    std::optional<double> value;  // none: nothing happens
  } cases[] = {
      {"250", 2.5},          {"1", 0.01},
      {" 99 ", 0.99},        {"2147483647", 21474836.47},
      {"0", std::nullopt},   {"-40", std::nullopt},
      {"abc", std::nullopt}, {"12abc", std::nullopt},
      {"", std::nullopt},    {"2147483648", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    // Removes the previous case's value, so an ignored text leaves no key and an accepted one is
    // seen alone.
    PrefsStore::DeleteKey(AdActionRecorder::kAdValueKey);
    Send("OnAdImpressionWithBid", c.text);
    if (!c.value) {
      EXPECT_EQ(AdValue(), std::nullopt) << '"' << c.text << '"';
      continue;
    }
    ASSERT_NE(AdValue(), std::nullopt) << '"' << c.text << '"';
    // Preferences hold a float, which near 21 million can only step by 2, so the expected double
    // is narrowed before comparing.
    EXPECT_FLOAT_EQ(*AdValue(), static_cast<float>(*c.value)) << '"' << c.text << '"';
  }
  EXPECT_EQ(AdClicks(), 0) << "revenue is not a click";
}

// One message is tried for each service, and its effect is looked for where that service leaves
// it. The exact configCalls list also shows that the configuration was fetched once, and with
// force_update set.
TEST_F(BridgeCheckerTest, OtherMessagesReachTheirServices) {
  Send("OnAdClk");
  EXPECT_EQ(AdClicks(), 1);
  EXPECT_EQ(AdValue(), std::nullopt);

  Send("OnUserGroupUpdate", R"({"chapter_test_mode":1})");
  EXPECT_EQ(PrefsStore::GetInt("chp_ulk_tst_upd", 0), 1) << "the feature switches took it";

  Send("OnReUpdate");
  EXPECT_EQ(bridge_->configCalls, std::vector<bool>{true});

  Send("OnHomeConfigRefresh", "{}");
  EXPECT_EQ(AdClicks(), 1);
  EXPECT_EQ(StoredKeyword(), std::nullopt) << "accepted and ignored";
}

// The first click and revenue come before anything is configured: they are counted but send
// nothing. The count goes on from there, so the next click is the second and meets the rule's ">=
// 2".
TEST_F(BridgeCheckerTest, AdFindingsSendOnlyTheConversionEventsConfiguredForThem) {
  Send("OnAdClk");
  Send("OnAdImpressionWithBid", "250");
  EXPECT_TRUE(bridge_->fbEvents.empty()) << "no conversion events configured: nothing to send";

  // Maps a variable to the events that depend on it. The event name AdClick2 appears in lower case
  // in its own two keys.
  bridge_->remote["evt_maps"] = R"({"reward_video_clk": ["AdClick2"]})";
  bridge_->remote["evt_adclick2_on"] = "";
  // Sent from the second click on.
  bridge_->remote["evt_adclick2_rule"] =
      R"({"fb_name": "ad_click_2", )"
      R"("rules": [[{"name": "reward_video_clk", "comparison": ">=", "value": 2}]]})";
  // The maps were last used with nothing configured; clearing them makes the new remote text
  // count.
  ConversionEventTrigger::EventMaps().clear();
  Send("OnAdImpressionWithBid", "250");
  EXPECT_TRUE(bridge_->fbEvents.empty()) << "revenue feeds another variable";
  Send("OnAdClk");
  EXPECT_EQ(bridge_->fbEvents, std::vector<std::string>{"ad_click_2"});
  EXPECT_EQ(AdClicks(), 2);
}

}  // namespace
}  // namespace qv
