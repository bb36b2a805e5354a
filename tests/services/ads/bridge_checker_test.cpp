// The platform message receiver: the install keyword and its asking rules, the messages by name
// on the "BridgeChecker" object, and the ad revenue and click conversions.
#include "services/ads/bridge_checker.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/engine.h"
#include "engine/scene/message_queue.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "platform/platform_bridge.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

class KeywordBridge : public PlatformBridge {
 public:
  std::string keyword;
  int keywordCalls = 0;
  std::vector<bool> configCalls;
  std::string GetReferKeyword() override {
    ++keywordCalls;
    return keyword;
  }
  std::optional<std::string> GetConfigString(bool force_update) override {
    configCalls.push_back(force_update);
    return std::string("{}");
  }
};

struct Conversion {
  int action;
  double value;
  bool withBundle;
};

class BridgeCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    MessageQueue::Clear();
    DataFolder::Set(dir_.path());
    PlayerPrefs::Load();
    bridge_ = std::make_shared<KeywordBridge>();
    AppGlobals::PlatformAPI = bridge_;
    BridgeChecker::Links& links = BridgeChecker::links();
    links.userGroupUpdate = [this](const std::string& g) { groups_.push_back(g); };
    links.triggerAction = [this](int a) { conversions_.push_back({a, 0, false}); };
    links.triggerActionWithBundle = [this](int a, double v, const std::string&) {
      conversions_.push_back({a, v, true});
    };
    checker_ = BridgeChecker::Create();
  }
  void TearDown() override {
    BridgeChecker::links() = BridgeChecker::DefaultLinks();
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
    PlayerPrefs::Load();
    if (!PrefsStore::HasKey(BridgeChecker::kKeywordKey)) return std::nullopt;
    return PrefsStore::GetString(BridgeChecker::kKeywordKey, "?");
  }

  test::TempFolder dir_;
  std::shared_ptr<KeywordBridge> bridge_;
  BridgeChecker* checker_ = nullptr;
  std::vector<std::string> groups_;
  std::vector<Conversion> conversions_;
};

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
  AppGlobals::PlatformAPI.reset();
  checker_->OnStart();
  EXPECT_EQ(checker_->GetKeyWord(), "");
  EXPECT_EQ(StoredKeyword(), std::nullopt);
}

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
    conversions_.clear();
    Send("OnAdImpressionWithBid", c.text);
    if (!c.value) {
      EXPECT_TRUE(conversions_.empty()) << '"' << c.text << '"';
      continue;
    }
    ASSERT_EQ(conversions_.size(), 1u) << '"' << c.text << '"';
    EXPECT_EQ(conversions_[0].action, 9);
    EXPECT_TRUE(conversions_[0].withBundle);
    EXPECT_DOUBLE_EQ(conversions_[0].value, *c.value) << '"' << c.text << '"';
  }
}

TEST_F(BridgeCheckerTest, OtherMessagesReachTheirServices) {
  Send("OnAdClk");
  ASSERT_EQ(conversions_.size(), 1u);
  EXPECT_EQ(conversions_[0].action, 8);
  EXPECT_FALSE(conversions_[0].withBundle);

  Send("OnUserGroupUpdate", R"({"chapter_test_mode":1})");
  EXPECT_EQ(groups_, std::vector<std::string>{R"({"chapter_test_mode":1})"});

  Send("OnReUpdate");
  EXPECT_EQ(bridge_->configCalls, std::vector<bool>{true});

  Send("OnHomeConfigRefresh", "{}");
  EXPECT_EQ(conversions_.size(), 1u);
  EXPECT_EQ(StoredKeyword(), std::nullopt) << "accepted and ignored";
}

TEST_F(BridgeCheckerTest, ByDefaultTheUserGroupReachesTheFeatureSwitches) {
  BridgeChecker::links() = BridgeChecker::DefaultLinks();
  Send("OnUserGroupUpdate", R"({"chapter_test_mode":1})");
  EXPECT_EQ(PrefsStore::GetInt("chp_ulk_tst_upd", 0), 1);
  Send("OnAdClk");
  Send("OnAdImpressionWithBid", "250");  // no conversion events configured: nothing to send
  EXPECT_TRUE(conversions_.empty());
}

TEST_F(BridgeCheckerTest, EmptiedLinksDropTheFindingsQuietly) {
  BridgeChecker::links() = {};
  Send("OnAdClk");
  Send("OnAdImpressionWithBid", "250");
  Send("OnUserGroupUpdate", R"({"chapter_test_mode":1})");
  EXPECT_TRUE(conversions_.empty());
  EXPECT_TRUE(groups_.empty());
  EXPECT_FALSE(PrefsStore::HasKey("chp_ulk_tst_upd"));
}

}  // namespace
}  // namespace qv
