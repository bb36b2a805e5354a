#pragma once
// Everything the game asks of the device side goes through this interface (store, analytics, remote
// config, notifications, sharing, server time, payload codec). This base class answers every
// operation the way the game runs without a platform layer; AndroidPlatformBridge answers through
// the Java side.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class JavaInterop;

class PlatformBridge {
 public:
  // The version text the build carries; what GetVersionName gives without a platform layer.
  static constexpr std::string_view kBuildVersionName = "1.0.0";

  virtual ~PlatformBridge() = default;

  virtual void Initialize();
  virtual void HidePlatformSplash();
  // Value of the "Basic-Info" request header; absent without a platform layer.
  virtual std::optional<std::string> GetHttpHeader();
  virtual std::string GetReferKeyword();
  virtual std::string GetVersionName();
  virtual void ShowToast(std::string_view text);
  virtual void PerformHapticFeedback();
  virtual std::optional<std::string> GetSkuPrice(std::string_view product_id);
  // The outcome arrives later as a platform message to the master object.
  virtual void MakePurchase(std::string_view product_id);
  virtual bool IsAdFreeUser();
  virtual std::optional<std::string> GetViewConfig(int view_id);
  virtual void ShareGame();
  // The text clipboard: the system's on the desktop, memory when headless (see
  // engine/input/clipboard.h). False when the text could not be put there.
  virtual bool CopyToClipboard(std::string_view text);
  virtual std::string GetClipboardText();
  virtual void ShareBottle(int message_id, int kind);
  virtual void ContactUs();
  virtual void RateUs();
  virtual void ShowFaq(int page);
  // True once the code was handed over; the verdict arrives later as a platform message.
  virtual bool TryVerifyGiftCode(std::string_view code);
  virtual bool IsAppInstalled(std::string_view package_id);
  virtual bool OpenInMarket(std::string_view package_id);
  virtual std::optional<std::string> GetLaunchUrlString();
  virtual int GetActIdFromDPL();
  virtual std::optional<std::string> GetConfigString(bool force_update);
  virtual void PrintLog(std::string_view text);
  // The answer arrives later as "OnTimestampSynced" on the master object.
  virtual void SyncTime();
  // Decodes an encoded server reply (the Base64 text of its raw bytes); absent when it cannot.
  virtual std::optional<std::string> eud(std::string_view payload);
  // The platform's encoding of an outgoing request body (the counterpart of eud).
  virtual std::optional<std::string> eudd(std::string_view payload);
  virtual bool HasBang();
  virtual void RequeryRf();
  // Whether the player has an active subscription.
  virtual bool IsSubscriptionAvailable();
  virtual void BuySubscription(std::string_view product_id);
  virtual void ReportEvent(std::string_view category, std::string_view action,
                           std::string_view label = {});
  virtual void ReportRealTimeEvent(std::string_view category, std::string_view action,
                                   std::string_view label = {});
  virtual bool IsUserBehaviorLogEnable();
  virtual void ReportEventByFireBase(std::string_view name, std::string_view payload);
  virtual void RecordFbAppEvent(std::string_view name);
  virtual void RecordFbAppEvent(std::string_view name, std::string_view a, std::string_view b);
  virtual void RecordPurchaseSuccess(std::string_view amount, std::string_view detail);
  virtual bool IsFucEnableByRemoteKey(std::string_view key);
  virtual int GetValueByRemoteKey(std::string_view key, int default_value);
  virtual std::string GetStringByRemoteKey(std::string_view key);
  virtual std::string GetTopAdInfo(int position);
  virtual bool IsNotificationOn();
  virtual void SetIsNotificationOn(bool on);
  virtual bool IsLaunchFromNotification();
  virtual void RequestNotification();
  virtual void RecordCurrentStatus(int level, int64_t last_cross_challenge, std::string_view text);
  virtual void RecordMaxPassedLevel(int level);
  virtual void RecordMissionProgress(int a, int b, int c);
  virtual bool IsFromDailyChallengeNotify();
  virtual bool IsFromMissionNotify();
  virtual bool IsFromInstantWakeNotify();
  virtual void RecordMissionFuncEnable(bool on);
  virtual bool IsLevelFinish();
  virtual void RecordLevelFinish(bool finished);
  virtual void RecordOperationInLevel();
  virtual void UpdateCoinValue(int coins);
  virtual void SetDailyChallengeEnableLevel(int level);
  virtual int GetAdLimitTestType();
  virtual int GetAdLimitCount();
  virtual int GetAdLimitTime();
  virtual int GetIAPGuideTestType();
  virtual int GetPurchasedGuideTestType();
  virtual std::string GetLevelConfig();
  virtual int GetAdChestTestType();
  virtual bool IsLevelDiffInterferenceFucEnable();
  virtual double GetAvgUsedPropRatio();
  virtual void TriggerAction(int action, int value);
  virtual std::string GetTestConfig();
  virtual std::string GetTestGroup();
  virtual void QureyUserGroup(int a, int errors, int hints);
  virtual bool IsHill();
  virtual std::string GetActConfig();

  // Plumbing, not part of the Java contract. The shell calls Tick every frame (unscaled
  // seconds) so that the simulated platform can answer; the ad wrapper reaches its own Java ad
  // class through GetJavaInterop (nullptr without a platform layer).
  virtual void Tick(double unscaled_dt);
  virtual JavaInterop* GetJavaInterop();

  // Text form of a number for the analytics texts (shortest round-trip: 0.99 -> "0.99",
  // 2 -> "2").
  static std::string NumberText(double value);
};

}  // namespace qv
