/*
 * Connects bridge messages to replaceable per-position callbacks. RegisterAllAdCallbacks hooks
 * each slot to a bridge once, and listeners then set or clear the slot's callbacks as they come
 * and go. A message whose callback is empty is ignored, except that a close may still request the
 * next ad.
 */
#include "services/ads/reward_ad_slot.h"

#include <map>

namespace qv {
namespace {

std::map<AdPosition, RewardAdSlot>& Table() {
  static std::map<AdPosition, RewardAdSlot> table = [] {
    std::map<AdPosition, RewardAdSlot> t;
    for (AdPosition p : kAllAdPositions) t.emplace(p, RewardAdSlot(p));
    return t;
  }();
  return table;
}

}  // namespace

void RewardAdSlot::RegisterAllAdCallbacks(AdBridge& bridge) {
  for (auto& [position, slot] : Table()) slot.RegisterCallbacks(bridge);
}

void RewardAdSlot::RegisterCallbacks(AdBridge& bridge) {
  // The slots live in a static table, so the actions may keep a pointer to them.
  RewardAdSlot* self = this;
  const AdPosition p = ViewId;
  // The callback is looked up when the message arrives, not captured now, so one set or cleared
  // after registration takes effect without registering again.
  bridge.RegisterAdLoaded(p, [self, p] {
    if (self->OnVideoLoaded) self->OnVideoLoaded(p);
  });
  bridge.RegisterAdRewarded(p, [self, p] {
    if (self->OnVideoRewarded) self->OnVideoRewarded(p);
  });
  bridge.RegisterAdClicked(p, [self, p] {
    if (self->OnVideoClicked) self->OnVideoClicked(p);
  });
  bridge.RegisterAdFailure(p, [self, p] {
    if (self->OnVideoFailure) self->OnVideoFailure(p);
  });
  bridge.RegisterAdClosed(p, [self, p] {
    if (self->OnVideoClosed) self->OnVideoClosed(p);
    // The callback may have destroyed the bridge, so it is looked up again.
    AdBridge* ads = AdBridge::Instance();
    if (ads && ads->IsLoadAdOnVideoClose(p)) ads->LoadAd(p);
  });
}

RewardAdSlot* RewardAdSlot::TryGetRewardAd(AdPosition position) {
  auto& table = Table();
  auto it = table.find(position);
  return it == table.end() ? nullptr : &it->second;
}

bool RewardAdSlot::TryGetRewardAd(AdPosition position, RewardAdSlot*& slot) {
  slot = TryGetRewardAd(position);
  return slot != nullptr;
}

void RewardAdSlot::DestroyAll() {
  // Only the callbacks are cleared. The actions held by the bridge stay registered, so closing
  // still reloads and a new listener just has to set its callbacks.
  for (auto& [position, slot] : Table()) {
    slot.OnVideoLoaded = nullptr;
    slot.OnVideoRewarded = nullptr;
    slot.OnVideoClosed = nullptr;
    slot.OnVideoClicked = nullptr;
  }
}

}  // namespace qv
