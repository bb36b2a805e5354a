/*
 * Passes ad requests to the platform's Java ad class, with the position as an integer. Awake binds
 * the class; later calls need both the interop and the bound class, and otherwise do nothing or
 * answer false. The pay rule holds back loads and readiness queries.
 */
#include "services/ad_bridge.h"

#include <cstdint>
#include <string>

#include "core/app_globals.h"
#include "economy/purchase_data.h"
#include "platform/java_interop.h"
#include "platform/platform_receivers.h"
#include "services/feature_config.h"
#include "services/platform_bridge.h"

namespace qv {
namespace {

JavaInterop* Interop() {
  const auto& api = AppGlobals::PlatformAPI;
  return api ? api->GetJavaInterop() : nullptr;
}

// The enumerator's number is what Java receives, for example 8 for ShopVideo, so the values must
// agree on both sides.
JavaArgs PositionArg(AdPosition position) { return {static_cast<int32_t>(position)}; }

}  // namespace

void AdBridge::Awake() {
  MonoSingleton<AdBridge>::Awake();
  if (JavaInterop* interop = Interop()) {
    ad_class_ = interop->BindClass(AppGlobals::GetJavaClassName(platform_receivers::kAdJavaClass));
  }
}

bool AdBridge::PassesPayModeRule(AdPosition position) {
  // At 0 or below every position passes. Above 0, Interstitial is refused, for example, while
  // ShopVideo passes.
  if (PurchaseData::GetHillHeight() <= 0) return true;
  switch (position) {
    case AdPosition::ShopVideo:
    case AdPosition::RewardCoins:
      return true;
    case AdPosition::FreeCoins:
      return FeatureConfig::IsFreeHintLimitFuncEnable();
    default:
      return false;
  }
}

void AdBridge::LoadAd(AdPosition position) {
  JavaInterop* interop = Interop();
  if (!interop || !ad_class_ || !PassesPayModeRule(position)) return;
  interop->CallVoid(*ad_class_, "loadAd", PositionArg(position));
}

// The pay rule is not applied here; for a withheld position it is the readiness queries that
// answer false.
void AdBridge::ShowAd(AdPosition position) {
  JavaInterop* interop = Interop();
  if (!interop || !ad_class_) return;
  interop->CallVoid(*ad_class_, "showAd", PositionArg(position));
}

bool AdBridge::IsAdLoaded(AdPosition position) {
  JavaInterop* interop = Interop();
  if (!interop || !ad_class_ || !PassesPayModeRule(position)) return false;
  return interop->CallBool(*ad_class_, "isAdLoaded", PositionArg(position));
}

bool AdBridge::IsAdLoadedWhenShow(AdPosition position) {
  JavaInterop* interop = Interop();
  if (!interop || !ad_class_ || !PassesPayModeRule(position)) return false;
  return interop->CallBool(*ad_class_, "isAdLoadedWhenShow", PositionArg(position));
}

}  // namespace qv
