/*
 * Translates between the places in the game that offer a video and the ad positions behind them.
 * OnStart fills the reward slots with callbacks that send named application events, and
 * TryLookVideo remembers the requesting place and shows its ad if one is ready. The outcome comes
 * back later through those events, which carry the remembered place. The slots must also be hooked
 * to the bridge by RewardAdSlot before any message reaches these callbacks.
 */
#include "services/ads/video_controller.h"

#include <string>

#include "core/events/app_event_dispatcher.h"
#include "core/util/app_globals.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/ref.h"
#include "services/ads/reward_ad_slot.h"
#include "services/analytics/conversion_event_trigger.h"

namespace qv {
namespace {

// The events sent for one ad position. There is no column for failure, so a failed ad sends no
// event from here.
struct EventRow {
  AdPosition position;
  const char* loaded;
  const char* rewarded;
  const char* closed;
  const char* clicked;
};

// The interstitial has no row and gets no callbacks from this class. Listeners match on the exact
// text, and the spelling is not uniform: some names use underscores, and ConstellationRevive is
// spelled "Relive" in its events.
constexpr EventRow kEventTable[] = {
    {AdPosition::FreeCoins, "freehintVideoLoaded", "freehintVideoRewarded", "freehintVideoClosed",
     "freehintVideoClicked"},
    {AdPosition::ShopVideo, "shopVideoLoaded", "shopVideoRewarded", "shopVideoClosed",
     "shopVideoClicked"},
    {AdPosition::NewModeRevive, "newmoderevive_video_loaded", "newmoderevive_video_rewarded",
     "newmoderevive_video_closed", "newmoderevive_video_clicked"},
    {AdPosition::NewModeReward, "newmodereward_video_loaded", "newmodereward_video_rewarded",
     "newmodereward_video_closed", "newmodereward_video_clicked"},
    {AdPosition::CarReward, "carVideoLoaded", "carVideoRewarded", "carVideoClosed",
     "carVideoClicked"},
    {AdPosition::LevelFinish, "levelFinishVideoLoaded", "levelFinishVideoRewarded",
     "levelFinishVideoClosed", "levelFinishVideoClicked"},
    {AdPosition::LevelChest, "levelChestVideoLoaded", "levelChestVideoRewarded",
     "levelChestVideoClosed", "levelChestVideoClicked"},
    {AdPosition::RewardCoins, "rewardCoinsVideoLoaded", "rewardCoinsVideoRewarded",
     "rewardCoinsVideoClosed", "rewardCoinsVideoClicked"},
    {AdPosition::ConstellationRevive, "constellationReliveVideoLoaded",
     "constellationReliveVideoRewarded", "constellationReliveVideoClosed",
     "constellationReliveVideoClicked"},
    {AdPosition::PigBank, "pigBankVideoLoaded", "pigBankVideoRewarded", "pigBankVideoClosed",
     "pigBankVideoClicked"},
    {AdPosition::Elephant, "elephantVideoLoaded", "elephantVideoRewarded", "elephantVideoClosed",
     "elephantVideoClicked"},
};

}  // namespace

void VideoController::RegisterMessages() {
  static const bool registered = [] {
    RegisterMessage("OnStart", &VideoController::OnStart);
    return true;
  }();
  (void)registered;
}

void VideoController::Awake() {
  RegisterMessages();
  MonoSingleton<VideoController>::Awake();
}

// Clears the slots of all positions, so another controller has to run OnStart after this to
// receive messages. The failure callback, which DestroyAll leaves in place, is not set by this
// class.
void VideoController::OnDestroy() { RewardAdSlot::DestroyAll(); }

std::optional<AdPosition> VideoController::ToAdPosition(VideoPosition position) {
  switch (position) {
    case VideoPosition::FreeCoins:
      return AdPosition::FreeCoins;
    case VideoPosition::ShopPanel:
      return AdPosition::ShopVideo;
    case VideoPosition::LevelFinish:
      return AdPosition::LevelFinish;
    case VideoPosition::RewardCoins:
      return AdPosition::RewardCoins;
    case VideoPosition::ConstellationRevive:
      return AdPosition::ConstellationRevive;
    case VideoPosition::PigBank:
      return AdPosition::PigBank;
    case VideoPosition::Elephant:
      return AdPosition::Elephant;
    case VideoPosition::LevelChest:
      return AdPosition::LevelChest;
    case VideoPosition::NewModeRevive:
      return AdPosition::NewModeRevive;
    case VideoPosition::NewModeReward:
      return AdPosition::NewModeReward;
    case VideoPosition::CarReward:
      return AdPosition::CarReward;
    // A place without an ad position yields nothing, which IsLoaded reports as not loaded, so no
    // video is shown for it.
    default:
      return std::nullopt;
  }
}

void VideoController::OnStart() {
  for (const EventRow& row : kEventTable) {
    Init(row.position, row.loaded, row.rewarded, row.closed, row.clicked);
  }
}

void VideoController::Init(AdPosition position, std::string_view loaded, std::string_view rewarded,
                           std::string_view closed, std::string_view clicked) {
  RewardAdSlot* slot = nullptr;
  // Setting a callback replaces the previous one, so a repeated Init does not make an event go out
  // twice.
  if (!RewardAdSlot::TryGetRewardAd(position, slot)) return;
  // The slots outlive this component; a weak handle keeps a late message from using it.
  Ref<VideoController> self(this);
  // Builds a callback that owns its copy of the event name, since it is kept in the slot long
  // after the string_view arguments are gone. The place is read from current_ when the message
  // arrives, not when the callback is made.
  auto dispatcher = [self](std::string name) {
    return [self, name = std::move(name)](AdPosition) {
      if (!self.alive()) return;
      AppGlobals::EventDispatcher().DispatchEventWith(name, self->current_);
    };
  };
  slot->OnVideoLoaded = dispatcher(std::string(loaded));
  slot->OnVideoRewarded = dispatcher(std::string(rewarded));
  slot->OnVideoClicked = dispatcher(std::string(clicked));
  slot->OnVideoClosed = [self, name = std::string(closed)](AdPosition p) {
    if (!self.alive()) return;
    // The show is logged on closing, whether or not a reward message came before, and ahead of the
    // event, so it is already recorded when listeners run.
    if (p != AdPosition::Interstitial) ConversionActionLog::LogVideoAdShow();
    AppGlobals::EventDispatcher().DispatchEventWith(name, self->current_);
  };
}

bool VideoController::IsLoaded(VideoPosition position) {
  std::optional<AdPosition> ad = ToAdPosition(position);
  if (!ad) return false;
  AdBridge* ads = AdBridge::Instance();
  // Asks whether the ad can be shown right now, and not merely IsAdLoaded, because TryLookVideo
  // shows it directly on a yes.
  return ads && ads->IsAdLoadedWhenShow(*ad);
}

bool VideoController::TryLookVideo(VideoPosition position) {
  // Set before the readiness check, so a failed attempt changes it too. Events of all positions
  // carry this latest place: after an attempt for FreeCoins, a load message for the shop video
  // sends "shopVideoLoaded" with FreeCoins. Listeners should tell the ad by the event name.
  current_ = position;
  if (!IsLoaded(position)) return false;
  AdBridge* ads = AdBridge::Instance();
  if (!ads) return false;
  // IsLoaded has already refused places without an ad position, so the FreeCoins fallback is not
  // reached.
  ads->ShowAd(ToAdPosition(position).value_or(AdPosition::FreeCoins));
  // ShowAd reports nothing back, so true means only that the show was requested; a reward must
  // wait for the rewarded event.
  return true;
}

}  // namespace qv
