#pragma once
// One slot per ad position turning the ad bridge's messages into callbacks the video controller
// sets. The table holds a slot for every position and is created on first use.
#include <functional>

#include "services/ads/ad_bridge.h"

namespace qv {

class RewardAdSlot {
 public:
  using Callback = std::function<void(AdPosition)>;

  explicit RewardAdSlot(AdPosition position) : ViewId(position) {}

  AdPosition ViewId;
  Callback OnVideoLoaded;
  Callback OnVideoRewarded;
  Callback OnVideoClosed;
  Callback OnVideoClicked;
  Callback OnVideoFailure;

  // Registers every slot's actions with the bridge.
  static void RegisterAllAdCallbacks(AdBridge& bridge);
  // Hooks this slot's callbacks to the bridge. Closing also asks for the next ad when the platform
  // wants a reload after each close, even for a slot nobody listens to.
  void RegisterCallbacks(AdBridge& bridge);

  // nullptr for a value that is not a position.
  static RewardAdSlot* TryGetRewardAd(AdPosition position);
  static bool TryGetRewardAd(AdPosition position, RewardAdSlot*& slot);
  // Drops the listeners (failure excepted) so that a screen that is gone is not called back.
  static void DestroyAll();
};

}  // namespace qv
