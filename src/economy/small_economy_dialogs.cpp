#include "economy/small_economy_dialogs.h"

#include <string>

#include "economy/add_credits_action.h"
#include "engine/render/style.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

template <class D>
void Bind(const Ref<Button>& button, D* dialog, void (D::*op)()) {
  Button* b = button.get();
  if (!b) return;
  b->onClick().RemoveAllListeners();
  const Ref<D> self(dialog);
  b->onClick().AddListener([self, op] {
    if (D* d = self.get()) (d->*op)();
  });
}

void Unbind(const Ref<Button>& button) {
  if (Button* b = button.get()) b->onClick().RemoveAllListeners();
}

void CoinArt(DialogFrame& frame) {
  SceneObject* art = frame.AddBlock("Coins", 160);
  Image* image = UiKit::Node("Heap", art, {150, 140})->AddComponent<Image>();
  image->SetSpritePath("Sprites/shop_coins");
  image->SetRaycastTarget(false);
}

}  // namespace

// ---- LackCoinsDialog ----

DialogBase* LackCoinsDialog::ShowDialog(DialogAction shopAction, DialogAction closeAction) {
  auto context = std::make_shared<LackCoinsDialogContext>();
  context->ShopAction = std::move(shopAction);
  context->CloseAction = std::move(closeAction);
  return DialogManager::ShowDialog(kName, context, DialogShowMode::kToast);
}

void LackCoinsDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<LackCoinsDialogContext>::SetContext(context);
  SoundHelper::Open();
  Bind(shopButton, this, &LackCoinsDialog::OnShopClicked);
  Bind(closeButton, this, &LackCoinsDialog::OnCloseClicked);
}

void LackCoinsDialog::OnShopClicked() {
  if (IsClosing()) return;
  Close(true, true);
  if (selfContext && selfContext->ShopAction) {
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

bool LackCoinsDialog::IgnoreEscape() const {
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
  RegisterDialog<LackCoinsDialog>(kName, DialogOptions::Modal("Not Enough Coins"),
                                  [](DialogFrame& frame, LackCoinsDialog& d) {
    d.closeButton = Ref<Button>(frame.closeButton());
    CoinArt(frame);
    frame.AddText("You don't have enough coins. Get more in the shop!");
    d.shopButton = Ref<Button>(frame.AddButton("Shop"));
  });
}

// ---- NoCoinsClueDialog ----

void NoCoinsClueDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBase::SetContext(context);
  Bind(closeButton, this, &NoCoinsClueDialog::OnNoClicked);
  Bind(noButton, this, &NoCoinsClueDialog::OnNoClicked);
  Bind(yesButton, this, &NoCoinsClueDialog::OnYesClicked);
}

void NoCoinsClueDialog::OnNoClicked() { Close(true, true); }

void NoCoinsClueDialog::OnYesClicked() {
  if (IsClosing()) return;
  Close(true, true);
  DialogManager::ShowDialog(
      DialogNames::Shop,
      std::make_shared<ShopDialogContext>(kShopPageId, kShopActionId, std::string()),
      DialogShowMode::kStack);
}

void NoCoinsClueDialog::Dispose() {
  Unbind(closeButton);
  Unbind(noButton);
  Unbind(yesButton);
  DialogBase::Dispose();
}

void NoCoinsClueDialog::RegisterTemplate() {
  RegisterDialog<NoCoinsClueDialog>(DialogNames::NoCoinsClueDialog,
                                    DialogOptions::Modal("Not Enough Coins"),
                                    [](DialogFrame& frame, NoCoinsClueDialog& d) {
    d.closeButton = Ref<Button>(frame.closeButton());
    CoinArt(frame);
    frame.AddText("A word's explanation costs 10 coins. Get more coins in the shop?");
    std::vector<Button*> row =
        frame.AddButtonRow({{"No", ButtonKind::kSecondary}, {"Yes", ButtonKind::kPrimary}});
    d.noButton = Ref<Button>(row[0]);
    d.yesButton = Ref<Button>(row[1]);
  });
}

// ---- NewUserRewardDialog ----

void NewUserRewardDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBase::SetContext(context);
  Bind(collectButton, this, &NewUserRewardDialog::OnCollectClicked);
  Bind(closeButton, this, &NewUserRewardDialog::OnCloseClicked);
}

void NewUserRewardDialog::OnCollectClicked() {
  Close(true, true);
  GrantReward();
}

void NewUserRewardDialog::OnCloseClicked() {
  Close(true, true);
  GrantReward();
}

void NewUserRewardDialog::GrantReward() {
  // Both buttons close with the gift; a second tap while closing must not pay twice.
  if (granted_) return;
  granted_ = true;
  AddCreditsAction::AddCredits(kRewardCoins, kSource, nullptr, nullptr, false);
}

void NewUserRewardDialog::Dispose() {
  DialogBase::Dispose();
  Unbind(collectButton);
  Unbind(closeButton);
}

void NewUserRewardDialog::RegisterTemplate() {
  RegisterDialog<NewUserRewardDialog>(DialogNames::NewUserRewardDialog,
                                      DialogOptions::Modal("Welcome Gift"),
                                      [](DialogFrame& frame, NewUserRewardDialog& d) {
    d.closeButton = Ref<Button>(frame.closeButton());
    CoinArt(frame);
    Text* amount = frame.AddText("+ 200", TextStyle::kTitle, 100);
    amount->SetColor(Style::kCoinGoldDark);
    frame.AddText("A welcome gift of coins for your first words!");
    d.collectButton = Ref<Button>(frame.AddButton("Collect"));
  });
}

}  // namespace qv
