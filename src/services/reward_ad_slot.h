#pragma once
// One slot per ad position turning the ad bridge's messages into callbacks the video controller
// sets. The table holds a slot for every position and is created on first use.
#include <functional>

#include "services/ad_bridge.h"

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
  // The slot's five actions for its position. The closed action also reloads the ad when the Java
  // side asks for reload on close, whether or not a closed callback is set.
  void RegisterCallbacks(AdBridge& bridge);

  // nullptr for a value that is not a position.
  static RewardAdSlot* TryGetRewardAd(AdPosition position);
  static bool TryGetRewardAd(AdPosition position, RewardAdSlot*& slot);
  // Clears the loaded, rewarded, closed and clicked callbacks of every slot.
  static void DestroyAll();
};

}  // namespace qv
