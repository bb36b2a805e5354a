// What the game gets when there is no platform layer: the base bridge, "--platform none", a Java
// side whose classes all fail to bind, and a bridge used before Initialize must all answer alike.
#include "platform/platform_bridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/android_platform_bridge.h"
#include "platform/platform_bridge_factory.h"
#include "platform/recording_java_interop.h"

namespace qv {
namespace {

// Runs one table of bridge operations, each with the text its result must have, against four
// bridges that lack a working platform layer, then runs part of it against a bound bridge that is
// not on Android. Show and Act turn results of different types into text so that they fit the same
// table. RecordingJavaInterop plays the Java side: it is loaded with answers unlike the defaults
// and lists the calls that reach it. A test can therefore notice a leaked answer as well as a call
// that should not have been made.
std::string Show(const std::optional<std::string>& text) {
  return text ? "\"" + *text + "\"" : "absent";
}
// The quotes matter in the table: GetReferKeyword must give an empty string, shown as a pair of
// quotes, while GetHttpHeader must give no value, shown as absent.
std::string Show(const std::string& text) { return "\"" + text + "\""; }
std::string Show(bool value) { return value ? "true" : "false"; }
std::string Show(int value) { return std::to_string(value); }
std::string Show(double value) { return PlatformBridge::NumberText(value); }

// One row of the table: an operation, a way to run it on a bridge, and the text expected back.
// Since run takes the base class by reference, the same row serves the base bridge and the Android
// one.
struct DefaultCase {
  // Serves as the label in failure messages and as the key by which the off-Android test finds its
  // rows. A second row for the same operation carries a suffix, as in "GetConfigString force", and
  // the exact comparison there does not pick it up.
  const char* op;
  std::function<std::string(PlatformBridge&)> run;
  std::string expected;  // "nothing" for operations without a result
};

// Adapts a call without a result to the table. Its "nothing" only proves that the call returned;
// whether it wrongly reached Java is checked separately through the recorded calls.
template <typename F>
std::function<std::string(PlatformBridge&)> Act(F f) {
  // Captures f by value because the returned function is kept in a static table long after the
  // argument is gone.
  return [f](PlatformBridge& b) {
    f(b);
    return std::string("nothing");
  };
}

// The table is built on first use and then shared by the tests that walk it. It is read-only, so
// one test cannot change the expectations of another.
const std::vector<DefaultCase>& DefaultCases() {
  using B = PlatformBridge;
  // Rows run in this order on one bridge, so getters such as IsNotificationOn and IsLevelFinish
  // are read before the matching setters are called. The version row compares with
  // kBuildVersionName and not with a literal, so a new version needs no edit here.
  // GetValueByRemoteKey must hand back the fallback it was given, here 100, whereas
  // IsNotificationOn defaults to true, unlike the other flags in the table.
  static const std::vector<DefaultCase> cases = {
      {"HidePlatformSplash", Act([](B& b) { b.HidePlatformSplash(); }), "nothing"},
      {"GetHttpHeader", [](B& b) { return Show(b.GetHttpHeader()); }, "absent"},
      {"GetReferKeyword", [](B& b) { return Show(b.GetReferKeyword()); }, "\"\""},
      {"GetVersionName", [](B& b) { return Show(b.GetVersionName()); },
       Show(std::string(PlatformBridge::kBuildVersionName))},
      {"ShowToast", Act([](B& b) { b.ShowToast("Ads Not Ready"); }), "nothing"},
      {"PerformHapticFeedback", Act([](B& b) { b.PerformHapticFeedback(); }), "nothing"},
      {"GetSkuPrice", [](B& b) { return Show(b.GetSkuPrice("coin_5")); }, "absent"},
      {"MakePurchase", Act([](B& b) { b.MakePurchase("coin_5"); }), "nothing"},
      {"IsAdFreeUser", [](B& b) { return Show(b.IsAdFreeUser()); }, "false"},
      {"GetViewConfig", [](B& b) { return Show(b.GetViewConfig(4)); }, "absent"},
      {"ShareGame", Act([](B& b) { b.ShareGame(); }), "nothing"},
      {"ShareBottle", Act([](B& b) { b.ShareBottle(12, 1); }), "nothing"},
      {"ContactUs", Act([](B& b) { b.ContactUs(); }), "nothing"},
      {"RateUs", Act([](B& b) { b.RateUs(); }), "nothing"},
      {"ShowFaq", Act([](B& b) { b.ShowFaq(1); }), "nothing"},
      {"TryVerifyGiftCode", [](B& b) { return Show(b.TryVerifyGiftCode("ABC")); }, "false"},
      {"TryVerifyGiftCode empty", [](B& b) { return Show(b.TryVerifyGiftCode("")); }, "false"},
      {"IsAppInstalled", [](B& b) { return Show(b.IsAppInstalled("com.other")); }, "false"},
      {"OpenInMarket", [](B& b) { return Show(b.OpenInMarket("com.other")); }, "false"},
      {"GetLaunchUrlString", [](B& b) { return Show(b.GetLaunchUrlString()); }, "absent"},
      {"GetActIdFromDPL", [](B& b) { return Show(b.GetActIdFromDPL()); }, "-1"},
      {"GetConfigString", [](B& b) { return Show(b.GetConfigString(false)); }, "absent"},
      {"GetConfigString force", [](B& b) { return Show(b.GetConfigString(true)); }, "absent"},
      {"PrintLog", Act([](B& b) { b.PrintLog("line"); }), "nothing"},
      {"SyncTime", Act([](B& b) { b.SyncTime(); }), "nothing"},
      {"eud", [](B& b) { return Show(b.eud("eyJjb2RlIjowfQ==")); }, "absent"},
      {"eudd", [](B& b) { return Show(b.eudd("{\"a\":1}")); }, "absent"},
      {"HasBang", [](B& b) { return Show(b.HasBang()); }, "false"},
      {"RequeryRf", Act([](B& b) { b.RequeryRf(); }), "nothing"},
      {"IsSubscriptionAvailable", [](B& b) { return Show(b.IsSubscriptionAvailable()); }, "false"},
      {"BuySubscription", Act([](B& b) { b.BuySubscription("vip_membership"); }), "nothing"},
      {"ReportEvent", Act([](B& b) { b.ReportEvent("user", "login", "type_1"); }), "nothing"},
      {"ReportRealTimeEvent", Act([](B& b) { b.ReportRealTimeEvent("api", "parse error"); }),
       "nothing"},
      {"IsUserBehaviorLogEnable", [](B& b) { return Show(b.IsUserBehaviorLogEnable()); }, "false"},
      {"ReportEventByFireBase", Act([](B& b) { b.ReportEventByFireBase("n", "{}"); }), "nothing"},
      {"RecordFbAppEvent", Act([](B& b) { b.RecordFbAppEvent("n"); }), "nothing"},
      {"RecordFbAppEvent 3", Act([](B& b) { b.RecordFbAppEvent("n", "a", "b"); }), "nothing"},
      {"RecordPurchaseSuccess", Act([](B& b) { b.RecordPurchaseSuccess("4.99", "{}"); }),
       "nothing"},
      {"IsFucEnableByRemoteKey", [](B& b) { return Show(b.IsFucEnableByRemoteKey("k")); }, "false"},
      {"GetValueByRemoteKey", [](B& b) { return Show(b.GetValueByRemoteKey("evt_fb_lfx", 100)); },
       "100"},
      {"GetStringByRemoteKey", [](B& b) { return Show(b.GetStringByRemoteKey("k")); }, "\"\""},
      {"GetTopAdInfo", [](B& b) { return Show(b.GetTopAdInfo(4)); }, "\"\""},
      {"IsNotificationOn", [](B& b) { return Show(b.IsNotificationOn()); }, "true"},
      {"SetIsNotificationOn", Act([](B& b) { b.SetIsNotificationOn(false); }), "nothing"},
      {"IsLaunchFromNotification", [](B& b) { return Show(b.IsLaunchFromNotification()); },
       "false"},
      {"RequestNotification", Act([](B& b) { b.RequestNotification(); }), "nothing"},
      {"RecordCurrentStatus", Act([](B& b) { b.RecordCurrentStatus(5, 0, "s"); }), "nothing"},
      {"RecordMaxPassedLevel", Act([](B& b) { b.RecordMaxPassedLevel(5); }), "nothing"},
      {"RecordMissionProgress", Act([](B& b) { b.RecordMissionProgress(1, 2, 3); }), "nothing"},
      {"IsFromDailyChallengeNotify", [](B& b) { return Show(b.IsFromDailyChallengeNotify()); },
       "false"},
      {"IsFromMissionNotify", [](B& b) { return Show(b.IsFromMissionNotify()); }, "false"},
      {"IsFromInstantWakeNotify", [](B& b) { return Show(b.IsFromInstantWakeNotify()); }, "false"},
      {"RecordMissionFuncEnable", Act([](B& b) { b.RecordMissionFuncEnable(true); }), "nothing"},
      {"IsLevelFinish", [](B& b) { return Show(b.IsLevelFinish()); }, "false"},
      {"RecordLevelFinish", Act([](B& b) { b.RecordLevelFinish(true); }), "nothing"},
      {"RecordOperationInLevel", Act([](B& b) { b.RecordOperationInLevel(); }), "nothing"},
      {"UpdateCoinValue", Act([](B& b) { b.UpdateCoinValue(100); }), "nothing"},
      {"SetDailyChallengeEnableLevel", Act([](B& b) { b.SetDailyChallengeEnableLevel(15); }),
       "nothing"},
      {"GetAdLimitTestType", [](B& b) { return Show(b.GetAdLimitTestType()); }, "1"},
      {"GetAdLimitCount", [](B& b) { return Show(b.GetAdLimitCount()); }, "10"},
      {"GetAdLimitTime", [](B& b) { return Show(b.GetAdLimitTime()); }, "14400"},
      {"GetIAPGuideTestType", [](B& b) { return Show(b.GetIAPGuideTestType()); }, "1"},
      {"GetPurchasedGuideTestType", [](B& b) { return Show(b.GetPurchasedGuideTestType()); }, "1"},
      {"GetLevelConfig", [](B& b) { return Show(b.GetLevelConfig()); }, "\"\""},
      {"GetAdChestTestType", [](B& b) { return Show(b.GetAdChestTestType()); }, "1"},
      {"IsLevelDiffInterferenceFucEnable",
       [](B& b) { return Show(b.IsLevelDiffInterferenceFucEnable()); }, "false"},
      {"GetAvgUsedPropRatio", [](B& b) { return Show(b.GetAvgUsedPropRatio()); }, "0.4"},
      {"TriggerAction", Act([](B& b) { b.TriggerAction(1, 2); }), "nothing"},
      {"GetTestConfig", [](B& b) { return Show(b.GetTestConfig()); }, "\"\""},
      {"GetTestGroup", [](B& b) { return Show(b.GetTestGroup()); }, "\"\""},
      {"QureyUserGroup", Act([](B& b) { b.QureyUserGroup(10, 3, 2); }), "nothing"},
      {"IsHill", [](B& b) { return Show(b.IsHill()); }, "false"},
      {"GetActConfig", [](B& b) { return Show(b.GetActConfig()); }, "\"\""},
  };
  return cases;
}

// Answers that differ from every default, so a leak through to the Java side shows.
void AnswerEverythingDifferently(RecordingJavaInterop& java) {
  const char* classes[] = {"PlayerActivity",
                           "util.Utility",
                           "analytics.AnalyticsHelper",
                           "analytics.FirebaseAnalyticsHelper",
                           "notification.UserNotificationManager",
                           "config.RemoteConfigHelper",
                           "adbridge.AdBridgeHelper"};
  // Java method names, which often differ from the bridge's own: GetReferKeyword has no namesake
  // here, for example. A name left out gets no answer from this function, and a leak through it
  // would then have to be caught by the list of recorded calls.
  const char* methods[] = {"getHttpHeader",
                           "getUserKeyword",
                           "getVersionName",
                           "getSkuPrice",
                           "getRemoveAdsUnlocked",
                           "getViewConfig",
                           "isAppInstalled",
                           "openInMarket",
                           "getLaunchURLString",
                           "getActIdFromDPL",
                           "getConfigString",
                           "EUD",
                           "EUDD",
                           "isSubscriptionAvailable",
                           "isUserBehaviorLogEnable",
                           "isKeyEnable",
                           "getValueByKey",
                           "getStringByKey",
                           "getTopAdInfo",
                           "isNotificationOn",
                           "isFromNotification",
                           "isFromDailyChallengeNotify",
                           "isFromMissionNotify",
                           "isFromInstantWakeNotify",
                           "isLevelFinish",
                           "getAdTestType",
                           "getAdLimitCount",
                           "getAdLimitTime",
                           "getIapGuideTestType",
                           "getPurchasedGuideTestType",
                           "getLevelConfig",
                           "getAdChestTestType",
                           "isLvDfItfFucEnable",
                           "getAvgUsedPropRatio",
                           "getConfig",
                           "getTestGroup",
                           "isHill",
                           "getActCfg"};
  // Pairs each class with each method, 7 times 38 or 266 answers, so the list need not say which
  // class owns which method. The answer is the text "java" even for methods whose results are
  // numbers or flags.
  for (const char* cls : classes) {
    for (const char* m : methods) java.SetAnswer(JavaClassName(cls), m, std::string("java"));
  }
}

// A named way to build a bridge that must give the defaults.
struct BridgeSetup {
  const char* name;
  // The parameter is an output: a setup that uses a recording Java side stores it there so the
  // test can inspect its calls, and the others leave it null. The test reads that null as "no Java
  // side was supplied".
  std::function<std::unique_ptr<PlatformBridge>(std::shared_ptr<RecordingJavaInterop>&)> make;
};

TEST(PlatformBridgeDefaultsTest, EveryOperationGivesItsDefaultWithoutAPlatformLayer) {
  const BridgeSetup setups[] = {
      {"base bridge", [](auto&) { return std::make_unique<PlatformBridge>(); }},
      {"--platform none",
       [](auto&) {
         // Goes through the factory, so the path taken by the command-line option is covered and
         // not just the class behind it.
         auto bridge = CreatePlatformBridge("none");
         bridge->Initialize();
         return bridge;
       }},
      {"every class failed to bind",
       [](std::shared_ptr<RecordingJavaInterop>& java) {
         java = std::make_shared<RecordingJavaInterop>();
         // The seven classes that get answers below, plus two that get none, so that no class
         // named here can bind. A class missing from this list could bind and let its answers
         // through.
         for (auto name :
              {"PlayerActivity", "util.Utility", "analytics.AnalyticsHelper",
               "analytics.FirebaseAnalyticsHelper", "notification.UserNotificationManager",
               "config.RemoteConfigHelper", "adbridge.AdBridgeHelper",
               "notification.NotificationUtil", "task.QueryConfigTask"}) {
           // Must happen before Initialize, because that is when the bridge binds its classes.
           java->FailBinding(JavaClassName(name));
         }
         // Answers are loaded even though binding fails: a bridge that ignored the failure would
         // return "java" in place of a default, and the row would show it.
         AnswerEverythingDifferently(*java);
         auto bridge = std::make_unique<AndroidPlatformBridge>(java);
         bridge->Initialize();
         return std::unique_ptr<PlatformBridge>(std::move(bridge));
       }},
      {"before Initialize",
       [](std::shared_ptr<RecordingJavaInterop>& java) {
         java = std::make_shared<RecordingJavaInterop>();
         AnswerEverythingDifferently(*java);
         // Initialize is left out on purpose. The Java side is present and would bind, yet the
         // bridge must neither call it nor return its answers.
         return std::unique_ptr<PlatformBridge>(std::make_unique<AndroidPlatformBridge>(java));
       }},
  };
  for (const BridgeSetup& setup : setups) {
    SCOPED_TRACE(setup.name);
    // Declared inside the loop so that it starts out null for each setup and does not carry over
    // the previous recorder.
    std::shared_ptr<RecordingJavaInterop> java;
    auto bridge = setup.make(java);
    for (const DefaultCase& c : DefaultCases()) {
      // EXPECT lets the remaining rows run after a mismatch, so one run lists all the operations
      // that differ, with the setup named by the trace.
      EXPECT_EQ(c.run(*bridge), c.expected) << c.op;
    }
    // A default can also come out right after a pointless call to Java, which the comparison above
    // would not notice. An empty call list rules that out. The message reads front() only when the
    // check has failed, that is, when there is at least one call.
    if (java) {
      EXPECT_TRUE(java->calls().empty()) << java->calls().front().method;
    }
    // GetJavaInterop returns the Java side it was built with even when no class is bound or
    // Initialize has not run. A non-null pointer therefore does not mean that calls will get
    // through.
    EXPECT_EQ(bridge->GetJavaInterop() != nullptr, java != nullptr);
  }
}

TEST(PlatformBridgeDefaultsTest, AndroidOnlyOperationsGiveDefaultsOffAndroidEvenWhenBound) {
  auto java = std::make_shared<RecordingJavaInterop>();
  // Set before Initialize, and no binding is made to fail. The platform check is then the one
  // thing left that can hold the calls back.
  java->SetAndroid(false);
  AnswerEverythingDifferently(*java);
  AndroidPlatformBridge bridge(java);
  bridge.Initialize();
  // Each name must match the op of a table row letter for letter, including spellings such as
  // QureyUserGroup. A name that matches no row runs nothing and raises no error.
  const char* android_only[] = {"IsFucEnableByRemoteKey",
                                "GetValueByRemoteKey",
                                "GetStringByRemoteKey",
                                "GetAdLimitTestType",
                                "GetAdLimitCount",
                                "GetAdLimitTime",
                                "GetIAPGuideTestType",
                                "GetPurchasedGuideTestType",
                                "GetLevelConfig",
                                "GetAdChestTestType",
                                "IsLevelDiffInterferenceFucEnable",
                                "GetAvgUsedPropRatio",
                                "TriggerAction",
                                "GetTestConfig",
                                "GetTestGroup",
                                "QureyUserGroup",
                                "IsHill",
                                "GetActConfig"};
  for (const char* op : android_only) {
    for (const DefaultCase& c : DefaultCases()) {
      // Exact comparison, so a row is run just for the operation it is named after.
      if (std::string(c.op) != op) continue;
      EXPECT_EQ(c.run(bridge), c.expected) << op;
    }
  }
  // Needed for TriggerAction and QureyUserGroup, whose expected "nothing" would be the same had
  // they reached Java.
  EXPECT_TRUE(java->calls().empty());
  // The other operations still reach the Java side off Android.
  EXPECT_EQ(bridge.eud("eA=="), "java");
  // The list was empty just before, so the single entry is the eud call. Its "java" answer also
  // shows that the bridge was bound, and that the defaults above came from the platform check and
  // not from a dead connection.
  EXPECT_EQ(java->calls().size(), 1u);
}

// The tables above compare doubles as this text, so a change of format would break their rows as
// well. Whole numbers lose the point, 2.0 becoming "2", and 0.99 must not turn into
// 0.98999999999999999, which is what seventeen digits of the same double would print.
TEST(PlatformBridgeDefaultsTest, NumberTextIsTheShortestRoundTripForm) {
  const std::pair<double, const char*> cases[] = {
      {0.99, "0.99"}, {2.0, "2"}, {-1.5, "-1.5"}, {0.0, "0"}, {4.99, "4.99"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(PlatformBridge::NumberText(value), text);
}

}  // namespace
}  // namespace qv
