// The rewarded-video policy: level-clear offers, the jackpots of the level-clear and free-hint
// videos and their periods, the reward configuration's parse rules, and the egg draw.
#include "services/ads/video_reward_policy.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/player/user_items.h"
#include "engine/util/port.h"
#include "levels/level_controller.h"
#include "services/ad_test_fixture.h"
#include "services/ports.h"

namespace qv::test {
namespace {

// One rule of type 3 for levels 31 to 100, with %M standing where LevelClearRule writes the
// multiple.
constexpr const char* kLevelClearRule =
    R"({"reward_config":{"31_100":[{"type":3,"period":5,"condition":500,"reward":40,)"
    R"("multiple":%M,"levelInterval":[1,5]}]}})";

// Feeds the policy a reward configuration, a level and a coin balance. Rules and jackpot periods
// are static run state, so they are reset around each test, as is the level controller.
class VideoRewardPolicyTest : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    VideoRewardPolicy::ResetRunState();
    LevelController::ResetInstance();
  }
  void TearDown() override {
    VideoRewardPolicy::ResetRunState();
    LevelController::ResetInstance();
    AdFixture::TearDown();
  }
  void Configure(std::string text) { platform_->testConfig = std::move(text); }
  static std::string LevelClearRule(const std::string& multiple) {
    std::string text = kLevelClearRule;
    text.replace(text.find("%M"), 2, multiple);
    return text;
  }
  static void SetLevel(int level) { LevelController::Instance().CurrentLevel = level; }
  // Credits can only be added here, so the difference is added: going from 200 to 500 adds 300,
  // and a lower target adds a negative amount.
  static void SetCoins(int coins) {
    UserItems::AddCredits(coins - UserItems::GetCredits(), false, false);
  }
};

// Below the configured range the offer is not steady: 12 and 14 have it, 13 does not. At 31 and 35
// it is made, at 36 it is not, and 101 lies beyond the rule's range.
TEST_F(VideoRewardPolicyTest, LevelClearVideoOfferByLevel) {
  SetLevel(40);
  Configure(LevelClearRule("3"));
  struct Case {
    int level;
    bool offered;
  } cases[] = {{1, false}, {10, false}, {11, false}, {12, true},  {13, false},
               {14, true}, {27, true},  {29, true},  {30, false}, {31, true},
               {35, true}, {36, false}, {101, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(VideoRewardPolicy::IsLevelFinishAdEnable(c.level), c.offered);
  }
  platform_->hill = true;  // hill height 1
  EXPECT_FALSE(VideoRewardPolicy::IsLevelFinishAdEnable(12));
}

// The result holds the coins and the multiple: 40 times 3 gives 120. After that the plain 40 with
// 0 is paid until five videos, the rule's period, have been recorded. Asking for the reward does
// not advance the period; only RecordLFVideoCntForJacpot does.
TEST_F(VideoRewardPolicyTest, LevelClearJackpotOncePerPeriod) {
  SetLevel(40);
  SetCoins(200);
  Configure(LevelClearRule("3"));
  EXPECT_EQ(VideoRewardPolicy::GetLevelFinishReward(40), (std::array<int, 2>{120, 3}));
  for (int video = 1; video <= 5; ++video) {
    SCOPED_TRACE(video);
    EXPECT_EQ(VideoRewardPolicy::GetLevelFinishReward(40), (std::array<int, 2>{40, 0}));
    VideoRewardPolicy::RecordLFVideoCntForJacpot();
  }
  EXPECT_EQ(VideoRewardPolicy::GetLevelFinishReward(40), (std::array<int, 2>{120, 3}));

  // A rich player never gets the jackpot.
  VideoRewardPolicy::ResetRunState();
  // The reset above has ended the waiting period, so only the balance can refuse the jackpot. 500
  // equals the rule's condition, so the balance must be strictly below it.
  SetCoins(500);
  EXPECT_EQ(VideoRewardPolicy::GetLevelFinishReward(40), (std::array<int, 2>{40, 0}));
}

// With no multiple configured, the jackpot keeps the plain 40 coins and reports 2 instead.
TEST_F(VideoRewardPolicyTest, LevelClearJackpotWithMultipleZeroPaysTwice) {
  SetLevel(40);
  SetCoins(200);
  Configure(LevelClearRule("0"));
  EXPECT_EQ(VideoRewardPolicy::GetLevelFinishReward(40), (std::array<int, 2>{40, 2}));
}

TEST_F(VideoRewardPolicyTest, FreeHintVideoCoins) {
  SetLevel(40);
  SetCoins(10);
  Configure(R"({"free_hint_coin":33,"reward_config":{"30_60":[{"type":1,"period":3,)"
            R"("condition":100,"reward":25,"multiple":2.5}]}})");
  // 25 times 2.5 is 62.5, cut to 62. The balance of 10 is below the condition of 100. The next
  // call falls within the period and pays the plain 25.
  EXPECT_EQ(VideoRewardPolicy::GetVideoRewardByLevel(40), 62);
  EXPECT_EQ(VideoRewardPolicy::GetVideoRewardByLevel(40), 25);
  // Outside the rule's range and below level 30 the configured coins apply.
  EXPECT_EQ(VideoRewardPolicy::GetVideoRewardByLevel(61), 33);
  EXPECT_EQ(VideoRewardPolicy::GetVideoRewardByLevel(29), 33);

  platform_->hill = true;  // hill height 1 pays 15 whatever the rules
  EXPECT_EQ(VideoRewardPolicy::GetVideoRewardByLevel(40), 15);
}

// Parsing and lookup are judged separately because a failed parse keeps the rules read before the
// fault: with "a_b" second, level 40 still has its rule. An empty range is dropped; were it
// stored, 31_50 would match level 40 first and hide 40_40.
TEST_F(VideoRewardPolicyTest, ConfigurationParseRules) {
  SetLevel(40);
  struct Case {
    const char* name;
    const char* rewardConfig;
    bool parses;
    bool ruleAt40;
  } cases[] = {
      {"good", R"({"31_50":[{"type":3,"period":1,"reward":7}]})", true, true},
      {"one-part name skipped", R"({"31":[{"type":3}],"31_50":[{"type":3}]})", true, true},
      {"empty range not stored", R"({"31_50":[],"40_40":[{"type":3}]})", true, true},
      {"range not decimal, rules before kept", R"({"31_50":[{"type":3}],"a_b":[]})", false, true},
      {"range not decimal first", R"({"3x_50":[{"type":3}]})", false, false},
      {"number not decimal", R"({"31_50":[{"type":"three"}]})", false, false},
      {"not an object", R"([1])", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VideoRewardPolicy::ResetRunState();
    EXPECT_EQ(VideoRewardPolicy::ParseRewardConfig(c.rewardConfig), c.parses);
    // Clears the rules from the direct parse, so the lookup below has to read them through the
    // platform's configuration.
    VideoRewardPolicy::ResetRunState();
    Configure(std::string(R"({"reward_config":)") + c.rewardConfig + "}");
    EXPECT_EQ(VideoRewardPolicy::GetRewardInfoByLevel(40, 3).has_value(), c.ruleAt40);
  }
}

// Level 40 lies in both ranges, but the search stops at 31_50. That range has no rule of type 3,
// and the one in 40_40 is not tried.
TEST_F(VideoRewardPolicyTest, FirstMatchingRangeDecides) {
  SetLevel(40);
  Configure(
      R"({"reward_config":{"31_50":[{"type":1,"reward":5}],"40_40":[{"type":3,"reward":9}]}})");
  EXPECT_FALSE(VideoRewardPolicy::GetRewardInfoByLevel(40, 3).has_value());
  ASSERT_TRUE(VideoRewardPolicy::GetRewardInfoByLevel(40, 1).has_value());
  EXPECT_EQ(VideoRewardPolicy::GetRewardInfoByLevel(40, 1)->Reward, 5);
}

TEST_F(VideoRewardPolicyTest, EggDrawFavoursTheFirstEightWhenChipsAreOffered) {
  SetCoins(400);
  bool unlocked = true;
  // Reads unlocked by reference, so changing the variable later changes the port's answer.
  ScopedPort wallpapers(services::ports().isWallpaperFunctionUnlocked, [&] { return unlocked; });
  const auto list = VideoRewardPolicy::GetEggRewardList();
  ASSERT_EQ(list.size(), 9u);
  EXPECT_EQ(list[0], (EggReward{0, 15, 0, EggRewardType::Coin}));
  EXPECT_EQ(list[8].type, EggRewardType::WallPaperChip);
  // The number of chips varies between 2 and 4, so it is checked by its bounds.
  EXPECT_GE(list[8].chip, 2);
  EXPECT_LE(list[8].chip, 4);

  constexpr int kDraws = 4000;
  int chips = 0;
  for (int i = 0; i < kDraws; ++i) {
    chips += VideoRewardPolicy::GetEggReward().type == EggRewardType::WallPaperChip;
  }
  // An even draw over nine entries would give a share of about 0.11. The band asks for 0.24 to
  // 0.34, or 960 to 1360 chips in 4000 draws. Around 0.29 chance moves the share by only about
  // 0.007, so the limits are wide enough for a random draw.
  const double share = static_cast<double>(chips) / kDraws;
  EXPECT_GT(share, 0.24);
  EXPECT_LT(share, 0.34);

  // Locked wallpapers: the ninth entry stays two hints.
  unlocked = false;
  EXPECT_EQ(VideoRewardPolicy::GetEggRewardList()[8], (EggReward{2, 0, 0, EggRewardType::Hint}));
}

}  // namespace
}  // namespace qv::test
