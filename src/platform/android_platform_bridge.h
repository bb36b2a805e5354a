/*
 * Keeps one shared pointer per Java class, and whether that pointer is empty decides how the
 * matching operations behave. Initialize fills the pointers once; before that, the bridge acts as
 * if no class existed. The overrides hold no game state of their own: arguments go out and answers
 * come back in the same call. Tick and GetJavaInterop bypass the class slots and work on the
 * interop itself.
 */
#pragma once
// PlatformBridge over the Java side: binds the application's Java classes at Initialize and turns
// each operation into one static call, or into the default when its class is not bound (or, for
// the remote-config and test-group operations, when not running on Android).
#include <functional>
#include <memory>
#include <string>

#include "platform/java_interop.h"
#include "platform/platform_bridge.h"

namespace qv {

class AndroidPlatformBridge : public PlatformBridge {
 public:
  // Relative Java class names, in binding order.
  static constexpr std::string_view kMainActivity = "PlayerActivity";
  // The part before the dot is a subpackage below the application's package id. The same constants
  // serve as keys for IsBound, so a changed text changes both the lookup in Java and the query.
  static constexpr std::string_view kUtility = "util.Utility";
  static constexpr std::string_view kAnalyticsHelper = "analytics.AnalyticsHelper";
  static constexpr std::string_view kFirebaseAnalyticsHelper = "analytics.FirebaseAnalyticsHelper";
  static constexpr std::string_view kUserNotificationManager =
      "notification.UserNotificationManager";
  static constexpr std::string_view kRemoteConfigHelper = "config.RemoteConfigHelper";
  static constexpr std::string_view kAdBridgeHelper = "adbridge.AdBridgeHelper";
  static constexpr std::string_view kNotificationUtil = "notification.NotificationUtil";
  static constexpr std::string_view kQueryConfigTask = "task.QueryConfigTask";

  // A null interop means no platform layer: nothing binds and every default applies.
  // set_target_frame_rate is the engine's setter; Initialize asks it for 60 frames per second.
  explicit AndroidPlatformBridge(std::shared_ptr<JavaInterop> interop,
                                 std::function<void(int)> set_target_frame_rate = {},
                                 std::string package_id = std::string(kJavaPackageId));

  // Whether the class with this relative name is bound (for tests and diagnostics).
  bool IsBound(std::string_view relative_name) const;

  // Call this before any operation that should reach Java; classes that don't bind in the first
  // call stay unbound.
  void Initialize() override;
  void HidePlatformSplash() override;
  std::optional<std::string> GetHttpHeader() override;
  std::string GetReferKeyword() override;
  std::string GetVersionName() override;
  void ShowToast(std::string_view text) override;
  void PerformHapticFeedback() override;
  std::optional<std::string> GetSkuPrice(std::string_view product_id) override;
  void MakePurchase(std::string_view product_id) override;
  bool IsAdFreeUser() override;
  std::optional<std::string> GetViewConfig(int view_id) override;
  void ShareGame() override;
  void ShareBottle(int message_id, int kind) override;
  void ContactUs() override;
  void RateUs() override;
  void ShowFaq(int page) override;
  // True means that the code was passed to Java for checking, so it must not be taken as a reason
  // to grant the gift.
  bool TryVerifyGiftCode(std::string_view code) override;
  bool IsAppInstalled(std::string_view package_id) override;
  bool OpenInMarket(std::string_view package_id) override;
  std::optional<std::string> GetLaunchUrlString() override;
  int GetActIdFromDPL() override;
  std::optional<std::string> GetConfigString(bool force_update) override;
  void PrintLog(std::string_view text) override;
  void SyncTime() override;
  std::optional<std::string> eud(std::string_view payload) override;
  std::optional<std::string> eudd(std::string_view payload) override;
  bool HasBang() override;
  void RequeryRf() override;
  bool IsSubscriptionAvailable() override;
  void BuySubscription(std::string_view product_id) override;
  // Default arguments follow the static type of the caller's pointer, not the override: a call
  // through PlatformBridge uses the default declared there, so the two have to agree.
  void ReportEvent(std::string_view category, std::string_view action,
                   std::string_view label = {}) override;
  void ReportRealTimeEvent(std::string_view category, std::string_view action,
                           std::string_view label = {}) override;
  bool IsUserBehaviorLogEnable() override;
  void ReportEventByFireBase(std::string_view name, std::string_view payload) override;
  // Both overloads are declared because overriding only one would hide the other from calls made
  // on this class.
  void RecordFbAppEvent(std::string_view name) override;
  void RecordFbAppEvent(std::string_view name, std::string_view a, std::string_view b) override;
  void RecordPurchaseSuccess(std::string_view amount, std::string_view detail) override;
  bool IsFucEnableByRemoteKey(std::string_view key) override;
  // default_value is not sent to Java and matters only when the call falls back to the base class.
  int GetValueByRemoteKey(std::string_view key, int default_value) override;
  std::string GetStringByRemoteKey(std::string_view key) override;
  std::string GetTopAdInfo(int position) override;
  bool IsNotificationOn() override;
  void SetIsNotificationOn(bool on) override;
  bool IsLaunchFromNotification() override;
  void RequestNotification() override;
  void RecordCurrentStatus(int level, int64_t last_cross_challenge, std::string_view text) override;
  void RecordMaxPassedLevel(int level) override;
  void RecordMissionProgress(int a, int b, int c) override;
  bool IsFromDailyChallengeNotify() override;
  bool IsFromMissionNotify() override;
  bool IsFromInstantWakeNotify() override;
  void RecordMissionFuncEnable(bool on) override;
  bool IsLevelFinish() override;
  void RecordLevelFinish(bool finished) override;
  void RecordOperationInLevel() override;
  void UpdateCoinValue(int coins) override;
  void SetDailyChallengeEnableLevel(int level) override;
  // This read and the ones down to GetAvgUsedPropRatio depend on remote_config_ and on running on
  // Android; if either is missing, the base values apply together.
  int GetAdLimitTestType() override;
  int GetAdLimitCount() override;
  int GetAdLimitTime() override;
  int GetIAPGuideTestType() override;
  int GetPurchasedGuideTestType() override;
  std::string GetLevelConfig() override;
  int GetAdChestTestType() override;
  bool IsLevelDiffInterferenceFucEnable() override;
  double GetAvgUsedPropRatio() override;
  // From here to GetActConfig the calls go to main_activity_ but need Android as well, so a bound
  // class alone is not enough.
  void TriggerAction(int action, int value) override;
  std::string GetTestConfig() override;
  std::string GetTestGroup() override;
  void QureyUserGroup(int a, int errors, int hints) override;
  bool IsHill() override;
  std::string GetActConfig() override;

  void Tick(double unscaled_dt) override;
  // May be null; the bridge keeps its share of the ownership.
  JavaInterop* GetJavaInterop() override;

 private:
  using ClassRef = std::shared_ptr<const JavaClass>;

  // The nine class slots in binding order.
  template <typename Self>
  static auto Bindings(Self& self);
  // The class if bound; with android_only, also nullptr when not on Android.
  const JavaClass* Use(const ClassRef& cls, bool android_only = false) const;

  // Declared before the class slots, so it is destroyed after them: the Java classes are released
  // while the interop is still held.
  std::shared_ptr<JavaInterop> interop_;
  // May be empty, as it is by default; Initialize then leaves the frame rate alone.
  std::function<void(int)> set_target_frame_rate_;
  std::string package_id_;
  // Tells that Initialize has run, not that it succeeded; ask IsBound about a single class.
  bool initialized_ = false;

  // Empty means not bound. A new class needs a slot here, a name constant, a row in Bindings and a
  // larger array size there.
  ClassRef main_activity_;
  ClassRef utility_;
  ClassRef analytics_;
  ClassRef firebase_;
  ClassRef user_notification_;
  ClassRef remote_config_;
  ClassRef ad_bridge_helper_;
  ClassRef notification_util_;
  ClassRef query_config_task_;
};

}  // namespace qv
