/*
 * Sells the membership and pays its reward. A tap on the pay button hands a subscription item to
 * PaymentController, and success is taken from the PAYMENT_SUCCEED event, which VIPDialog listens
 * for from SetContext until Dispose. After a purchase, or from the home check, MemberReward opens
 * the daily reward dialog if the economy port says a reward is due, passing the coin and hint
 * amounts in the context. Nothing is credited until that dialog is collected or closed; the same
 * step records the reward time.
 */
#include "economy/vip_dialogs.h"

#include <cstdio>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/payment_controller.h"
#include "economy/ports.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

using PaymentEvent = AppEvent<ShopItem, std::string>;

// Gives two decimals whatever the value, so 4.5 becomes "4.50". The offer text and the purchase
// log both use it and so agree on the format.
std::string PriceText(double price) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", price);
  return buffer;
}

// A row of the offer: an icon and one line of text.
void Perk(DialogFrame& frame, const char* name, std::string_view icon, const std::string& text) {
  SceneObject* row = frame.AddBlock(name, 96);
  Image* image = UiKit::Node("Icon", row, {84, 84})->AddComponent<Image>();
  RectTransform::Of(*image->gameObject())->SetAnchoredPosition({-300, 0});
  image->SetSpritePath(icon);
  image->SetRaycastTarget(false);
  Text* label = UiKit::Label(row, "Text", text, TextStyle::kHeading, {600, 90});
  RectTransform::Of(*label->gameObject())->SetAnchoredPosition({80, 0});
  label->SetAlignment(TextAnchor::kMiddleLeft);
  // Best fit would shrink long lines on their own; with it off, each perk keeps the same size of
  // 44.
  label->SetResizeTextForBestFit(false);
  label->SetFontSize(44);
}

}  // namespace

// ---- MemberReward ----

bool MemberReward::IsRewardDue() { return economy::ports().memberRewardDue(); }

// Returns true only if it opened the dialog. The second test matters because a reward stays due
// while its dialog is waiting to be collected, and repeated calls would otherwise stack copies of
// it.
bool MemberReward::TryShowHomeReward() {
  if (!IsRewardDue() || DialogManager::IsDialogShowing(DialogNames::VIPDailyRewardDialog)) {
    return false;
  }
  ShowReward(kHomeCoins, kHomeHints);
  return true;
}

// Does not ask whether a reward is due, so callers check IsRewardDue first. The amounts only
// travel in the context here; VIPDailyRewardDialog::GrantReward pays them.
void MemberReward::ShowReward(int coins, int hints) {
  DialogManager::ShowDialog(DialogNames::VIPDailyRewardDialog,
                            std::make_shared<VIPDailyRewardDialogContext>(coins, hints),
                            DialogShowMode::kStack);
}

// ---- VIPDialog ----

void VIPDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<VIPDialogContext>::SetContext(context);
  // Success is learned only through this event, so the listener has to be in place before the pay
  // button can be tapped.
  AppGlobals::EventDispatcher().AddEventListener(EventNames::PAYMENT_SUCCEED, this,
                                                 &VIPDialog::OnPaymentSucceed);
  listening_ = true;
  BindButton(payButton, this, &VIPDialog::OnPayClicked);
  BindButton(closeButton, this, &VIPDialog::OnCloseClicked);
  BindButton(privacyButton, this, &VIPDialog::OnPrivacyClicked);
  BindButton(restoreButton, this, &VIPDialog::OnRestoreClicked);
}

void VIPDialog::OnPayClicked() {
  // The item is built afresh on each tap from the dialog's constants, and its Sku is what
  // OnPaymentSucceed later compares with the event.
  payableUnit = ShopItem::Create(SKU_VIP, kPrice, kCredits, true, "", "", 0, 0, 0, 0);
  const std::string from = selfContext ? selfContext->From : std::string();
  if (PaymentController* pay = PaymentController::Instance())
    pay->BuySubscription(payableUnit, from);
  // Logs the tap rather than a completed purchase, and does so even when there is no
  // PaymentController. The last argument joins price and product, as in "4.50@" followed by the
  // Sku.
  BehaviorLog::LogPurchase("purchase_click", kCredits, from,
                           PriceText(payableUnit.Price) + "@" + payableUnit.Sku);
}

void VIPDialog::OnCloseClicked() {
  if (IsClosing()) return;
  Close(true, true);
}

void VIPDialog::OnPrivacyClicked() {
  SoundHelper::Button();
  // Without an address there is nothing to open, so the tap only leaves a warning in the log.
  if (privacyPolicyUrl.empty()) {
    Log::Warning("VIPDialog: no privacy policy address or browser is set");
    return;
  }
  economy::ports().openUrl(privacyPolicyUrl);
}

void VIPDialog::OnRestoreClicked() {
  SoundHelper::Button();
  if (PaymentController* pay = PaymentController::Instance()) pay->RestorePurchases();
}

void VIPDialog::OnPaymentSucceed(PaymentEvent& event) {
  // The event is raised for other products too, so purchases with a different Sku are ignored, as
  // is a success that arrives once the dialog is closing.
  if (event.Value().Item1.Sku != SKU_VIP || IsClosing()) return;
  // The purchase amounts are used here instead of the home ones, and only if a reward is due, so
  // buying again does not bring a second gift before the next one is due.
  if (MemberReward::IsRewardDue()) {
    MemberReward::ShowReward(MemberReward::kPurchaseCoins, MemberReward::kPurchaseHints);
  }
  Close(true, true);
  if (selfContext && selfContext->Callback) {
    // The copy keeps the callable alive should the callback cause the context to be released.
    DialogAction callback = selfContext->Callback;
    callback();
  }
}

void VIPDialog::Dispose() {
  // Removes the listener only if SetContext added it, and clears the flag first so that a second
  // Dispose skips this step.
  if (listening_) {
    listening_ = false;
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::PAYMENT_SUCCEED, this,
                                                      &VIPDialog::OnPaymentSucceed);
  }
  UnbindButton(payButton);
  UnbindButton(closeButton);
  UnbindButton(privacyButton);
  UnbindButton(restoreButton);
  DialogBaseT<VIPDialogContext>::Dispose();
}

void VIPDialog::RegisterTemplate() {
  RegisterDialog<VIPDialog>(
      DialogNames::VIPDialog, DialogOptions::Modal("Membership"),
      [](DialogFrame& frame, VIPDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        SceneObject* art = frame.AddBlock("Crown", 190);
        Image* crown = UiKit::Node("Image", art, {215, 185})->AddComponent<Image>();
        crown->SetSpritePath("Sprites/shop_crown");
        crown->SetRaycastTarget(false);
        Perk(frame, "Coins", "Sprites/coin", std::to_string(kCredits) + " coins at once");
        // The text is put together from the constants TryShowHomeReward pays with, so the promise
        // follows any change to them.
        Perk(frame, "Daily", "Sprites/shop_coins",
             std::to_string(MemberReward::kHomeCoins) + " coins + " +
                 std::to_string(MemberReward::kHomeHints) + " hints a day");
        Perk(frame, "NoAds", "Sprites/icon_no_ads", "No more ads");
        Text* price = frame.AddText("Only $" + PriceText(kPrice), TextStyle::kCaption);
        price->SetColor(Style::kTextMuted);
        d.payButton = Ref<Button>(frame.AddButton("Subscribe"));
        std::vector<Button*> row = frame.AddButtonRow(
            {{"Privacy", ButtonKind::kSecondary}, {"Restore", ButtonKind::kSecondary}});
        // The indices follow the order of the list above: "Privacy" first, then "Restore".
        d.privacyButton = Ref<Button>(row[0]);
        d.restoreButton = Ref<Button>(row[1]);
      });
}

// ---- VIPDailyRewardDialog ----

void VIPDailyRewardDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<VIPDailyRewardDialogContext>::SetContext(context);
  BindButton(collectButton, this, &VIPDailyRewardDialog::OnCollectClicked);
  BindButton(closeButton, this, &VIPDailyRewardDialog::OnCloseClicked);
  // A missing context shows zeros here, and GrantReward then pays nothing.
  const int coins = selfContext ? selfContext->Coins : 0;
  const int hints = selfContext ? selfContext->Hints : 0;
  if (Text* t = coinText.get()) t->SetText(std::to_string(coins) + " Coins");
  if (Text* t = hintText.get()) t->SetText(std::to_string(hints) + " Hints");
}

void VIPDailyRewardDialog::OnCollectClicked() {
  Close(true, true);
  GrantReward();
}

// Closing collects as well, so dismissing the dialog does not cost the member the day's gift.
void VIPDailyRewardDialog::OnCloseClicked() {
  Close(true, true);
  GrantReward();
}

// Runs after Close but still reads the amounts from selfContext, so the context has to outlive
// Close; if it were gone, the check below would skip the payment without a word.
void VIPDailyRewardDialog::GrantReward() {
  // Both buttons collect; the second tap while closing must not pay twice.
  if (granted_ || !selfContext) return;
  granted_ = true;
  // Recorded on payment and not when the dialog opens, so a reward that was shown but never
  // collected does not count as taken.
  economy::ports().recordMemberRewardTime();
  AddCreditsAction::AddCredits(
      selfContext->Coins, "vip_membership", nullptr, [] {}, false);
  UserItems::AddHints(selfContext->Hints, true, true);
}

void VIPDailyRewardDialog::Dispose() {
  DialogBaseT<VIPDailyRewardDialogContext>::Dispose();
  UnbindButton(collectButton);
  UnbindButton(closeButton);
}

void VIPDailyRewardDialog::RegisterTemplate() {
  RegisterDialog<VIPDailyRewardDialog>(
      DialogNames::VIPDailyRewardDialog, DialogOptions::Modal("Member Reward"),
      [](DialogFrame& frame, VIPDailyRewardDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        SceneObject* art = frame.AddBlock("Crown", 170);
        Image* crown = UiKit::Node("Image", art, {190, 165})->AddComponent<Image>();
        crown->SetSpritePath("Sprites/shop_crown");
        crown->SetRaycastTarget(false);
        frame.AddText("Thank you for being a member! Here is today's gift:");
        SceneObject* row = frame.AddBlock("Rewards", 110);
        // The count starts at 0 as a placeholder; SetContext replaces it with the amount and its
        // unit, such as "20 Hints".
        IconCount coins = UiKit::MakeIconCount(row, "Coins", "Sprites/coin", 0);
        RectTransform::Of(*coins.root)->SetAnchoredPosition({-225, 0});
        d.coinText = Ref<Text>(coins.count);
        IconCount hints = UiKit::MakeIconCount(row, "Hints", "Sprites/icon_hint", 0);
        RectTransform::Of(*hints.root)->SetAnchoredPosition({215, 0});
        d.hintText = Ref<Text>(hints.count);
        // Room for "1000 Coins" on one line.
        for (const IconCount* ic : {&coins, &hints}) {
          // Coins and hints get the same changes so that the two halves of the row match. The
          // count label becomes 280 wide and keeps its height, while the root grows by 80 from
          // whatever width MakeIconCount gave it, so a change there carries through.
          RectTransform* count = RectTransform::Of(*ic->count->gameObject());
          count->SetSizeDelta({280, count->sizeDelta().y});
          count->SetAnchoredPosition({-140, 0});
          RectTransform* root = RectTransform::Of(*ic->root);
          root->SetSizeDelta({root->sizeDelta().x + 80, root->sizeDelta().y});
          ic->count->SetFontSize(44);
        }
        frame.AddSpace(Style::kSpaceM);
        d.collectButton = Ref<Button>(frame.AddButton("Collect"));
      });
}

}  // namespace qv
