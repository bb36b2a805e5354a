// The discount offer's choice after a cleared level, its timed form and what survives a restart,
// with the game's own link to the activity scheduler.
#include "economy/iap_discount_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "economy/offers_fixture.h"
#include "engine/scene/clock.h"

namespace qv::test {
namespace {

class IapDiscountManagerTest : public OffersFixture {
 protected:
  // Sets absolute amounts, so no case depends on what the one before it left.
  static void Player(int coins, int hints, int bigHints) {
    UserItems::credit().SetAmount(coins);
    UserItems::hint().SetAmount(hints);
    UserItems::bigHint().SetAmount(bigHints);
  }
};

TEST_F(IapDiscountManagerTest, OnlyAPayerInsideEveryRangeGetsAPackAndOthersLoseTheChosenOne) {
  Activities(0, 70);
  MakePayer({{"coin_5", 4.99}});
  // The accepted rows stand on the edges: 500 and 2000 coins, 5 hints, 5 big hints, level 70. Each
  // refused row leaves the allowed range in one respect only, such as 2001 or 499 coins, 6 hints,
  // level 69 or no payer, so a failure points to that one condition.
  struct Case {
    int level, coins, hints, bigHints;
    bool payer, offered;
  } cases[] = {
      {70, 500, 5, 5, true, true},   {70, 2000, 0, 0, true, true}, {71, 1200, 2, 3, true, true},
      {70, 2001, 5, 5, true, false}, {70, 499, 5, 5, true, false}, {70, 500, 6, 5, true, false},
      {70, 500, 5, 6, true, false},  {69, 500, 5, 5, true, false}, {70, 500, 5, 5, false, false},
  };
  for (const Case& c : cases) {
    // A payer with 1000 coins gets a pack at the start of each round. A refused row then shows
    // that a chosen pack is taken away, and not merely that none was there.
    PrefsStore::SetBool(PurchaseData::kIsPurchasedKey, true);
    Player(1000, 0, 0);
    ASSERT_TRUE(IapDiscountManager::ShouldNeedDiscount(70)) << "a pack is chosen first";
    ASSERT_NE(IapDiscountManager::PayableUnit, nullptr);

    PrefsStore::SetBool(PurchaseData::kIsPurchasedKey, c.payer);
    Player(c.coins, c.hints, c.bigHints);
    const bool offered = IapDiscountManager::ShouldNeedDiscount(c.level);
    EXPECT_EQ(offered, c.offered) << c.level << " " << c.coins << " " << c.hints << " "
                                  << c.bigHints << " " << c.payer;
    if (c.offered) {
      ASSERT_NE(IapDiscountManager::PayableUnit, nullptr);
      // The pack is drawn at random, so the test compares the offered unit with the entry for the
      // drawn type instead of a fixed SKU.
      EXPECT_EQ(IapDiscountManager::PayableUnit->Sku,
                IapDiscountManager::packs.at(IapDiscountManager::type).Sku);
      // The type is stored as its number, which Init reads back after a restart.
      EXPECT_EQ(PrefsStore::GetInt(IapDiscountManager::kTypeKey, 0),
                static_cast<int>(IapDiscountManager::type));
    } else {
      EXPECT_EQ(IapDiscountManager::PayableUnit, nullptr);
      EXPECT_EQ(IapDiscountManager::type, DiscountType::None);
    }
  }
}

TEST_F(IapDiscountManagerTest, WithoutTheSchedulerThePackStaysAsItWas) {
  Activities(0, 70);
  MakePayer({});
  Player(800, 1, 1);
  ASSERT_TRUE(IapDiscountManager::ShouldNeedDiscount(70));
  const DiscountType chosen = IapDiscountManager::type;
  Activities(0, 0);  // the discount activity is not configured any more
  // The new configuration alone is not enough for this test: the activities already current are
  // reset too, so that the next query no longer finds the discount.
  ActivityScheduler::ResetAllCurrent();
  EXPECT_FALSE(IapDiscountManager::ShouldNeedDiscount(70));
  // The answer is false as for a player out of range, but here the earlier pack has to survive.
  EXPECT_EQ(IapDiscountManager::type, chosen);
  EXPECT_NE(IapDiscountManager::PayableUnit, nullptr);
}

TEST_F(IapDiscountManagerTest, EveryPackIsDrawnOverManyOffers) {
  Activities(0, 70);
  MakePayer({});
  Player(800, 1, 1);
  std::set<DiscountType> seen;
  // If the three packs are equally likely, the chance that 60 draws miss one of them is below one
  // in a billion. The comparison with the full set also rules out None.
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(IapDiscountManager::ShouldNeedDiscount(70));
    seen.insert(IapDiscountManager::type);
  }
  EXPECT_EQ(seen, (std::set<DiscountType>{DiscountType::Hints, DiscountType::Rainbows,
                                          DiscountType::HintsRainbows}));
}

TEST_F(IapDiscountManagerTest, TheTimedOfferRunsAnHourThenCoolsDownSixHours) {
  // Comes before any pack is chosen, since the call depends on one and must refuse without it.
  EXPECT_FALSE(IapDiscountManager::StartDiscountEvent()) << "no pack chosen";
  Activities(0, 70);
  MakePayer({});
  Player(800, 1, 1);
  ASSERT_TRUE(IapDiscountManager::ShouldNeedDiscount(70));

  EXPECT_TRUE(IapDiscountManager::StartDiscountEvent());
  // A second start while the offer runs is refused, so it cannot push the end further away.
  EXPECT_FALSE(IapDiscountManager::StartDiscountEvent());
  EXPECT_EQ(IapDiscountManager::status, DiscountStatus::Discount);
  EXPECT_EQ(IapDiscountManager::offerEnd, kNow + 3600);
  // The remaining seconds are worked out as frames run, so a frame is needed after each move of
  // the clock before they are read.
  Frames(1);
  EXPECT_EQ(IapDiscountManager::offerSecondsLeft, 3600);

  // After 3599 of the 3600 seconds the offer still stands with 1 left; the next second takes it to
  // the cool-down.
  DeviceClock::Advance(3599 * 1000);
  Frames(1);
  EXPECT_EQ(IapDiscountManager::status, DiscountStatus::Discount);
  EXPECT_EQ(IapDiscountManager::offerSecondsLeft, 1);
  DeviceClock::Advance(1000);
  Frames(1);
  EXPECT_EQ(IapDiscountManager::status, DiscountStatus::Cd);
  EXPECT_FALSE(IapDiscountManager::StartDiscountEvent());

  // The cool-down counts six hours from the end of the offer.
  Frames(1);
  // Six hours are 6 * 3600 = 21600 seconds, still complete because the fixed clock has not moved
  // since the offer ended.
  EXPECT_EQ(IapDiscountManager::coolDownSecondsLeft, 21600);
  DeviceClock::Advance(21600 * 1000);
  Frames(1);
  EXPECT_EQ(IapDiscountManager::status, DiscountStatus::Idle);
  // Once idle, the timed offer can start again with the pack chosen earlier, without another call
  // to ShouldNeedDiscount.
  EXPECT_TRUE(IapDiscountManager::StartDiscountEvent());
}

TEST_F(IapDiscountManagerTest, TimeTextHasTwoDigitsInEachPart) {
  // 3661 seconds are one hour, one minute and one second. Hours do not wrap into days, so 360000
  // gives three digits, and a negative rest reads as zero.
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{3661, "01:01:01"},
               {0, "00:00:00"},
               {59, "00:00:59"},
               {360000, "100:00:00"},
               {-5, "00:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(IapDiscountManager::GetTimeStr(c.seconds), c.text);
}

TEST_F(IapDiscountManagerTest, AfterARestartTheTypeAndItsPackComeBackAndTheStatusIsIdle) {
  Activities(0, 70);
  MakePayer({});
  Player(800, 1, 1);
  ASSERT_TRUE(IapDiscountManager::ShouldNeedDiscount(70));
  ASSERT_TRUE(IapDiscountManager::StartDiscountEvent());
  const DiscountType chosen = IapDiscountManager::type;
  // Copied as a string, because the unit it comes from is cleared below.
  const std::string sku = IapDiscountManager::PayableUnit->Sku;

  // Stands in for the restart: the statics are emptied while the store keeps its values. The
  // status is left at Discount, so finding it Idle afterwards shows that Init resets it and that a
  // running offer does not continue.
  IapDiscountManager::type = DiscountType::None;
  IapDiscountManager::PayableUnit = nullptr;
  IapDiscountManager::Init();
  EXPECT_EQ(IapDiscountManager::type, chosen);
  ASSERT_NE(IapDiscountManager::PayableUnit, nullptr);
  EXPECT_EQ(IapDiscountManager::PayableUnit->Sku, sku);
  EXPECT_EQ(IapDiscountManager::status, DiscountStatus::Idle);

  // A damaged stored type is no pack.
  PrefsStore::SetInt(IapDiscountManager::kTypeKey, 9);
  // A valid type and unit are still in memory here, so Init has to replace both and not just skip
  // the unknown number.
  IapDiscountManager::Init();
  EXPECT_EQ(IapDiscountManager::type, DiscountType::None);
  EXPECT_EQ(IapDiscountManager::PayableUnit, nullptr);
}

}  // namespace
}  // namespace qv::test
