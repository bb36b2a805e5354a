/*
 * Forwards game calls to Java in one pattern: Use turns a class slot into a pointer or nullptr,
 * then the interop calls a static method by name with its arguments packed as JavaValue.
 * Initialize fills the slots through the table in Bindings, so until it has run the calls find no
 * class. Many operations with a result then fall back to the PlatformBridge implementation, while
 * those without one do nothing. Method names are plain texts that the C++ compiler can't check, so
 * a rename has to be made here and in the Java class together.
 */
#include "platform/android_platform_bridge.h"

#include <array>
#include <utility>

#include "engine/util/log.h"

namespace qv {
namespace {

// Copies the view into a string of its own, because a string_view need not end in a zero and may
// point into a buffer that the caller soon drops.
JavaValue Text(std::string_view text) { return JavaValue(std::string(text)); }
// Flags that travel as the integer 1 or 0.
JavaValue Flag10(bool on) { return JavaValue(int32_t{on ? 1 : 0}); }
// Flags that travel as the text "True" or "False".
JavaValue FlagText(bool on) { return JavaValue(std::string(on ? "True" : "False")); }
// The braces refuse a narrowing conversion, so this would stop compiling, not cut values, if the
// parameter were ever widened to 64 bits.
JavaValue Int(int value) { return JavaValue(int32_t{value}); }

// Second text of "buyCredits" and "startSubscription": our Java side takes no developer payload.
constexpr std::string_view kNoPayload = "";

}  // namespace

// Only stores its arguments. No Java class is looked up and no frame rate is set until Initialize,
// so a bridge can be built before the platform is ready.
AndroidPlatformBridge::AndroidPlatformBridge(std::shared_ptr<JavaInterop> interop,
                                             std::function<void(int)> set_target_frame_rate,
                                             std::string package_id)
    : interop_(std::move(interop)),
      set_target_frame_rate_(std::move(set_target_frame_rate)),
      package_id_(std::move(package_id)) {}

// One table serves both the writing and the reading side: for a plain bridge Slot is a pointer to
// a ClassRef, for a const one a pointer to a const ClassRef. The return type is deduced, so this
// definition has to stand above its users, Initialize and IsBound.
template <typename Self>
auto AndroidPlatformBridge::Bindings(Self& self) {
  using Slot = decltype(&self.main_activity_);
  // The 9 has to match the rows. A tenth row would not compile, but with eight rows the last
  // element would hold a null slot pointer, which Initialize would then write through.
  return std::array<std::pair<std::string_view, Slot>, 9>{{
      {kMainActivity, &self.main_activity_},
      {kUtility, &self.utility_},
      {kAnalyticsHelper, &self.analytics_},
      {kFirebaseAnalyticsHelper, &self.firebase_},
      {kUserNotificationManager, &self.user_notification_},
      {kRemoteConfigHelper, &self.remote_config_},
      {kAdBridgeHelper, &self.ad_bridge_helper_},
      {kNotificationUtil, &self.notification_util_},
      {kQueryConfigTask, &self.query_config_task_},
  }};
}

// Has to run before the other operations can reach Java. A second call asks for the frame rate
// again and stops there.
void AndroidPlatformBridge::Initialize() {
  // Stands before the guard, so the frame rate is requested on each call and also without an
  // interop. An empty function is skipped, since calling one would throw.
  if (set_target_frame_rate_) set_target_frame_rate_(60);
  if (initialized_) return;  // bindings stay for the whole run
  // Set before the binding and not after its success: a class that fails to bind is not tried
  // again on a later call.
  initialized_ = true;
  if (!interop_) return;  // no platform layer in this build: nothing to bind
  // Each class binds on its own: one missing class must not take the others' services away.
  bool failed = false;
  // The array is returned by value and the loop keeps it alive, while its pointers lead to the
  // members. Writing through slot therefore fills main_activity_, utility_ and the rest.
  for (const auto& [relative, slot] : Bindings(*this)) {
    // The table holds relative names; the package id given to the constructor completes them, so
    // another package id needs no change to the table.
    const std::string name = JavaClassName(relative, package_id_);
    *slot = interop_->BindClass(name);
    // An empty slot is how the failure is remembered: Use answers nullptr for it from then on, and
    // only the operations of that class are affected.
    if (!*slot) {
      failed = true;
      Log::Warning("Java class not bound: " + name);
    }
  }
  // One closing error however many classes failed: with two missing there are two warnings above
  // and a single error here.
  if (failed) Log::Error("API initialize failed!");
}

// Expects the relative name exactly as in the constants, such as "util.Utility"; the full Java
// name matches no row.
bool AndroidPlatformBridge::IsBound(std::string_view relative_name) const {
  for (const auto& [name, slot] : Bindings(*this)) {
    if (name == relative_name) return *slot != nullptr;
  }
  // A name outside the table counts as not bound.
  return false;
}

// The gate that the static calls below go through. Once it answers a pointer, interop_ is known to
// be set, which is why callers use interop_ without a check of their own.
const JavaClass* AndroidPlatformBridge::Use(const ClassRef& cls, bool android_only) const {
  if (!interop_ || !cls) return nullptr;
  // Needs the test above to come first, because the platform question is asked through interop_
  // itself.
  if (android_only && !interop_->IsAndroid()) return nullptr;
  // A borrowed pointer: the slot keeps the class alive, so callers use it within the call and
  // don't store it.
  return cls.get();
}

// As with the other operations that return nothing, an unbound class makes this a silent no-op;
// the base implementation is not called.
void AndroidPlatformBridge::HidePlatformSplash() {
  if (auto* c = Use(main_activity_)) interop_->CallVoid(*c, "hideAndroidSplash");
}

// An answer of nullopt from Java is passed on as it is. The base default steps in when the class
// is not bound, not when the call brings nothing back.
std::optional<std::string> AndroidPlatformBridge::GetHttpHeader() {
  if (auto* c = Use(utility_)) return interop_->CallString(*c, "getHttpHeader");
  return PlatformBridge::GetHttpHeader();
}

// The return type has no room for nullopt, so a missing Java answer is flattened to a string here,
// and callers can't tell it from a text that Java really sent. The base default is not consulted
// in that case.
std::string AndroidPlatformBridge::GetReferKeyword() {
  if (auto* c = Use(main_activity_)) return interop_->CallString(*c, "getUserKeyword").value_or("");
  return PlatformBridge::GetReferKeyword();
}

std::string AndroidPlatformBridge::GetVersionName() {
  if (auto* c = Use(main_activity_)) return interop_->CallString(*c, "getVersionName").value_or("");
  return PlatformBridge::GetVersionName();
}

void AndroidPlatformBridge::ShowToast(std::string_view text) {
  if (auto* c = Use(main_activity_)) interop_->CallVoid(*c, "showToast", {Text(text)});
}

void AndroidPlatformBridge::PerformHapticFeedback() {
  if (auto* c = Use(main_activity_)) interop_->CallVoid(*c, "performHapticFeedback");
}

std::optional<std::string> AndroidPlatformBridge::GetSkuPrice(std::string_view product_id) {
  if (auto* c = Use(main_activity_))
    return interop_->CallString(*c, "getSkuPrice", {Text(product_id)});
  return PlatformBridge::GetSkuPrice(product_id);
}

// Only starts the purchase. Nothing comes back through this call, so its return says nothing about
// whether the player paid.
void AndroidPlatformBridge::MakePurchase(std::string_view product_id) {
  if (auto* c = Use(main_activity_)) {
    interop_->CallVoid(*c, "buyCredits", {Text(product_id), Text(kNoPayload)});
  }
}

bool AndroidPlatformBridge::IsAdFreeUser() {
  if (auto* c = Use(main_activity_)) return interop_->CallBool(*c, "getRemoveAdsUnlocked");
  return PlatformBridge::IsAdFreeUser();
}

std::optional<std::string> AndroidPlatformBridge::GetViewConfig(int view_id) {
  if (auto* c = Use(main_activity_))
    return interop_->CallString(*c, "getViewConfig", {Int(view_id)});
  return PlatformBridge::GetViewConfig(view_id);
}

void AndroidPlatformBridge::ShareGame() {
  if (auto* c = Use(main_activity_)) interop_->CallVoid(*c, "shareApp");
}

void AndroidPlatformBridge::ShareBottle(int message_id, int kind) {
  // The Java method answers an int that nobody needs.
  if (auto* c = Use(main_activity_))
    interop_->CallInt(*c, "shareBottle", {Int(message_id), Int(kind)});
}

void AndroidPlatformBridge::ContactUs() {
  if (auto* c = Use(main_activity_)) interop_->CallVoid(*c, "sendFeedback");
}

void AndroidPlatformBridge::RateUs() {
  if (auto* c = Use(main_activity_)) interop_->CallVoid(*c, "rateUs");
}

void AndroidPlatformBridge::ShowFaq(int page) {
  if (auto* c = Use(main_activity_)) interop_->CallVoid(*c, "showFAQ", {Int(page)});
}

// The result tells whether the code was handed to Java, not whether it is valid: verifyGiftCode is
// called without an answer. This one has its own false and does not ask the base class.
bool AndroidPlatformBridge::TryVerifyGiftCode(std::string_view code) {
  auto* c = Use(main_activity_);
  // An empty code never reaches Java and is reported like an unbound class, so false covers both
  // cases.
  if (!c || code.empty()) return false;
  interop_->CallVoid(*c, "verifyGiftCode", {Text(code)});
  return true;
}

// package_id is the application asked about; the bridge's own id is the member package_id_, with
// the trailing underscore.
bool AndroidPlatformBridge::IsAppInstalled(std::string_view package_id) {
  if (auto* c = Use(utility_)) return interop_->CallBool(*c, "isAppInstalled", {Text(package_id)});
  return PlatformBridge::IsAppInstalled(package_id);
}

bool AndroidPlatformBridge::OpenInMarket(std::string_view package_id) {
  if (auto* c = Use(utility_)) return interop_->CallBool(*c, "openInMarket", {Text(package_id)});
  return PlatformBridge::OpenInMarket(package_id);
}

std::optional<std::string> AndroidPlatformBridge::GetLaunchUrlString() {
  if (auto* c = Use(main_activity_)) return interop_->CallString(*c, "getLaunchURLString");
  return PlatformBridge::GetLaunchUrlString();
}

int AndroidPlatformBridge::GetActIdFromDPL() {
  if (auto* c = Use(main_activity_)) return interop_->CallInt(*c, "getActIdFromDPL");
  return PlatformBridge::GetActIdFromDPL();
}

// The flag crosses as text, unlike the Flag10 switches: true arrives as "True", so the Java method
// has to take a string.
std::optional<std::string> AndroidPlatformBridge::GetConfigString(bool force_update) {
  if (auto* c = Use(main_activity_)) {
    return interop_->CallString(*c, "getConfigString", {FlagText(force_update)});
  }
  return PlatformBridge::GetConfigString(force_update);
}

// Logging goes through the ad bridge class, so it can be silent while main_activity_ is bound and
// other calls work.
void AndroidPlatformBridge::PrintLog(std::string_view text) {
  if (auto* c = Use(ad_bridge_helper_)) interop_->CallVoid(*c, "logMsg", {Text(text)});
}

void AndroidPlatformBridge::SyncTime() {
  if (auto* c = Use(main_activity_)) interop_->CallVoid(*c, "syncTimestamp");
}

// The Java names are in capitals, and EUD and EUDD differ by a single letter. Mixing them up would
// still compile and run, with the wrong method called.
std::optional<std::string> AndroidPlatformBridge::eud(std::string_view payload) {
  if (auto* c = Use(main_activity_)) return interop_->CallString(*c, "EUD", {Text(payload)});
  return PlatformBridge::eud(payload);
}

std::optional<std::string> AndroidPlatformBridge::eudd(std::string_view payload) {
  if (auto* c = Use(main_activity_)) return interop_->CallString(*c, "EUDD", {Text(payload)});
  return PlatformBridge::eudd(payload);
}

// The Java side is never asked: layouts treat every screen as notch-free.
bool AndroidPlatformBridge::HasBang() { return false; }

void AndroidPlatformBridge::RequeryRf() {
  if (auto* c = Use(main_activity_)) interop_->CallVoid(*c, "requeryRf");
}

bool AndroidPlatformBridge::IsSubscriptionAvailable() {
  if (auto* c = Use(main_activity_)) return interop_->CallBool(*c, "isSubscriptionAvailable");
  return PlatformBridge::IsSubscriptionAvailable();
}

// Doesn't consult IsSubscriptionAvailable; a caller that cares has to ask first. As with
// MakePurchase, no outcome is returned here.
void AndroidPlatformBridge::BuySubscription(std::string_view product_id) {
  if (auto* c = Use(main_activity_)) {
    interop_->CallVoid(*c, "startSubscription", {Text(product_id), Text(kNoPayload)});
  }
}

// Three texts are sent every time. A caller that leaves out the label still sends an empty third
// argument, so the Java method keeps one signature.
void AndroidPlatformBridge::ReportEvent(std::string_view category, std::string_view action,
                                        std::string_view label) {
  if (auto* c = Use(analytics_)) {
    interop_->CallVoid(*c, "sendEvents", {Text(category), Text(action), Text(label)});
  }
}

// Same class and arguments as ReportEvent; only the Java method differs, so both go quiet together
// when analytics_ is not bound.
void AndroidPlatformBridge::ReportRealTimeEvent(std::string_view category, std::string_view action,
                                                std::string_view label) {
  if (auto* c = Use(analytics_)) {
    interop_->CallVoid(*c, "sendRealTimeEvents", {Text(category), Text(action), Text(label)});
  }
}

bool AndroidPlatformBridge::IsUserBehaviorLogEnable() {
  if (auto* c = Use(main_activity_)) return interop_->CallBool(*c, "isUserBehaviorLogEnable");
  return PlatformBridge::IsUserBehaviorLogEnable();
}

// Uses a slot of its own, so these events still go out when the other analytics class failed to
// bind, and the reverse.
void AndroidPlatformBridge::ReportEventByFireBase(std::string_view name, std::string_view payload) {
  if (auto* c = Use(firebase_)) interop_->CallVoid(*c, "sendEvent", {Text(name), Text(payload)});
}

// Goes through main_activity_ and not through an analytics class. Both overloads call "logEvent",
// here with one text and below with three, so Java needs a method for each argument list.
void AndroidPlatformBridge::RecordFbAppEvent(std::string_view name) {
  if (auto* c = Use(main_activity_)) interop_->CallVoid(*c, "logEvent", {Text(name)});
}

void AndroidPlatformBridge::RecordFbAppEvent(std::string_view name, std::string_view a,
                                             std::string_view b) {
  if (auto* c = Use(main_activity_))
    interop_->CallVoid(*c, "logEvent", {Text(name), Text(a), Text(b)});
}

// The amount is forwarded as text without being parsed or checked, so its format is a matter
// between the caller and Java.
void AndroidPlatformBridge::RecordPurchaseSuccess(std::string_view amount,
                                                  std::string_view detail) {
  if (auto* c = Use(main_activity_)) {
    interop_->CallVoid(*c, "purchaseSuccess", {Text(amount), Text(detail)});
  }
}

// The true asks Use for Android as well: under an interop for another platform the base answer is
// returned even if the class is bound. The other remote-config reads below do the same.
bool AndroidPlatformBridge::IsFucEnableByRemoteKey(std::string_view key) {
  if (auto* c = Use(remote_config_, true))
    return interop_->CallBool(*c, "isKeyEnable", {Text(key)});
  return PlatformBridge::IsFucEnableByRemoteKey(key);
}

// With default_value 5 and a Java answer of 0 the caller gets 0; the 5 is used only on the way to
// the base class.
int AndroidPlatformBridge::GetValueByRemoteKey(std::string_view key, int default_value) {
  // The default stays on our side; the Java answer is taken as it is.
  if (auto* c = Use(remote_config_, true))
    return interop_->CallInt(*c, "getValueByKey", {Text(key)});
  return PlatformBridge::GetValueByRemoteKey(key, default_value);
}

std::string AndroidPlatformBridge::GetStringByRemoteKey(std::string_view key) {
  if (auto* c = Use(remote_config_, true)) {
    return interop_->CallString(*c, "getStringByKey", {Text(key)}).value_or("");
  }
  return PlatformBridge::GetStringByRemoteKey(key);
}

// Read from main_activity_ without the Android condition, so another platform's interop may answer
// it too.
std::string AndroidPlatformBridge::GetTopAdInfo(int position) {
  if (auto* c = Use(main_activity_)) {
    return interop_->CallString(*c, "getTopAdInfo", {Int(position)}).value_or("");
  }
  return PlatformBridge::GetTopAdInfo(position);
}

bool AndroidPlatformBridge::IsNotificationOn() {
  if (auto* c = Use(user_notification_)) return interop_->CallBool(*c, "isNotificationOn");
  return PlatformBridge::IsNotificationOn();
}

// Sends the integer 1 or 0, while IsNotificationOn reads the state back as a bool; both go to the
// same Java class.
void AndroidPlatformBridge::SetIsNotificationOn(bool on) {
  if (auto* c = Use(user_notification_))
    interop_->CallVoid(*c, "setIsNotificationOn", {Flag10(on)});
}

bool AndroidPlatformBridge::IsLaunchFromNotification() {
  if (auto* c = Use(user_notification_)) return interop_->CallBool(*c, "isFromNotification");
  return PlatformBridge::IsLaunchFromNotification();
}

// Permission prompts are the Java side's own business; nothing is asked from here.
void AndroidPlatformBridge::RequestNotification() {}

// last_cross_challenge stays 64 bits wide. Passing it through Int would cut values above
// 2147483647, and the Java method has to take a long in the second place.
void AndroidPlatformBridge::RecordCurrentStatus(int level, int64_t last_cross_challenge,
                                                std::string_view text) {
  if (auto* c = Use(user_notification_)) {
    interop_->CallVoid(*c, "recordCurrentStatus",
                       {Int(level), JavaValue(int64_t{last_cross_challenge}), Text(text)});
  }
}

void AndroidPlatformBridge::RecordMaxPassedLevel(int level) {
  if (auto* c = Use(user_notification_))
    interop_->CallVoid(*c, "recordMaxPassedLevel", {Int(level)});
}

// The class pointer is called cls here because c is already a parameter; the three numbers are
// sent in the order a, b, c.
void AndroidPlatformBridge::RecordMissionProgress(int a, int b, int c) {
  if (auto* cls = Use(user_notification_)) {
    interop_->CallVoid(*cls, "recordMissionProgress", {Int(a), Int(b), Int(c)});
  }
}

bool AndroidPlatformBridge::IsFromDailyChallengeNotify() {
  if (auto* c = Use(main_activity_)) return interop_->CallBool(*c, "isFromDailyChallengeNotify");
  return PlatformBridge::IsFromDailyChallengeNotify();
}

bool AndroidPlatformBridge::IsFromMissionNotify() {
  if (auto* c = Use(main_activity_)) return interop_->CallBool(*c, "isFromMissionNotify");
  return PlatformBridge::IsFromMissionNotify();
}

bool AndroidPlatformBridge::IsFromInstantWakeNotify() {
  if (auto* c = Use(main_activity_)) return interop_->CallBool(*c, "isFromInstantWakeNotify");
  return PlatformBridge::IsFromInstantWakeNotify();
}

void AndroidPlatformBridge::RecordMissionFuncEnable(bool on) {
  if (auto* c = Use(user_notification_)) {
    interop_->CallVoid(*c, "recordMissionFuncEnable", {Flag10(on)});
  }
}

// Asked of main_activity_, although RecordLevelFinish writes to user_notification_. The two can be
// bound independently, so a recorded value need not be readable here.
bool AndroidPlatformBridge::IsLevelFinish() {
  if (auto* c = Use(main_activity_)) return interop_->CallBool(*c, "isLevelFinish");
  return PlatformBridge::IsLevelFinish();
}

void AndroidPlatformBridge::RecordLevelFinish(bool finished) {
  if (auto* c = Use(user_notification_))
    interop_->CallVoid(*c, "recordLevelFinish", {Flag10(finished)});
}

// Unlike its neighbours, this Java method name starts with a capital R. The lookup goes by exact
// text, so the case has to stay as the Java class has it.
void AndroidPlatformBridge::RecordOperationInLevel() {
  if (auto* c = Use(user_notification_)) interop_->CallVoid(*c, "RecordOperationInLevel");
}

void AndroidPlatformBridge::UpdateCoinValue(int coins) {
  if (auto* c = Use(user_notification_)) interop_->CallVoid(*c, "updateCoinValue", {Int(coins)});
}

void AndroidPlatformBridge::SetDailyChallengeEnableLevel(int level) {
  if (auto* c = Use(user_notification_)) {
    interop_->CallVoid(*c, "setDailyChallengeEnableLevel", {Int(level)});
  }
}

// The Java name is shorter than this one, getAdTestType without "Limit"; search for that text when
// following the call into Java.
int AndroidPlatformBridge::GetAdLimitTestType() {
  if (auto* c = Use(remote_config_, true)) return interop_->CallInt(*c, "getAdTestType");
  return PlatformBridge::GetAdLimitTestType();
}

int AndroidPlatformBridge::GetAdLimitCount() {
  if (auto* c = Use(remote_config_, true)) return interop_->CallInt(*c, "getAdLimitCount");
  return PlatformBridge::GetAdLimitCount();
}

int AndroidPlatformBridge::GetAdLimitTime() {
  if (auto* c = Use(remote_config_, true)) return interop_->CallInt(*c, "getAdLimitTime");
  return PlatformBridge::GetAdLimitTime();
}

int AndroidPlatformBridge::GetIAPGuideTestType() {
  if (auto* c = Use(remote_config_, true)) return interop_->CallInt(*c, "getIapGuideTestType");
  return PlatformBridge::GetIAPGuideTestType();
}

int AndroidPlatformBridge::GetPurchasedGuideTestType() {
  if (auto* c = Use(remote_config_, true))
    return interop_->CallInt(*c, "getPurchasedGuideTestType");
  return PlatformBridge::GetPurchasedGuideTestType();
}

std::string AndroidPlatformBridge::GetLevelConfig() {
  if (auto* c = Use(remote_config_, true))
    return interop_->CallString(*c, "getLevelConfig").value_or("");
  return PlatformBridge::GetLevelConfig();
}

int AndroidPlatformBridge::GetAdChestTestType() {
  if (auto* c = Use(remote_config_, true)) return interop_->CallInt(*c, "getAdChestTestType");
  return PlatformBridge::GetAdChestTestType();
}

// The Java name is abbreviated, so a search for the C++ name won't find it on the other side.
bool AndroidPlatformBridge::IsLevelDiffInterferenceFucEnable() {
  if (auto* c = Use(remote_config_, true)) return interop_->CallBool(*c, "isLvDfItfFucEnable");
  return PlatformBridge::IsLevelDiffInterferenceFucEnable();
}

double AndroidPlatformBridge::GetAvgUsedPropRatio() {
  if (auto* c = Use(remote_config_, true)) return interop_->CallDouble(*c, "getAvgUsedPropRatio");
  return PlatformBridge::GetAvgUsedPropRatio();
}

// Calls main_activity_ but with the Android condition, so unlike ShowToast it does nothing under
// another platform's interop.
void AndroidPlatformBridge::TriggerAction(int action, int value) {
  if (auto* c = Use(main_activity_, true)) {
    interop_->CallVoid(*c, "triggerAction", {Int(action), Int(value)});
  }
}

// Calls "getConfig", a different method from the "getConfigString" behind GetConfigString, and has
// no flag to force an update.
std::string AndroidPlatformBridge::GetTestConfig() {
  if (auto* c = Use(main_activity_, true))
    return interop_->CallString(*c, "getConfig").value_or("");
  return PlatformBridge::GetTestConfig();
}

std::string AndroidPlatformBridge::GetTestGroup() {
  if (auto* c = Use(main_activity_, true))
    return interop_->CallString(*c, "getTestGroup").value_or("");
  return PlatformBridge::GetTestGroup();
}

// The spelling of "qureyUserGroup" is part of the agreement with Java, so it can change only on
// both sides at once. No result comes back here; GetTestGroup is a separate read.
void AndroidPlatformBridge::QureyUserGroup(int a, int errors, int hints) {
  if (auto* c = Use(main_activity_, true)) {
    interop_->CallVoid(*c, "qureyUserGroup", {Int(a), Int(errors), Int(hints)});
  }
}

bool AndroidPlatformBridge::IsHill() {
  if (auto* c = Use(main_activity_, true)) return interop_->CallBool(*c, "isHill");
  return PlatformBridge::IsHill();
}

// "getActCfg" is a third config method on the same class, next to "getConfig" and
// "getConfigString".
std::string AndroidPlatformBridge::GetActConfig() {
  if (auto* c = Use(main_activity_, true))
    return interop_->CallString(*c, "getActCfg").value_or("");
  return PlatformBridge::GetActConfig();
}

// Needs no bound class, only the interop, so it works even before Initialize or after bindings
// failed.
void AndroidPlatformBridge::Tick(double unscaled_dt) {
  if (interop_) interop_->Tick(unscaled_dt);
}

// Null when the bridge was built without an interop. The pointer is borrowed: the caller must not
// delete it or keep it beyond the bridge's life.
JavaInterop* AndroidPlatformBridge::GetJavaInterop() { return interop_.get(); }

}  // namespace qv
