// Remote switches read from the platform's configuration text on every call, with the built-in
// defaults for a missing key, a missing object member or a text that is not JSON.
#include "services/account/remote_switches.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "services/analytics_fixture.h"

namespace qv {
namespace {

class RemoteSwitchesTest : public test::AnalyticsFixture {
 protected:
  // Sets the answer to getConfigString. It replaces the previous one, so a test can change the
  // configuration between two reads.
  void Config(const std::string& text) { Answer(B::kMainActivity, "getConfigString", text); }
};

// One row of the getter table. Getters that yield a bool are cast to int in their lambda, so both
// kinds fit the same type.
struct IntCase {
  const char* config;
  std::function<int()> get;
  int expected;
};

// The rows separate three situations. With the whole object missing, the built-in default applies
// (interval 60); with the object there but the member missing, the result is 0; otherwise the
// value counts. A null install_time gives the default 72000, unlike a missing one. Values are also
// checked: team_challenge is on for 1 or "1" but off for 2, level_group 3 passes while 4 and -1
// become 0, and the text "12" reads as 12 while "abc" reads as 0.
TEST_F(RemoteSwitchesTest, GettersFollowTheirMissingAndPresentRules) {
  const IntCase cases[] = {
      {"{}", [] { return int(RemoteSwitches::IsTeamChallengeEnable()); }, 1},
      {R"({"team_challenge": 0})", [] { return int(RemoteSwitches::IsTeamChallengeEnable()); }, 0},
      {R"({"team_challenge": 2})", [] { return int(RemoteSwitches::IsTeamChallengeEnable()); }, 0},
      {R"({"team_challenge": "1"})", [] { return int(RemoteSwitches::IsTeamChallengeEnable()); },
       1},
      {"{}", [] { return RemoteSwitches::GetInterstialInterval(); }, 60},
      {"{}", [] { return RemoteSwitches::GetInterstialIntervalEnable(); }, 1},
      {R"({"interstial": {}})", [] { return RemoteSwitches::GetInterstialInterval(); }, 0},
      {R"({"interstial": {}})", [] { return RemoteSwitches::GetInterstialIntervalEnable(); }, 0},
      {R"({"interstial": {"interval": 90}})",
       [] { return RemoteSwitches::GetInterstialInterval(); }, 90},
      {"{}", [] { return RemoteSwitches::GetFreeHintInstallHour(); }, 20},
      {R"({"free_hint": {}})", [] { return RemoteSwitches::GetFreeHintInstallHour(); }, 0},
      {R"({"time_trigger": {"install_time": null}})",
       [] { return RemoteSwitches::GetTimeTriggerInstallTime(); }, 72000},
      {R"({"time_trigger": {}})", [] { return RemoteSwitches::GetTimeTriggerInstallTime(); }, 0},
      {"{}", [] { return RemoteSwitches::GetTimeTriggerActivityGap(); }, 21600},
      {"{}", [] { return RemoteSwitches::GetTimeTriggerDuringTime(); }, 10800},
      {R"({"time_trigger": {"during_time": 600}})",
       [] { return RemoteSwitches::GetTimeTriggerDuringTime(); }, 600},
      {R"({"level_group": 3})", [] { return RemoteSwitches::GetLevelGroupB(); }, 3},
      {R"({"level_group": 4})", [] { return RemoteSwitches::GetLevelGroupB(); }, 0},
      {R"({"level_group": -1})", [] { return RemoteSwitches::GetLevelGroupB(); }, 0},
      {R"({"chain_level": "12"})", [] { return RemoteSwitches::GetChainLevelSwitch(); }, 12},
      {R"({"chain_level": "abc"})", [] { return RemoteSwitches::GetChainLevelSwitch(); }, 0},
      {"{}", [] { return RemoteSwitches::GetHomeIapInterval(); }, 21600},
      {"{}", [] { return RemoteSwitches::GetHomeActPopupInterval(); }, 43200},
      {"{}", [] { return RemoteSwitches::GetVideoRewardCoins(); }, 25},
      {R"({"video_reward_coins": 0})", [] { return RemoteSwitches::GetVideoRewardCoins(); }, 0},
      {R"({"ext_anw": 1})", [] { return int(RemoteSwitches::ShouldExtraBeAnswer()); }, 1},
      {R"({"hdlvl6_enable": true})", [] { return int(RemoteSwitches::IsHDLLevelEnable()); }, 1},
      {R"({"mlebtl": 1})", [] { return int(RemoteSwitches::ShouldShowMoleOnline()); }, 1},
      {"{}", [] { return int(RemoteSwitches::ShouldShowBank()); }, 0},
  };
  // The getter is called only after Config has set the row's text, and that text is printed on a
  // mismatch to identify the row.
  for (const IntCase& c : cases) {
    Config(c.config);
    EXPECT_EQ(c.get(), c.expected) << c.config;
  }
}

// The defaults replace the weights as a group, not one by one. With only high_pb at 5 the result
// is {0, 5, 0, 0}, the missing ones counting as 0; with all four at 0 it is {3, 3, 7, 8}.
TEST_F(RemoteSwitchesTest, FreeHintWeightsNeedOneWeightOfAtLeastOne) {
  struct Case {
    const char* config;
    // In the order low_pb, high_pb, upg_low_pb, upg_high_pb, as the last row shows with 1 to 4.
    std::array<int, 4> weights;
  } cases[] = {
      {"{}", {3, 3, 7, 8}},
      {R"({"free_hint": {"low_pb": 0, "high_pb": 0, "upg_low_pb": 0, "upg_high_pb": 0}})",
       {3, 3, 7, 8}},
      {R"({"free_hint": {"high_pb": 5}})", {0, 5, 0, 0}},
      {R"({"free_hint": {"low_pb": 1, "high_pb": 2, "upg_low_pb": 3, "upg_high_pb": 4}})",
       {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    Config(c.config);
    EXPECT_EQ(RemoteSwitches::GetAddFreeHintCountPb(), c.weights) << c.config;
  }
}

TEST_F(RemoteSwitchesTest, NoTextOrBadJsonGivesEveryDefault) {
  // The array is valid JSON but not an object. The last text lacks its closing brace, and its
  // team_challenge of 0 must not take effect: a damaged text is dropped whole, not read up to the
  // break.
  for (const char* text : {"", "not json", "[1, 2]", "{\"team_challenge\": 0"}) {
    Config(text);
    EXPECT_TRUE(RemoteSwitches::IsTeamChallengeEnable()) << text;
    EXPECT_EQ(RemoteSwitches::GetInterstialInterval(), 60) << text;
    EXPECT_EQ(RemoteSwitches::GetTimeTriggerInstallTime(), 72000) << text;
    EXPECT_EQ(RemoteSwitches::GetAddFreeHintCountPb(), (std::array<int, 4>{3, 3, 7, 8})) << text;
    EXPECT_FALSE(RemoteSwitches::GetTrigger("team_challenge").Exists()) << text;
  }
  // With no platform object at all the getter must still return its default instead of using the
  // null pointer.
  AppGlobals::PlatformAPI.reset();
  EXPECT_EQ(RemoteSwitches::GetHomeIapInterval(), 21600);
}

TEST_F(RemoteSwitchesTest, EveryReadAsksThePlatformAgain) {
  Config(R"({"chain_level": 4})");
  EXPECT_EQ(RemoteSwitches::GetChainLevelSwitch(), 4);
  Config(R"({"chain_level": 9})");
  EXPECT_EQ(RemoteSwitches::GetChainLevelSwitch(), 9);
  // Holds the arguments of each recorded call. Two getter calls must give two entries, which rules
  // out a cached text, and the size is asserted first because the next line indexes the list.
  const auto reads = CallsOf("getConfigString");
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0], (std::vector<std::string>{"False"}));  // never forces a fetch
}

}  // namespace
}  // namespace qv
