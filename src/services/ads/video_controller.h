#pragma once
// The one way features show rewarded videos: by what the video is for. Each ad message of a
// position becomes an app event named after it ("shopVideoRewarded" ...) carrying the video
// position asked for last, which the features listen to for their rewards. Kept across scene
// loads on the persistent master object.
#include <memory>
#include <optional>
#include <string_view>

#include "core/objects/mono_singleton.h"
#include "services/ads/ad_bridge.h"

namespace qv {

enum class VideoPosition {
  None = 0,
  FreeCoins = 1,
  ShopPanel = 2,
  LevelFinish = 3,
  RewardCoins = 4,
  ConstellationRevive = 5,
  PigBank = 6,
  Elephant = 7,
  LevelChest = 8,
  ErrorFeedback = 9,
  NewModeRevive = 10,
  NewModeReward = 11,
  CarReward = 12,
};

class VideoController : public MonoSingleton<VideoController> {
 public:
  // Registers the "OnStart" message of the master object's start-up broadcast (once per process).
  static void RegisterMessages();

  // The ad position of a video; nothing for ErrorFeedback and values outside the table.
  static std::optional<AdPosition> ToAdPosition(VideoPosition position);

  void Awake() override;
  void OnDestroy() override;
  // Binds every position of the event table to its slot.
  void OnStart();
  // Turns the slot's callbacks into the given dispatcher events, so screens listen by name.
  void Init(AdPosition position, std::string_view loaded, std::string_view rewarded,
            std::string_view closed, std::string_view clicked);

  // Remembers the position even when its video is not ready, so the events of whatever plays next
  // carry it. True when the video was sent to be shown.
  bool TryLookVideo(VideoPosition position);
  bool IsLoaded(VideoPosition position);

  VideoPosition CurrentVideoPosition() const { return current_; }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  VideoPosition current_ = VideoPosition::None;
};

}  // namespace qv
