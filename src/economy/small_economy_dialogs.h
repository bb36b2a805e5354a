#pragma once
// Three little dialogs of the coin economy: a toast and a clue that send a player who cannot pay
// to the shop, and the one-off gift for new players. Each is registered under its class name.
#include <memory>

#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"

namespace qv {

class Button;

class LackCoinsDialog : public DialogBaseT<LackCoinsDialogContext> {
 public:
  static constexpr const char* kName = "LackCoinsDialog";

  Ref<Button> shopButton;
  Ref<Button> closeButton;

  static DialogBase* ShowDialog(DialogAction shopAction, DialogAction closeAction);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override;
  void OnShopClicked();
  void OnCloseClicked();
  static void RegisterTemplate();
};

class NoCoinsClueDialog : public DialogBase {
 public:
  // Where the shop it leads to was opened from.
  static constexpr int kShopPageId = 2;
  static constexpr int kShopActionId = 5;

  Ref<Button> closeButton;
  Ref<Button> noButton;
  Ref<Button> yesButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnNoClicked();
  void OnYesClicked();
  static void RegisterTemplate();
};

class NewUserRewardDialog : public DialogBase {
 public:
  static constexpr int kRewardCoins = 200;
  static constexpr const char* kSource = "free_200";

  Ref<Button> collectButton;
  Ref<Button> closeButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnCollectClicked();
  void OnCloseClicked();
  void GrantReward();
  static void RegisterTemplate();

 private:
  bool granted_ = false;
};

}  // namespace qv
