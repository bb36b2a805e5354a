#pragma once
// Small dialogs of the coin economy: a toast and a clue that send a player who cannot pay to the
// shop, the one-off gift for new players, and the ticket refill. Each is registered under its
// class name.
#include <functional>
#include <memory>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_contexts_minigames.h"

namespace qv {

class Button;
class Text;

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

class RefillTicketDialog : public DialogBaseT<RefillTicketDialogContext> {
 public:
  static constexpr const char* kName = "RefillTicketDialog";
  static constexpr int kRefillCost = 500;
  static constexpr int kMaxTickets = 5;
  // Where the shop it leads to was opened from.
  static constexpr int kShopPageId = 4;
  static constexpr int kShopActionId = 7;
  static constexpr const char* kOutOfTickets = "Out of Tickets";
  static constexpr const char* kMoreTickets = "More Tickets?";

  Ref<Button> refillButton;
  Ref<Button> closeButton;
  Ref<Text> ticketText;
  Ref<Text> titleText;

  // Opens in toast mode; `okCallback` (may be empty) runs after a paid refill.
  static DialogBase* ShowDialog(DialogAction okCallback = nullptr);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void UpdateTickets(int count);
  void OnRefillClicked();
  void OnCloseClicked();
  void OnTicketCountChange(AppEvent<int>& event);
  static void RegisterTemplate();

 private:
  bool listening_ = false;
};

}  // namespace qv
