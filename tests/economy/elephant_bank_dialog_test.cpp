// The golden elephant's dialog on its real template: what each mode shows at its thresholds, the
// cap on further extra words, and a claim that pays the stored coins once and empties the bank,
// which the extra-word button of the game page sees.
#include "economy/elephant_bank_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/bank_config.h"
#include "economy/economy_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "levels/main_board_services.h"
#include "services/ads/video_controller.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/extra_words_ui.h"

namespace qv::test {
namespace {

class ElephantBankDialogTest : public EconomyFixture {
 protected:
  // The templates are registered for each test, after the base has set up its fresh engine.
  void SetUp() override {
    EconomyFixture::SetUp();
    AddCreditsAction::RegisterTemplate();
    ElephantBankDialog::RegisterTemplate();
  }
  // Writes the amount straight to the store, so a test can start from any balance without going
  // through AddElephantBankCoins and its cap. The result is null when the top dialog is of another
  // type or there is none, so callers check it before use.
  ElephantBankDialog* Open(int coins) {
    PrefsStore::SetInt(BankConfig::ELEPHANT_BANK_COINS, coins);
    ElephantBankDialog::ShowDialog(std::make_shared<ElephantBankDialogContext>(2, false, true));
    Frames(2);
    return dynamic_cast<ElephantBankDialog*>(DialogManager::GetTopDialog());
  }
  // Frames run inside the loop because the manager is asked again on each pass and needs the
  // chance to drop the dialog just destroyed. Pointers from an earlier Open are dead afterwards.
  void CloseAll() {
    while (DialogBase* d = DialogManager::GetTopDialog()) {
      SceneObject::Destroy(d->gameObject());
      Frames(2);
    }
  }
  // Reads the button's own active flag; a hidden parent would not show here.
  static bool Shown(const Ref<Button>& b) { return b->gameObject()->activeSelf(); }
};

TEST_F(ElephantBankDialogTest, PayModeShowsTheBankByItsThresholds) {
  // This flag selects the pay mode, where a bonus word is worth 10 coins; the video mode tested
  // below gives 2.
  bridge->hill = true;
  ElephantBankDialog* d = Open(990);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->bonusTipText->text(), "1 bonus word = 10 coins");
  // The bar is measured against the cap: 990 / 2000 = 0.495.
  EXPECT_FLOAT_EQ(d->bankProgress->fillAmount(), 0.495f);
  EXPECT_EQ(d->desc->text(), BankConfig::elephantBankTitle[0]);
  EXPECT_EQ(d->buyPicture, 0);
  EXPECT_TRUE(Shown(d->buyButton));
  EXPECT_FALSE(Shown(d->okButton));
  EXPECT_FALSE(Shown(d->watchButton));
  CloseAll();

  // One more word's reward takes 990 to exactly 1000, so this also shows that the buying threshold
  // includes 1000 itself.
  BankConfig::AddElephantBankCoins(BankConfig::GetElephantRewardCoins());
  d = Open(BankConfig::GetElephantBankCoins());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->coinCount->text(), "1000");
  EXPECT_EQ(d->buyPicture, 1);
  EXPECT_EQ(d->desc->text(), BankConfig::elephantBankTitle[1]);
  CloseAll();

  d = Open(2000);
  EXPECT_EQ(d->desc->text(), BankConfig::elephantBankTitle[2]);
  // At 2000 the bank is full, so 10 more coins leave it at 2000 and not 2010.
  BankConfig::AddElephantBankCoins(10);
  EXPECT_EQ(BankConfig::GetElephantBankCoins(), 2000);
}

TEST_F(ElephantBankDialogTest, VideoModeOffersTheVideoFromFiftyCoins) {
  // The title is an index into elephantBankVdTitle. At 48 the dialog has only its OK button, at 50
  // the watch button takes its place, and at 100 the title changes again while the buttons stay.
  // The hill flag keeps its default of false, which gives the video mode.
  struct Case {
    int coins;
    bool watch;
    int title;
  } cases[] = {{48, false, 0}, {50, true, 1}, {100, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    ElephantBankDialog* d = Open(c.coins);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->bonusTipText->text(), "1 bonus word = 2 coins");
    EXPECT_FALSE(Shown(d->buyButton));
    EXPECT_EQ(Shown(d->watchButton), c.watch);
    EXPECT_EQ(Shown(d->okButton), !c.watch);
    EXPECT_EQ(d->desc->text(), BankConfig::elephantBankVdTitle[c.title]);
    CloseAll();
  }
}

TEST_F(ElephantBankDialogTest, BuyingBelowTheThresholdBuysNothing) {
  bridge->hill = true;
  ElephantBankDialog* d = Open(500);
  // The button is visible below 1000 too, so the refusal has to come from the click handler: no
  // purchase request, and the 500 coins stay.
  d->buyButton->onClick().Invoke();
  Frames(2);
  EXPECT_TRUE(bridge->purchases.empty());
  EXPECT_EQ(BankConfig::GetElephantBankCoins(), 500);
}

TEST_F(ElephantBankDialogTest, AClaimPaysTheStoredCoinsOnceAndTheExtraButtonDropsItsFullMark) {
  MainBoardServices::Install();
  SceneObject* hud = UiKit::CanvasRoot("Hud");
  SceneObject* node = UiKit::Node("Extra", hud, {100, 100});
  SceneObject* lightNode = UiKit::Node("Light", node, {100, 100});
  auto* extra = node->AddComponent<ExtraButton>();
  // The node is built by hand and not from a template, so the light has to be linked here before
  // CheckFull switches it.
  extra->light = Ref<Image>(lightNode->AddComponent<Image>());
  PrefsStore::SetInt(BankConfig::ELEPHANT_BANK_COINS, 100);
  // 100 coins fill the bank in video mode, so the mark must be lit now; otherwise its going out at
  // the end would prove nothing.
  extra->CheckFull();
  ASSERT_TRUE(lightNode->activeSelf());

  const int before = UserItems::GetCredits();
  ElephantBankDialog* d = Open(100);
  ASSERT_NE(d, nullptr);
  // Closing before the elephant breaks keeps the coins in it.
  auto& events = AppGlobals::EventDispatcher();
  events.DispatchEventWith(EventNames::ELEPHANT_RELIVE_VIDEO_CLOSED, VideoPosition::Elephant);
  Seconds(1);
  EXPECT_FALSE(d->broken);
  // The same close event left the elephant whole a moment ago, so the reward that comes before it
  // is what makes it break.
  events.DispatchEventWith(EventNames::ELEPHANT_RELIVE_VIDEO_REWARDED, VideoPosition::Elephant);
  events.DispatchEventWith(EventNames::ELEPHANT_RELIVE_VIDEO_CLOSED, VideoPosition::Elephant);
  Seconds(1);
  ASSERT_TRUE(d->broken);
  EXPECT_EQ(d->desc->text(), BankConfig::elephantBankVdTitle[3]);
  // Both ways out are pressed before another frame runs. A claim that counted each of them would
  // end at before + 200.
  d->okButton->onClick().Invoke();
  d->closeButton->onClick().Invoke();
  // Gives the payment and the closing of the dialog time to finish before the balance and the
  // dialog are checked.
  Seconds(4);
  EXPECT_EQ(UserItems::GetCredits(), before + 100);
  EXPECT_EQ(BankConfig::GetElephantBankCoins(), 0);
  // The test does not call CheckFull again, so the button must have noticed the emptied bank by
  // itself.
  EXPECT_FALSE(lightNode->activeSelf());
  EXPECT_FALSE(DialogManager::IsDialogShowing(ElephantBankDialog::kName));
}

}  // namespace
}  // namespace qv::test
