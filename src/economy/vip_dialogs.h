#pragma once
// The membership: VIPDialog sells the subscription, VIPDailyRewardDialog hands out the member's
// reward (at most once per calendar day while the subscription is active).
//
// The reward time is stored when the reward is paid, not when its dialog opens, so a dialog the
// game loses before a button was pressed leaves the day's reward due.
#include <functional>
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "services/server/shop_item.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_economy.h"

namespace qv {

class Button;
class Text;

class MemberReward {
 public:
  static constexpr int kHomeCoins = 500;
  static constexpr int kHomeHints = 5;
  static constexpr int kPurchaseCoins = 1000;
  static constexpr int kPurchaseHints = 10;

  static bool IsRewardDue();
  // The home page's check as it loads: opens the daily member reward when it is due. True when
  // it opened (the home page then skips its other pop-ups of that entry).
  static bool TryShowHomeReward();
  static void ShowReward(int coins, int hints);
};

class VIPDialog : public DialogBaseT<VIPDialogContext> {
 public:
  static constexpr const char* SKU_VIP = "vip_membership";
  static constexpr double kPrice = 6.99;
  static constexpr int kCredits = 500;

  // Where the privacy policy lives (a setting of the game); it opens in the system browser.
  static inline std::string privacyPolicyUrl;

  ShopItem payableUnit;
  Ref<Button> payButton;
  Ref<Button> closeButton;
  Ref<Button> privacyButton;
  Ref<Button> restoreButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnPayClicked();
  void OnCloseClicked();
  void OnPrivacyClicked();
  void OnRestoreClicked();
  void OnPaymentSucceed(AppEvent<ShopItem, std::string>& event);

  static void RegisterTemplate();

 private:
  bool listening_ = false;
};

class VIPDailyRewardDialog : public DialogBaseT<VIPDailyRewardDialogContext> {
 public:
  Ref<Button> collectButton;
  Ref<Button> closeButton;
  Ref<Text> coinText;
  Ref<Text> hintText;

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
