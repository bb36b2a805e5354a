// The server clock: device-clock fallback, the stopwatch after a synchronisation, rejected texts,
// the game-server fetch and the date-time fallback of the preferences.
#include "services/server/sync_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "core/ports.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "game/wiring/wiring.h"
#include "platform/platform_bridge.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

constexpr int64_t kDeviceSeconds = 1'700'000'000;
// Lies 50,000,000 seconds after the device time, so a result shows at once which clock it came
// from. The rounding cases need this value to be even.
constexpr int64_t kServerSeconds = 1'750'000'000;  // even

// Stands for a platform that is asked for the time and stays silent, so a test decides when an
// answer arrives. With decodes off, eud reports failure for any payload.
class ClockBridge : public PlatformBridge {
 public:
  int syncCalls = 0;
  bool decodes = true;
  void SyncTime() override { ++syncCalls; }
  // Encoded requests hand over the Base64 of the raw reply; the direct calls below pass plain text.
  std::optional<std::string> eud(std::string_view payload) override {
    if (!decodes) return std::nullopt;
    // Plain replies get through because text such as {"code":0} or <html> has characters outside
    // the Base64 alphabet. A plain reply made up of Base64 characters alone could be taken for an
    // encoded one here.
    if (auto raw = Base64Decode(payload); raw && !payload.empty()) return raw;
    return std::string(payload);
  }
};

class SyncDataTest : public ::testing::Test {
 protected:
  // The data folder is set before the preferences load, so they come from the temporary folder.
  // The fixture keeps its own pointer to the bridge to read the call count later, and saves the
  // domain because some tests point it at a local server.
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(dir_.path());
    PlayerPrefs::Load();
    // The device clock is set in milliseconds, while the server clock answers in seconds.
    DeviceClock::SetFixed(kDeviceSeconds * 1000);
    bridge_ = std::make_shared<ClockBridge>();
    AppGlobals::PlatformAPI = bridge_;
    saved_domain_ = AppGlobals::Domain;
  }
  // Undoes every process-wide setting. The serverNow port is dropped too, since one that a test
  // installed would otherwise still be in place for the next.
  void TearDown() override {
    AppGlobals::Domain = saved_domain_;
    AppGlobals::PlatformAPI.reset();
    Engine::Reset();
    DeviceClock::Set(nullptr);
    core::ports().serverNow.Reset();
    DataFolder::Set("");
  }

  // The component has to sit on a scene object, because its first-frame work and its stopwatch run
  // on engine steps.
  SyncData* Make() { return SceneObject::Create("Master")->AddComponent<SyncData>(); }
  // Game time passes in fixed steps (the stopwatch follows the stepped real time).
  static void Pass(double seconds, float dt = 0.1f) {
    // Adding 0.5 rounds to the nearest step. As 0.1f is slightly more than 0.1, 90.4 / 0.1f comes
    // to about 903.99999, which plain truncation would turn into 903 steps instead of 904.
    const int steps = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < steps; ++i) Engine::Get().Step(dt);
  }

  test::TempFolder dir_;
  std::shared_ptr<ClockBridge> bridge_;
  std::string saved_domain_;
};

TEST_F(SyncDataTest, BeforeAnySyncTheDeviceClockServes) {
  EXPECT_EQ(SyncData::GetServerTimestamp(), kDeviceSeconds) << "no instance";
  SyncData* sync = Make();
  EXPECT_FALSE(sync->IsSynced());
  EXPECT_EQ(SyncData::GetServerTimestamp(), kDeviceSeconds);
  EXPECT_EQ(SyncData::ServerTime().time_since_epoch().count(), kDeviceSeconds);
  // Advance takes milliseconds, so 5000 moves the answer by 5 seconds. Without a sync the device
  // clock is read anew on each call.
  DeviceClock::Advance(5000);
  EXPECT_EQ(SyncData::GetServerTimestamp(), kDeviceSeconds + 5);
}

TEST_F(SyncDataTest, AsksThePlatformOnItsFirstFrame) {
  Make();
  // Adding the component asks for nothing yet. The request goes out with the first step and is not
  // repeated by the second.
  EXPECT_EQ(bridge_->syncCalls, 0);
  Engine::Get().Step(0.02f);
  EXPECT_EQ(bridge_->syncCalls, 1);
  Engine::Get().Step(0.02f);
  EXPECT_EQ(bridge_->syncCalls, 1);
}

// The rounding applies to the sum, not to the elapsed part. An elapsed 0.5 rounded alone would
// give 0 and leave 1,750,000,001 as it was, but the last case expects 1,750,000,002.
TEST_F(SyncDataTest, TheStopwatchAdvancesTheServerTimeAndRoundsHalvesToEven) {
  struct Case {
    int64_t synced;
    double passed;
    int64_t expected;
  } cases[] = {
      {kServerSeconds, 90.4, kServerSeconds + 90},
      {kServerSeconds, 90.6, kServerSeconds + 91},
      {kServerSeconds, 0.5, kServerSeconds},          // even neighbour below
      {kServerSeconds + 1, 0.5, kServerSeconds + 2},  // even neighbour above
  };
  SyncData* sync = Make();
  for (const Case& c : cases) {
    // Each sync restarts the stopwatch. If it ran on, the second case would count the 90.4 seconds
    // of the first as well.
    ASSERT_TRUE(sync->OnTimestampSynced(std::to_string(c.synced)));
    // The half-second cases take one step of 0.5f, which binary floats hold exactly. Five steps of
    // 0.1f could add up to slightly more than a half and miss the tie.
    Pass(c.passed, c.passed < 1 ? 0.5f : 0.1f);
    EXPECT_EQ(SyncData::GetServerTimestamp(), c.expected) << c.synced << " + " << c.passed;
  }
}

TEST_F(SyncDataTest, MovingTheDeviceClockAfterASyncChangesNothing) {
  SyncData* sync = Make();
  ASSERT_TRUE(sync->OnTimestampSynced(std::to_string(kServerSeconds)));
  // One day back, then ten days forward: the device ends nine days ahead, yet the server time
  // moves by the two stepped seconds alone.
  DeviceClock::Advance(-86'400'000);
  EXPECT_EQ(SyncData::GetServerTimestamp(), kServerSeconds);
  DeviceClock::Advance(10 * 86'400'000LL);
  Pass(2);
  EXPECT_EQ(SyncData::GetServerTimestamp(), kServerSeconds + 2);
  EXPECT_EQ(SyncData::ServerTime().time_since_epoch().count(), kServerSeconds + 2);
}

// Three outcomes are told apart. A positive whole number sets the time, with leading or trailing
// blanks and one plus sign allowed. Empty, zero or negative text is accepted but clears the sync.
// Anything else is refused, including a number too large for 64 bits.
TEST_F(SyncDataTest, TimestampTexts) {
  struct Case {
    const char* text;
    bool accepted;
    bool synced;  // afterwards
  } cases[] = {
      {"1750000000", true, true},  {" 1750000000\n", true, true},
      {"+1750000000", true, true}, {"0", true, false},
      {"", true, false},           {"-5", true, false},
      {"18e8", false, true},       {"12.5", false, true},
      {"abc", false, true},        {"99999999999999999999", false, true},
      {"+-1", false, true},
  };
  for (const Case& c : cases) {
    SyncData* sync = Make();
    // Every case starts out synchronised. From an unsynchronised start, a refused text and one
    // that clears the sync would look alike.
    ASSERT_TRUE(sync->OnTimestampSynced("1750000000"));
    EXPECT_EQ(sync->OnTimestampSynced(c.text), c.accepted) << '"' << c.text << '"';
    EXPECT_EQ(sync->IsSynced(), c.synced) << '"' << c.text << '"';
    EXPECT_EQ(SyncData::GetServerTimestamp(), c.synced ? kServerSeconds : kDeviceSeconds)
        << '"' << c.text << '"' << (c.accepted ? "" : ": a rejected text keeps the old state");
    // Removed before the next case makes its own, so the static calls find the component under
    // test.
    SceneObject::DestroyImmediate(sync->gameObject());
  }
}

TEST_F(SyncDataTest, TheLocalFormFollowsSummerTime) {
  const char* old = std::getenv("TZ");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes the variable.
  const std::string old_tz = old ? old : "";
  // Five hours behind UTC in winter and four in summer, so noon UTC reads 07:00 in January and
  // 08:00 in July. The C library takes up the new zone on tzset.
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  tzset();
  SyncData* sync = Make();
  ASSERT_TRUE(sync->OnTimestampSynced("1719835200"));  // 2024-07-01 12:00:00 UTC
  const std::string summer = PrefsStore::FormatDateTime(SyncData::ServerTime());
  ASSERT_TRUE(sync->OnTimestampSynced("1704110400"));  // 2024-01-01 12:00:00 UTC
  const std::string winter = PrefsStore::FormatDateTime(SyncData::ServerTime());
  if (old) {
    setenv("TZ", old_tz.c_str(), 1);
  } else {
    // A variable that was absent is removed again, as an empty TZ would mean UTC rather than the
    // system's zone.
    unsetenv("TZ");
  }
  tzset();
  EXPECT_EQ(summer, "07/01/2024 08:00:00") << "daylight time, not the 1970 offset";
  EXPECT_EQ(winter, "01/01/2024 07:00:00");
}

TEST_F(SyncDataTest, ServerTimesBeyond2038DoNotWrap) {
  SyncData* sync = Make();
  // Above the signed 32-bit maximum of 2,147,483,647. Cut to 32 bits it would read -192,522,496.
  ASSERT_TRUE(sync->OnTimestampSynced("4102444800"));  // 2100-01-01
  EXPECT_EQ(SyncData::GetServerTimestamp(), 4102444800);
}

// Valid JSON without a time leaves the clock unsynchronised, while a reply that can't be decoded
// or parsed synchronises it to the device time. The undecodable case carries a good time in its
// raw text, which must not be used.
TEST_F(SyncDataTest, ServerRepliesAfterDecoding) {
  struct Case {
    const char* name;
    std::string reply;
    bool decodes;
    std::optional<int64_t> expected;  // none: still unsynchronised
  } cases[] = {
      {"ts", R"({"code":0,"data":{"ts":1750000000}})", true, kServerSeconds},
      {"ts as text", R"({"code":0,"data":{"ts":"1750000000"}})", true, kServerSeconds},
      {"no data", R"({"code":0,"msg":"ok"})", true, std::nullopt},
      {"null data", R"({"code":0,"data":null})", true, std::nullopt},
      {"not JSON", "<html>", true, kDeviceSeconds},
      {"empty after decoding", "", true, kDeviceSeconds},
      {"undecodable", R"({"data":{"ts":1750000000}})", false, kDeviceSeconds},
  };
  for (const Case& c : cases) {
    SyncData* sync = Make();
    bridge_->decodes = c.decodes;
    sync->OnServerTimeReply(c.reply);
    EXPECT_EQ(sync->IsSynced(), c.expected.has_value()) << c.name;
    if (c.expected) {
      // Reads the stored seconds, since GetServerTimestamp gives the device time both after a
      // fallback and without any sync.
      EXPECT_EQ(sync->serverSeconds, *c.expected) << c.name;
    }
    SceneObject::DestroyImmediate(sync->gameObject());
  }
}

TEST_F(SyncDataTest, RequestFetchesConfigTsscaAndFallsBackOnErrors) {
  test::StandInServer server;
  // Set before the component exists, because its first frame already sends a request to this
  // address.
  AppGlobals::Domain = server.base_url() + "/";
  server.Reply("GET", "/config/tssca", {200, R"({"code":0,"msg":"","data":{"ts":1750000000}})"});
  SyncData* sync = Make();
  // The first frame already asks the game server, which fills in for the silent platform.
  ASSERT_TRUE(test::PumpFramesUntil([&] { return sync->IsSynced(); }));
  EXPECT_EQ(sync->serverSeconds, kServerSeconds);
  ASSERT_EQ(server.RequestCount(), 1);
  EXPECT_EQ(server.Requests()[0].Header("content-type"), "application/json");

  // Moves the stored time away from the server's value. Otherwise the wait after the next request
  // would be over before any answer came.
  sync->OnTimestampSynced("1");
  sync->Request();
  ASSERT_TRUE(test::PumpFramesUntil([&] { return sync->serverSeconds == kServerSeconds; }));
  EXPECT_EQ(server.RequestCount(), 2);

  // A further fetch is sent again (never served from the cache); a refusal falls back.
  server.Reply("GET", "/config/tssca", {500, "down"});
  sync->Request();
  ASSERT_TRUE(test::PumpFramesUntil([&] { return sync->serverSeconds == kDeviceSeconds; }));
  EXPECT_EQ(server.RequestCount(), 3);
}

// The start-up fetch is weaker than an explicit Request: it fills in a missing time but leaves a
// known one alone, and its failure does not switch to the device clock.
TEST_F(SyncDataTest, TheStartUpFetchNeitherReplacesAKnownTimeNorFallsBack) {
  test::StandInServer server;
  AppGlobals::Domain = server.base_url() + "/";
  server.Reply("GET", "/config/tssca", {500, "down"});
  SyncData* sync = Make();
  ASSERT_TRUE(test::PumpFramesUntil([&] { return server.RequestCount() == 1; }));
  // The request count rises before the reply has been handled. Nothing marks the end of a reply
  // that changes nothing, so ten more frames give it time to arrive.
  test::PumpFrames(10);
  EXPECT_FALSE(sync->IsSynced()) << "a failed start-up fetch leaves the platform to answer";

  server.Reply("GET", "/config/tssca", {200, R"({"code":0,"data":{"ts":1750000000}})"});
  SyncData* second = Make();
  // Given before the first frame and different from the 1750000000 the server sends, so an
  // overwrite would show.
  ASSERT_TRUE(second->OnTimestampSynced("1760000000"));  // the platform answered first
  ASSERT_TRUE(test::PumpFramesUntil([&] { return server.RequestCount() == 2; }));
  test::PumpFrames(10);
  EXPECT_EQ(second->serverSeconds, 1760000000);
}

TEST_F(SyncDataTest, PreferenceDateTimesWithoutADefaultUseTheServerClock) {
  InstallCorePorts();  // as at start-up
  SyncData* sync = Make();
  ASSERT_TRUE(sync->OnTimestampSynced(std::to_string(kServerSeconds)));
  EXPECT_EQ(PrefsStore::GetDateTime("never_stored").time_since_epoch().count(), kServerSeconds);
  // The port stays installed. With the component gone, the same call ends at the device clock.
  SceneObject::DestroyImmediate(sync->gameObject());
  EXPECT_EQ(PrefsStore::GetDateTime("never_stored").time_since_epoch().count(), kDeviceSeconds)
      << "the device clock once the server clock is gone";
}

}  // namespace
}  // namespace qv
