/*
 * Puts one ad-removal test in front of the ad bridge. Each call asks IsAdsRemoved afresh, so a
 * purchase counts from the next call on; only then is the bridge looked up, and with no bridge
 * loads and shows do nothing and the queries answer false.
 */
#include "services/ads/ad_service.h"

#include "core/util/app_globals.h"
#include "platform/platform_bridge.h"
#include "services/ports.h"

namespace qv {

bool AdService::IsAdsRemoved() {
  if (AppGlobals::IsNOAdFree) return true;
  if (const auto& api = AppGlobals::PlatformAPI) {
    if (api->IsAdFreeUser() || api->IsSubscriptionAvailable()) return true;
  }
  const bool bigOrder = services::ports().isPurchasedOrderAbovePrice(kAdsRemovedPrice);
  const bool member = services::ports().isPurchasedOrderContainSku(kVipMembershipSku);
  // An order of 9.99 alone removes the ads; the same order together with the membership does not,
  // unless one of the earlier checks already answered true.
  return bigOrder && !member;
}

void AdService::LoadAd(AdPosition position) {
  if (IsAdsRemoved()) return;
  if (AdBridge* ads = AdBridge::Instance()) ads->LoadAd(position);
}

void AdService::ShowAd(AdPosition position) {
  if (IsAdsRemoved()) return;
  if (AdBridge* ads = AdBridge::Instance()) ads->ShowAd(position);
}

bool AdService::IsAdLoaded(AdPosition position) {
  if (IsAdsRemoved()) return false;
  AdBridge* ads = AdBridge::Instance();
  return ads && ads->IsAdLoaded(position);
}

bool AdService::IsAdLoadedWhenShow(AdPosition position) {
  if (IsAdsRemoved()) return false;
  AdBridge* ads = AdBridge::Instance();
  return ads && ads->IsAdLoadedWhenShow(position);
}

}  // namespace qv
