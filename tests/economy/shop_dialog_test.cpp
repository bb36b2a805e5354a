// The shop on its real templates against a store-side bridge: prices, which items a player
// sees, the coins-needed line, the add-more button, a tap reaching the store, and the free-coins
// offer on leaving.
#include "economy/shop_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "economy/economy_fixture.h"
#include "economy/payment_controller.h"
#include "economy/shop_free_coins_dialog.h"
#include "economy/shop_items.h"
#include "economy/watch_ad_item.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

// Opens the real shop dialog over a fake store and checks the rows it builds, then follows taps
// and events to their effects. Store state and the dialog context go in before opening; rows are
// then found in the dialog's content by their "Item_" name. A tap on a price button travels
// through PaymentController to the store's purchase list, while payment and video results are sent
// through the event dispatcher. The opening count and the free-coins flag are kept in preferences,
// so they build up over the openings within a test.
class PricedStore : public StoreBridge {
 public:
  std::map<std::string, std::string> prices;
  bool subscribed = false;
  bool adFree = false;
  std::optional<std::string> GetSkuPrice(std::string_view sku) override {
    auto it = prices.find(std::string(sku));
    // A product left out of the map is one the store does not know, which a test brings about by
    // erasing its entry.
    if (it == prices.end()) return std::nullopt;
    return it->second;
  }
  bool IsSubscriptionAvailable() override { return subscribed; }
  bool IsAdFreeUser() override { return adFree; }
};

class ShopDialogTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    store = std::make_shared<PricedStore>();
    // The fixture's bridge, the platform API and `store` must be one object, so that a flag set
    // through `store` is the one the shop reads.
    bridge = store;
    AppGlobals::PlatformAPI = store;
    for (const ShopItem& item : PurchaseData::GetShopOrderList()) {
      // The cast drops the cents, so 39.99 becomes "EUR 39" and cannot be mistaken for the
      // catalogue's own "$39.99".
      store->prices[item.Sku] = "EUR " + std::to_string(static_cast<int>(item.Price));
    }
    ShopDialog::RegisterTemplate();
    ShopFreeCoinsDialog::RegisterTemplate();
    SceneObject* master = SceneObject::Create("Master");
    master->AddComponent<PaymentController>();
  }

  ShopDialog* Open(std::shared_ptr<ShopDialogContext> context =
                       std::make_shared<ShopDialogContext>(1, 1, std::string("test"))) {
    auto* dialog = dynamic_cast<ShopDialog*>(DialogManager::ShowDialog(DialogNames::Shop, context));
    // Lets the dialog run two frames before its rows are examined. The result is null if the
    // dialog shown is not a ShopDialog.
    Frames(2);
    return dialog;
  }
  // Finds hidden rows too, because it does not look at activeSelf; null means that the item has no
  // row at all.
  static SceneObject* View(ShopDialog& shop, const std::string& sku) {
    SceneObject* list = shop.content.get();
    for (int i = 0; list && i < list->childCount(); ++i) {
      if (list->GetChild(i)->name() == "Item_" + sku) return list->GetChild(i);
    }
    return nullptr;
  }
  static std::string Price(ShopDialog& shop, const std::string& sku) {
    SceneObject* view = View(shop, sku);
    // The two placeholder texts keep a missing row apart from a row that has neither price
    // component.
    if (!view) return "<none>";
    if (auto* buy = view->GetComponent<ShopBuyItem>()) return buy->priceText->text();
    if (auto* pack = view->GetComponent<ShopPackageItem>()) return pack->priceText->text();
    return "<no price>";
  }
  void CloseShop(ShopDialog* shop) {
    shop->OnCloseClicked();
    // Gives the closing time to finish before the next opening or check. Callers do not use their
    // shop pointer after this.
    Frames(30);
  }

  std::shared_ptr<PricedStore> store;
};

TEST_F(ShopDialogTest, StorePricesAreUsedOnlyWhenTheStoreKnowsEveryProduct) {
  ShopDialog* shop = Open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Price(*shop, "coin_40"), "EUR 39");
  CloseShop(shop);

  // One unknown product is enough to turn the other rows back to catalogue prices, coin_40 and
  // vip_bundle among them.
  store->prices.erase("coin_1");
  shop = Open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Price(*shop, "coin_40"), "$39.99");
  EXPECT_EQ(Price(*shop, "coin_1"), "$0.99");
  EXPECT_EQ(Price(*shop, "vip_bundle"), "$99.99");
}

TEST_F(ShopDialogTest, MembershipAndNoAdsItemsFollowThePlayersState) {
  struct Case {
    bool subscribed, adFree, vip, noAds;
  };
  for (const Case c : {Case{false, false, true, true}, Case{true, false, false, false},
                       Case{false, true, true, false}}) {
    // Both flags are written in each round, so none is left over. A subscription removes both
    // rows, while being ad-free removes just remove_ads.
    store->subscribed = c.subscribed;
    store->adFree = c.adFree;
    ShopDialog* shop = Open();
    ASSERT_NE(shop, nullptr);
    SCOPED_TRACE(testing::Message() << "subscribed " << c.subscribed << " adFree " << c.adFree);
    EXPECT_EQ(View(*shop, "vip_membership") != nullptr, c.vip);
    EXPECT_EQ(View(*shop, "remove_ads") != nullptr, c.noAds);
    CloseShop(shop);
  }
}

TEST_F(ShopDialogTest, NeedCoinsLineComesFirst) {
  // The fourth argument is the shortfall; the default context used further down has none, so its
  // list starts with an ordinary row.
  ShopDialog* shop = Open(std::make_shared<ShopDialogContext>(1, 2, std::string("hint"), 120));
  ASSERT_NE(shop, nullptr);
  SceneObject* first = shop->content->GetChild(0);
  auto* need = first->GetComponent<ShopNeedCoinsItem>();
  ASSERT_NE(need, nullptr);
  EXPECT_EQ(need->text->text(), "You need 120 more coins");
  CloseShop(shop);

  shop = Open();
  EXPECT_EQ(shop->content->GetChild(0)->GetComponent<ShopNeedCoinsItem>(), nullptr);
}

TEST_F(ShopDialogTest, AShortfallOpensOnTheCheapestItemThatCoversIt) {
  struct Case {
    int need;
    const char* sku;
  };
  // The catalogue's own prices: coin_1 240 for $0.99, the beginner's bundle 1000 for $2.99,
  // coin_5 1340 for $4.99, the big bundle 1850 for $6.99, coin_10 2940 for $9.99; nothing gives
  // more than the VIP bundle's 40000.
  const Case cases[] = {{40, "coin_1"},       {240, "coin_1"},      {241, "beginner_bundle2"},
                        {1001, "coin_5"},     {1341, "big_bundle"}, {1851, "coin_10"},
                        {50000, "vip_bundle"}};
  // The needs sit on both sides of an amount: 240 is covered exactly by coin_1, while 241 moves on
  // to beginner_bundle2. No item covers 50000, so the choice falls on the one giving most.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.need);
    ShopDialog* shop = Open(std::make_shared<ShopDialogContext>(1, 2, std::string("hint"), c.need));
    ASSERT_NE(shop, nullptr);
    SceneObject* view = View(*shop, c.sku);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shop->coveringItem.get(), view);
    EXPECT_TRUE(view->activeSelf()) << "shown even when the list hides it at first";
    EXPECT_NE(view->FindChild("CoversTag"), nullptr);
    // Wholly inside the list's window as it opens.
    const float scrolled = RectTransform::Of(*shop->content)->anchoredPosition().y;
    RectTransform* rt = RectTransform::Of(*view);
    // Rows lie at negative y below the content's top, and scrolling raises the content. A row at
    // -600 with the content scrolled by 400 has its top 200 below the window's upper edge.
    const float top = -rt->anchoredPosition().y - scrolled;
    const float window = RectTransform::Of(*shop->scrollRect->gameObject())->sizeDelta().y;
    EXPECT_GE(top, 0);
    EXPECT_LE(top + rt->sizeDelta().y, window);
    CloseShop(shop);
  }
  // Opened without a shortfall it starts at the top and marks nothing.
  ShopDialog* shop = Open();
  EXPECT_EQ(shop->coveringItem.get(), nullptr);
  EXPECT_FLOAT_EQ(RectTransform::Of(*shop->content)->anchoredPosition().y, 0);
}

TEST_F(ShopDialogTest, AddMoreRevealsHiddenItemsAndTheHillVariantHasNone) {
  ShopDialog* shop = Open();
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->addMoreItem.get(), nullptr);
  // Hidden items are built with the list and merely switched off, which is why the add-more button
  // can reveal them in the open shop.
  EXPECT_FALSE(View(*shop, "coin_1")->activeSelf());
  EXPECT_FALSE(View(*shop, "beginner_bundle2")->activeSelf());
  shop->addMoreItem->button->onClick().Invoke();
  EXPECT_TRUE(View(*shop, "coin_1")->activeSelf());
  EXPECT_TRUE(View(*shop, "beginner_bundle2")->activeSelf());
  EXPECT_FALSE(shop->addMoreItem->gameObject()->activeSelf());
  CloseShop(shop);

  // Set while the shop is closed, so that the next opening builds the hill catalogue.
  store->hill = true;
  shop = Open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->addMoreItem.get(), nullptr);
  for (const ShopItem& item : shop->purchaseProps) {
    if (item.IsPackUnit()) {
      EXPECT_TRUE(View(*shop, item.Sku)->activeSelf()) << item.Sku;
    }
  }
}

TEST_F(ShopDialogTest, TappingAnItemStartsItsPurchaseWithThePageSource) {
  ShopDialog* shop = Open(std::make_shared<ShopDialogContext>(4, 7, std::string("x")));
  ASSERT_NE(shop, nullptr);
  View(*shop, "coin_40")->GetComponent<ShopBuyItem>()->buyButton->onClick().Invoke();
  // No frames are run after the tap: the purchase has to reach the store within the click itself.
  ASSERT_EQ(store->purchases.size(), 1u);
  EXPECT_EQ(store->purchases[0], "coin_40");
  // The context's first two numbers, 4 and 7, are joined into the payment source.
  EXPECT_EQ(PaymentController::Instance()->source(), "4_7");
}

TEST_F(ShopDialogTest, FreeCoinsAreOfferedFromTheFourthOpeningUnlessSomethingWasBought) {
  int closed = 0;
  auto context = [&closed] {
    // Each opening gets a new context, but they share one counter, which is captured by reference
    // and so must outlive the shops.
    return std::make_shared<ShopDialogContext>(1, 1, [&closed] { ++closed; });
  };
  for (int opening = 1; opening <= 3; ++opening) {
    CloseShop(Open(context()));
    EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::ShopFreeCoinsDialog)) << opening;
  }
  EXPECT_EQ(closed, 3);

  ShopDialog* shop = Open(context());
  ShopItem sold = shop->purchaseProps.front();
  // This is the fourth opening, the first that could bring the offer; the reported payment
  // suppresses it, and the close action runs at once.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::PAYMENT_SUCCEED, sold, sold.Sku);
  CloseShop(shop);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::ShopFreeCoinsDialog));
  EXPECT_EQ(closed, 4);

  // The earlier purchase held back the offer for its own opening only, so the fifth one brings it.
  CloseShop(Open(context()));
  ASSERT_TRUE(DialogManager::IsDialogShowing(DialogNames::ShopFreeCoinsDialog));
  EXPECT_EQ(closed, 4);  // the shop's close action waits for the offer
  auto* offer = dynamic_cast<ShopFreeCoinsDialog*>(DialogManager::GetTopDialog());
  ASSERT_NE(offer, nullptr);
  offer->OnCloseClicked();
  Frames(5);
  EXPECT_EQ(closed, 5);
  // Each opening is counted, including the one with a purchase.
  EXPECT_EQ(PrefsStore::GetInt(ShopDialog::kOpenCountKey, 0), 5);
}

TEST_F(ShopDialogTest, TheFreeCoinsRowGivesOnceFreelyThenPaysForAWatchedVideo) {
  const int before = UserItems::GetCredits();
  ShopDialog* shop = Open();
  ASSERT_NE(shop, nullptr);
  WatchAdItem* watch = shop->watchAd.get();
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->watchLabel->text(), "Free");
  // The first tap pays without a video, sets the taken flag and changes the label from "Free" to
  // "Watch".
  watch->watchButton->onClick().Invoke();
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), before + ShopAdReward::GetShopAdRewardCredits());
  EXPECT_TRUE(PrefsStore::GetBool(WatchAdItem::kFreeTakenKey, false));
  EXPECT_EQ(watch->watchLabel->text(), "Watch");

  // No video is ready: nothing more is given.
  watch->watchButton->onClick().Invoke();
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), before + 25);

  auto& events = AppGlobals::EventDispatcher();
  // None of these three pays: a video closed without a reward gives nothing, and a reward for
  // another position does not count for the shop panel's next close.
  events.DispatchEventWith(EventNames::SHOP_VIDEO_CLOSED, VideoPosition::ShopPanel);
  events.DispatchEventWith(EventNames::SHOP_VIDEO_REWARDED, VideoPosition::FreeCoins);
  events.DispatchEventWith(EventNames::SHOP_VIDEO_CLOSED, VideoPosition::ShopPanel);
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), before + 25);
  events.DispatchEventWith(EventNames::SHOP_VIDEO_REWARDED, VideoPosition::ShopPanel);
  events.DispatchEventWith(EventNames::SHOP_VIDEO_CLOSED, VideoPosition::ShopPanel);
  // The reward is used up by the first close, so the repeated close adds nothing and the total
  // gain is 50, not 75.
  events.DispatchEventWith(EventNames::SHOP_VIDEO_CLOSED, VideoPosition::ShopPanel);
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), before + 50);
}

}  // namespace
}  // namespace qv::test
