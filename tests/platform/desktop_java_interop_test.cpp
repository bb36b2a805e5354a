// The simulated Java side: settings validation, delayed answers posted to the right receivers in
// platform time, the payload codec and the analytics log.
#include "platform/desktop_java_interop.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/codec.h"
#include "engine/scene/clock.h"
#include "engine/scene/message_queue.h"
#include "engine/storage/data_folder.h"
#include "platform/platform_receivers.h"

namespace qv {
namespace {

namespace rx = platform_receivers;
// Frame length for each simulated tick, and so the finest time the tests can resolve. A due
// message shows up at the end of a frame, which is why the time checks allow up to one kDt of
// lateness.
constexpr double kDt = 0.05;
// Fixed device time in milliseconds. The server time answer is in seconds: 1'700'000'000'000 /
// 1000 plus the configured offset of 3600 gives the expected "1700003600".
constexpr int64_t kNowMillis = 1'700'000'000'000;

// A drained message with the value of elapsed_ at the end of the tick that released it. A message
// released in the first tick is therefore stamped 0.05, not 0.
struct Seen {
  double at;
  QueuedMessage message;
};

// Queue, clock and data folder are reached through static calls, so they outlive a single interop
// object. The fixture resets them around each test so that leftovers cannot change message counts
// or file contents.
class DesktopJavaInteropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageQueue::Clear();
    DeviceClock::SetFixed(kNowMillis);
    // Process id and test name together keep test processes running side by side out of each
    // other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("qv_desktop_java_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder from an aborted run may still exist. The analytics tests
    // count lines in a log file, and old lines would break them.
    std::filesystem::remove_all(folder_);
    DataFolder::Set(folder_.string());
  }
  void TearDown() override {
    MessageQueue::Clear();
    DeviceClock::Set({});
    // The data folder setting is dropped before the directory itself is deleted.
    DataFolder::Set("");
    std::filesystem::remove_all(folder_);
  }

  // Builds an interop from settings text. Bad settings record a test failure and give null rather
  // than aborting, because gtest's ASSERT macros need a function returning void. Callers therefore
  // have to check the pointer before they use it.
  static std::shared_ptr<DesktopJavaInterop> Make(std::string_view json) {
    std::string error;
    auto settings = DesktopPlatformSettings::Parse(json, &error);
    EXPECT_TRUE(settings) << error;
    if (!settings) return nullptr;
    return std::make_shared<DesktopJavaInterop>(std::move(*settings));
  }

  // Binds the class by its short name, which JavaClassName expands, and calls the static method. A
  // class that does not bind records a failure and yields std::monostate, so a std::get<bool> on
  // that result throws instead of reading a false answer.
  static JavaValue Call(DesktopJavaInterop& java, std::string_view cls, const std::string& method,
                        JavaArgs args = {}, JavaType type = JavaType::kVoid) {
    auto bound = java.BindClass(JavaClassName(cls));
    EXPECT_TRUE(bound) << cls;
    if (!bound) return std::monostate{};
    return java.CallStatic(*bound, method, type, args);
  }

  // Ticks for the given platform seconds, noting when each message was posted.
  std::vector<Seen> Run(DesktopJavaInterop& java, double seconds) {
    std::vector<Seen> seen;
    // Adding 0.5 rounds to the nearest frame. Without it a quotient that lands just under a whole
    // number, such as 19.999, would be cut to 19 and the last due message missed.
    const int frames = static_cast<int>(seconds / kDt + 0.5);
    for (int i = 0; i < frames; ++i) {
      java.Tick(kDt);
      // Time advances after the tick and before the drain, so a message is stamped with the end of
      // its frame. The sum carries on over several Run calls; a test measuring from a later moment
      // sets elapsed_ back to 0 first.
      elapsed_ += kDt;
      for (auto& m : MessageQueue::DrainMessages()) seen.push_back({elapsed_, std::move(m)});
    }
    return seen;
  }

  std::filesystem::path folder_;
  double elapsed_ = 0;
};

// Shared settings for the answer table and the video test. Products without an entry in "outcomes"
// succeed, as coin_5 shows. Ad position 12 is listed in noFill, so loading it fails, while other
// positions fill after one second.
constexpr std::string_view kSettings = R"({
  "pay": {"delay": 1.0, "outcomes": {"coin_bad": "failure", "coin_cancel": "cancel",
                                     "coin_none": "none"}},
  "serverTime": {"offset": 3600, "delay": 0.2},
  "giftCodes": {"WELCOME100": {"code": 0, "data": {"params": {"diamond": 100}}},
                "OFFLINE": "error"},
  "giftCodeDelay": 0.5,
  "abTests": {"userGroup": "hill_b", "userGroupDelay": 0.3},
  "ads": {"noFill": [12], "loadDelay": 1.0, "showDelay": 2.0, "revenue": 250, "clicked": true}
})";

// One message a test waits for, with its time in seconds after the call. Object and method are
// views and so must refer to text that outlives the table, here the receiver constants; text is
// owned because some cases build it on the spot.
struct Expected {
  double at;
  std::string_view object;
  std::string_view method;
  std::string text;
};

// One Java call and the full list of messages it may cause. An empty list means the call must stay
// unanswered.
struct AnswerCase {
  const char* name;
  std::string_view cls;
  const char* method;
  JavaArgs args;
  std::vector<Expected> expected;
};

// Each row makes one call on a fresh interop, then checks that exactly the listed messages come,
// to the right receiver and within a frame of their delay.
TEST_F(DesktopJavaInteropTest, AnswersArriveAtTheirReceiversAfterTheirDelays) {
  const std::string_view kMain = "PlayerActivity", kAds = rx::kAdJavaClass;
  // Turns a literal into a std::string first, so the variant takes its text alternative instead of
  // choosing one by conversion from const char*.
  auto s = [](const char* t) { return JavaValue(std::string(t)); };
  // Two rows are easy to misread. A cancelled purchase arrives through the payment failure method,
  // but with empty text in place of the product id. Showing an ad that was not loaded fails with
  // delay 0.0, which still means the next tick and not during the call.
  const AnswerCase cases[] = {
      {"server time",
       kMain,
       "syncTimestamp",
       {},
       {{0.2, rx::kMasterObject, rx::kOnTimestampSynced, "1700003600"}}},
      {"purchase success",
       kMain,
       "buyCredits",
       {s("coin_5"), s("")},
       {{1.0, rx::kMasterObject, rx::kPaymentSuccess, "coin_5"}}},
      {"purchase failure",
       kMain,
       "buyCredits",
       {s("coin_bad"), s("")},
       {{1.0, rx::kMasterObject, rx::kPaymentFailure, "coin_bad"}}},
      {"purchase cancelled",
       kMain,
       "buyCredits",
       {s("coin_cancel"), s("")},
       {{1.0, rx::kMasterObject, rx::kPaymentFailure, ""}}},
      {"purchase never answered", kMain, "buyCredits", {s("coin_none"), s("")}, {}},
      {"subscription",
       kMain,
       "startSubscription",
       {s("vip_membership"), s("")},
       {{1.0, rx::kMasterObject, rx::kPaymentSuccess, "vip_membership"}}},
      {"gift code",
       kMain,
       "verifyGiftCode",
       {s("WELCOME100")},
       {{0.5, rx::kApplicationStart, rx::kOnGiftCodeVerificationCallback,
         R"({"code":0,"data":{"params":{"diamond":100}}})"}}},
      {"unknown gift code",
       kMain,
       "verifyGiftCode",
       {s("NOPE")},
       {{0.5, rx::kApplicationStart, rx::kOnGiftCodeVerificationCallback,
         std::string(DesktopJavaInterop::kUnknownGiftCodeReply)}}},
      {"gift code transport error",
       kMain,
       "verifyGiftCode",
       {s("OFFLINE")},
       {{0.5, rx::kApplicationStart, rx::kOnGiftCodeVerificationError, "Network Error"}}},
      {"user group",
       kMain,
       "qureyUserGroup",
       {int32_t{10}, int32_t{4}, int32_t{2}},
       {{0.3, rx::kBridgeChecker, rx::kOnUserGroupUpdate, "hill_b"}}},
      {"ad filled", kAds, "loadAd", {int32_t{4}}, {{1.0, rx::kAdBridge, rx::kOnAdLoaded, "4"}}},
      {"ad not filled",
       kAds,
       "loadAd",
       {int32_t{12}},
       {{1.0, rx::kAdBridge, rx::kOnAdFailure, "12"}}},
      {"show without a loaded ad",
       kAds,
       "showAd",
       {int32_t{4}},
       {{0.0, rx::kAdBridge, rx::kOnAdFailure, "4"}}},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    MessageQueue::Clear();
    elapsed_ = 0;
    // A new object per row keeps loaded ads, purchases and pending answers of one case out of the
    // next.
    auto java = Make(kSettings);
    ASSERT_TRUE(java);
    Call(*java, c.cls, c.method, c.args);
    // Checked before any tick, so it also covers the answer with zero delay: answers have to come
    // from Tick, not from inside the call.
    EXPECT_TRUE(MessageQueue::DrainMessages().empty()) << "answered before any time passed";
    // Ten seconds is far beyond the longest delay in the table, so a duplicate, a late extra
    // message or an answer to the "none" purchase would show in the count.
    auto seen = Run(*java, 10);
    // The loop below indexes c.expected by positions in seen, so a size mismatch has to stop the
    // test here.
    ASSERT_EQ(seen.size(), c.expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      const Expected& e = c.expected[i];
      EXPECT_EQ(seen[i].message.object, e.object);
      EXPECT_EQ(seen[i].message.method, e.method);
      EXPECT_EQ(seen[i].message.text, e.text);
      // A message may not come early and may be at most one frame late: a delay of 0.2 passes
      // between 0.2 and 0.25. The 1e-6 absorbs rounding from adding kDt again and again.
      EXPECT_GE(seen[i].at, e.at - 1e-6);
      EXPECT_LE(seen[i].at, e.at + kDt + 1e-6);
    }
  }
}

// Ownership has to change when the purchase completes, not when it is requested. With no outcome
// configured both purchases succeed after 0.5 seconds.
TEST_F(DesktopJavaInteropTest, StoreRemembersWhatWasBought) {
  auto java = Make(R"({"pay": {"delay": 0.5}})");
  ASSERT_TRUE(java);
  auto ask = [&](const char* m) {
    return std::get<bool>(Call(*java, "PlayerActivity", m, {}, JavaType::kBool));
  };
  Call(*java, "PlayerActivity", "startSubscription",
       {std::string("vip_membership"), std::string()});
  Call(*java, "PlayerActivity", "buyCredits", {std::string("no_ads"), std::string()});
  // No tick has run yet, so both purchases are still pending and must not count as owned.
  EXPECT_FALSE(ask("isSubscriptionAvailable"));
  EXPECT_FALSE(ask("getRemoveAdsUnlocked"));
  Run(*java, 1);
  EXPECT_TRUE(ask("isSubscriptionAvailable"));
  EXPECT_TRUE(ask("getRemoveAdsUnlocked"));
}

// Follows one ad from load to close, once for a position that grants a reward (5) and once for one
// that does not (2). The order matters as well as the content, so messages are compared index by
// index.
TEST_F(DesktopJavaInteropTest, ShownVideoReportsItsWholeLifeInOrder) {
  struct VideoCase {
    int position;
    bool rewarded;
  };
  for (const VideoCase& v : {VideoCase{5, true}, VideoCase{2, false}}) {
    SCOPED_TRACE(v.position);
    MessageQueue::Clear();
    auto java = Make(kSettings);
    ASSERT_TRUE(java);
    const std::string_view ads = rx::kAdJavaClass;
    const JavaArgs pos = {int32_t{v.position}};
    // Asks afresh at each use, since the answer changes from false to true on load and back to
    // false on show.
    auto loaded = [&] {
      return std::get<bool>(Call(*java, ads, "isAdLoaded", pos, JavaType::kBool));
    };
    Call(*java, ads, "loadAd", pos);
    Call(*java, ads, "loadAd", pos);  // a second request while loading is the same load
    EXPECT_FALSE(loaded());
    // 1.0 second is 20 frames, just enough to reach loadDelay. The single message also proves that
    // the repeated loadAd did not queue a second answer.
    EXPECT_EQ(Run(*java, 1.0).size(), 1u);
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(std::get<bool>(Call(*java, ads, "isAdLoadedWhenShow", pos, JavaType::kBool)));

    // Times from here on count from the showAd call, not from the load.
    elapsed_ = 0;
    Call(*java, ads, "showAd", pos);
    // No tick lies between showAd and this check, so the ad has to be taken within the call
    // itself. Otherwise a second showAd in the same frame could use it again.
    EXPECT_FALSE(loaded()) << "a shown ad is used up";
    auto seen = Run(*java, 5);
    const std::string p = std::to_string(v.position);
    // Showing and impression come at once, with "250" taken from "revenue". The rest waits for the
    // showDelay of 2.0; the two click messages are there because the settings have "clicked" true.
    std::vector<Expected> expected = {
        {0.0, rx::kAdBridge, rx::kOnVideoShown, ""},
        {0.0, rx::kBridgeChecker, rx::kOnAdImpressionWithBid, "250"},
        {2.0, rx::kAdBridge, rx::kOnAdClicked, p},
        {2.0, rx::kBridgeChecker, rx::kOnAdClk, ""},
    };
    // The reward is due between the click and the close, so a receiver learns of it before it
    // hears that the ad has closed.
    if (v.rewarded) expected.push_back({2.0, rx::kAdBridge, rx::kOnAdRewarded, p});
    expected.push_back({2.0, rx::kAdBridge, rx::kOnAdClosed, p});
    expected.push_back({2.0, rx::kAdBridge, rx::kOnVideoClosed, ""});
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].message.object, expected[i].object) << i;
      EXPECT_EQ(seen[i].message.method, expected[i].method) << i;
      EXPECT_EQ(seen[i].message.text, expected[i].text) << i;
      // Half a frame of tolerance pins the exact frame: messages due at 0.0 must be stamped 0.05,
      // and those due at 2.0 must be stamped 2.05. One frame either way fails.
      EXPECT_NEAR(seen[i].at, expected[i].at + kDt, kDt / 2) << i;
    }
  }
}

// The settings list the later message first, so passing needs sorting by time and not by place in
// the list. The entry at 2.5 also shows that "text" may be left out.
TEST_F(DesktopJavaInteropTest, ScriptedMessagesArriveAtTheirTimes) {
  auto java = Make(R"({"messages": [
      {"at": 2.5, "object": "BridgeChecker", "method": "OnReUpdate"},
      {"at": 1.0, "object": "BridgeChecker", "method": "OnReferKeyword", "text": "organic"}]})");
  ASSERT_TRUE(java);
  auto seen = Run(*java, 3);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message.method, "OnReferKeyword");
  EXPECT_EQ(seen[0].message.text, "organic");
  EXPECT_NEAR(seen[0].at, 1.0, kDt + 1e-6);
  EXPECT_EQ(seen[1].message.object, "BridgeChecker");
  EXPECT_EQ(seen[1].message.method, "OnReUpdate");
  EXPECT_NEAR(seen[1].at, 2.5, kDt + 1e-6);
}

// EUD removes two layers, first the transport Base64 and then the configured codec. EUDD applies
// the codec step alone, so its result is not the exact input EUD expects.
TEST_F(DesktopJavaInteropTest, PayloadCodecUndoesTheTransportBase64ThenItsOwnStep) {
  const std::string body = R"({"code":0,"data":{"ts":1700000000}})";
  struct CodecCase {
    const char* codec;
    std::string wire;     // what the server sends for body
    std::string encoded;  // what EUDD makes of body
  };
  // Under identity the wire text is the body itself. Under base64 the wire text is already
  // encoded, so EUD receives the body encoded twice and has to decode it twice.
  const CodecCase cases[] = {
      {"identity", body, body},
      {"base64", Base64Encode(body), Base64Encode(body)},
  };
  for (const CodecCase& c : cases) {
    SCOPED_TRACE(c.codec);
    auto java = Make(std::string(R"({"codec": ")") + c.codec + "\"}");
    ASSERT_TRUE(java);
    // Encoded replies reach EUD as the Base64 text of the raw reply bytes.
    auto decoded = Call(*java, "PlayerActivity", "EUD", {Base64Encode(c.wire)}, JavaType::kString);
    EXPECT_EQ(std::get<std::string>(decoded), body);
    auto encoded = Call(*java, "PlayerActivity", "EUDD", {body}, JavaType::kString);
    EXPECT_EQ(std::get<std::string>(encoded), c.encoded);
    // Not Base64 at all: no text comes back.
    auto broken =
        Call(*java, "PlayerActivity", "EUD", {std::string("{not base64}")}, JavaType::kString);
    // Failure is std::monostate, which a caller can tell apart from a reply that decoded to an
    // empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(broken));
  }
  // Transport fine, but the payload is not Base64 under the base64 codec.
  auto java = Make(R"({"codec": "base64"})");
  // The outer layer decodes well to "{plain json}", but braces and a space are not Base64, so the
  // second step fails. This separates a codec failure from the transport failure tested above.
  auto broken =
      Call(*java, "PlayerActivity", "EUD", {Base64Encode("{plain json}")}, JavaType::kString);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(broken));
}

// Covers the three classes that log, with one to three arguments. The calls include an empty
// string and a byte, \xff, that is not valid UTF-8 and must still leave a line that parses as
// JSON.
TEST_F(DesktopJavaInteropTest, EveryAnalyticsCallBecomesOneJsonLine) {
  auto java = Make("{}");
  ASSERT_TRUE(java);
  using Json = nlohmann::json;
  struct AnalyticsCase {
    std::string_view cls;
    const char* method;
    JavaArgs args;
  };
  const AnalyticsCase calls[] = {
      {"analytics.AnalyticsHelper",
       "sendEvents",
       {std::string("user"), std::string("login"), std::string("type_3")}},
      {"analytics.AnalyticsHelper",
       "sendRealTimeEvents",
       {std::string("api"), std::string("parse error"), std::string("")}},
      {"analytics.FirebaseAnalyticsHelper",
       "sendEvent",
       {std::string("level_finish"), std::string("12@300@\xff")}},
      {"PlayerActivity", "logEvent", {std::string("fb_mobile_level_achieved")}},
      {"PlayerActivity", "logEvent", {std::string("n"), std::string("a"), std::string("b")}},
      {"PlayerActivity", "purchaseSuccess", {std::string("4.98999977111816"), std::string("{}")}},
  };
  for (const auto& c : calls) Call(*java, c.cls, c.method, c.args);
  // A call on a logging class that is not an analytics call. It must add no line, which the exact
  // count below would reveal.
  Call(*java, "PlayerActivity", "showToast", {std::string("not analytics")});

  // Read while the interop is still alive, so the lines must have reached the file by the time
  // each call returned, not at destruction.
  std::ifstream in(folder_ / "analytics.jsonl");
  ASSERT_TRUE(in) << java->analytics_path();
  std::vector<Json> lines;
  for (std::string line; std::getline(in, line);) {
    // The false argument turns off exceptions, so a bad line comes back as a discarded value and
    // the failure can print it.
    Json j = Json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    lines.push_back(std::move(j));
  }
  ASSERT_EQ(lines.size(), std::size(calls));
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["class"], calls[i].cls);
    EXPECT_EQ(lines[i]["method"], calls[i].method);
    EXPECT_EQ(lines[i]["time"], kNowMillis);
    // Checks just the number of arguments. The \xff text cannot stand in JSON unchanged, so
    // comparing every argument with its input would fail; the first row is compared in full below.
    ASSERT_EQ(lines[i]["args"].size(), calls[i].args.size());
  }
  EXPECT_EQ(lines[0]["args"], Json::parse(R"(["user","login","type_3"])"));
}

TEST_F(DesktopJavaInteropTest, OnlyTheSimulatedClassesBind) {
  auto java = Make("{}");
  ASSERT_TRUE(java);
  for (auto cls : {"PlayerActivity", "util.Utility", "analytics.AnalyticsHelper",
                   "analytics.FirebaseAnalyticsHelper", "notification.UserNotificationManager",
                   "config.RemoteConfigHelper", "adbridge.AdBridgeHelper",
                   "notification.NotificationUtil", "task.QueryConfigTask"}) {
    EXPECT_TRUE(java->BindClass(JavaClassName(cls))) << cls;
  }
  // The three refusals differ: a missing class under the right prefix, a known class name under
  // another package, and a known name with no package at all.
  EXPECT_FALSE(java->BindClass(JavaClassName("util.Missing")));
  EXPECT_FALSE(java->BindClass("org.other.PlayerActivity"));
  EXPECT_FALSE(java->BindClass("PlayerActivity"));
}

// Pairs each bad text with a fragment its error has to contain. For wrong values that is the full
// path of the setting, such as "messages[0].object", so a tester can find the entry. Range counts
// as well as type: 99999999999 does not fit in 32 bits.
TEST(DesktopPlatformSettingsTest, MalformedSettingsAreRejectedNamingTheFault) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "not valid JSON"},
      {"{\"codec\": ", "not valid JSON"},
      {"[1, 2]", "one JSON object"},
      {R"({"codec": "rot13"})", "\"codec\""},
      {R"({"ads": {"loadDelay": -1}})", "\"ads.loadDelay\""},
      {R"({"ads": {"fill": "yes"}})", "\"ads.fill\""},
      {R"({"ads": {"noFill": [4, "x"]}})", "\"ads.noFill\""},
      {R"({"ads": {"viewConfig": {"four": {}}}})", "\"ads.viewConfig.four\""},
      {R"({"ads": 3})", "\"ads\""},
      {R"({"pay": {"outcome": "maybe"}})", "\"pay.outcome\""},
      {R"({"pay": {"outcomes": {"coin_5": true}}})", "\"pay.outcomes.coin_5\""},
      {R"({"pay": {"prices": {"coin_5": 0.99}}})", "\"pay.prices.coin_5\""},
      {R"({"abTests": {"adLimitCount": "ten"}})", "\"abTests.adLimitCount\""},
      {R"({"abTests": {"adLimitTime": 99999999999}})", "\"abTests.adLimitTime\""},
      {R"({"serverTime": {"offset": 1.5}})", "\"serverTime.offset\""},
      {R"({"remoteConfig": 7})", "\"remoteConfig\""},
      {R"({"giftCodes": {"A": 1}})", "\"giftCodes.A\""},
      {R"({"messages": [{"at": 1}]})", "\"messages[0].object\""},
      {R"({"messages": [{"object": "A", "method": "B", "at": "soon"}]})", "\"messages[0].at\""},
      {R"({"installedApps": "com.a"})", "\"installedApps\""},
  };
  for (const auto& [text, fault] : cases) {
    std::string error;
    EXPECT_FALSE(DesktopPlatformSettings::Parse(text, &error)) << text;
    EXPECT_NE(error.find(fault), std::string::npos) << text << " -> " << error;
  }
}

// Gives valid JSON of 2 * depth characters: Nested(3) is "[[[]]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Settings a hostile tester would write: refused with a reason or tamed, never a crash or a hang.
TEST(DesktopPlatformSettingsTest, HostileSettingsAreRefusedOrTamed) {
  // Deep enough that a parser or destructor recursing once per level could exhaust the stack.
  const int deep = 50000;
  const std::pair<std::string, const char*> refused[] = {
      {R"({"remoteConfig": {"a": )" + Nested(deep) + "}}", "nested deeper than 512"},
      {R"({"giftCodes": {"A": {"x": )" + Nested(deep) + "}}}", "nested deeper than 512"},
      {R"({"ads": {"viewConfig": {"4": {"x": )" + Nested(deep) + "}}}}", "nested deeper than 512"},
  };
  for (const auto& [text, fault] : refused) {
    std::string error;
    EXPECT_FALSE(DesktopPlatformSettings::Parse(text, &error)) << text.substr(0, 40);
    EXPECT_NE(error.find(fault), std::string::npos) << error;
  }
  // Brackets inside texts are not nesting; a deep configuration given as a text stands as it is.
  std::string error;
  // The 1000 open brackets in versionName exceed the limit of 512 and are never closed, so a depth
  // check that ignored string boundaries would refuse this text.
  auto s = DesktopPlatformSettings::Parse(R"({"versionName": ")" + std::string(1000, '[') +
                                              R"(", "remoteConfig": ")" + Nested(deep) + R"("})",
                                          &error);
  ASSERT_TRUE(s) << error;
  // 50000 opening and 50000 closing brackets make 100000 characters, kept whole. The parsed form
  // stays null, so the text is not turned into a tree.
  EXPECT_EQ(s->remote_config_text->size(), 2u * deep);
  EXPECT_TRUE(s->remote_config.is_null());

  // Offsets at the ends of the int64 range are clamped to a symmetric limit instead of refused,
  // since adding them to a clock would overflow. A usual value such as -3600 passes unchanged.
  const std::pair<const char*, int64_t> offsets[] = {
      {R"({"serverTime": {"offset": 9223372036854775807}})",
       DesktopPlatformSettings::kMaxTimeOffset},
      {R"({"serverTime": {"offset": -9223372036854775808}})",
       -DesktopPlatformSettings::kMaxTimeOffset},
      {R"({"serverTime": {"offset": -3600}})", -3600},
  };
  for (const auto& [text, want] : offsets) {
    auto parsed = DesktopPlatformSettings::Parse(text, &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->server_time_offset, want) << text;
  }
}

// A plain open of a FIFO for reading blocks until a writer appears, and none does here. Load has
// to notice the file type without waiting, or the test hangs.
TEST(DesktopPlatformSettingsTest, FifoAsSettingsFileIsRefusedAtOnce) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("qv_settings_fifo_" + std::to_string(::getpid())))
          .string();
  // mkfifo fails if the path exists, so a leftover from an earlier run has to go first.
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(DesktopJavaInterop::Load(path, &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  std::filesystem::remove(path);
}

TEST_F(DesktopJavaInteropTest, ManyScriptedMessagesReleaseInOrder) {
  // Enough that handling them in quadratic time would take minutes.
  constexpr int kCount = 100000;
  std::string json = R"({"messages": [)";
  for (int i = 0; i < kCount; ++i) {
    if (i) json += ",";
    // Falling times, with ties: order is by time, then by place in the list.
    json += R"({"at": )" + std::to_string((kCount - 1 - i) / 2 * 1e-5) +
            R"(, "object": "O", "method": "M", "text": ")" + std::to_string(i) + "\"}";
  }
  json += "]}";
  auto java = Make(json);
  ASSERT_TRUE(java);
  // The latest time is 49999 * 1e-5 = 0.49999 seconds, so one tick of a second makes every message
  // due together and the order rests on the sorting alone.
  java->Tick(1);
  auto seen = MessageQueue::DrainMessages();
  ASSERT_EQ(seen.size(), static_cast<size_t>(kCount));
  EXPECT_EQ(java->pending_count(), 0u);
  // The integer division pairs neighbours. For i = 99998 and 99999, (kCount - 1 - i) / 2 is 0, so
  // both are due at 0 and come first. For i = 0 and 1 it is 49999, so they come last and "1" ends
  // the list.
  EXPECT_EQ(seen[0].text, std::to_string(kCount - 2)) << "ties keep their list order";
  EXPECT_EQ(seen[1].text, std::to_string(kCount - 1));
  EXPECT_EQ(seen.back().text, "1");
}

TEST(DesktopPlatformSettingsTest, ExampleSettingsFileLoads) {
  std::string error;
  // The path starts at the source tree, so the test does not depend on the working directory.
  auto java = DesktopJavaInterop::Load(QUORVEL_SOURCE_DIR "/assets/platform/desktop.json", &error);
  ASSERT_TRUE(java) << error;
  const auto& s = java->settings();
  EXPECT_TRUE(s.remote_config.is_object());
  EXPECT_EQ(s.codec, DesktopPlatformSettings::Codec::kIdentity);
  EXPECT_EQ(s.ad_limit_time, 14400);
  EXPECT_EQ(s.gift_codes.size(), 3u);
  EXPECT_EQ(s.view_configs.count(4), 1u);
  EXPECT_TRUE(s.messages.empty());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Like the log: past its cap the file moves to ".1" (replacing an older one) and a new one starts,
// so a long session keeps at most two caps of analytics.
TEST_F(DesktopJavaInteropTest, TheAnalyticsFileIsRotatedPastItsCap) {
  auto java = Make("{}");
  ASSERT_TRUE(java);
  const std::filesystem::path file = folder_ / "analytics.jsonl";
  const std::filesystem::path older = folder_ / "analytics.jsonl.1";
  const std::string pad(4000, 'p');
  const uint64_t cap = DesktopJavaInterop::kAnalyticsMaxBytes;
  // Counts just the padding, while each line also holds the other fields. The file output thus
  // exceeds three caps, which forces more than one rotation and so covers replacing an existing
  // ".1" file.
  for (uint64_t written = 0; written < 3 * cap; written += pad.size()) {
    Call(*java, "analytics.AnalyticsHelper", "sendEvents",
         {std::string("level"), std::string("finish"), pad});
    // Checked after each call, so the move has to happen before the line that would pass the cap,
    // not after it. file_size throws if the file is absent, so a new one must exist by then too.
    ASSERT_LE(std::filesystem::file_size(file), cap);
  }
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(older), cap);
  // The older file has to be more than half full, which rules out rotating much too early.
  EXPECT_GT(std::filesystem::file_size(older), cap / 2);
  // Parsing each line shows that a rotation does not cut a record in two across the files.
  std::ifstream in(older);
  for (std::string line; std::getline(in, line);) {
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << "whole lines";
  }
}

}  // namespace
}  // namespace qv
