// The ad wrapper: the pay-mode rule in front of the Java ad class, the per-position actions run by
// the platform's messages, the reload on close, the ads-removed gate and the position
// configuration.
#include "services/ads/ad_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/port.h"
#include "game/user_records.h"
#include "game/wiring/wiring.h"
#include "services/ad_test_fixture.h"
#include "services/ads/ad_config.h"
#include "services/ads/ad_service.h"
#include "services/ads/reward_ad_slot.h"
#include "services/ports.h"

namespace qv::test {
namespace {

// Puts the service ports and a first-launch switch on top of AdFixture, so the bridge, its reward
// slots, AdService and AdConfig run against a scripted Java side. Tests that need a bridge call
// CreateBridge themselves, because some settings, such as a failed class binding, have to be in
// place first. The usual order is settings, CreateBridge, Answer, ClearCalls, then the calls or
// messages whose effect is counted.
class AdBridgeTest : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    InstallServicesPorts();
  }
  // The run state is reset after the write so that the new stored flag counts, not what
  // UserRecords still holds from earlier in the run.
  static void SetFirstLaunch(bool first) {
    PrefsStore::SetInt(UserRecords::kFirstLaunchKey, first ? 1 : 0);
    UserRecords::ResetRunState();
  }
  // DestroyAll does not clear OnVideoFailure, so it is cleared by hand. The slot test stores a
  // lambda there that refers to a local vector, and a later failure message would otherwise call
  // into a dead stack frame.
  void TearDown() override {
    RewardAdSlot::DestroyAll();
    if (RewardAdSlot* slot = RewardAdSlot::TryGetRewardAd(AdPosition::FreeCoins)) {
      slot->OnVideoFailure = nullptr;
    }
    UserRecords::ResetRunState();
    AdFixture::TearDown();
  }
};

// A player who has not bought passes for the position tried. A payer passes for the shop video and
// reward coins, and for the free hint only while the limit is on. A position that fails the rule
// gets false without Java being asked, and LoadAd does nothing.
TEST_F(AdBridgeTest, PayModeRuleDecidesWhichQueriesReachJava) {
  struct Case {
    const char* name;
    bool purchased;
    bool freeHintLimit;
    AdPosition position;
    // Covers the two queries and LoadAd together; ShowAd is outside the rule.
    bool reachesJava;
  } cases[] = {
      {"non-payer, any position", false, false, AdPosition::LevelFinish, true},
      {"payer, level finish", true, false, AdPosition::LevelFinish, false},
      {"payer, shop video", true, false, AdPosition::ShopVideo, true},
      {"payer, reward coins", true, false, AdPosition::RewardCoins, true},
      {"payer, free hint, limit off", true, false, AdPosition::FreeCoins, false},
      {"payer, free hint, limit on", true, true, AdPosition::FreeCoins, true},
      {"payer, interstitial", true, true, AdPosition::Interstitial, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrefsStore::SetBool("is_purchased", c.purchased);
    platform_->freeHintLimit = c.freeHintLimit;
    platform_->hill = c.freeHintLimit;  // the limit function needs the hill as well
    AdBridge* ads = CreateBridge();
    // Java says yes to both queries, so a false result below can only come from the rule.
    Answer("isAdLoadedWhenShow", true);
    Answer("isAdLoaded", true);
    // Calls made while the bridge was set up must not enter the counts.
    platform_->java->ClearCalls();

    EXPECT_EQ(ads->IsAdLoadedWhenShow(c.position), c.reachesJava);
    EXPECT_EQ(ads->IsAdLoaded(c.position), c.reachesJava);
    ads->LoadAd(c.position);
    const int expectedCalls = c.reachesJava ? 1 : 0;
    EXPECT_EQ(Calls("isAdLoadedWhenShow"), expectedCalls);
    EXPECT_EQ(Calls("isAdLoaded"), expectedCalls);
    EXPECT_EQ(Calls("loadAd"), expectedCalls);
    // Showing is the caller's decision: it is passed on in pay mode too.
    ads->ShowAd(c.position);
    EXPECT_EQ(Calls("showAd"), 1);
    // Stops the case here, because back() on an empty vector is undefined.
    ASSERT_FALSE(platform_->java->calls().empty());
    // ShowAd was the last call, so back() is its record, and its single argument is the position
    // as a 32-bit number.
    EXPECT_EQ(platform_->java->calls().back().args, JavaArgs{static_cast<int32_t>(c.position)});
  }
}

// The same question is asked twice with a changed answer in between. The second result follows the
// change, so the bridge keeps no earlier answer.
TEST_F(AdBridgeTest, JavaAnswerIsReturnedForAPassingPosition) {
  AdBridge* ads = CreateBridge();
  Answer("isAdLoadedWhenShow", false);
  EXPECT_FALSE(ads->IsAdLoadedWhenShow(AdPosition::ShopVideo));
  Answer("isAdLoadedWhenShow", true);
  EXPECT_TRUE(ads->IsAdLoadedWhenShow(AdPosition::ShopVideo));
}

TEST_F(AdBridgeTest, WithoutTheJavaClassNothingLoadsOrShows) {
  // The binding is made to fail before the bridge is created, so this bridge never has a Java
  // class to call.
  platform_->java->FailBinding(kAdClass);
  AdBridge* ads = CreateBridge();
  // Both answers are set to true although they cannot be reached. The false results below
  // therefore show that the bridge supplies them itself when there is no class.
  Answer("isAdLoadedWhenShow", true);
  Answer("isLoadAdOnVideoClose", true);
  ads->LoadAd(AdPosition::ShopVideo);
  ads->ShowAd(AdPosition::ShopVideo);
  EXPECT_FALSE(ads->IsAdLoaded(AdPosition::ShopVideo));
  EXPECT_FALSE(ads->IsAdLoadedWhenShow(AdPosition::ShopVideo));
  EXPECT_FALSE(ads->IsLoadAdOnVideoClose(AdPosition::ShopVideo));
  EXPECT_TRUE(platform_->java->calls().empty());
}

// An action is found by two things: the message name gives the kind, the text gives the position.
// Five actions on one position show that the kinds are kept apart.
TEST_F(AdBridgeTest, MessagesRunTheActionOfTheirPositionAndKind) {
  AdBridge* ads = CreateBridge();
  std::vector<std::string> ran;
  // LevelChest is position 7, the text sent below.
  const AdPosition p = AdPosition::LevelChest;
  ads->RegisterAdLoaded(p, [&] { ran.push_back("loaded"); });
  ads->RegisterAdRewarded(p, [&] { ran.push_back("rewarded"); });
  ads->RegisterAdClicked(p, [&] { ran.push_back("clicked"); });
  ads->RegisterAdClosed(p, [&] { ran.push_back("closed"); });
  ads->RegisterAdFailure(p, [&] { ran.push_back("failure"); });

  Send("OnAdLoaded", "7");
  Send("OnAdRewarded", "7");
  Send("OnAdClicked", "7");
  Send("OnAdClosed", "7");
  Send("OnAdFailure", "7");
  EXPECT_EQ(ran, (std::vector<std::string>{"loaded", "rewarded", "clicked", "closed", "failure"}));

  ran.clear();
  // Only the exact decimal number of the position may run the action. "8" is a well-formed number
  // of another position, "7x" and " 7" show that neither trailing letters nor a leading space is
  // accepted, and 99999999999 does not fit in 32 bits.
  for (const char* text : {"8", "", "7x", " 7", "abc", "-7", "99999999999"}) {
    SCOPED_TRACE(text);
    Send("OnAdLoaded", text);
  }
  EXPECT_TRUE(ran.empty());
}

// There is one action for a kind and position, not a list. After two registrations for PigBank,
// message "12" runs the second alone, so registering again silently drops the earlier action.
TEST_F(AdBridgeTest, ALaterRegistrationReplacesTheEarlierOne) {
  AdBridge* ads = CreateBridge();
  int first = 0, second = 0;
  ads->RegisterAdLoaded(AdPosition::PigBank, [&] { ++first; });
  ads->RegisterAdLoaded(AdPosition::PigBank, [&] { ++second; });
  Send("OnAdLoaded", "12");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// The slots take their messages through the bridge, so it is created first, though the test needs
// no pointer to it.
TEST_F(AdBridgeTest, SlotsTurnMessagesIntoCallbacksWithThePosition) {
  CreateBridge();
  RewardAdSlot* slot = nullptr;
  ASSERT_TRUE(RewardAdSlot::TryGetRewardAd(AdPosition::FreeCoins, slot));
  std::vector<std::pair<std::string, AdPosition>> heard;
  // Builds the callback for one kind. The kind is captured by value, as a pointer to a string
  // literal, and stays valid after note returns; heard is captured by reference and must outlive
  // the callbacks.
  auto note = [&](const char* kind) {
    return [&heard, kind](AdPosition p) { heard.emplace_back(kind, p); };
  };
  slot->OnVideoLoaded = note("loaded");
  slot->OnVideoRewarded = note("rewarded");
  slot->OnVideoClicked = note("clicked");
  slot->OnVideoClosed = note("closed");
  slot->OnVideoFailure = note("failure");
  for (auto m : {"OnAdLoaded", "OnAdRewarded", "OnAdClicked", "OnAdClosed", "OnAdFailure"}) {
    Send(m, "4");
  }
  const std::vector<std::pair<std::string, AdPosition>> expected = {
      {"loaded", AdPosition::FreeCoins},
      {"rewarded", AdPosition::FreeCoins},
      {"clicked", AdPosition::FreeCoins},
      {"closed", AdPosition::FreeCoins},
      {"failure", AdPosition::FreeCoins}};
  EXPECT_EQ(heard, expected);

  // Destroying the slots leaves the failure callback alone.
  RewardAdSlot::DestroyAll();
  // Emptied so that the second round shows only what is still connected after DestroyAll.
  heard.clear();
  for (auto m : {"OnAdLoaded", "OnAdRewarded", "OnAdClicked", "OnAdClosed", "OnAdFailure"}) {
    Send(m, "4");
  }
  // Four of the five messages are now silent. Anyone who sets OnVideoFailure must therefore clear
  // it separately, as TearDown does.
  EXPECT_EQ(heard,
            (std::vector<std::pair<std::string, AdPosition>>{{"failure", AdPosition::FreeCoins}}));
}

// The reload belongs to the bridge and not to a slot's callback: a closed message makes it ask
// Java once, and it loads the same position again if the answer is yes.
TEST_F(AdBridgeTest, ClosedReloadsWhenJavaAsksEvenWithoutACallback) {
  struct Case {
    bool reloadOnClose;
    int loads;
  } cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reloadOnClose);
    CreateBridge();
    // Drops the slots' closed callbacks, so a reload seen below cannot have come from them.
    RewardAdSlot::DestroyAll();
    Answer("isLoadAdOnVideoClose", c.reloadOnClose);
    platform_->java->ClearCalls();
    Send("OnAdClosed", "6");
    EXPECT_EQ(Calls("isLoadAdOnVideoClose"), 1);
    EXPECT_EQ(Calls("loadAd"), c.loads);
    if (c.loads) {
      // The load follows the question, so it is the last call, and it carries the 6 from the
      // message text.
      EXPECT_EQ(platform_->java->calls().back().args, JavaArgs{int32_t{6}});
    }
  }
}

// Ads count as removed for an ad-free user, a subscriber, or a buyer of the big pack who has no
// membership. With membership the big pack alone no longer removes them: bigOrder and member
// together expect false.
TEST_F(AdBridgeTest, AdServiceDropsEverythingForPlayersWithoutAds) {
  struct Case {
    const char* name;
    bool adFree, subscribed, bigOrder, member, removed;
  } cases[] = {
      {"nothing bought", false, false, false, false, false},
      {"ad-free user", true, false, false, false, true},
      {"active subscription", false, true, false, false, true},
      {"9.99 pack without membership", false, false, true, false, true},
      {"9.99 pack with membership", false, false, true, true, false},
      {"membership only", false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_->adFree = c.adFree;
    platform_->subscribed = c.subscribed;
    // Says yes only for prices up to 9.99: a question about 4.99 would pass, one about 19.99 would
    // not. Both ports refer to c and are held for one pass of the loop.
    ScopedPort bigOrder(services::ports().isPurchasedOrderAbovePrice,
                        [&c](double price) { return c.bigOrder && price <= 9.99; });
    // Only this exact product name counts as the membership, so a question about another name gets
    // no.
    ScopedPort member(services::ports().isPurchasedOrderContainSku,
                      [&c](std::string_view sku) { return c.member && sku == "vip_membership"; });
    CreateBridge();
    Answer("isAdLoaded", true);
    Answer("isAdLoadedWhenShow", true);
    platform_->java->ClearCalls();

    EXPECT_EQ(AdService::IsAdsRemoved(), c.removed);
    AdService::ShowAd(AdPosition::Interstitial);
    AdService::LoadAd(AdPosition::Interstitial);
    // Java answers true in each case, so a false here comes from the gate in AdService and not
    // from the bridge.
    EXPECT_EQ(AdService::IsAdLoaded(AdPosition::Interstitial), !c.removed);
    EXPECT_EQ(AdService::IsAdLoadedWhenShow(AdPosition::Interstitial), !c.removed);
    EXPECT_EQ(Calls("showAd"), c.removed ? 0 : 1);
    EXPECT_EQ(Calls("loadAd"), c.removed ? 0 : 1);
  }
}

// Three entries are listed under "ads", but the last is the bare number 5. It is skipped without
// spoiling the rest, which leaves two.
TEST_F(AdBridgeTest, PositionConfigurationIsReadFromThePlatform) {
  platform_->viewConfig = R"({"enable":1,"style":2,"loadType":3,"displayInterval":60,
      "ads":[{"adNetwork":2,"key":"unit-a","priority":1,"weight":70,"keyStyle":0},
             {"adNetwork":1,"key":"unit-b","priority":2,"weight":30,"keyStyle":1}, 5]})";
  // On a first launch there would be no configuration at all, so the flag is turned off before the
  // read.
  SetFirstLaunch(false);
  std::optional<AdPositionConfig> config = AdConfig::GetAdConfig(AdPosition::FreeCoins);
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->enable, 1);
  EXPECT_EQ(config->style, 2);
  EXPECT_EQ(config->loadType, 3);
  EXPECT_EQ(config->displayInterval, 60);
  // An assertion, because the lines below index the list.
  ASSERT_EQ(config->ads.size(), 2u);
  EXPECT_EQ(config->ads[0].key, "unit-a");
  // The network is told by number: adNetwork 2 answers IsAdmob and 1 answers IsFaceBook.
  EXPECT_TRUE(config->ads[0].IsAdmob());
  EXPECT_EQ(config->ads[0].weight, 70);
  EXPECT_TRUE(config->ads[1].IsFaceBook());
  EXPECT_EQ(config->ads[1].keyStyle, 1);
}

// The first two cases carry usable text, so only the player's state can make the result empty. The
// other four have an ordinary player and unusable text; "[1,2]" is valid JSON but not an object.
TEST_F(AdBridgeTest, PositionConfigurationAbsentCases) {
  struct Case {
    const char* name;
    bool adFree;
    bool firstLaunch;
    std::optional<std::string> text;
  } cases[] = {
      {"ad-free user", true, false, R"({"enable":1})"},
      {"first launch", false, true, R"({"enable":1})"},
      {"no text", false, false, std::nullopt},
      {"empty text", false, false, ""},
      {"not JSON", false, false, "{enable"},
      {"not an object", false, false, "[1,2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The three inputs are set again in each pass, so nothing from the case before carries over.
    SetFirstLaunch(c.firstLaunch);
    platform_->adFree = c.adFree;
    platform_->viewConfig = c.text;
    EXPECT_FALSE(AdConfig::GetAdConfig(AdPosition::ShopVideo).has_value());
  }
}

}  // namespace
}  // namespace qv::test
