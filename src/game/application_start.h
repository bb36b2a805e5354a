#pragma once
// The game's inbox for things that arrive from outside (object "ApplicationStart"): the launch
// link and its "giftcode" command, the platform's gift-code verdicts, the goods of a completed
// purchase ("paymentSucceed") and a launch that points at the constellation activity.
//
// The home controller calls CheckActFromDPL and then TryCheck on every WillLoad; each check runs
// once per instance.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/app_event.h"
#include "core/objects/mono_singleton.h"
#include "core/util/launch_link.h"
#include "economy/gift_code_result.h"
#include "services/server/shop_item.h"

namespace qv {

class ActivityDetail;
class SceneObject;

class ApplicationStart : public MonoSingleton<ApplicationStart> {
 public:
  static constexpr const char* kGiftCodeCommand = "giftcode";
  static constexpr const char* kGiftCodeDialog = "GiftCodeDialog";
  static constexpr const char* kShopPaySource = "shop_pay";
  static constexpr int kConstellationActId = 4;
  static constexpr int64_t kConstellationSeconds = 172800;  // 48 hours

  using PaymentEvent = AppEvent<ShopItem, std::string>;

  // The constellation activity a launch link starts.
  static std::shared_ptr<ActivityDetail> MakeConstellationActivity();
  // The golden elephant and piggy bank products, whose coins the banks grant themselves.
  static bool IsBankUnit(const ShopItem& item);
  // Maps a verification reply; unreadable text gives Unknown with "Unknown error.".
  static GiftCodeResult ParseVerificationReply(std::string_view reply);

  // A new object named "ApplicationStart" under `parent` carrying the component.
  static ApplicationStart* Create(SceneObject* parent = nullptr);
  static void RegisterMessages();

  std::optional<std::string> OpenCommand;
  std::optional<LaunchLink::Parameters> OpenParameters;

  void TryCheck();
  bool CheckActFromDPL();
  void HandleOpenURL(std::string_view url);
  bool TryVerifyGiftCode(const std::string& code);

  // Platform messages.
  void OnGiftCodeVerificationCallback(const std::string& reply);
  void OnGiftCodeVerificationError(const std::string& error);

  void Awake() override;
  void OnDestroy() override;

  // Verifications handed to the platform whose verdict has not arrived.
  int pendingVerifications() const { return pending_verifications_; }

 private:
  void OnPaymentSucceed(PaymentEvent& event);
  void OnPaymentFailed(PaymentEvent& event);
  void FinishVerification(const GiftCodeResult& result);
  void HideLoadingPanelOnce();
  bool IsActiveInstance() const;

  bool launch_link_checked_ = false;
  bool constellation_checked_ = false;
  int pending_verifications_ = 0;
};

}  // namespace qv
