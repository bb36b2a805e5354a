// Feature configuration: the platform's test configuration alone when it has one, else the
// packaged "Levels/rdcfg"; value rules, skip ranges, purchase-guide offers, the ad-limit window,
// the chapter-unlock test and the A/B registry.
#include "services/account/feature_config.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/time/date_time.h"
#include "economy/purchase_data.h"
#include "engine/util/log.h"
#include "engine/util/port.h"
#include "services/analytics_fixture.h"
#include "services/ports.h"

namespace qv {
namespace {

// The packaged-text encoding of the content tools (JSON of printable ASCII only).
std::string Encode(std::string json) {
  // The first character travels alone and the rest in pairs, so the length has to be odd. "{}" has
  // two characters and gets a space, which JSON ignores after the value; an empty text also
  // becomes one space, so json[0] below exists.
  if (json.size() % 2 == 0) json.push_back(' ');
  std::string out;
  // Writes one 16-bit unit as three UTF-8 bytes, a form that is right from 0x0800 upward.
  // Printable ASCII in the high byte makes units from 0x2000 to 0x7E7E, so they need no shorter
  // form and stay clear of the surrogates.
  auto put = [&out](uint32_t u) {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  };
  // The first unit holds the first character in its high byte and 0x01 in its low byte. For '{',
  // 0x7B, that is 0x7B01, written as the bytes E7 AC 81.
  put(0x01u | (static_cast<uint32_t>(json[0]) << 8));
  for (size_t i = 1; i + 1 < json.size(); i += 2) {
    // The earlier character goes into the low byte: '}' followed by a space gives 0x207D.
    put(static_cast<uint32_t>(json[i]) | (static_cast<uint32_t>(json[i + 1]) << 8));
  }
  return out;
}

// Gives a test control over both sources of configuration: TestConfig sets what the platform
// answers, and Packaged replaces the table in the assets folder. Both can be called again in the
// middle of a test.
class FeatureConfigTest : public test::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    // The registry is static and would carry a group from one test into the next, so it is reset
    // before and after each test.
    AbTestRegistry::Reset();
    // Level 30 is where the reward configuration starts to be given out, so tests that read it
    // without setting a level rely on this value.
    LevelController::Instance().CurrentLevel = 30;
  }
  void TearDown() override {
    AbTestRegistry::Reset();
    // Drops the fixed time that the ad-limit test installs, so that it does not leak into later
    // tests.
    DeviceClock::Set(nullptr);
    AnalyticsFixture::TearDown();
  }
  void TestConfig(const std::string& text) { Answer(B::kMainActivity, "getConfig", text); }
  // A packaged table of our own in place of the shipped one.
  void Packaged(const std::string& json) {
    folder_.WriteFile("assets/Levels/rdcfg.txt", Encode(json));
    Resources::SetAssetsRoot(folder_.Join("assets"));
  }
  static void Level(int level) { LevelController::Instance().CurrentLevel = level; }
};

TEST_F(FeatureConfigTest, TestConfigurationIsUsedAloneAndPositiveIntsNeedAboveZero) {
  // 99 and 7 are unlike the built-in defaults of 25 and 100, so a result shows which source it
  // came from.
  Packaged(R"({"free_hint_coin": 99, "lf_star_reward": 7})");
  struct Case {
    const char* test;
    int coins;
  } cases[] = {
      {R"({"free_hint_coin": 0})", 25},
      {R"({"free_hint_coin": -5})", 25},
      {R"({"free_hint_coin": 40})", 40},
      {R"({"other": 1})", 25},  // no fall-back to the packaged 99
      {"not json", 25},
      {"", 99},  // no test configuration: the packaged table
  };
  for (const Case& c : cases) {
    // Each row replaces the configuration and expects the next call to see it, so a value
    // remembered from the previous row would fail.
    TestConfig(c.test);
    EXPECT_EQ(FeatureConfig::GetFreeHintRewardCoin(), c.coins) << c.test;
  }
  // The last row left the packaged table in use, so 7 comes from there. The coin limit is not in
  // that table and takes its default of 200.
  EXPECT_EQ(FeatureConfig::GetLevelFinishStarReward(), 7);
  EXPECT_EQ(FeatureConfig::GetDoubleFreeHintRewardLimitCoin(), 200);
}

TEST_F(FeatureConfigTest, NoSourceAtAllGivesEveryDefault) {
  // Points at a folder that was not created, and no test configuration is set, so neither source
  // can supply a value.
  Resources::SetAssetsRoot(folder_.Join("no-assets"));
  EXPECT_FALSE(FeatureConfig::GetConfig("free_hint_coin").Exists());
  EXPECT_EQ(FeatureConfig::GetFreeHintRewardCoin(), 25);
  EXPECT_EQ(FeatureConfig::GetLevelFinishStarReward(), 100);
  EXPECT_FLOAT_EQ(FeatureConfig::GetSkipLevelRatio(10), 1.4f);
  EXPECT_EQ(FeatureConfig::GetCarMiniGameGuideMode(36), 0);
  EXPECT_TRUE(FeatureConfig::ShouldShowBuilding());
  EXPECT_EQ(FeatureConfig::GetInfiniteHintTime(), 5);
  EXPECT_EQ(FeatureConfig::GetShClAdCnt(), 4);
  EXPECT_FALSE(FeatureConfig::ShouldShowMoleOnline());
  EXPECT_EQ(FeatureConfig::GetRewardConfig(), "");
  // Nothing else changes between the two checks of ShouldShowMoleOnline, so this flag alone turns
  // it on.
  AppGlobals::isTestEvent = true;
  EXPECT_TRUE(FeatureConfig::ShouldShowMoleOnline());
  EXPECT_TRUE(FeatureConfig::ShouldShowNewBoggle());
}

TEST_F(FeatureConfigTest, FlagsAreExactlyTheIntegerOne) {
  // The text "1" counts as the integer one, but 2 does not count as on: the rule is equality with
  // one, not "anything but zero".
  struct Case {
    const char* config;
    bool hintPos;
  } cases[] = {{R"({"hint_pos": 1})", true},    {R"({"hint_pos": "1"})", true},
               {R"({"hint_pos": 2})", false},   {R"({"hint_pos": 0})", false},
               {R"({"hint_pos": "x"})", false}, {"{}", false}};
  for (const Case& c : cases) {
    TestConfig(c.config);
    EXPECT_EQ(FeatureConfig::IsChangeHintPos(), c.hintPos) << c.config;
  }
  TestConfig(R"({"fhl_func": 1})");
  EXPECT_FALSE(FeatureConfig::IsFreeHintLimitFuncEnable());
  // The configuration stays as it was, so the change from false to true shows that fhl_func and
  // the hill answer are both required.
  Answer(B::kMainActivity, "isHill", true);
  EXPECT_TRUE(FeatureConfig::IsFreeHintLimitFuncEnable());
  TestConfig(R"({"building_mode": 0})");
  EXPECT_FALSE(FeatureConfig::ShouldShowBuilding());
}

TEST_F(FeatureConfigTest, SkipRatioTakesTheFirstRangeHoldingTheLevel) {
  // "40_60" overlaps both earlier ranges and must not win: level 50 gives 1.2 and level 51 gives
  // 1.6, never 9. Both ends of a range belong to it, and levels 0 and 101 lie outside them all and
  // get the default 1.4.
  TestConfig(R"({"skip_config": {"skip_trigger": {"1_50": 1.2, "51_100": 1.6, "40_60": 9}}})");
  struct Case {
    int level;
    float ratio;
  } cases[] = {{1, 1.2f}, {50, 1.2f}, {51, 1.6f}, {100, 1.6f}, {101, 1.4f}, {0, 1.4f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FeatureConfig::GetSkipLevelRatio(c.level), c.ratio) << c.level;
  }
  TestConfig(R"({"skip_config": {}})");
  EXPECT_FLOAT_EQ(FeatureConfig::GetSkipLevelRatio(10), 1.4f);
}

TEST_F(FeatureConfigTest, SkipRangesThatAreNotTwoLevelsAreSkipped) {
  // A wrongly accepted key would give 5. At level 10 the single number, the letters, the missing
  // start and the fractional start are passed over, and "1_20_z" is taken by its first two parts,
  // giving 1.3. Level 30 is beyond 20 and falls to "1_99".
  TestConfig(R"({"skip_config": {"skip_trigger":
      {"10": 5, "a_b": 5, "1_x": 5, "_20": 5, "1.5_20": 5, "1_20_z": 1.3, "1_99": 2}}})");
  EXPECT_FLOAT_EQ(FeatureConfig::GetSkipLevelRatio(10), 1.3f);
  EXPECT_FLOAT_EQ(FeatureConfig::GetSkipLevelRatio(30), 2.0f);
}

TEST_F(FeatureConfigTest, CarGuideModeByListedLevels) {
  // Level 66 stands in both lists and gives 3, so "line" goes before "vantor"; 46 is just in the
  // second and gives 4.
  TestConfig(R"({"car_config": {"line": [36, 66], "vantor": [46, 66]}})");
  EXPECT_EQ(FeatureConfig::GetCarMiniGameGuideMode(36), 3);
  EXPECT_EQ(FeatureConfig::GetCarMiniGameGuideMode(66), 3);
  EXPECT_EQ(FeatureConfig::GetCarMiniGameGuideMode(46), 4);
  EXPECT_EQ(FeatureConfig::GetCarMiniGameGuideMode(47), 0);
  // A bare number in place of a list counts as no list, even though it equals the level asked for.
  TestConfig(R"({"car_config": {"line": 36}})");
  EXPECT_EQ(FeatureConfig::GetCarMiniGameGuideMode(36), 0);
}

TEST_F(FeatureConfigTest, RewardConfigFromLevelThirtyWithPackagedFallBack) {
  // Both sources hold a reward_config with a different range, so the returned text shows which one
  // was used.
  Packaged(R"({"reward_config": {"30_99": [{"type": 1}]}})");
  TestConfig(R"({"reward_config": {"1_2": []}})");
  Level(29);
  EXPECT_EQ(FeatureConfig::GetRewardConfig(), "");
  Level(30);
  EXPECT_EQ(FeatureConfig::GetRewardConfig(), R"({"1_2":[]})");
  // Unlike the free hint coins, this setting falls back to the packaged table when the test
  // configuration exists but lacks the key.
  TestConfig(R"({"free_hint_coin": 5})");
  EXPECT_EQ(FeatureConfig::GetRewardConfig(), R"({"30_99":[{"type":1}]})");
}

TEST_F(FeatureConfigTest, DoubleFreeHintRewardBelowLevelThirtyAndTheCoinLimit) {
  // Both conditions must hold: 199 coins at level 29 doubles the reward, while one more coin or
  // one more level does not. The row with level 30 and 10 coins shows that few coins alone are not
  // enough.
  struct Case {
    int level;
    int coins;
    bool doubled;
  } cases[] = {{29, 199, true}, {29, 200, false}, {30, 10, false}, {1, 0, true}};
  for (const Case& c : cases) {
    Level(c.level);
    SetItems(c.coins, 0, 0, 0, 0);
    EXPECT_EQ(FeatureConfig::ShouldDoubleFreeHintReward(), c.doubled) << c.level << " " << c.coins;
  }
}

TEST_F(FeatureConfigTest, PurchaseGuideOfferByLevelPayerAndTriggerCount) {
  // Levels 100, 200 and 300 have a fixed club offer. At the other levels listed, payers and
  // non-payers get different offers and the trigger count picks among them: for a payer at level
  // 250, counts 1, 3 and 5 give the insane, incredible and crazy sales, and 6 stays at the crazy
  // one.
  struct Case {
    int level;
    bool payer;
    int triggers;
    const char* sku;
  } cases[] = {
      {100, false, 0, "word_master_club"},  {200, true, 3, "word_master_club1"},
      {300, false, 0, "word_master_club2"}, {250, true, 6, "crazy_sale"},
      {250, true, 5, "crazy_sale"},         {250, true, 3, "incredible_sale"},
      {250, true, 1, "insane_sale"},        {250, false, 4, "epic_deal"},
      {251, false, 0, "amazing_deal"},      {7, false, 2, "legendary_deal"},
  };
  for (const Case& c : cases) {
    Level(c.level);
    PrefsStore::SetBool(PurchaseData::kIsPurchasedKey, c.payer);
    PrefsStore::SetInt(FeatureConfig::kIapGuideTriggerTimesKey, c.triggers);
    EXPECT_EQ(FeatureConfig::GetIAPGuidePayableUnit().Sku, c.sku) << c.level << " " << c.triggers;
  }
  Level(200);
  const ShopItem club = FeatureConfig::GetIAPGuidePayableUnit();
  EXPECT_EQ(club.Title, "200 Level Club");
  EXPECT_DOUBLE_EQ(club.Price, 29.99);
  EXPECT_EQ(club.Credits, 10000);
  EXPECT_EQ(club.Hints, 80);
  EXPECT_EQ(club.Off, 2);
  Level(700);
  std::set<std::string> drawn;
  // At level 700 the offer is drawn from the three clubs. With even odds, the chance that 200
  // draws miss one of them is around 2 in 10 to the power 35, so comparing the whole set is
  // steady, and it also rules out a fourth offer.
  for (int i = 0; i < 200; ++i) drawn.insert(FeatureConfig::GetIAPGuidePayableUnit().Sku);
  EXPECT_EQ(drawn,
            (std::set<std::string>{"word_master_club", "word_master_club1", "word_master_club2"}));
}

TEST_F(FeatureConfigTest, GameIapGuideNeedsTheHillGuideAndTheDiscountPopup) {
  EXPECT_FALSE(FeatureConfig::ShouldShowGameIAPGuide());
  int askedLevel = 0;
  // This flag and askedLevel are declared before the ports, so they are destroyed after them and
  // the lambdas' references stay valid.
  bool hill = true;
  ScopedPort hillGuide(services::ports().shouldShowHillGuide, [&hill] { return hill; });
  ScopedPort discount(services::ports().shouldPopupDiscount3, [&askedLevel](int level) {
    askedLevel = level;
    return true;
  });
  EXPECT_TRUE(FeatureConfig::ShouldShowGameIAPGuide());
  EXPECT_EQ(askedLevel, 30);
  // The discount port still says yes, so the false result below comes from the hill guide alone.
  hill = false;
  EXPECT_FALSE(FeatureConfig::ShouldShowGameIAPGuide());
}

TEST_F(FeatureConfigTest, AdLimitWindowOpensOnTheLimitCountAndStopsCounting) {
  const int64_t now = 1'800'000'000;
  // The clock is set in milliseconds while the window's end is kept in seconds, hence the factor
  // of 1000.
  DeviceClock::SetFixed(now * 1000);
  Answer(B::kRemoteConfigHelper, "getAdTestType", int32_t{2});
  Answer(B::kRemoteConfigHelper, "getAdLimitCount", int32_t{10});
  Answer(B::kRemoteConfigHelper, "getAdLimitTime", int32_t{14400});
  LevelController::Instance().MaxPassedLevel = 20;
  // Nine views stay one short of the limit of ten, so ads are still on. The tenth opens the window
  // until 1800000000 + 14400 = 1800014400 and sets the count back to 0.
  for (int i = 0; i < 9; ++i) FeatureConfig::RecordAdViewCountForLimit();
  EXPECT_EQ(PrefsStore::GetInt(FeatureConfig::kAdLimitCountKey, -1), 9);
  EXPECT_TRUE(FeatureConfig::IsVideoAdEnable());
  FeatureConfig::RecordAdViewCountForLimit();
  EXPECT_EQ(FeatureConfig::GetAdLimitEndTime(), now + 14400);
  EXPECT_EQ(PrefsStore::GetInt(FeatureConfig::kAdLimitCountKey, -1), 0);
  EXPECT_TRUE(FeatureConfig::IsInAdLimitEnableTime());
  EXPECT_FALSE(FeatureConfig::IsVideoAdEnable());
  FeatureConfig::RecordAdViewCountForLimit();  // inside the window: not counted
  EXPECT_EQ(PrefsStore::GetInt(FeatureConfig::kAdLimitCountKey, -1), 0);
  // The window is still open here, but it holds back ads only from a highest passed level of 20
  // on.
  LevelController::Instance().MaxPassedLevel = 19;
  EXPECT_TRUE(FeatureConfig::IsVideoAdEnable());
  LevelController::Instance().MaxPassedLevel = 20;
  // The end itself is outside the window: at exactly 1800014400 ads are on again.
  DeviceClock::SetFixed((now + 14400) * 1000);
  EXPECT_FALSE(FeatureConfig::IsInAdLimitEnableTime());
  EXPECT_TRUE(FeatureConfig::IsVideoAdEnable());
  // An end further away than one limit time (the clock went back) is no open window.
  DeviceClock::SetFixed((now - 10) * 1000);
  // The stored end is now 14410 seconds ahead, ten more than one limit time allows.
  EXPECT_FALSE(FeatureConfig::IsInAdLimitEnableTime());
}

TEST_F(FeatureConfigTest, OutsideAdLimitModeNothingIsCounted) {
  FeatureConfig::RecordAdViewCountForLimit();
  // Checks that the key is missing and not merely zero: outside this mode the counter is not even
  // written.
  EXPECT_FALSE(PrefsStore::HasKey(FeatureConfig::kAdLimitCountKey));
  EXPECT_FALSE(FeatureConfig::IsAdLimitMode());
  EXPECT_TRUE(FeatureConfig::IsVideoAdEnable());
}

TEST_F(FeatureConfigTest, ChapterUnlockTestFollowsTheUserGroupOnlyWhenAllowed) {
  TestConfig(R"({"chapter_test_mode": 1})");
  EXPECT_FALSE(FeatureConfig::IsTestChapterUnlock());
  FeatureConfig::OnUserGroupUpdate(R"({"chapter_test_mode": 0})");
  FeatureConfig::OnUserGroupUpdate("garbage");
  // Neither a group value of 0 nor text that is not JSON may store the mark.
  EXPECT_FALSE(PrefsStore::HasKey(FeatureConfig::kChapterTestUpdatedKey));
  FeatureConfig::SetChapterUnlockTestEnable(false);
  // The same text that succeeds below has no effect while the test is disallowed, although the
  // configuration already asks for it.
  FeatureConfig::OnUserGroupUpdate(R"({"chapter_test_mode": 1})");
  EXPECT_FALSE(FeatureConfig::IsTestChapterUnlock());
  FeatureConfig::SetChapterUnlockTestEnable(true);
  FeatureConfig::OnUserGroupUpdate(R"({"chapter_test_mode": 1})");
  EXPECT_EQ(PrefsStore::GetInt(FeatureConfig::kChapterTestUpdatedKey, 0), 1);
  EXPECT_TRUE(FeatureConfig::IsTestChapterUnlock());
  // The stored mark is not enough by itself: the configuration must still say 1 at the time of
  // asking.
  TestConfig(R"({"chapter_test_mode": 0})");
  EXPECT_FALSE(FeatureConfig::IsTestChapterUnlock());
}

TEST_F(FeatureConfigTest, PurchasedSkuAndPassThroughs) {
  EXPECT_EQ(FeatureConfig::GetLastPurchaseSku(), "");
  FeatureConfig::RecordPurchasedAction("coin_20");
  EXPECT_EQ(FeatureConfig::GetLastPurchaseSku(), "coin_20");
  Answer(B::kRemoteConfigHelper, "getIapGuideTestType", int32_t{3});
  EXPECT_EQ(FeatureConfig::GetIapGuideTestMode(), 3);
  // This value arrives through getConfigString, not through the getConfig answer that TestConfig
  // sets.
  Answer(B::kMainActivity, "getConfigString", std::string(R"({"ext_anw": 1})"));
  EXPECT_TRUE(FeatureConfig::IsNoExtra());
  EXPECT_FALSE(FeatureConfig::ShouldEnergyFuncEnable());
}

TEST_F(FeatureConfigTest, AbRegistryEntersLevelGroupOnlyAfterAGroupWasSeen) {
  // Starts as B so that None afterwards proves that a refused entry overwrites the variable and
  // does not leave the old value behind.
  AbTestVariant variant = AbTestVariant::B;
  EXPECT_FALSE(AbTestRegistry::TryEnter(AbTestKind::LevelGroup, variant));
  EXPECT_EQ(variant, AbTestVariant::None);
  EXPECT_TRUE(AbTestRegistry::TryEnter(AbTestKind::None, variant));
  Answer(B::kMainActivity, "getConfigString", std::string(R"({"level_group": 2})"));
  AbTestRegistry::Check(AbTestKind::LevelGroup);
  EXPECT_TRUE(AbTestRegistry::TryEnter(AbTestKind::LevelGroup, variant));
  EXPECT_EQ(variant, AbTestVariant::B);
  Answer(B::kMainActivity, "getConfigString", std::string(R"({"level_group": 7})"));
  // Group 7 matches no variant, so the earlier entry as B must be withdrawn.
  AbTestRegistry::Check(AbTestKind::LevelGroup);
  EXPECT_FALSE(AbTestRegistry::TryEnter(AbTestKind::LevelGroup, variant));
  EXPECT_EQ(variant, AbTestVariant::None);
}

// The table the game ships decodes and holds a readable value for every key the game reads.
TEST_F(FeatureConfigTest, ShippedTableIsReadable) {
  Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
  // A key that the game starts to read has to be added here for its presence in the shipped table
  // to be checked.
  for (const char* key : {"mlebtl",
                          "bgfb",
                          "fhl_func",
                          "free_hint_coin",
                          "free_hint_limit_coin",
                          "lf_star_reward",
                          "hint_pos",
                          "skip_config",
                          "car_config",
                          "reward_config",
                          "chapter_test_mode",
                          "lv_skip_chlg_test",
                          "lf_mode",
                          "home_chest",
                          "infinite_hint",
                          "building_mode",
                          "bank",
                          "wheel",
                          "wlpap",
                          "dribot",
                          "hd_lvl",
                          "work_sleep",
                          "sh_cl_ad_cnt"}) {
    EXPECT_TRUE(FeatureConfig::GetConfig(key).Exists()) << key;
  }
  EXPECT_EQ(FeatureConfig::GetFreeHintRewardCoin(), 25);
  // The shipped 1.2 differs from the built-in 1.4, which proves that the table was decoded; the 25
  // above equals its default and could not show that.
  EXPECT_FLOAT_EQ(FeatureConfig::GetSkipLevelRatio(10), 1.2f);
  EXPECT_NE(FeatureConfig::GetCarMiniGameGuideMode(36), 0);
  // Relies on level 30 from SetUp; at 29 the text would be empty.
  const JsonNode rewards = JsonNode::Parse(FeatureConfig::GetRewardConfig());
  ASSERT_TRUE(rewards.IsObject());
  for (const auto& [range, rules] : rewards.Members()) {
    EXPECT_NE(range.find('_'), std::string::npos) << range;
    EXPECT_TRUE(rules.IsArray()) << range;
  }
}

}  // namespace
}  // namespace qv
