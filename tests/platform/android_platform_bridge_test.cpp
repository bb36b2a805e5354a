// Which Java class and static method each operation calls, with which converted arguments, and
// how bindings fail one class at a time.
#include "platform/android_platform_bridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/util/log.h"
#include "platform/recording_java_interop.h"

namespace qv {
namespace {

using B = AndroidPlatformBridge;

// Turns a value into text for failure messages. The form shows the type as well as the value: a
// string is quoted, a 64-bit 5 is 5L, a float gets an f and Java null reads null, so two arguments
// that differ only in type look different.
std::string Describe(const JavaValue& v) {
  std::ostringstream out;
  // The generic lambda receives each alternative by const reference; decay_t strips that, or none
  // of the type comparisons would match.
  std::visit(
      [&out](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        // The branches must be chosen at compile time: std::monostate has no stream output, so
        // with a plain if the last branch would not compile for it. What reaches that last branch,
        // such as a 32-bit int or a double, is printed without a suffix.
        if constexpr (std::is_same_v<T, std::monostate>)
          out << "null";
        else if constexpr (std::is_same_v<T, std::string>)
          out << '"' << x << '"';
        else if constexpr (std::is_same_v<T, bool>)
          out << (x ? "true" : "false");
        else if constexpr (std::is_same_v<T, int64_t>)
          out << x << "L";
        else if constexpr (std::is_same_v<T, float>)
          out << x << "f";
        else
          out << x;
      },
      v);
  return out.str();
}

// Gives the arguments as a call would list them, for example (77, 1), and () for none.
std::string Describe(const JavaArgs& args) {
  std::string s = "(";
  for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + Describe(args[i]);
  return s + ")";
}

// Keeps a missing string apart from an empty one: absent has no quotes, an empty string is shown
// as two quotes. The rows where Java answers null depend on this.
std::string Show(const std::optional<std::string>& t) { return t ? "\"" + *t + "\"" : "absent"; }
// For operations that return a plain string. They can't report a missing value, so GetReferKeyword
// shows an empty pair of quotes when Java gives null, where GetHttpHeader shows absent.
std::string Show(const std::string& t) { return "\"" + t + "\""; }
// Overload resolution prefers this one for a bare const char*, because pointer to bool is a
// standard conversion and std::string needs a user-defined one. Pass only typed results such as
// those of the bridge.
std::string Show(bool v) { return v ? "true" : "false"; }
std::string Show(int v) { return std::to_string(v); }
// Uses the bridge's own number format, which writes 0.25 as such; std::to_string would give
// 0.250000.
std::string Show(double v) { return PlatformBridge::NumberText(v); }

// Wraps an operation whose result doesn't matter, so that it fits the same signature as those that
// return something. Whatever the call gives back is dropped: the ShareBottle row has Java answer 5
// and still expects "nothing".
template <typename F>
std::function<std::string(B&)> Act(F f) {
  // The callable is captured by value because the returned function is kept in the table long
  // after the argument is gone.
  return [f](B& b) {
    f(b);
    return std::string("nothing");
  };
}

// Builds the std::string explicitly, so the string alternative is chosen; a bare const char* can
// also convert to bool.
JavaValue S(const char* s) { return std::string(s); }
// Fixes the type at 32 bits, as arguments are compared by type as well as by value.
JavaValue I(int32_t v) { return v; }

// One operation of the bridge with the single Java call it must make and the text its result must
// turn into. An operation may have several rows, for a null answer or for each value of a flag.
struct CallCase {
  const char* op;
  std::function<std::string(B&)> run;
  // Without the package; JavaClassName adds that before the name is compared with the recorded
  // call.
  std::string_view cls;  // relative class name
  const char* method;
  // Value and type must both match. RecordCurrentStatus, for one, has to send its second argument
  // as 64 bits, since 5000000000 doesn't fit in 32.
  JavaArgs args;
  // The result type the bridge asks Java for, which need not be what the operation returns:
  // verifyGiftCode is called as void while TryVerifyGiftCode returns true.
  JavaType result;
  // For a void method, and for a Java null, this is the empty value.
  JavaValue answer;  // what the Java side gives back
  std::string expected;
};

// The table is built at the first call and kept, so the returned reference stays valid for the
// whole run.
const std::vector<CallCase>& CallCases() {
  // Short names for the seven classes that have operations, to keep the rows readable.
  constexpr auto M = B::kMainActivity, U = B::kUtility, A = B::kAnalyticsHelper,
                 F = B::kFirebaseAnalyticsHelper, N = B::kUserNotificationManager,
                 C = B::kRemoteConfigHelper, L = B::kAdBridgeHelper;
  using T = JavaType;
  // A default-built variant holds its first alternative, used here as Java's null.
  const JavaValue none;
  // The rows fix conversions that a reader of the bridge's signatures might not expect. Flags for
  // the notification manager travel as the ints 1 and 0, while GetConfigString sends the texts
  // "True" and "False". A label left out becomes an empty string, and the two purchase calls add
  // an empty second argument. Method names must match letter for letter, including qureyUserGroup
  // and the capital in RecordOperationInLevel.
  static const std::vector<CallCase> cases = {
      {"HidePlatformSplash",
       Act([](B& b) { b.HidePlatformSplash(); }),
       M,
       "hideAndroidSplash",
       {},
       T::kVoid,
       none,
       "nothing"},
      {"GetHttpHeader",
       [](B& b) { return Show(b.GetHttpHeader()); },
       U,
       "getHttpHeader",
       {},
       T::kString,
       S("hdr"),
       "\"hdr\""},
      {"GetHttpHeader null",
       [](B& b) { return Show(b.GetHttpHeader()); },
       U,
       "getHttpHeader",
       {},
       T::kString,
       none,
       "absent"},
      {"GetReferKeyword",
       [](B& b) { return Show(b.GetReferKeyword()); },
       M,
       "getUserKeyword",
       {},
       T::kString,
       S("kw"),
       "\"kw\""},
      {"GetReferKeyword null",
       [](B& b) { return Show(b.GetReferKeyword()); },
       M,
       "getUserKeyword",
       {},
       T::kString,
       none,
       "\"\""},
      {"GetVersionName",
       [](B& b) { return Show(b.GetVersionName()); },
       M,
       "getVersionName",
       {},
       T::kString,
       S("2.3.4"),
       "\"2.3.4\""},
      {"ShowToast",
       Act([](B& b) { b.ShowToast("Ads Not Ready"); }),
       M,
       "showToast",
       {S("Ads Not Ready")},
       T::kVoid,
       none,
       "nothing"},
      {"PerformHapticFeedback",
       Act([](B& b) { b.PerformHapticFeedback(); }),
       M,
       "performHapticFeedback",
       {},
       T::kVoid,
       none,
       "nothing"},
      {"GetSkuPrice",
       [](B& b) { return Show(b.GetSkuPrice("coin_5")); },
       M,
       "getSkuPrice",
       {S("coin_5")},
       T::kString,
       S("$1.99"),
       "\"$1.99\""},
      {"MakePurchase",
       Act([](B& b) { b.MakePurchase("coin_5"); }),
       M,
       "buyCredits",
       {S("coin_5"), S("")},
       T::kVoid,
       none,
       "nothing"},
      {"IsAdFreeUser",
       [](B& b) { return Show(b.IsAdFreeUser()); },
       M,
       "getRemoveAdsUnlocked",
       {},
       T::kBool,
       true,
       "true"},
      {"GetViewConfig",
       [](B& b) { return Show(b.GetViewConfig(4)); },
       M,
       "getViewConfig",
       {I(4)},
       T::kString,
       S("{}"),
       "\"{}\""},
      {"ShareGame", Act([](B& b) { b.ShareGame(); }), M, "shareApp", {}, T::kVoid, none, "nothing"},
      {"ShareBottle",
       Act([](B& b) { b.ShareBottle(77, 1); }),
       M,
       "shareBottle",
       {I(77), I(1)},
       T::kInt,
       I(5),
       "nothing"},
      {"ContactUs",
       Act([](B& b) { b.ContactUs(); }),
       M,
       "sendFeedback",
       {},
       T::kVoid,
       none,
       "nothing"},
      {"RateUs", Act([](B& b) { b.RateUs(); }), M, "rateUs", {}, T::kVoid, none, "nothing"},
      {"ShowFaq", Act([](B& b) { b.ShowFaq(2); }), M, "showFAQ", {I(2)}, T::kVoid, none, "nothing"},
      {"TryVerifyGiftCode",
       [](B& b) { return Show(b.TryVerifyGiftCode("ABC,DEF")); },
       M,
       "verifyGiftCode",
       {S("ABC,DEF")},
       T::kVoid,
       none,
       "true"},
      {"IsAppInstalled",
       [](B& b) { return Show(b.IsAppInstalled("com.other")); },
       U,
       "isAppInstalled",
       {S("com.other")},
       T::kBool,
       true,
       "true"},
      {"OpenInMarket",
       [](B& b) { return Show(b.OpenInMarket("com.other")); },
       U,
       "openInMarket",
       {S("com.other")},
       T::kBool,
       true,
       "true"},
      {"GetLaunchUrlString",
       [](B& b) { return Show(b.GetLaunchUrlString()); },
       M,
       "getLaunchURLString",
       {},
       T::kString,
       S("q://giftcode?code=A"),
       "\"q://giftcode?code=A\""},
      {"GetActIdFromDPL",
       [](B& b) { return Show(b.GetActIdFromDPL()); },
       M,
       "getActIdFromDPL",
       {},
       T::kInt,
       I(4),
       "4"},
      {"GetConfigString true",
       [](B& b) { return Show(b.GetConfigString(true)); },
       M,
       "getConfigString",
       {S("True")},
       T::kString,
       S("{}"),
       "\"{}\""},
      {"GetConfigString false",
       [](B& b) { return Show(b.GetConfigString(false)); },
       M,
       "getConfigString",
       {S("False")},
       T::kString,
       none,
       "absent"},
      {"PrintLog",
       Act([](B& b) { b.PrintLog("line"); }),
       L,
       "logMsg",
       {S("line")},
       T::kVoid,
       none,
       "nothing"},
      {"SyncTime",
       Act([](B& b) { b.SyncTime(); }),
       M,
       "syncTimestamp",
       {},
       T::kVoid,
       none,
       "nothing"},
      {"eud",
       [](B& b) { return Show(b.eud("eA==")); },
       M,
       "EUD",
       {S("eA==")},
       T::kString,
       S("x"),
       "\"x\""},
      {"eudd",
       [](B& b) { return Show(b.eudd("x")); },
       M,
       "EUDD",
       {S("x")},
       T::kString,
       S("eA=="),
       "\"eA==\""},
      {"RequeryRf",
       Act([](B& b) { b.RequeryRf(); }),
       M,
       "requeryRf",
       {},
       T::kVoid,
       none,
       "nothing"},
      {"IsSubscriptionAvailable",
       [](B& b) { return Show(b.IsSubscriptionAvailable()); },
       M,
       "isSubscriptionAvailable",
       {},
       T::kBool,
       true,
       "true"},
      {"BuySubscription",
       Act([](B& b) { b.BuySubscription("vip_membership"); }),
       M,
       "startSubscription",
       {S("vip_membership"), S("")},
       T::kVoid,
       none,
       "nothing"},
      {"ReportEvent",
       Act([](B& b) { b.ReportEvent("user", "login", "type_1"); }),
       A,
       "sendEvents",
       {S("user"), S("login"), S("type_1")},
       T::kVoid,
       none,
       "nothing"},
      {"ReportEvent no label",
       Act([](B& b) { b.ReportEvent("user", "login"); }),
       A,
       "sendEvents",
       {S("user"), S("login"), S("")},
       T::kVoid,
       none,
       "nothing"},
      {"ReportRealTimeEvent",
       Act([](B& b) { b.ReportRealTimeEvent("api", "parse error", ""); }),
       A,
       "sendRealTimeEvents",
       {S("api"), S("parse error"), S("")},
       T::kVoid,
       none,
       "nothing"},
      {"IsUserBehaviorLogEnable",
       [](B& b) { return Show(b.IsUserBehaviorLogEnable()); },
       M,
       "isUserBehaviorLogEnable",
       {},
       T::kBool,
       true,
       "true"},
      {"ReportEventByFireBase",
       Act([](B& b) { b.ReportEventByFireBase("lv", "{\"a\":1}"); }),
       F,
       "sendEvent",
       {S("lv"), S("{\"a\":1}")},
       T::kVoid,
       none,
       "nothing"},
      {"RecordFbAppEvent",
       Act([](B& b) { b.RecordFbAppEvent("fb_x"); }),
       M,
       "logEvent",
       {S("fb_x")},
       T::kVoid,
       none,
       "nothing"},
      {"RecordFbAppEvent 3",
       Act([](B& b) { b.RecordFbAppEvent("n", "a", "b"); }),
       M,
       "logEvent",
       {S("n"), S("a"), S("b")},
       T::kVoid,
       none,
       "nothing"},
      {"RecordPurchaseSuccess",
       Act([](B& b) { b.RecordPurchaseSuccess("4.98999977111816", "{}"); }),
       M,
       "purchaseSuccess",
       {S("4.98999977111816"), S("{}")},
       T::kVoid,
       none,
       "nothing"},
      {"IsFucEnableByRemoteKey",
       [](B& b) { return Show(b.IsFucEnableByRemoteKey("k")); },
       C,
       "isKeyEnable",
       {S("k")},
       T::kBool,
       true,
       "true"},
      // The caller's default never travels, and never replaces the Java answer.
      {"GetValueByRemoteKey",
       [](B& b) { return Show(b.GetValueByRemoteKey("evt_fb_lfx", 100)); },
       C,
       "getValueByKey",
       {S("evt_fb_lfx")},
       T::kInt,
       I(0),
       "0"},
      {"GetStringByRemoteKey",
       [](B& b) { return Show(b.GetStringByRemoteKey("k")); },
       C,
       "getStringByKey",
       {S("k")},
       T::kString,
       S("v"),
       "\"v\""},
      {"GetTopAdInfo",
       [](B& b) { return Show(b.GetTopAdInfo(4)); },
       M,
       "getTopAdInfo",
       {I(4)},
       T::kString,
       S("admob"),
       "\"admob\""},
      {"IsNotificationOn",
       [](B& b) { return Show(b.IsNotificationOn()); },
       N,
       "isNotificationOn",
       {},
       T::kBool,
       false,
       "false"},
      {"SetIsNotificationOn true",
       Act([](B& b) { b.SetIsNotificationOn(true); }),
       N,
       "setIsNotificationOn",
       {I(1)},
       T::kVoid,
       none,
       "nothing"},
      {"SetIsNotificationOn false",
       Act([](B& b) { b.SetIsNotificationOn(false); }),
       N,
       "setIsNotificationOn",
       {I(0)},
       T::kVoid,
       none,
       "nothing"},
      {"IsLaunchFromNotification",
       [](B& b) { return Show(b.IsLaunchFromNotification()); },
       N,
       "isFromNotification",
       {},
       T::kBool,
       true,
       "true"},
      {"RecordCurrentStatus",
       Act([](B& b) { b.RecordCurrentStatus(12, 5000000000LL, "st"); }),
       N,
       "recordCurrentStatus",
       {I(12), JavaValue(int64_t{5000000000LL}), S("st")},
       T::kVoid,
       none,
       "nothing"},
      {"RecordMaxPassedLevel",
       Act([](B& b) { b.RecordMaxPassedLevel(30); }),
       N,
       "recordMaxPassedLevel",
       {I(30)},
       T::kVoid,
       none,
       "nothing"},
      {"RecordMissionProgress",
       Act([](B& b) { b.RecordMissionProgress(1, 2, 3); }),
       N,
       "recordMissionProgress",
       {I(1), I(2), I(3)},
       T::kVoid,
       none,
       "nothing"},
      {"IsFromDailyChallengeNotify",
       [](B& b) { return Show(b.IsFromDailyChallengeNotify()); },
       M,
       "isFromDailyChallengeNotify",
       {},
       T::kBool,
       true,
       "true"},
      {"IsFromMissionNotify",
       [](B& b) { return Show(b.IsFromMissionNotify()); },
       M,
       "isFromMissionNotify",
       {},
       T::kBool,
       true,
       "true"},
      {"IsFromInstantWakeNotify",
       [](B& b) { return Show(b.IsFromInstantWakeNotify()); },
       M,
       "isFromInstantWakeNotify",
       {},
       T::kBool,
       true,
       "true"},
      {"RecordMissionFuncEnable",
       Act([](B& b) { b.RecordMissionFuncEnable(true); }),
       N,
       "recordMissionFuncEnable",
       {I(1)},
       T::kVoid,
       none,
       "nothing"},
      {"IsLevelFinish",
       [](B& b) { return Show(b.IsLevelFinish()); },
       M,
       "isLevelFinish",
       {},
       T::kBool,
       true,
       "true"},
      {"RecordLevelFinish",
       Act([](B& b) { b.RecordLevelFinish(false); }),
       N,
       "recordLevelFinish",
       {I(0)},
       T::kVoid,
       none,
       "nothing"},
      {"RecordOperationInLevel",
       Act([](B& b) { b.RecordOperationInLevel(); }),
       N,
       "RecordOperationInLevel",
       {},
       T::kVoid,
       none,
       "nothing"},
      {"UpdateCoinValue",
       Act([](B& b) { b.UpdateCoinValue(250); }),
       N,
       "updateCoinValue",
       {I(250)},
       T::kVoid,
       none,
       "nothing"},
      {"SetDailyChallengeEnableLevel",
       Act([](B& b) { b.SetDailyChallengeEnableLevel(15); }),
       N,
       "setDailyChallengeEnableLevel",
       {I(15)},
       T::kVoid,
       none,
       "nothing"},
      {"GetAdLimitTestType",
       [](B& b) { return Show(b.GetAdLimitTestType()); },
       C,
       "getAdTestType",
       {},
       T::kInt,
       I(2),
       "2"},
      {"GetAdLimitCount",
       [](B& b) { return Show(b.GetAdLimitCount()); },
       C,
       "getAdLimitCount",
       {},
       T::kInt,
       I(3),
       "3"},
      {"GetAdLimitTime",
       [](B& b) { return Show(b.GetAdLimitTime()); },
       C,
       "getAdLimitTime",
       {},
       T::kInt,
       I(60),
       "60"},
      {"GetIAPGuideTestType",
       [](B& b) { return Show(b.GetIAPGuideTestType()); },
       C,
       "getIapGuideTestType",
       {},
       T::kInt,
       I(2),
       "2"},
      {"GetPurchasedGuideTestType",
       [](B& b) { return Show(b.GetPurchasedGuideTestType()); },
       C,
       "getPurchasedGuideTestType",
       {},
       T::kInt,
       I(3),
       "3"},
      {"GetLevelConfig",
       [](B& b) { return Show(b.GetLevelConfig()); },
       C,
       "getLevelConfig",
       {},
       T::kString,
       S("cfg"),
       "\"cfg\""},
      {"GetAdChestTestType",
       [](B& b) { return Show(b.GetAdChestTestType()); },
       C,
       "getAdChestTestType",
       {},
       T::kInt,
       I(2),
       "2"},
      {"IsLevelDiffInterferenceFucEnable",
       [](B& b) { return Show(b.IsLevelDiffInterferenceFucEnable()); },
       C,
       "isLvDfItfFucEnable",
       {},
       T::kBool,
       true,
       "true"},
      {"GetAvgUsedPropRatio",
       [](B& b) { return Show(b.GetAvgUsedPropRatio()); },
       C,
       "getAvgUsedPropRatio",
       {},
       T::kDouble,
       0.25,
       "0.25"},
      {"TriggerAction",
       Act([](B& b) { b.TriggerAction(3, 9); }),
       M,
       "triggerAction",
       {I(3), I(9)},
       T::kVoid,
       none,
       "nothing"},
      {"GetTestConfig",
       [](B& b) { return Show(b.GetTestConfig()); },
       M,
       "getConfig",
       {},
       T::kString,
       S("{\"t\":1}"),
       "\"{\"t\":1}\""},
      {"GetTestGroup",
       [](B& b) { return Show(b.GetTestGroup()); },
       M,
       "getTestGroup",
       {},
       T::kString,
       S("B"),
       "\"B\""},
      {"QureyUserGroup",
       Act([](B& b) { b.QureyUserGroup(10, 4, 2); }),
       M,
       "qureyUserGroup",
       {I(10), I(4), I(2)},
       T::kVoid,
       none,
       "nothing"},
      {"IsHill", [](B& b) { return Show(b.IsHill()); }, M, "isHill", {}, T::kBool, true, "true"},
      {"GetActConfig",
       [](B& b) { return Show(b.GetActConfig()); },
       M,
       "getActCfg",
       {},
       T::kString,
       S("[]"),
       "\"[]\""},
  };
  return cases;
}

// Catches the log of each test and offers an interop double that records bindings and calls in
// place of a Java side.
class AndroidPlatformBridgeTest : public ::testing::Test {
 protected:
  // The sink is set as a plain function pointer, which can't carry a fixture object, so this is
  // static and so is the list it fills.
  static void Capture(LogLevel level, const std::string& line) { lines().push_back({level, line}); }
  // The list lives in a function and is made at first use. It outlasts each test, so SetUp has to
  // empty it.
  static std::vector<std::pair<LogLevel, std::string>>& lines() {
    static std::vector<std::pair<LogLevel, std::string>> l;
    return l;
  }
  void SetUp() override {
    lines().clear();
    Log::SetSink(&Capture);
  }
  // Takes the sink out again, or log lines of later suites would go on filling this list.
  void TearDown() override { Log::SetSink(nullptr); }

  // Shared because the bridge receives it too, and the tests go on reading its records after
  // handing it over. Tests that loop over cases make a new one for each.
  std::shared_ptr<RecordingJavaInterop> java_ = std::make_shared<RecordingJavaInterop>();
};

TEST_F(AndroidPlatformBridgeTest, EachOperationCallsItsJavaMethodWithConvertedArguments) {
  for (const CallCase& c : CallCases()) {
    SCOPED_TRACE(c.op);
    // A new recorder for each row, so its list holds the calls of this operation alone.
    auto java = std::make_shared<RecordingJavaInterop>();
    const std::string cls = JavaClassName(c.cls);
    // The answer is stored under class and method and has to be in place before the operation
    // runs.
    java->SetAnswer(cls, c.method, c.answer);
    AndroidPlatformBridge bridge(java);
    // Binding comes first, as an operation on an unbound class doesn't reach Java. It leaves no
    // entry in the call list, which is why exactly one call is expected below.
    bridge.Initialize();
    EXPECT_EQ(c.run(bridge), c.expected);
    // Asserted, not just expected, because the next line reads the first entry. It also rules out
    // a second call made on the side.
    ASSERT_EQ(java->calls().size(), 1u);
    const auto& call = java->calls()[0];
    EXPECT_EQ(call.class_name, cls);
    EXPECT_EQ(call.method, c.method);
    EXPECT_EQ(call.result, c.result);
    // Comparing variants checks the alternative held before the value, so a 32-bit 12 differs from
    // a 64-bit 12. The message uses Describe to make such a difference readable.
    EXPECT_TRUE(call.args == c.args) << Describe(call.args) << " != " << Describe(c.args);
  }
}

TEST_F(AndroidPlatformBridgeTest, SomeOperationsNeverReachJava) {
  // Java is set to say true, so the false expected below can't be its answer passed on.
  java_->SetAnswer(JavaClassName(B::kMainActivity), "hasBang", true);
  AndroidPlatformBridge bridge(java_);
  bridge.Initialize();
  EXPECT_FALSE(bridge.HasBang());
  bridge.RequestNotification();
  // An empty code is turned down before the call, while the code in the table goes to Java and
  // gives true.
  EXPECT_FALSE(bridge.TryVerifyGiftCode(""));
  // Checked last, so it covers the three operations together.
  EXPECT_TRUE(java_->calls().empty());
}

TEST_F(AndroidPlatformBridgeTest, BindsNineClassesInOrderUnderThePackage) {
  // Starts at 0, so the 60 below shows that Initialize really ran the callback.
  int frame_rate = 0;
  AndroidPlatformBridge bridge(java_, [&frame_rate](int fps) { frame_rate = fps; });
  bridge.Initialize();
  // The package followed by each relative name. The order is part of the check, as whole lists are
  // compared.
  const std::vector<std::string> expected = {
      "com.quorvel.game.PlayerActivity",
      "com.quorvel.game.util.Utility",
      "com.quorvel.game.analytics.AnalyticsHelper",
      "com.quorvel.game.analytics.FirebaseAnalyticsHelper",
      "com.quorvel.game.notification.UserNotificationManager",
      "com.quorvel.game.config.RemoteConfigHelper",
      "com.quorvel.game.adbridge.AdBridgeHelper",
      "com.quorvel.game.notification.NotificationUtil",
      "com.quorvel.game.task.QueryConfigTask",
  };
  EXPECT_EQ(java_->bind_attempts(), expected);
  EXPECT_EQ(frame_rate, 60);
  // A start in which every class binds logs nothing; the test further down expects one error line
  // when a class fails.
  EXPECT_TRUE(lines().empty());
  // Initialize runs once; the bindings stay.
  bridge.Initialize();
  // Still nine: a second call must not try the classes again.
  EXPECT_EQ(java_->bind_attempts().size(), expected.size());
}

// One probe per class that has operations: true when the operation reached the Java side.
struct Probe {
  // The class the operation calls into; the loop compares it with the failing one to know whether
  // a call may arrive.
  std::string_view cls;
  // Any result is ignored, since only the number of recorded calls counts.
  std::function<void(B&)> run;
};

TEST_F(AndroidPlatformBridgeTest, OneFailedClassLeavesEveryOtherClassBound) {
  // All nine classes take a turn as the failing one, also the last two, which have no probe.
  const std::string_view all[] = {B::kMainActivity,
                                  B::kUtility,
                                  B::kAnalyticsHelper,
                                  B::kFirebaseAnalyticsHelper,
                                  B::kUserNotificationManager,
                                  B::kRemoteConfigHelper,
                                  B::kAdBridgeHelper,
                                  B::kNotificationUtil,
                                  B::kQueryConfigTask};
  // Seven probes for nine classes. When NotificationUtil or QueryConfigTask fails, all seven must
  // still get through.
  const Probe probes[] = {
      {B::kMainActivity, [](B& b) { b.eud("eA=="); }},
      {B::kUtility, [](B& b) { b.GetHttpHeader(); }},
      {B::kAnalyticsHelper, [](B& b) { b.ReportEvent("user", "login", "type_3"); }},
      {B::kFirebaseAnalyticsHelper, [](B& b) { b.ReportEventByFireBase("n", "p"); }},
      {B::kUserNotificationManager, [](B& b) { b.UpdateCoinValue(10); }},
      {B::kRemoteConfigHelper, [](B& b) { b.GetAdLimitTime(); }},
      {B::kAdBridgeHelper, [](B& b) { b.PrintLog("x"); }},
  };
  for (std::string_view failing : all) {
    SCOPED_TRACE(std::string(failing));
    // The error lines are counted for each failing class separately, so the lines of the round
    // before must go.
    lines().clear();
    auto java = std::make_shared<RecordingJavaInterop>();
    // Set before Initialize, because that is when the classes are bound.
    java->FailBinding(JavaClassName(failing));
    // Given in every round, also when this class fails, so that the default checked below can be
    // told from Java's 60.
    java->SetAnswer(JavaClassName(B::kRemoteConfigHelper), "getAdLimitTime", int32_t{60});
    AndroidPlatformBridge bridge(java);
    bridge.Initialize();
    EXPECT_EQ(java->bind_attempts().size(), 9u);  // binding goes on past the failure
    // Just the failing class may be unbound, whether it comes before or after the others in the
    // order.
    for (std::string_view cls : all) EXPECT_EQ(bridge.IsBound(cls), cls != failing) << cls;
    for (const Probe& p : probes) {
      // Cleared before each probe, so the count below belongs to one operation.
      java->ClearCalls();
      p.run(bridge);
      // The probe of the failing class must make no call and still return normally; each of the
      // others makes one.
      EXPECT_EQ(java->calls().size(), p.cls == failing ? 0u : 1u) << p.cls;
    }
    // The failed class's operations take their defaults.
    if (failing == B::kRemoteConfigHelper) {
      // The bridge's own default: Java's 60 is never asked for while the class is unbound.
      EXPECT_EQ(bridge.GetAdLimitTime(), 14400);
    }
    int failed_lines = 0;
    for (const auto& [level, line] : lines()) {
      // Other lines are let through, as only this message is counted.
      if (line == "API initialize failed!") {
        ++failed_lines;
        EXPECT_EQ(level, LogLevel::kError);
      }
    }
    // Counted after the probes, so it also shows that using an operation of the unbound class
    // doesn't log the failure again.
    EXPECT_EQ(failed_lines, 1);
  }
}

}  // namespace
}  // namespace qv
