#pragma once
// The gate in front of the ad bridge for the interstitial: a player who bought ad removal (or is
// otherwise ad-free) never gets one. Rewarded videos go to the ad bridge directly.
#include <functional>
#include <string_view>

#include "services/ads/ad_bridge.h"

namespace qv {

class AdService {
 public:
  // Price from which a purchase removes the ads, and the membership product that keeps them.
  static constexpr double kAdsRemovedPrice = 6.99;
  static constexpr std::string_view kVipMembershipSku = "vip_membership";

  static void LoadAd(AdPosition position);
  static void ShowAd(AdPosition position);
  static bool IsAdLoaded(AdPosition position);
  static bool IsAdLoadedWhenShow(AdPosition position);

  // Ad-free user, active subscription, or an order of 6.99 or more without the membership.
  static bool IsAdsRemoved();
};

}  // namespace qv
