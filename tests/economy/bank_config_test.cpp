// The bank rules in both modes: capped adds and their announcements, reading a stored value in
// the other mode, levels and pictures by coins, and the small reward tables.
#include "economy/bank_config.h"

#include <gtest/gtest.h>

#include <string>

#include "core/events/event_names.h"
#include "economy/economy_fixture.h"

namespace qv::test {
namespace {

// Stores coin counts straight in PrefsStore, switches the mode through the bridge and reads the
// results back through BankConfig's static methods. The same stored number is read by different
// rules in each mode, so a test can switch modes without storing anew. Both bank events are
// collected in one list, in the order they arrive, which shows when an add was announced.
class BankConfigTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    for (const char* name : {BankConfig::PIGGY_BANK_UPDATED, BankConfig::ELEPHANT_BANK_UPDATED}) {
      AppGlobals::EventDispatcher().AddEventListener(
          name, MakeTokenHandler<AppEventBase>(
                    this, [this](AppEventBase& e) { events.push_back(e.type()); }));
    }
  }
  // The bridge's hill flag is the mode: true is pay mode, false is video mode. BankConfig follows
  // it from the next call on.
  void PayMode(bool on) { bridge->hill = on; }

  std::vector<std::string> events;
};

TEST_F(BankConfigTest, PiggyAddsStopAtTheCap) {
  EXPECT_EQ(BankConfig::GetBankCoins(), 15) << "video-mode default";
  PayMode(true);
  EXPECT_EQ(BankConfig::GetBankCoins(), 500) << "pay-mode default";
  PayMode(false);

  // 98 + 5 would be 103, so the add stops at 100 and is announced once. The next add finds the
  // bank full, and neither the value nor the event list changes.
  PrefsStore::SetInt(BankConfig::kBankCoinsKey, 98);
  BankConfig::AddBankCoins(5, true);
  EXPECT_EQ(PrefsStore::GetInt(BankConfig::kBankCoinsKey, 0), 100);
  EXPECT_EQ(events, std::vector<std::string>{"piggybank_updated"});
  BankConfig::AddBankCoins(5, true);
  EXPECT_EQ(PrefsStore::GetInt(BankConfig::kBankCoinsKey, 0), 100);
  EXPECT_EQ(events.size(), 1u) << "a full bank announces nothing";

  // More than the video cap of 100, as pay mode can leave behind. Reading it in video mode gives
  // 100 but does not rewrite the stored value, so pay mode still finds 1200 below.
  PrefsStore::SetInt(BankConfig::kBankCoinsKey, 1200);
  EXPECT_EQ(BankConfig::GetBankCoins(), 100);
  EXPECT_TRUE(BankConfig::IsBankFull());
  PayMode(true);
  EXPECT_EQ(BankConfig::GetBankCoins(), 1200);
  EXPECT_FALSE(BankConfig::IsBankFull());
  EXPECT_FALSE(BankConfig::IsBankCanBuy());
}

TEST_F(BankConfigTest, LevelsAndPicturesByCoins) {
  struct Case {
    bool pay;
    int coins;
    int level;
    // Video mode has three levels but uses the pictures of four: its levels 2 and 3 show pictures
    // 3 and 4. The broken picture of level 1 is the same as that of level 2.
    const char *entry, *image, *broken;
  } cases[] = {
      {true, 999, 1, "Evt/Pg/pg1", "Evt/Pg/pg11", "Evt/Pg/pg222"},
      {true, 1499, 2, "Evt/Pg/pg2", "Evt/Pg/pg22", "Evt/Pg/pg222"},
      {true, 1500, 3, "Evt/Pg/pg3", "Evt/Pg/pg33", "Evt/Pg/pg333"},
      {true, 2500, 4, "Evt/Pg/pg4", "Evt/Pg/pg44", "Evt/Pg/pg444"},
      {false, 49, 1, "Evt/Pg/pg1", "Evt/Pg/pg11", "Evt/Pg/pg222"},
      {false, 60, 2, "Evt/Pg/pg3", "Evt/Pg/pg33", "Evt/Pg/pg333"},
      {false, 100, 3, "Evt/Pg/pg4", "Evt/Pg/pg44", "Evt/Pg/pg444"},
  };
  for (const Case& c : cases) {
    PayMode(c.pay);
    PrefsStore::SetInt(BankConfig::kBankCoinsKey, c.coins);
    EXPECT_EQ(BankConfig::GetBankLevelByCoins(), c.level) << c.coins;
    // Paths are C strings, so STREQ compares their text; EXPECT_EQ would compare pointers.
    EXPECT_STREQ(BankConfig::GetPigBankEntrySpritePath(), c.entry) << c.coins;
    EXPECT_STREQ(BankConfig::GetPigBankImageSprite(), c.image) << c.coins;
    EXPECT_STREQ(BankConfig::GetPigBankSuccessImageSprite(), c.broken) << c.coins;
  }
}

TEST_F(BankConfigTest, UpgradesGoOneStepUpToTheModesTop) {
  PayMode(true);
  PrefsStore::SetInt(BankConfig::kBankCoinsKey, 2600);
  BankConfig::ClearBankCoins();
  // The coins are stored again after the clear, because the upgrade check weighs them against the
  // last recorded level.
  PrefsStore::SetInt(BankConfig::kBankCoinsKey, 2600);
  EXPECT_TRUE(BankConfig::ShouldUpgradeBank());
  BankConfig::UpgradeBankLevel();
  EXPECT_EQ(PrefsStore::GetInt(BankConfig::LAST_BANK_LEVEL, 0), 2) << "one step per call";
  // 2600 coins are worth level 4, so two of these five calls climb from 2 to 4 and the other three
  // must change nothing.
  for (int i = 0; i < 5; ++i) BankConfig::UpgradeBankLevel();
  EXPECT_EQ(PrefsStore::GetInt(BankConfig::LAST_BANK_LEVEL, 0), 4);
  EXPECT_FALSE(BankConfig::ShouldUpgradeBank());
}

TEST_F(BankConfigTest, ElephantAnnouncesEveryAddAndDropsToTheVideoCap) {
  PrefsStore::SetInt(BankConfig::ELEPHANT_BANK_COINS, 150);  // left from pay mode
  BankConfig::AddElephantBankCoins(2);
  // 150 + 2 is over the video cap, so the add lowers the stored value to 100.
  EXPECT_EQ(BankConfig::GetElephantBankCoins(), 100);
  PayMode(true);
  PrefsStore::SetInt(BankConfig::ELEPHANT_BANK_COINS, 2000);
  BankConfig::AddElephantBankCoins(10);
  EXPECT_EQ(BankConfig::GetElephantBankCoins(), 2000);
  // The second add left the bank at 2000 and was still announced, unlike an add to a full piggy
  // bank.
  EXPECT_EQ(events, (std::vector<std::string>{"elpbank_updated", "elpbank_updated"}));
  EXPECT_EQ(BankConfig::GetElephantRewardCoins(), 10);
}

TEST_F(BankConfigTest, RewardTablesAndBankItems) {
  for (bool pay : {false, true}) {
    PayMode(pay);
    EXPECT_EQ(BankConfig::GetDailyChallengePigReward(0), 60);
    EXPECT_EQ(BankConfig::GetDailyChallengePigReward(7), 60);
    // Index 6 depends on the mode, while 0 and 7 give 60 in both.
    EXPECT_EQ(BankConfig::GetDailyChallengePigReward(6), pay ? 80 : 35);
    EXPECT_EQ(BankConfig::GetConstellationPigRewardCoins(5), pay ? 35 : 9);
    EXPECT_EQ(BankConfig::GetBankSkuByBankCoins().Sku, pay ? "piggy_bank_new" : "piggy_bank");
    EXPECT_TRUE(BankConfig::GetBankSkuByBankCoins().IsBankUnit());
  }
  EXPECT_EQ(BankConfig::GetRewardByWheelRank(2), 200);
  EXPECT_EQ(BankConfig::GetRewardByWheelRank(4), 0);
}

// Needs no fixture, as the stars follow from the two numbers alone. 4 of 7 is about 0.57 and gives
// two stars, 2 of 7 is about 0.29 and gives one, 2 of 10 gives none. A total of zero gives all
// three.
TEST(ScoreStarsTest, StarsByShareOfTheTotal) {
  struct Case {
    int total, score, stars;
  } cases[] = {{10, 8, 3}, {10, 6, 2}, {10, 3, 1}, {10, 2, 0}, {7, 2, 1}, {7, 4, 2}, {0, 0, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreUnit::GetStars(c.total, c.score), c.stars) << c.total << "/" << c.score;
  }
}

}  // namespace
}  // namespace qv::test
