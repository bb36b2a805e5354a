// The small economy dialogs on their real templates: the welcome gift pays once whichever button
// closes it, the no-coins clue leads to the shop, the lack-of-coins toast runs its actions.
#include <gtest/gtest.h>

#include <memory>

#include "economy/add_credits_action.h"
#include "economy/economy_fixture.h"
#include "economy/shop_dialog.h"
#include "economy/small_economy_dialogs.h"
#include "engine/ui/button.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

class SmallEconomyDialogsTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    AddCreditsAction::RegisterTemplate();
    LackCoinsDialog::RegisterTemplate();
    NoCoinsClueDialog::RegisterTemplate();
    NewUserRewardDialog::RegisterTemplate();
    ShopDialog::RegisterTemplate();
  }
  template <class D>
  D* Top() {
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
    Button* first = collect ? d->collectButton.get() : d->closeButton.get();
    first->onClick().Invoke();
    d->collectButton->onClick().Invoke();
    d->closeButton->onClick().Invoke();
    Seconds(4);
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
  EXPECT_EQ(shop->SourceTag(), "2_5");
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::NoCoinsClueDialog));
}

TEST_F(SmallEconomyDialogsTest, LackOfCoinsRunsTheShopOrTheCloseActionOnce) {
  int shop = 0, closed = 0;
  LackCoinsDialog::ShowDialog([&shop] { ++shop; }, [&closed] { ++closed; });
  Frames(2);
  Top<LackCoinsDialog>()->OnShopClicked();
  Seconds(1);
  EXPECT_EQ(shop, 1);
  EXPECT_EQ(closed, 0);

  LackCoinsDialog::ShowDialog([&shop] { ++shop; }, [&closed] { ++closed; });
  Frames(2);
  EXPECT_TRUE(DialogManager::ProcessEscapeRequest());
  Seconds(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
}

}  // namespace
}  // namespace qv::test
