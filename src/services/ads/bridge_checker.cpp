/*
 * Receives platform messages by method name and passes them on to storage, the feature switches or
 * the conversion events. The install keyword can arrive in two ways, pushed by OnReferKeyword or
 * fetched through FetchKeyword, and both write the same preference key. Once that key exists,
 * OnStart and GetKeyWord no longer ask the platform, though a later push still overwrites it.
 */
#include "services/ads/bridge_checker.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/scene_object.h"
#include "platform/platform_bridge.h"
#include "platform/platform_receivers.h"
#include "services/account/feature_config.h"
#include "services/analytics/conversion_event_trigger.h"

namespace qv {
namespace {

namespace rx = platform_receivers;

// A decimal 32-bit integer with optional surrounding blanks and sign; anything else is 0.
int ParseRevenue(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars takes a minus but no plus, so a leading plus is removed by hand. "+-5" keeps
  // its plus and so fails to parse instead of turning into -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12.5" stops at the point and gives 0, as does a number too
  // large for 32 bits.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return 0;
  return value;
}

}  // namespace

BridgeChecker* BridgeChecker::Create(SceneObject* parent) {
  return SceneObject::Create(std::string(rx::kBridgeChecker), parent)
      ->AddComponent<BridgeChecker>();
}

void BridgeChecker::RegisterMessages() {
  // The static's initializer runs on the first call only, so later calls, including those from
  // Awake, do not register the handlers again.
  static const bool registered = [] {
    RegisterMessage(std::string(rx::kOnReferKeyword), &BridgeChecker::OnReferKeyword);
    RegisterMessage(std::string(rx::kOnReUpdate), &BridgeChecker::OnReUpdate);
    RegisterMessage(kOnHomeConfigRefresh, &BridgeChecker::OnHomeConfigRefresh);
    RegisterMessage(std::string(rx::kOnUserGroupUpdate), &BridgeChecker::OnUserGroupUpdate);
    RegisterMessage(std::string(rx::kOnAdImpressionWithBid), &BridgeChecker::OnAdImpressionWithBid);
    RegisterMessage(std::string(rx::kOnAdClk), &BridgeChecker::OnAdClk);
    RegisterMessage("OnStart", &BridgeChecker::OnStart);
    return true;
  }();
  (void)registered;
}

void BridgeChecker::Awake() {
  RegisterMessages();
  MonoSingleton<BridgeChecker>::Awake();
}

std::string BridgeChecker::FetchKeyword() {
  std::string keyword;
  if (const auto& api = AppGlobals::PlatformAPI) keyword = api->GetReferKeyword();
  // An empty answer is not stored, so the next question asks again.
  if (!keyword.empty()) {
    PrefsStore::SetString(kKeywordKey, keyword);
    PrefsStore::Save();
  }
  return keyword;
}

void BridgeChecker::OnStart() {
  // Tests that the key exists, not that it holds text, so an empty keyword stored by
  // OnReferKeyword also counts as an answer.
  if (PrefsStore::HasKey(kKeywordKey)) return;
  FetchKeyword();
}

std::string BridgeChecker::GetKeyWord() {
  if (PrefsStore::HasKey(kKeywordKey)) return PrefsStore::GetString(kKeywordKey, "");
  return FetchKeyword();
}

void BridgeChecker::OnReferKeyword(const std::string& keyword) {
  // Stored as sent, also when empty: the platform has spoken and the asking ends.
  PrefsStore::SetString(kKeywordKey, keyword);
  PrefsStore::Save();
}

void BridgeChecker::OnReUpdate() {
  if (const auto& api = AppGlobals::PlatformAPI) api->GetConfigString(true);
}

void BridgeChecker::OnHomeConfigRefresh(const std::string& /*text*/) {}

void BridgeChecker::OnUserGroupUpdate(const std::string& group) {
  FeatureConfig::OnUserGroupUpdate(group);
}

void BridgeChecker::OnAdImpressionWithBid(const std::string& revenue) {
  const int value = ParseRevenue(revenue);
  // Unreadable text was parsed as 0, so it ends here together with zero and negative amounts.
  if (value <= 0) return;
  // The amount arrives in hundredths: "250" is reported as 2.5. Dividing by 100.0 rather than 100
  // keeps the fraction.
  ConversionEventTrigger::TriggerActionWithBundle(kActionAdLifetimeValue, value / 100.0, "");
}

void BridgeChecker::OnAdClk() { ConversionEventTrigger::TriggerAction(kActionAdClick); }

}  // namespace qv
