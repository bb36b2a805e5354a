/*
 * Runs four small coin-economy dialogs, from the widgets they are built with to the coins they
 * move. Each RegisterTemplate supplies a builder that lays out a frame and fills the dialog's
 * button and text refs; SetContext binds those buttons to handlers, so the refs must be filled by
 * then. Most handlers close the dialog first and then run the context's action, open the shop or
 * pay the gift, while a paid ticket refill charges, refills and calls back before it closes. Taps
 * can still arrive during closing, so IsClosing or granted_ keeps a second one from repeating an
 * effect.
 */
#include "economy/small_economy_dialogs.h"

#include <string>

#include "core/events/event_names.h"
#include "core/player/consumable_unit.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/ports.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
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

void CoinArt(DialogFrame& frame) {
  SceneObject* art = frame.AddBlock("Coins", 160);
  Image* image = UiKit::Node("Heap", art, {150, 140})->AddComponent<Image>();
  image->SetSpritePath("Sprites/shop_coins");
  // The picture is decoration, so it is taken out of hit testing and cannot swallow taps.
  image->SetRaycastTarget(false);
}

}  // namespace

// ---- LackCoinsDialog ----

DialogBase* LackCoinsDialog::ShowDialog(DialogAction shopAction, DialogAction closeAction) {
  // Either action may be empty: the handlers test each one before calling it, and the dialog then
  // just closes.
  auto context = std::make_shared<LackCoinsDialogContext>();
  context->ShopAction = std::move(shopAction);
  context->CloseAction = std::move(closeAction);
  return DialogManager::ShowDialog(kName, context, DialogShowMode::kToast);
}

void LackCoinsDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<LackCoinsDialogContext>::SetContext(context);
  SoundHelper::Open();
  BindButton(shopButton, this, &LackCoinsDialog::OnShopClicked);
  BindButton(closeButton, this, &LackCoinsDialog::OnCloseClicked);
}

void LackCoinsDialog::OnShopClicked() {
  // Close comes before the action, so this check turns a second tap during closing into a no-op
  // and the action runs once.
  if (IsClosing()) return;
  Close(true, true);
  if (selfContext && selfContext->ShopAction) {
    // Calls a local copy, so the callable stays alive even if the action leads to the context
    // being released or changed while it runs.
    DialogAction action = selfContext->ShopAction;
    action();
  }
}

void LackCoinsDialog::OnCloseClicked() {
  if (IsClosing()) return;
  SoundHelper::Close();
  Close(true, true);
  if (selfContext && selfContext->CloseAction) {
    DialogAction action = selfContext->CloseAction;
    action();
  }
}

// Handles the escape key itself, although it reads like a plain query: calling it closes the
// dialog and runs CloseAction, as the close button does but without the sound. The IsClosing check
// makes repeated calls harmless, and the answer is true in either case.
bool LackCoinsDialog::IgnoreEscape() const {
  // Close is not const but this override has to be, hence the cast.
  auto* self = const_cast<LackCoinsDialog*>(this);
  if (!self->IsClosing()) {
    self->Close(true, true);
    if (selfContext && selfContext->CloseAction) {
      DialogAction action = selfContext->CloseAction;
      action();
    }
  }
  return true;
}

void LackCoinsDialog::RegisterTemplate() {
  RegisterDialog<LackCoinsDialog>(
      kName, DialogOptions::Modal("Not Enough Coins"), [](DialogFrame& frame, LackCoinsDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        CoinArt(frame);
        frame.AddText("You don't have enough coins. Get more in the shop!");
        d.shopButton = Ref<Button>(frame.AddButton("Shop"));
      });
}

// ---- NoCoinsClueDialog ----

void NoCoinsClueDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBase::SetContext(context);
  // The corner button and "No" share one handler, since both simply decline.
  BindButton(closeButton, this, &NoCoinsClueDialog::OnNoClicked);
  BindButton(noButton, this, &NoCoinsClueDialog::OnNoClicked);
  BindButton(yesButton, this, &NoCoinsClueDialog::OnYesClicked);
}

void NoCoinsClueDialog::OnNoClicked() { Close(true, true); }

void NoCoinsClueDialog::OnYesClicked() {
  // Without this check a second tap during closing would stack another shop.
  if (IsClosing()) return;
  Close(true, true);
  DialogManager::ShowDialog(
      DialogNames::Shop,
      std::make_shared<ShopDialogContext>(kShopPageId, kShopActionId, std::string()),
      DialogShowMode::kStack);
}

void NoCoinsClueDialog::Dispose() {
  UnbindButton(closeButton);
  UnbindButton(noButton);
  UnbindButton(yesButton);
  DialogBase::Dispose();
}

void NoCoinsClueDialog::RegisterTemplate() {
  RegisterDialog<NoCoinsClueDialog>(
      DialogNames::NoCoinsClueDialog, DialogOptions::Modal("Not Enough Coins"),
      [](DialogFrame& frame, NoCoinsClueDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        CoinArt(frame);
        frame.AddText("A word's explanation costs 10 coins. Get more coins in the shop?");
        // The buttons come back in the order they are listed here, so row[0] is "No" and row[1] is
        // "Yes"; reordering the list means changing the indices below.
        std::vector<Button*> row =
            frame.AddButtonRow({{"No", ButtonKind::kSecondary}, {"Yes", ButtonKind::kPrimary}});
        d.noButton = Ref<Button>(row[0]);
        d.yesButton = Ref<Button>(row[1]);
      });
}

// ---- NewUserRewardDialog ----

void NewUserRewardDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBase::SetContext(context);
  BindButton(collectButton, this, &NewUserRewardDialog::OnCollectClicked);
  BindButton(closeButton, this, &NewUserRewardDialog::OnCloseClicked);
}

void NewUserRewardDialog::OnCollectClicked() {
  Close(true, true);
  GrantReward();
}

// Dismissing the dialog still pays the gift, so a player cannot lose it by choosing the wrong
// button.
void NewUserRewardDialog::OnCloseClicked() {
  Close(true, true);
  GrantReward();
}

void NewUserRewardDialog::GrantReward() {
  // Both buttons close with the gift; a second tap while closing must not pay twice.
  if (granted_) return;
  // Set before the coins are added, so that even a call made from inside AddCredits would find the
  // gift already paid.
  granted_ = true;
  AddCreditsAction::AddCredits(kRewardCoins, kSource, nullptr, nullptr, false);
}

void NewUserRewardDialog::Dispose() {
  DialogBase::Dispose();
  UnbindButton(collectButton);
  UnbindButton(closeButton);
}

void NewUserRewardDialog::RegisterTemplate() {
  RegisterDialog<NewUserRewardDialog>(
      DialogNames::NewUserRewardDialog, DialogOptions::Modal("Welcome Gift"),
      [](DialogFrame& frame, NewUserRewardDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        CoinArt(frame);
        // The amount is typed by hand here and has to change together with kRewardCoins.
        Text* amount = frame.AddText("+ 200", TextStyle::kTitle, 100);
        amount->SetColor(Style::kCoinGoldDark);
        frame.AddText("A welcome gift of coins for your first words!");
        d.collectButton = Ref<Button>(frame.AddButton("Collect"));
      });
}

// ---- RefillTicketDialog ----

DialogBase* RefillTicketDialog::ShowDialog(DialogAction okCallback) {
  // With no callback the context stays null, which is why OnRefillClicked tests selfContext before
  // it looks at OkCallback.
  std::shared_ptr<DialogContextBase> context;
  if (okCallback) context = std::make_shared<RefillTicketDialogContext>(std::move(okCallback));
  return DialogManager::ShowDialog(kName, context, DialogShowMode::kToast);
}

void RefillTicketDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<RefillTicketDialogContext>::SetContext(context);
  BindButton(refillButton, this, &RefillTicketDialog::OnRefillClicked);
  BindButton(closeButton, this, &RefillTicketDialog::OnCloseClicked);
  // The flag keeps the result of the registration, so a repeated SetContext does not listen twice
  // and Dispose removes only a listener that was added.
  if (!listening_) {
    listening_ = AppGlobals::EventDispatcher().AddEventListener(
        EventNames::TICKET_COUNT_CHANGE, this, &RefillTicketDialog::OnTicketCountChange);
  }
  // The event reports only later changes, so the current count has to be read and shown once here.
  const int count = economy::ports().tickets();
  UpdateTickets(count);
  BehaviorLog::recordUserBehavior("Ticket_refill_show", std::to_string(count), "");
}

void RefillTicketDialog::OnTicketCountChange(AppEvent<int>& event) { UpdateTickets(event.data()); }

// Shows the count and picks a title for it: 0 gives "Out of Tickets" and 3 gives "More Tickets?".
// At kMaxTickets (5) or above neither case applies and the title keeps its present text. Either
// text ref may be empty; the other is still updated.
void RefillTicketDialog::UpdateTickets(int count) {
  if (Text* t = ticketText.get()) t->SetText(std::to_string(count));
  Text* title = titleText.get();
  if (!title) return;
  if (count < 1) {
    title->SetText(kOutOfTickets);
  } else if (count < kMaxTickets) {
    title->SetText(kMoreTickets);
  }
}

void RefillTicketDialog::OnRefillClicked() {
  // A second tap while the paid refill closes the dialog must not charge again.
  if (IsClosing()) return;
  // Full tickets end the tap before it is logged or charged, so nobody pays for a refill that adds
  // nothing.
  if (economy::ports().isTicketsFull()) return;
  const int count = economy::ports().tickets();
  BehaviorLog::recordUserBehavior("Ticket_refill_click", std::to_string(count), "");
  // The exact price is enough: a balance of 500 pays and drops to 0, while 499 falls through to
  // the shop below.
  if (UserItems::GetCredits() >= kRefillCost) {
    UserItems::AddCredits(-kRefillCost, true, true);
    economy::ports().refillTickets();
    // Runs once the tickets are refilled and before Close, so the callback sees the new count
    // while this dialog is still open.
    if (selfContext && selfContext->OkCallback) {
      DialogAction callback = selfContext->OkCallback;
      callback();
    }
    Close(true, true);
    return;
  }
  // The refill dialog is not closed on this path, so its button can be tapped again once the
  // player has more coins.
  DialogManager::ShowDialog(
      DialogNames::Shop,
      std::make_shared<ShopDialogContext>(kShopPageId, kShopActionId, std::string()),
      DialogShowMode::kToast);
}

void RefillTicketDialog::OnCloseClicked() {
  if (IsClosing()) return;
  Close(true, true);
  BehaviorLog::recordUserBehavior("Ticket_refill_close", std::to_string(economy::ports().tickets()),
                                  "");
}

void RefillTicketDialog::Dispose() {
  DialogBaseT<RefillTicketDialogContext>::Dispose();
  UnbindButton(refillButton);
  UnbindButton(closeButton);
  // The dispatcher must not keep calling a disposed dialog, so the listener is removed with the
  // same event, object and method it was added with.
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::TICKET_COUNT_CHANGE, this,
                                                      &RefillTicketDialog::OnTicketCountChange);
    listening_ = false;
  }
}

void RefillTicketDialog::RegisterTemplate() {
  RegisterDialog<RefillTicketDialog>(
      kName, DialogOptions::Modal("Tickets"), [](DialogFrame& frame, RefillTicketDialog& d) {
        d.closeButton = Ref<Button>(frame.closeButton());
        // The frame's own title is used as titleText, which lets UpdateTickets rewrite the
        // heading.
        d.titleText = Ref<Text>(frame.title());
        SceneObject* block = frame.AddBlock("Tickets", 120);
        Text* count = UiKit::Label(block, "Count", "0", TextStyle::kTitle, {300, 110});
        count->SetColor(Style::kAccentDark);
        d.ticketText = Ref<Text>(count);
        frame.AddText("Refill all your tickets for " + std::to_string(kRefillCost) + " coins.");
        d.refillButton = Ref<Button>(frame.AddButton("Refill"));
      });
}

}  // namespace qv
