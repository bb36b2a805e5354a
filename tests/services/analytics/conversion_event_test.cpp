// Conversion events: actions update their stored variables, mapped events are evaluated against
// their remote rules, and the sends reach the Java side once (or again when repeatable).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/storage/prefs_store.h"
#include "core/time/date_time.h"
#include "engine/scene/clock.h"
#include "services/analytics/conversion_event_rules.h"
#include "services/analytics/conversion_event_trigger.h"
#include "services/analytics/conversion_event_variables.h"
#include "services/analytics_fixture.h"

namespace qv {
namespace {

using Event = std::vector<std::string>;
using T = TriggerVariableTable;

// Remote keys answered per key (the recording Java side answers per method only); every send
// still goes through the Java calls.
class RemoteKeyBridge : public AndroidPlatformBridge {
 public:
  using AndroidPlatformBridge::AndroidPlatformBridge;
  // A key without an entry reads as empty text, and a switch without an entry as off, so a test
  // has to define every event it expects to be sent.
  std::map<std::string, std::string> strings;
  std::map<std::string, bool> switches;
  std::vector<std::string> switchReads;

  std::string GetStringByRemoteKey(std::string_view key) override {
    auto it = strings.find(std::string(key));
    return it == strings.end() ? std::string() : it->second;
  }
  bool IsFucEnableByRemoteKey(std::string_view key) override {
    // The key is noted before the lookup, so reads of undefined switches are recorded too.
    switchReads.emplace_back(key);
    auto it = switches.find(std::string(key));
    return it != switches.end() && it->second;
  }
};

// Replaces the bridge of the base fixture with one that answers remote keys from maps. Both wrap
// the same java_, so CallsOf and FirebaseEvents still see each send.
class ConversionEventTest : public test::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    remote_ = std::make_shared<RemoteKeyBridge>(java_);
    remote_->Initialize();
    AppGlobals::PlatformAPI = remote_;
    // Drops whatever initialising the second bridge recorded, since several tests expect the call
    // list to be completely empty.
    java_->ClearCalls();
    // The event map and the action table are static and outlive a test. Without clearing them, a
    // mapping read by one test would still be in force in the next.
    ConversionEventTrigger::EventMaps().clear();
    T::actionsMaps.clear();
    DeviceClock::SetFixed(Millis(2026, 3, 10, 12));
  }
  void TearDown() override {
    ConversionEventTrigger::EventMaps().clear();
    // The fixed clock is global as well, so it is removed here to keep 10 March 2026 from reaching
    // later tests.
    DeviceClock::Set(nullptr);
    AnalyticsFixture::TearDown();
  }

  // Uses local civil time, so that the hours given in a test fall on the calendar day the test
  // names.
  static int64_t Millis(int y, int m, int d, int h) {
    return static_cast<int64_t>(
        DateTime::FromCivil(y, m, d, h, 0, 0, 0, DateTimeKind::kLocal).ToUnixMillis());
  }

  // An event switched on with its definition.
  void Define(const std::string& event, const std::string& rule) {
    // Remote keys use the lower-case event name: "Level50" is looked up as "evt_level50_on" and
    // "evt_level50_rule".
    const std::string lower = EventLogKeys::Lower(event);
    remote_->switches["evt_" + lower + "_on"] = true;
    remote_->strings["evt_" + lower + "_rule"] = rule;
  }

  std::shared_ptr<RemoteKeyBridge> remote_;
};

// Both events share the rule levels >= 50. Level 49 sends nothing, 50 sends both, and 51 sends
// only the one with "repeated": 1, which explains one "level_50" against two "lv50_again".
TEST_F(ConversionEventTest, LevelFiftyEventIsSentOnceUnlessRepeatable) {
  remote_->strings["evt_maps"] = R"({"levels": ["Level50", "Level50r"]})";
  Define("Level50",
         R"({"fb_name": "level_50", "rules": [[{"name":"levels","comparison":">=","value":50}]]})");
  Define("Level50r", R"({"aw_name": "lv50_again", "repeated": 1,
                         "rules": [[{"name":"levels","comparison":">=","value":50}]]})");
  ConversionActionLog::OnLevelFinish(49);
  EXPECT_TRUE(java_->calls().empty());
  ConversionActionLog::OnLevelFinish(50);
  ConversionActionLog::OnLevelFinish(51);
  // The "fb_name" is sent through logEvent and the "aw_name" through sendEvent; an event that
  // defines just one of them makes just that call.
  EXPECT_EQ(CallsOf("logEvent"), (std::vector<Event>{{"level_50"}}));
  EXPECT_EQ(FirebaseEvents(), (std::vector<Event>{{"lv50_again", ""}, {"lv50_again", ""}}));
  // The stored mark is what stops a second send. A repeatable event never gets one, so its key
  // must not exist.
  EXPECT_TRUE(PrefsStore::GetBool("is_log_level50", false));
  EXPECT_FALSE(PrefsStore::HasKey("is_log_level50r"));
  EXPECT_EQ(T::GetVariableValue("levels"), 51);
}

// Groups are alternatives. Level 20 fails the first group (>= 100), but the purchase raises
// iap_cnt to 1 before the rules are evaluated, so the second group holds and the event goes out.
TEST_F(ConversionEventTest, AnyGroupHoldingSendsAndPurchaseValueStaysDouble) {
  remote_->strings["evt_maps"] = R"({"levels": ["Buyer"], "iap_cnt": ["Buyer"]})";
  Define("Buyer", R"({"fb_name": "fb_mobile_purchase", "aw_name": "first_buy", "rules":
      [[{"name":"levels","comparison":">=","value":100}],
       [{"name":"iap_cnt","comparison":">=","value":1}]]})");
  ConversionActionLog::OnLevelFinish(20);
  const std::string bundle = R"({"fb_content_id":"coin_20","fb_num_items":1})";
  ConversionEventTrigger::TriggerActionWithBundle(T::ACTION_IAP, 4.99, bundle);
  // The store's price text, not its float widening (4.98999977111816).
  EXPECT_EQ(CallsOf("purchaseSuccess"), (std::vector<Event>{{"4.99", bundle}}));
  EXPECT_EQ(FirebaseEvents(), (std::vector<Event>{{"first_buy", bundle}}));
  EXPECT_EQ(T::GetVariableValue("iap_cnt"), 1);
  EXPECT_FLOAT_EQ(T::GetVariableValue("iap_now"), 4.99f);
  // A second purchase shows that the lifetime value adds up, 4.99 + 10 = 14.99.
  ConversionEventTrigger::TriggerActionWithBundle(T::ACTION_IAP, 10.0, bundle);
  EXPECT_FLOAT_EQ(T::GetVariableValue("ltv_iap"), 14.99f);
}

// Level 5 satisfies the rule (5 > 1), so the switch alone holds the event back. It must not be
// marked as sent either, or switching it on later would have no effect.
TEST_F(ConversionEventTest, SwitchedOffEventIsNeverSentNorMarked) {
  remote_->strings["evt_maps"] = R"({"levels": ["Level5"]})";
  Define("Level5",
         R"({"fb_name": "lv5", "rules": [[{"name":"levels","comparison":">","value":1}]]})");
  // Overrides the "on" that Define has just stored.
  remote_->switches["evt_level5_on"] = false;
  ConversionActionLog::OnLevelFinish(5);
  EXPECT_TRUE(java_->calls().empty());
  EXPECT_FALSE(PrefsStore::HasKey("is_log_level5"));
  EXPECT_EQ(remote_->switchReads, (std::vector<std::string>{"evt_level5_on"}));
}

// Besides plain garbage, the list has a missing and an empty "rules", a "rules" given as text
// instead of an array, and a condition placed directly in the outer array without a group around
// it. Each makes SendLog return false and leaves no sent mark.
TEST_F(ConversionEventTest, BrokenOrEmptyDefinitionsSendNothing) {
  const char* rules[] = {
      "not json",
      R"({"fb_name": "x"})",
      R"({"fb_name": "x", "rules": []})",
      R"({"fb_name": "x", "rules": "[[]]"})",
      R"({"fb_name": "x", "rules": [{"name":"levels"}]})",
  };
  remote_->strings["evt_maps"] = R"({"levels": ["E"]})";
  for (const char* rule : rules) {
    Define("E", rule);
    EXPECT_FALSE(ConversionEventTrigger::SendLog("E", 0, "")) << rule;
  }
  EXPECT_FALSE(ConversionEventTrigger::SendLog("", 0, ""));
  EXPECT_TRUE(java_->calls().empty());
  EXPECT_FALSE(PrefsStore::HasKey("is_log_e"));
}

// A map that fails to parse must not be kept as an empty one. The first hint only raises the
// variable; once the text is readable, the second hint finds the event and sends it.
TEST_F(ConversionEventTest, UnreadableEventMapIsRetriedOnTheNextAction) {
  remote_->strings["evt_maps"] = "{broken";
  Define("Hint1",
         R"({"fb_name": "hint1", "rules": [[{"name":"hint","comparison":">=","value":1}]]})");
  ConversionActionLog::LogHintCount();
  EXPECT_TRUE(java_->calls().empty());
  EXPECT_EQ(T::GetVariableValue("hint"), 1);  // variables are still recorded
  remote_->strings["evt_maps"] = R"({"hint": ["Hint1"], "all_hint": ["Hint1"]})";
  ConversionActionLog::LogHintCount();
  EXPECT_EQ(CallsOf("logEvent"), (std::vector<Event>{{"hint1"}}));
  // A hint raises both "hint" and "all_hint", and "Hint1" is mapped under both, yet it is listed
  // once.
  EXPECT_EQ(ConversionEventTrigger::GetEventsByAction(T::ACTION_HINT),
            (std::vector<std::string>{"Hint1"}));
}

// Equality drops the fraction of the variable, so 3.7 equals 3, while the ordering comparisons use
// the full value: 2.9 < 3 holds and 3.1 <= 3 does not. "!=" is not a known symbol, so 1 against 3
// is false although the numbers differ.
TEST_F(ConversionEventTest, ComparisonsTruncateForEqualityAndRejectUnknownSymbols) {
  struct Case {
    const char* symbol;
    float value;
    float variable;
    bool holds;
  } cases[] = {
      {"==", 3, 3.7f, true},  {"=", 3, 3.2f, true},   {"==", 3, 4.0f, false},
      {">", 3, 3.0f, false},  {">=", 3, 3.0f, true},  {"<", 3, 2.9f, true},
      {"<=", 3, 3.1f, false}, {"!=", 3, 1.0f, false}, {"", 0, 0.0f, false},
  };
  for (const Case& c : cases) {
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ((RuleCondition{"ltv_iap", c.symbol, c.value}.Holds(c.variable)), c.holds)
        << c.symbol << " " << c.variable;
  }
  // An empty group holds; no group at all does not.
  EXPECT_TRUE(RuleEvaluator::RuleFunction("[[]]"));
  EXPECT_FALSE(RuleEvaluator::RuleFunction("[]"));
  EXPECT_FALSE(RuleEvaluator::RuleFunction(""));
}

// Noon and 23:00 on 10 March count as one login day. Midnight is only an hour later but starts 11
// March, so login_day becomes 2 while login_cnt has counted all three logins.
TEST_F(ConversionEventTest, LoginDaysCountCalendarDays) {
  ConversionActionLog::LogLoginCount();
  EXPECT_EQ(T::GetVariableValue("login_day"), 1);
  EXPECT_EQ(T::GetVariableValue("login_cnt"), 1);
  DeviceClock::SetFixed(Millis(2026, 3, 10, 23));
  ConversionActionLog::LogLoginCount();
  EXPECT_EQ(T::GetVariableValue("login_day"), 1);
  DeviceClock::SetFixed(Millis(2026, 3, 11, 0));
  ConversionActionLog::LogLoginCount();
  EXPECT_EQ(T::GetVariableValue("login_day"), 2);
  EXPECT_EQ(T::GetVariableValue("login_cnt"), 3);
}

// "all_hint" ends at 2 because the normal and the big hint each add 1 to it. Triggering
// ACTION_ALL_HINT directly adds nothing, as that action has no variables of its own, and a name
// that was never stored reads 0.
TEST_F(ConversionEventTest, EachActionRaisesItsVariables) {
  ConversionActionLog::LogHintCount();
  ConversionActionLog::LogBigHintCount();
  ConversionActionLog::LogErrorCount();
  ConversionActionLog::LogVideoAdShow();
  ConversionActionLog::TriggerAction(T::ACTION_AD_CLICK);
  ConversionEventTrigger::TriggerActionWithBundle(T::ACTION_AD_LTV, 0.25, "");
  ConversionActionLog::TriggerAction(T::ACTION_ALL_HINT);
  ConversionActionLog::LogRateUs();
  const std::map<std::string, float> expected = {
      {"hint", 1},    {"super_hint", 1},       {"all_hint", 2},         {"error", 1},
      {"levels", 0},  {"reward_video_imp", 1}, {"reward_video_clk", 1}, {"ltv_ads", 0.25f},
      {"unknown", 0},
  };
  for (const auto& [name, value] : expected) {
    EXPECT_FLOAT_EQ(T::GetVariableValue(name), value) << name;
  }
  EXPECT_TRUE(T::GetVariableListByActionId(T::ACTION_ALL_HINT).empty());
  T::IntActionList();
  EXPECT_EQ(T::actionsMaps.size(), 8u);
  EXPECT_EQ(T::GetVariableListByActionId(T::ACTION_IAP),
            (std::vector<std::string>{"iap_cnt", "iap_now", "ltv_iap"}));
}

// "repeated" is the number 1 in the definition but prints as True, and the rules are kept as JSON
// text.
TEST(ConversionEventDefText, ShowsEveryField) {
  auto def =
      ConversionEventDef::Parse(R"({"fb_name":"a","aw_name":"b","repeated":1,"rules":[[]]})");
  ASSERT_TRUE(def);
  EXPECT_EQ(def->ToString(), "fbName:a adwName:b repeated:True rules:[[]]");
}

}  // namespace
}  // namespace qv
