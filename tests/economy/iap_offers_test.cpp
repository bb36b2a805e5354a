// The discount and guide offers on the game's own templates, entries and links: the remembered
// discount layout, the guide's multiplier, a purchase of the offer's own product closing it and
// hiding the entries through their events, and what counts as an automatic opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/iap_offer_dialogs.h"
#include "economy/iap_offer_entries.h"
#include "economy/offers_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "services/account/feature_config.h"
#include "ui/dialogs/dialog_manager.h"

namespace qv::test {
namespace {

// Every test here runs with OffersFixture's purchase controller, countdown centre and offer wiring
// in place. The page stays null until BuildEntries has run, so Entry may only be called after it.
class IapOffersTest : public OffersFixture {
 protected:
  // Null when the top dialog is of another type as well as when there is none, because a
  // dynamic_cast of a null pointer gives null. Tests that dereference the result directly rely on
  // the dialog having just been opened.
  template <class D>
  D* Top() {
    return dynamic_cast<D*>(DialogManager::GetTopDialog());
  }
  // The price of 9.99 and the 5500 coins are fixed because the guide test reads them back as
  // "$9.99" and "5500". Only the product, the off value and the hints vary between cases.
  static std::shared_ptr<ShopItem> Item(std::string sku, int off, int hints = 0) {
    return std::make_shared<ShopItem>(std::move(sku), 9.99, 5500, hints, 1, off, "Amazing Deal");
  }
  // The home page's offer entries, as the game builds them.
  // Starts the offer activities anew at the current level (they end with each purchase).
  static void StartActivities() {
    // The level passed below is 1, so a test has to call Activities() with level 1 for the kinds
    // it wants running. A kind configured with 0 stays off through this loop.
    for (auto kind :
         {ActivityScheduler::ActivityKind::Discount1, ActivityScheduler::ActivityKind::Discount2}) {
      // The key joins a shared prefix with the kind's config name, so the last trigger is
      // forgotten for each kind separately, and before the attempt that starts it again.
      PrefsStore::DeleteKey(std::string(ActivityScheduler::kLastTriggerPrefix) +
                            std::string(ActivityScheduler::GetConfigName(kind)));
      ActivityScheduler::TryTriggerActivityByLevel(kind, 1, false);
    }
  }
  // Replaces the page pointer without destroying the page it pointed to. A test that builds the
  // entries in a loop therefore destroys its page at the end of each pass.
  void BuildEntries() {
    page = SceneObject::Create("HomePage");
    OffersEntry::BuildHomeEntries(page);
    Frames(2);
  }
  SceneObject* Entry(const char* name) const { return page->FindPath(name); }
  int Recorded(const std::string& name) const { return bridge->FirebaseCount(name); }
  // The click has to come first: it makes the offer's product the pending payment, which the
  // success answer is then matched against. The second that follows gives the dialog time to close
  // and the entries time to hide.
  void Buy(Button* button, const std::string& sku) {
    button->onClick().Invoke();
    payments->PaymentSuccess(sku);
    Seconds(1);
  }

  SceneObject* page = nullptr;
};

TEST_F(IapOffersTest, TheFirstAutomaticDiscountLayoutIsKeptForManualOpenings) {
  const auto item = Item("hints_pack", 40);
  // No automatic opening has happened yet, so there is no remembered layout and the manual opening
  // falls back to kName.
  IAPDiscountDialog::ShowDialog(EntryScene::Game, item, false, "");
  Frames(2);
  EXPECT_EQ(Top<IAPDiscountDialog>()->DialogName(), IAPDiscountDialog::kName);
  DialogManager::Clear();
  Frames(2);

  std::set<std::string> automatic;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    // The seed makes the random pick of the layout repeatable. One seed can show only one layout,
    // so a dozen are tried to meet both.
    Random::SetGlobalSeed(seed);
    IAPDiscountDialog::ShowDialog(EntryScene::Game, item, true, "finish_page");
    Frames(2);
    const std::string chosen = Top<IAPDiscountDialog>()->DialogName();
    automatic.insert(chosen);
    // An automatic opening picks anew and overwrites the stored name. If the very first pick were
    // kept for good, the set compared at the end could never hold two names.
    EXPECT_EQ(PrefsStore::GetString(IAPDiscountDialog::kLayoutKey, ""), chosen);
    DialogManager::Clear();
    Frames(2);
    // Opened twice and from another scene, to show that a manual opening reads the stored layout
    // without changing it.
    for (int manual = 0; manual < 2; ++manual) {
      IAPDiscountDialog::ShowDialog(EntryScene::HomeNew, item, false, "");
      Frames(2);
      EXPECT_EQ(Top<IAPDiscountDialog>()->DialogName(), chosen) << seed;
      DialogManager::Clear();
      Frames(2);
    }
  }
  EXPECT_EQ(automatic,
            (std::set<std::string>{IAPDiscountDialog::kName, IAPDiscountDialog::kName2}));
}

TEST_F(IapOffersTest, TheGuideShowsItsMultiplierAndHidesAnEmptyHintBox) {
  // A positive off value is shown as it is, so 3 becomes "3X". Zero and negative values fall back
  // to "150X". The hint counts 0, 1 and 40 cover both sides of the box's condition, with 1 as the
  // smallest amount that shows it.
  const struct {
    int off, hints;
    const char* offText;
  } cases[] = {{0, 0, "150X"}, {3, 40, "3X"}, {-2, 1, "150X"}};
  for (const auto& c : cases) {
    IAPGuideDialogNew::ShowDialog(std::make_shared<IAPGuideDialogContext>(
        EntryScene::Game, Item("amazing_deal", c.off, c.hints), false, ""));
    Frames(2);
    auto* d = Top<IAPGuideDialogNew>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->offText->text(), c.offText);
    EXPECT_EQ(d->priceText->text(), "$9.99");
    EXPECT_EQ(d->coinCntText->text(), "5500");
    EXPECT_EQ(d->hintContainer->activeSelf(), c.hints > 0) << c.off;
    EXPECT_EQ(d->beginGuideSubText->text(), "Amazing Deal");
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(IapOffersTest, AnOfferWithoutProductClosesAtOnce) {
  // The two ways of having no product: an item whose Sku is empty for the guide, and a null item
  // for the discount. Neither may leave a dialog on the screen.
  IAPGuideDialogNew::ShowDialog(
      std::make_shared<IAPGuideDialogContext>(EntryScene::Game, Item("", 3), false, ""));
  IAPDiscountDialog::ShowDialog(EntryScene::Game, nullptr, false, "");
  Seconds(1);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
}

TEST_F(IapOffersTest, OnlyTheOffersOwnPurchaseClosesItEndsTheOffersAndHidesTheEntries) {
  Activities(1, 1);
  MakePayer({});
  // The manager's type and product are static state, set by hand here so that the entry has the
  // hints pack to sell without a level end choosing it. Both have to name the same pack.
  IapDiscountManager::type = DiscountType::Hints;
  IapDiscountManager::PayableUnit =
      std::make_shared<ShopItem>(IapDiscountManager::packs.at(DiscountType::Hints));
  for (const bool discount : {true, false}) {
    // A purchase ends both activities, so the second pass would find its entry hidden unless they
    // were started again before the entries are built.
    StartActivities();
    BuildEntries();
    SceneObject* entry =
        Entry(discount ? IapDiscountEntry::kObjectName : FloatIAPGuideButton::kObjectName);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->activeSelf()) << discount;
    Button* open = entry->FindPath("Button")->GetComponent<Button>();
    open->onClick().Invoke();
    Frames(2);
    // Kept as a plain pointer to compare with the top dialog after the unrelated purchase, which
    // shows that the same dialog stayed open rather than a new one replacing it.
    DialogBase* dialog = DialogManager::GetTopDialog();
    ASSERT_NE(dialog, nullptr);
    Button* buy = discount ? Top<IAPDiscountDialog>()->continueButton.get()
                           : Top<IAPGuideDialogNew>()->continueButton.get();
    const std::string sku = discount ? "hints_pack" : FeatureConfig::GetIAPGuidePayableUnit().Sku;
    const int hintsBefore = UserItems::GetHints();

    // Another product bought meanwhile leaves the offer and its entry alone.
    payments->GotoPayment(ShopItem::Create("coin_5", 4.99), "1");
    payments->PaymentSuccess("coin_5");
    Seconds(1);
    EXPECT_EQ(DialogManager::GetTopDialog(), dialog);
    EXPECT_TRUE(entry->activeSelf());

    Buy(buy, sku);
    EXPECT_FALSE(DialogManager::IsHasDialogShowing()) << discount;
    EXPECT_FALSE(entry->activeSelf()) << discount;
    EXPECT_EQ(bridge->purchases.back(), sku);
    // Both activities end, whichever of the two offers was bought. Their records can still be read
    // afterwards and merely report that they no longer run.
    for (auto kind :
         {ActivityScheduler::ActivityKind::Discount1, ActivityScheduler::ActivityKind::Discount2}) {
      auto record = ActivityScheduler::PeekCurrentActivity(kind);
      ASSERT_NE(record, nullptr);
      EXPECT_FALSE(record->IsOnGoing());
    }
    // Only the discount pass sells the hints pack, which adds 60 hints.
    if (discount) {
      EXPECT_EQ(UserItems::GetHints(), hintsBefore + 60);
    }
    SceneObject::Destroy(page);
    Frames(1);
  }
}

TEST_F(IapOffersTest, OnlyAnAutomaticGuideRecordsItsAutomaticShowClickAndSuccess) {
  const char* kAuto[] = {"iap_guide_auto_popup_show", "iap_guide_auto_popup_click",
                         "iap_guide_auto_popup_pay_success"};
  for (const bool automatic : {false, true}) {
    // The counts below are compared with exactly 0 or 1, so events recorded in the previous pass
    // must not be carried over.
    bridge->firebase.clear();
    Activities(1, 0);
    StartActivities();
    BuildEntries();
    // The third context argument marks the opening as automatic. The other branch opens the same
    // dialog by a tap on the float button, which leaves IsGuide false.
    if (automatic) {
      IAPGuideDialogNew::ShowDialog(std::make_shared<IAPGuideDialogContext>(
          EntryScene::Game, std::make_shared<ShopItem>(FeatureConfig::GetIAPGuidePayableUnit()),
          true, "game_page"));
    } else {
      SceneObject* button = Entry(FloatIAPGuideButton::kObjectName);
      ASSERT_TRUE(button->activeSelf());
      button->FindPath("Button")->GetComponent<Button>()->onClick().Invoke();
    }
    Frames(2);
    auto* d = Top<IAPGuideDialogNew>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->selfContext->IsGuide, automatic);
    // Read before buying, since the dialog closes with the purchase.
    const std::string sku = d->payableUnit->Sku;
    Buy(d->continueButton.get(), sku);
    EXPECT_FALSE(DialogManager::IsHasDialogShowing());
    for (const char* name : kAuto) EXPECT_EQ(Recorded(name), automatic ? 1 : 0) << name;
    // This event carries the product in its name and is recorded once for either kind of opening,
    // unlike the three automatic ones.
    EXPECT_EQ(Recorded("iap_guide_dialog_show_" + sku), 1);
    EXPECT_EQ(PrefsStore::GetString(PurchaseData::kLastGuideNameKey, ""), sku);
    SceneObject::Destroy(page);
    Frames(1);
  }
}

TEST_F(IapOffersTest, AnEndedActivityHidesItsEntriesAndTheOpenDialogKeepsSayingSo) {
  Activities(1, 1);
  IapDiscountManager::type = DiscountType::Rainbows;
  IapDiscountManager::PayableUnit =
      std::make_shared<ShopItem>(IapDiscountManager::packs.at(DiscountType::Rainbows));
  BuildEntries();
  SceneObject* discount = Entry(IapDiscountEntry::kObjectName);
  SceneObject* guide = Entry(FloatIAPGuideButton::kObjectName);
  ASSERT_TRUE(discount->activeSelf());
  ASSERT_TRUE(guide->activeSelf());
  EXPECT_EQ(discount->FindPath("Button/Off")->GetComponent<Text>()->text(), "50%");
  IAPDiscountDialog::ShowDialog(EntryScene::HomeNew, IapDiscountManager::PayableUnit, false, "");
  int hides = 0;
  // The handler captures a local by reference, so it must not be called once the test body has
  // returned. The address of the counter serves as its token.
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::HIDE_IAP_DISCOUNT_ENTRY,
      MakeTokenHandler<AppEventBase>(&hides, [&hides](AppEventBase&) { ++hides; }));
  Frames(2);
  EXPECT_EQ(hides, 0);

  // The activities run for 3600 seconds and 1.01 hours are 3636, so the clock lands 36 seconds
  // past their end.
  AdvanceHours(1.01);
  Frames(3);
  EXPECT_FALSE(discount->activeSelf());
  EXPECT_FALSE(guide->activeSelf());
  // Hides posted up to now include those that closed the entries. Only a further rise shows that
  // the open dialog goes on posting.
  const int afterEnd = hides;
  Frames(5);
  EXPECT_GT(hides, afterEnd) << "the open dialog posts the hide every physics step";
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::HIDE_IAP_DISCOUNT_ENTRY, nullptr);
}

TEST_F(IapOffersTest, ALevelEndOfferShowsTheEntryBuiltBeforeTheOfferBegan) {
  BuildEntries();
  SceneObject* discount = Entry(IapDiscountEntry::kObjectName);
  ASSERT_FALSE(discount->activeSelf()) << "no offer yet";
  // Configured after the entries were built, which is the point of the test: the hidden entry has
  // to appear through an event, not through its own start. The guide gets level 0 and stays off.
  Activities(0, 70);
  MakePayer({});
  UserItems::credit().SetAmount(900);
  ASSERT_TRUE(IapDiscountManager::ShouldNeedDiscount(70));
  IAPDiscountDialog::PopupOffer(EntryScene::Game, "finish_page");
  Frames(2);
  auto* d = Top<IAPDiscountDialog>();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->selfContext->IsGuide);
  EXPECT_EQ(Recorded("iap_discount_auto_popup_show"), 1);
  EXPECT_TRUE(discount->activeSelf());
  // Asked again for the same level 70 that has just allowed the offer, and now refused.
  EXPECT_FALSE(ActivityScheduler::ShouldPopupDialog(ActivityScheduler::ActivityKind::Discount2, 70))
      << "the offer pops up once";
}

TEST_F(IapOffersTest, TheHomeGuidePopupStartsItsHourAndShowsTheFloatButton) {
  Activities(0, 0, 5);  // the home guide's activity has no level of its own here
  BuildEntries();
  SceneObject* button = Entry(FloatIAPGuideButton::kObjectName);
  ASSERT_FALSE(button->activeSelf()) << "no guide offer runs yet";
  int closed = 0;
  IAPGuideDialogNew::PopupGuide(
      EntryScene::HomeNew, "home_page", [&closed] { ++closed; }, true);
  Frames(2);
  auto* d = Top<IAPGuideDialogNew>();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->selfContext->IsGuide);
  EXPECT_TRUE(button->activeSelf());
  // No game time to speak of has passed, so the countdown still shows the whole 3600 seconds of
  // the configuration.
  EXPECT_EQ(button->FindPath("Time/Text")->GetComponent<Text>()->text(), "01:00:00");
  auto home = ActivityScheduler::PeekCurrentActivity(ActivityScheduler::ActivityKind::Discount3);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->endTime - home->startTime, 3600);
  EXPECT_TRUE(home->donePopup);
  EXPECT_EQ(PurchaseData::GetIAPGuideTriggerTimes(), 1);
  EXPECT_EQ(PrefsStore::GetInt(PurchaseData::kHillTimesKey, 0), 1);

  // The callback handed to PopupGuide runs on closing, and exactly once. The activity is not ended
  // by it, so the float button stays.
  d->closeButton->onClick().Invoke();
  Seconds(1);
  EXPECT_EQ(closed, 1) << "closing the home guide goes on with home's pop-ups";
  EXPECT_TRUE(button->activeSelf()) << "the offer runs on after the dialog";
}

}  // namespace
}  // namespace qv::test
