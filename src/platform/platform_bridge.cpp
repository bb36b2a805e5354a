/*
 * Lets the game run with no device side: actions do nothing, and queries give fixed neutral
 * values, so callers can ask without first testing for a platform. The clipboard is the exception
 * and really works, through the engine. The object holds no state, so calls may come in any order
 * and a setter never changes what its getter answers. Requests whose outcome would arrive as a
 * message return without sending one.
 */
#include "platform/platform_bridge.h"

#include <charconv>
#include <cmath>

#include "engine/input/clipboard.h"

namespace qv {

// Every answer below is what the game runs on when there is no platform layer.

void PlatformBridge::Initialize() {}
void PlatformBridge::HidePlatformSplash() {}
// Absent rather than empty: optional results let a caller tell "no answer" from an answer that
// happens to be blank.
std::optional<std::string> PlatformBridge::GetHttpHeader() { return std::nullopt; }
std::string PlatformBridge::GetReferKeyword() { return {}; }
std::string PlatformBridge::GetVersionName() { return std::string(kBuildVersionName); }
void PlatformBridge::ShowToast(std::string_view) {}
void PlatformBridge::PerformHapticFeedback() {}
std::optional<std::string> PlatformBridge::GetSkuPrice(std::string_view) { return std::nullopt; }
void PlatformBridge::MakePurchase(std::string_view) {}
bool PlatformBridge::IsAdFreeUser() { return false; }
std::optional<std::string> PlatformBridge::GetViewConfig(int) { return std::nullopt; }
void PlatformBridge::ShareGame() {}
bool PlatformBridge::CopyToClipboard(std::string_view text) { return Clipboard::SetText(text); }
std::string PlatformBridge::GetClipboardText() { return Clipboard::Text(); }
void PlatformBridge::ShareBottle(int, int) {}
void PlatformBridge::ContactUs() {}
void PlatformBridge::RateUs() {}
void PlatformBridge::ShowFaq(int) {}
// False tells the caller the code was not handed over, so no verdict will follow.
bool PlatformBridge::TryVerifyGiftCode(std::string_view) { return false; }
bool PlatformBridge::IsAppInstalled(std::string_view) { return false; }
bool PlatformBridge::OpenInMarket(std::string_view) { return false; }
std::optional<std::string> PlatformBridge::GetLaunchUrlString() { return std::nullopt; }
int PlatformBridge::GetActIdFromDPL() { return -1; }
std::optional<std::string> PlatformBridge::GetConfigString(bool) { return std::nullopt; }
void PlatformBridge::PrintLog(std::string_view) {}
// Posts no "OnTimestampSynced", so code that runs on this base must not depend on that message
// arriving.
void PlatformBridge::SyncTime() {}
// Neither direction passes the payload through unchanged; nullopt shows that no coding took place.
std::optional<std::string> PlatformBridge::eud(std::string_view) { return std::nullopt; }
std::optional<std::string> PlatformBridge::eudd(std::string_view) { return std::nullopt; }
bool PlatformBridge::HasBang() { return false; }
void PlatformBridge::RequeryRf() {}
bool PlatformBridge::IsSubscriptionAvailable() { return false; }
void PlatformBridge::BuySubscription(std::string_view) {}
void PlatformBridge::ReportEvent(std::string_view, std::string_view, std::string_view) {}
void PlatformBridge::ReportRealTimeEvent(std::string_view, std::string_view, std::string_view) {}
bool PlatformBridge::IsUserBehaviorLogEnable() { return false; }
void PlatformBridge::ReportEventByFireBase(std::string_view, std::string_view) {}
void PlatformBridge::RecordFbAppEvent(std::string_view) {}
void PlatformBridge::RecordFbAppEvent(std::string_view, std::string_view, std::string_view) {}
void PlatformBridge::RecordPurchaseSuccess(std::string_view, std::string_view) {}
bool PlatformBridge::IsFucEnableByRemoteKey(std::string_view) { return false; }
// The fallback belongs to the caller: asking with a default of 5 returns 5, whatever the key.
int PlatformBridge::GetValueByRemoteKey(std::string_view, int default_value) {
  return default_value;
}
std::string PlatformBridge::GetStringByRemoteKey(std::string_view) { return {}; }
std::string PlatformBridge::GetTopAdInfo(int) { return {}; }
// Answers true, unlike the other flags here, and stays true even after SetIsNotificationOn(false).
bool PlatformBridge::IsNotificationOn() { return true; }
void PlatformBridge::SetIsNotificationOn(bool) {}
bool PlatformBridge::IsLaunchFromNotification() { return false; }
void PlatformBridge::RequestNotification() {}
void PlatformBridge::RecordCurrentStatus(int, int64_t, std::string_view) {}
void PlatformBridge::RecordMaxPassedLevel(int) {}
void PlatformBridge::RecordMissionProgress(int, int, int) {}
bool PlatformBridge::IsFromDailyChallengeNotify() { return false; }
bool PlatformBridge::IsFromMissionNotify() { return false; }
bool PlatformBridge::IsFromInstantWakeNotify() { return false; }
void PlatformBridge::RecordMissionFuncEnable(bool) {}
bool PlatformBridge::IsLevelFinish() { return false; }
void PlatformBridge::RecordLevelFinish(bool) {}
void PlatformBridge::RecordOperationInLevel() {}
void PlatformBridge::UpdateCoinValue(int) {}
void PlatformBridge::SetDailyChallengeEnableLevel(int) {}
// This and the fixed test types, limits and ratio below equal the defaults in
// DesktopPlatformSettings; change both together, or a desktop run with an empty settings file will
// behave differently from one without a platform.
int PlatformBridge::GetAdLimitTestType() { return 1; }
int PlatformBridge::GetAdLimitCount() { return 10; }
int PlatformBridge::GetAdLimitTime() { return 14400; }
int PlatformBridge::GetIAPGuideTestType() { return 1; }
int PlatformBridge::GetPurchasedGuideTestType() { return 1; }
std::string PlatformBridge::GetLevelConfig() { return {}; }
int PlatformBridge::GetAdChestTestType() { return 1; }
bool PlatformBridge::IsLevelDiffInterferenceFucEnable() { return false; }
double PlatformBridge::GetAvgUsedPropRatio() { return 0.4; }
void PlatformBridge::TriggerAction(int, int) {}
std::string PlatformBridge::GetTestConfig() { return {}; }
std::string PlatformBridge::GetTestGroup() { return {}; }
void PlatformBridge::QureyUserGroup(int, int, int) {}
bool PlatformBridge::IsHill() { return false; }
std::string PlatformBridge::GetActConfig() { return {}; }

void PlatformBridge::Tick(double) {}
// Callers must check for null before making a Java call through it.
JavaInterop* PlatformBridge::GetJavaInterop() { return nullptr; }

std::string PlatformBridge::NumberText(double value) {
  // Handled before the conversion because to_chars would write "nan" and "inf", not the spellings
  // Java uses. A NaN loses its sign, an infinity keeps it.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // With no format given, to_chars picks the shorter of fixed and scientific notation, and fixed
  // on a tie: 10000 stays "10000", while 100000 becomes "1e+05". The decimal point does not depend
  // on the locale. No terminating zero is written, so the string is built from the returned end.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

}  // namespace qv
