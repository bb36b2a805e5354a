// The small economy dialogs on their real templates: the welcome gift pays once whichever button
// closes it, the no-coins clue leads to the shop, the lack-of-coins toast runs its actions, the
// ticket refill sells a full refill for coins or leads to the shop.
#include "economy/small_economy_dialogs.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/events/event_names.h"
#include "core/player/consumable_unit.h"
#include "economy/add_credits_action.h"
#include "economy/economy_fixture.h"
#include "economy/shop_dialog.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

// Registers every dialog a test here can reach before the first one is shown, including the shop
// that the no-coins clue and the ticket refill open from inside their own click handlers.
class SmallEconomyDialogsTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    AddCreditsAction::RegisterTemplate();
    LackCoinsDialog::RegisterTemplate();
    NoCoinsClueDialog::RegisterTemplate();
    NewUserRewardDialog::RegisterTemplate();
    ShopDialog::RegisterTemplate();
    RefillTicketDialog::RegisterTemplate();
  }
  template <class D>
  D* Top() {
    // Gives null both when no dialog is up and when the top one is of another type, so one null
    // check on the result proves which dialog is in front.
    return dynamic_cast<D*>(DialogManager::GetTopDialog());
  }
};

TEST_F(SmallEconomyDialogsTest, TheWelcomeGiftPaysOnceWhicheverButtonClosesIt) {
  for (const bool collect : {true, false}) {
    const int before = UserItems::GetCredits();
    DialogManager::ShowDialog(DialogNames::NewUserRewardDialog);
    Frames(2);
    auto* d = Top<NewUserRewardDialog>();
    ASSERT_NE(d, nullptr);
    // The chosen button is clicked first and then both are, so it gets two clicks and the other
    // one. Neither the repeat nor the second button may pay again.
    Button* first = collect ? d->collectButton.get() : d->closeButton.get();
    first->onClick().Invoke();
    d->collectButton->onClick().Invoke();
    d->closeButton->onClick().Invoke();
    Seconds(4);
    // The balance is read afresh in each pass, so the second pass expects 400 above the starting
    // coins: each showing of the dialog pays its own 200.
    EXPECT_EQ(UserItems::GetCredits(), before + 200) << collect;
    EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::NewUserRewardDialog));
  }
}

TEST_F(SmallEconomyDialogsTest, TheNoCoinsClueLeadsToTheShopOrJustCloses) {
  DialogManager::ShowDialog(DialogNames::NoCoinsClueDialog, nullptr, DialogShowMode::kStack);
  Frames(2);
  Top<NoCoinsClueDialog>()->noButton->onClick().Invoke();
  Seconds(1);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());

  DialogManager::ShowDialog(DialogNames::NoCoinsClueDialog, nullptr, DialogShowMode::kStack);
  Frames(2);
  Top<NoCoinsClueDialog>()->yesButton->onClick().Invoke();
  Seconds(1);
  auto* shop = Top<ShopDialog>();
  ASSERT_NE(shop, nullptr);
  // The tag tells the ways into the shop apart: the clue gives 2_5, while the ticket refill
  // further down gives 4_7.
  EXPECT_EQ(shop->SourceTag(), "2_5");
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::NoCoinsClueDialog));
}

TEST_F(SmallEconomyDialogsTest, LackOfCoinsRunsTheShopOrTheCloseActionOnce) {
  // Both counters run on through the two halves. The check that closed is still 0 after the shop
  // click is what ties the later 1 to the escape request.
  int shop = 0, closed = 0;
  LackCoinsDialog::ShowDialog([&shop] { ++shop; }, [&closed] { ++closed; });
  Frames(2);
  Top<LackCoinsDialog>()->OnShopClicked();
  Seconds(1);
  EXPECT_EQ(shop, 1);
  EXPECT_EQ(closed, 0);

  LackCoinsDialog::ShowDialog([&shop] { ++shop; }, [&closed] { ++closed; });
  Frames(2);
  // Escape counts as closing: the request must report that it was handled, and the close action
  // runs.
  EXPECT_TRUE(DialogManager::ProcessEscapeRequest());
  Seconds(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
}

TEST_F(SmallEconomyDialogsTest, TicketRefillSellsAFullRefillOrLeadsToTheShop) {
  // A refill costs 500 coins however many tickets are lacking: 500 with 2 tickets leaves 0, 900
  // with none leaves 400, and both end at 5. With 499 nothing changes and the shop opens while the
  // refill stays up. With 5 tickets already held the click neither sells nor logs.
  const struct {
    int coins, tickets;
    int coinsAfter, ticketsAfter, callbacks;
    bool refillOpen, shopOpen, clickLogged;
  } cases[] = {
      {500, 2, 0, 5, 1, false, false, true},
      {499, 2, 499, 2, 0, true, true, true},
      {900, 0, 400, 5, 1, false, false, true},
      {800, 5, 800, 5, 0, true, false, false},
  };
  for (const auto& c : cases) {
    UserItems::credit().SetAmount(c.coins);
    TicketUnit().SetAmount(c.tickets);
    // The log is emptied for each case, or a click recorded earlier would satisfy the last case,
    // which expects none.
    bridge->firebase.clear();
    int callbacks = 0;
    RefillTicketDialog::ShowDialog([&callbacks] { ++callbacks; });
    Frames(2);
    auto* d = Top<RefillTicketDialog>();
    ASSERT_NE(d, nullptr);
    d->refillButton->onClick().Invoke();
    // The second click comes before a frame has run. It must not call back twice, nor lead to the
    // shop after the first click has spent the last coins, as in the 500-coin case.
    d->refillButton->onClick().Invoke();
    Seconds(1);
    EXPECT_EQ(UserItems::GetCredits(), c.coinsAfter) << c.coins << "/" << c.tickets;
    EXPECT_EQ(TicketUnit().Amount(), c.ticketsAfter) << c.coins << "/" << c.tickets;
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(DialogManager::IsDialogShowing(RefillTicketDialog::kName), c.refillOpen);
    EXPECT_EQ(DialogManager::IsDialogShowing(DialogNames::Shop), c.shopOpen);
    if (c.shopOpen) {
      EXPECT_EQ(Top<ShopDialog>()->SourceTag(), "4_7");
    }
    EXPECT_EQ(bridge->FirebaseCount("Ticket_refill_click") > 0, c.clickLogged);
    // The second and fourth cases leave dialogs open, which would otherwise still be showing when
    // the next case checks what is up.
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(SmallEconomyDialogsTest, TheRefillTitleFollowsTheTicketCount) {
  TicketUnit().SetAmount(3);
  RefillTicketDialog::ShowDialog();
  Frames(2);
  auto* d = Top<RefillTicketDialog>();
  ASSERT_NE(d, nullptr);
  // Only 0 has its own title. The order 3, 0, 4 makes the title change and then change back.
  const struct {
    int count;
    const char* title;
  } cases[] = {
      {3, "More Tickets?"}, {0, "Out of Tickets"}, {4, "More Tickets?"}, {1, "More Tickets?"}};
  for (const auto& c : cases) {
    // The stored amount stays at 3 throughout, so both texts have to come from the number carried
    // by the event. They are checked without running a frame, so the dialog must update while the
    // event is being dispatched.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::TICKET_COUNT_CHANGE, c.count);
    EXPECT_EQ(d->titleText->text(), c.title) << c.count;
    EXPECT_EQ(d->ticketText->text(), std::to_string(c.count));
  }
}

}  // namespace
}  // namespace qv::test
