// Pay mode and the purchase record, the daily window of the guide counters, and the shop's
// catalogue with its entry rules and rotating sale item.
#include "economy/purchase_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player/user_behavior_stats.h"
#include "economy/economy_fixture.h"
#include "engine/scene/scene_object.h"
#include "game/game_master.h"

namespace qv::test {
namespace {

// Drives PurchaseData through its static calls and reads the answers back. Its state lives in the
// preferences, so a test writes keys or records purchases first, and AdvanceHours moves the clock
// between calls. Order matters: a recorded purchase list counts only once SetPurchased has made
// the player a payer. The catalogue tests fetch the shop list again after each change of
// purchases, hill flag or view count, while the kind tests at the end need no stored state.
class PurchaseDataTest : public EconomyFixture {};

TEST_F(PurchaseDataTest, PayModeHeightFollowsThePurchaseAndTheHillFlag) {
  struct Case {
    bool hill;
    bool bought;
    int height;
  } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 2}};
  for (const Case& c : cases) {
    // Both the stored keys and the cached state are cleared, so a purchase made for one row cannot
    // carry into the next.
    PlayerPrefs::DeleteAll();
    PurchaseData::ResetCache();
    bridge->hill = c.hill;
    if (c.bought) PurchaseData::SetPurchased();
    EXPECT_EQ(PurchaseData::GetHillHeight(), c.height) << c.hill << c.bought;
  }
  // The last row left a payer, and a payer gets 2 even without the hill flag, so the prefs are
  // wiped along with the bridge to reach 0.
  AppGlobals::PlatformAPI.reset();
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(PurchaseData::GetHillHeight(), 0) << "no bridge";
}

TEST_F(PurchaseDataTest, ASecondPurchaseKeepsTheFirstTimeAndTheGuideCount) {
  // Two triggers are recorded first, so the 0 read after the purchase is a reset and not just the
  // starting value.
  PurchaseData::RecordIAPGuideTriggerTimes();
  PurchaseData::RecordIAPGuideTriggerTimes();
  PurchaseData::SetPurchased();
  const std::string first = PrefsStore::GetString(PurchaseData::kTimePurchasedKey, "");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(PurchaseData::GetIAPGuideTriggerTimes(), 0) << "the first purchase resets it";

  PurchaseData::RecordIAPGuideTriggerTimes();
  // The clock moves on so that a rewritten purchase time would differ from the first one.
  AdvanceHours(5);
  PurchaseData::SetPurchased();
  EXPECT_EQ(PrefsStore::GetString(PurchaseData::kTimePurchasedKey, ""), first);
  EXPECT_EQ(PurchaseData::GetIAPGuideTriggerTimes(), 1);
}

TEST_F(PurchaseDataTest, PurchaseListQueries) {
  // A list that a non-payer somehow holds answers nothing.
  PurchaseData::RecordPurchasedSKU("coin_5", 4.99);
  EXPECT_FALSE(PurchaseData::IsPurchasedOrderAbovePrice(1));
  EXPECT_EQ(PurchaseData::GetHighestPurchasedOrderPrice(), 0);

  // The coin_5 entry recorded before this call is kept: becoming a payer is enough to make it
  // readable.
  PurchaseData::SetPurchased();
  EXPECT_TRUE(PurchaseData::IsPurchasedOrderAbovePrice(4.99)) << "at least, not above";
  EXPECT_FALSE(PurchaseData::IsPurchasedOrderAbovePrice(5));
  EXPECT_TRUE(PurchaseData::IsPurchasedOrderContainSKu("coin_5"));
  EXPECT_FALSE(PurchaseData::IsPurchasedOrderContainSKu("COIN_5")) << "exact";
  EXPECT_FALSE(PurchaseData::IsBeginnerPackItemPurchased());
  PurchaseData::RecordPurchasedSKU("beginner_bundle2", 2.99);
  PurchaseData::RecordPurchasedSKU("giant_bundle", 49.99);
  EXPECT_TRUE(PurchaseData::IsBeginnerPackItemPurchased());
  EXPECT_DOUBLE_EQ(PurchaseData::GetHighestPurchasedOrderPrice(), 49.99);
}

TEST_F(PurchaseDataTest, ADamagedListReadsEmptyAndIsReplacedByTheNextPurchase) {
  // The player must be a payer here, or the queries would answer 0 and false without the damaged
  // text being the reason.
  PurchaseData::SetPurchased();
  PrefsStore::SetString(PurchaseData::kSkuListKey, "{\"sku\":");
  EXPECT_EQ(PurchaseData::GetHighestPurchasedOrderPrice(), 0);
  EXPECT_FALSE(PurchaseData::IsPurchasedOrderContainSKu("coin_1"));
  PurchaseData::RecordPurchasedSKU("coin_1", 0.99);
  EXPECT_TRUE(PurchaseData::IsPurchasedOrderContainSKu("coin_1"));
  EXPECT_DOUBLE_EQ(PurchaseData::GetHighestPurchasedOrderPrice(), 0.99);
}

TEST_F(PurchaseDataTest, ArrivalDoorResetsTheDayCountersAfterADay) {
  struct Case {
    double hours;
    int left;
  } cases[] = {{23, 2}, {24, 0}};
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    // The first call starts the day that the second is measured against. The counters are set
    // after it, so it cannot be what clears them.
    PurchaseData::ArrivalDoor();
    PrefsStore::SetInt(PurchaseData::kHillTimesKey, 2);
    PrefsStore::SetInt(PurchaseData::kLevelPlayedKey, 2);
    AdvanceHours(c.hours);
    PurchaseData::ArrivalDoor();
    // The default of -1 tells a missing key from a counter reset to 0. At 23 hours the 2 survives;
    // at exactly 24 it is already cleared.
    EXPECT_EQ(PrefsStore::GetInt(PurchaseData::kHillTimesKey, -1), c.left) << c.hours;
    EXPECT_EQ(PrefsStore::GetInt(PurchaseData::kLevelPlayedKey, -1), c.left) << c.hours;
  }
}

TEST_F(PurchaseDataTest, PropFreeLevelOnlyRises) {
  PurchaseData::UpdateExpireLevelForFbSyncData(0);
  EXPECT_FALSE(PrefsStore::HasKey(PurchaseData::kRaiseDifficultyKey)) << "equal changes nothing";
  PurchaseData::UpdateExpireLevelForFbSyncData(5);
  // The lower level 3 arrives after 5 and is ignored, so synced data cannot shorten the free
  // range.
  PurchaseData::UpdateExpireLevelForFbSyncData(3);
  EXPECT_EQ(PurchaseData::GetPropFreeExpireLevel(), 5);
  // The limit itself is outside the range: with 5 stored, a player who has passed level 4 still
  // gets free props, and one who has passed 5 does not.
  LevelController::Instance().MaxPassedLevel = 4;
  EXPECT_TRUE(PurchaseData::IsPropFree());
  LevelController::Instance().MaxPassedLevel = 5;
  EXPECT_FALSE(PurchaseData::IsPropFree());
}

class ShopCatalogueTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // The shop view count lives with the player's behaviour statistics of the master object.
    SceneObject::Create("GameMaster")->AddComponent<GameMaster>();
  }
  // Keeps the catalogue's order, so comparing the result checks the sequence of the rows as well
  // as which ones are flagged.
  static std::vector<std::string> Shown() {
    std::vector<std::string> skus;
    for (const ShopItem& item : PurchaseData::GetShopOrderList()) {
      if (item.IsEnterShow) skus.push_back(item.Sku);
    }
    return skus;
  }
};

TEST_F(ShopCatalogueTest, EntryRulesByWhatThePlayerHasBought) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Shown(), (V{"big_sale", "vip_membership", "vip_bundle", "giant_bundle", "coin_40",
                        "coin_20", "remove_ads"}))
      << "a non-payer keeps the rows' flags";

  // A 19.99 coin purchase adds mega_bundle to what a non-payer sees; the 49.99 bundle below takes
  // it out again.
  MakePayer({{"coin_20", 19.99}});
  // The subscription and no-ads rows are neither coins nor packs: their flags stay.
  EXPECT_EQ(Shown(), (V{"big_sale", "vip_membership", "vip_bundle", "giant_bundle", "mega_bundle",
                        "coin_40", "coin_20", "remove_ads"}));

  MakePayer({{"giant_bundle", 49.99}});
  EXPECT_EQ(Shown(), (V{"big_sale", "vip_membership", "vip_bundle", "giant_bundle", "coin_40",
                        "coin_20", "remove_ads"}));
}

TEST_F(ShopCatalogueTest, ABeginnerBundleBuyerNeverSeesItAgain) {
  // The bundle bought and the one looked for have different SKUs, so the rule must cover beginner
  // bundles as a kind and not match one exact name.
  MakePayer({{"beginner_bundle_qv", 1.99}});
  for (const ShopItem& item : PurchaseData::GetShopOrderList()) {
    if (item.Sku == "beginner_bundle2") {
      EXPECT_FALSE(item.IsEnterShow);
    }
  }
}

TEST_F(ShopCatalogueTest, HillVariantHidesCheapItemsFromPayers) {
  bridge->hill = true;
  using V = std::vector<std::string>;
  EXPECT_EQ(Shown(),
            (V{"super_large_sale", "vip_bundle", "giant_bundle", "mega_bundle", "super_bundle"}));
  MakePayer({{"super_bundle", 12.99}});
  EXPECT_EQ(Shown().size(), 5u) << "every hill row costs 12 or more";
}

TEST_F(ShopCatalogueTest, SaleItemRotatesWithTheShopViews) {
  struct Case {
    int views;
    bool hill;
    const char* sku;
  } cases[] = {{0, false, "big_sale"}, {3, false, "lucky_sale"}, {8, false, "special_sale"},
               {9, false, "big_sale"}, {10, false, "big_sale"},  {0, true, "super_large_sale"},
               {4, true, "big_sale"},  {7, true, "lucky_sale"}};
  for (const Case& c : cases) {
    // The rows fit three views per sale item in a cycle of three items: 8 / 3 = 2 picks the third,
    // and 9 / 3 = 3 wraps to the first. The hill variant rotates its own trio, starting with
    // super_large_sale.
    PrefsStore::SetInt(UserBehaviorStats::SHOP_VIEWED_COUNT, c.views);
    bridge->hill = c.hill;
    const std::vector<ShopItem> items = PurchaseData::GetShopOrderList();
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().Sku, c.sku) << c.views << c.hill;
    EXPECT_TRUE(items.front().IsEnterShow);
    EXPECT_TRUE(items.front().IsFirstOrderUnit());
  }
}

TEST(ShopItemKindTest, KindTests) {
  struct Case {
    ShopItem item;
    // At most one flag is set in each row; vip_membership has none, as a subscription belongs to
    // no kind tested here.
    bool coin, pack, bank, noAd;
  } cases[] = {
      {ShopItem::Create("coin_5", 4.99, 1340, false, "", "10% More!", 0, 0, 0, 0), true, false,
       false, false},
      {ShopItem::Create("vip_membership", 6.99, 0, true, "", "", 0, 0, 0, 0), false, false, false,
       false},
      {ShopItem::Create("big_bundle", 6.99, 1850, false, "Item_Pack", "Big Bundle", 0, 20, 0, 0),
       false, true, false, false},
      {ShopItem::Create("piggy_bank_new", 7.99), false, false, true, false},
      {ShopItem::Create("remove_ads", 6.99), false, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.item.IsCoinUnit(), c.coin) << c.item.Sku;
    EXPECT_EQ(c.item.IsPackUnit(), c.pack) << c.item.Sku;
    EXPECT_EQ(c.item.IsBankUnit(), c.bank) << c.item.Sku;
    EXPECT_EQ(c.item.IsNoAdUnit(), c.noAd) << c.item.Sku;
  }
}

}  // namespace
}  // namespace qv::test
