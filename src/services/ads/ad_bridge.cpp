/*
 * Carries ad requests to the platform's Java ad class and brings its messages back to actions
 * registered per position. Requests go out as a position number. Ad messages come in as text: each
 * handler picks the map for its kind of event, and Run parses the position, finds the action and
 * calls it. Video messages go to the ports instead, and the wake message leads the player to the
 * daily bonus or the challenge scene.
 */
#include "services/ads/ad_bridge.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <string>

#include "core/player/pay_mode.h"
#include "core/scenes/scene_navigator.h"
#include "core/util/app_globals.h"
#include "core/util/misc_util.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/util/log.h"
#include "platform/java_interop.h"
#include "platform/platform_bridge.h"
#include "platform/platform_receivers.h"
#include "services/account/feature_config.h"
#include "services/ads/reward_ad_slot.h"
#include "services/ports.h"

namespace qv {
namespace {

namespace rx = platform_receivers;

JavaInterop* Interop() {
  const auto& api = AppGlobals::PlatformAPI;
  return api ? api->GetJavaInterop() : nullptr;
}

JavaArgs PositionArg(AdPosition position) { return {static_cast<int32_t>(position)}; }

// The home screen is the home page of the main scene.
bool IsHomeShowing() {
  return SceneManager::GetActiveScene().name() == "Main_New" &&
         MiscUtil::GetCurrentSceneName() == "home";
}

}  // namespace

// The whole text must be the number of a listed position. "12x" fails because parsing stops before
// the end, and " 12" or "+12" because from_chars accepts neither a leading space nor a plus sign.
// A number too large for int fails as well. Checking against kAllAdPositions keeps unknown numbers
// from being cast to the enum.
std::optional<AdPosition> ParseAdPosition(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  for (AdPosition p : kAllAdPositions) {
    if (static_cast<int>(p) == value) return p;
  }
  return std::nullopt;
}

void AdBridge::RegisterMessages() {
  // The static initializer runs once per process, so the handlers are registered a single time
  // even if Awake runs again on another bridge.
  static const bool registered = [] {
    RegisterMessage(std::string(rx::kOnAdLoaded), &AdBridge::OnAdLoaded);
    RegisterMessage(std::string(rx::kOnAdRewarded), &AdBridge::OnAdRewarded);
    RegisterMessage(std::string(rx::kOnAdClicked), &AdBridge::OnAdClicked);
    RegisterMessage(std::string(rx::kOnAdClosed), &AdBridge::OnAdClosed);
    RegisterMessage(std::string(rx::kOnAdFailure), &AdBridge::OnAdFailure);
    RegisterMessage(std::string(rx::kOnVideoShown), &AdBridge::OnVideoShown);
    RegisterMessage(std::string(rx::kOnVideoClosed), &AdBridge::OnVideoClosed);
    RegisterMessage(std::string(rx::kOnInstantWakeInvoke), &AdBridge::OnInstantWakeInvoke);
    return true;
  }();
  (void)registered;
}

void AdBridge::Awake() {
  RegisterMessages();
  MonoSingleton<AdBridge>::Awake();
  loaded_.clear();
  rewarded_.clear();
  clicked_.clear();
  closed_.clear();
  failure_.clear();
  if (JavaInterop* interop = Interop()) {
    ad_class_ = interop->BindClass(AppGlobals::GetJavaClassName(rx::kAdJavaClass));
  }
  if (!ad_class_) Log::Info("ad class not reachable; no ads this run");
  // Has to follow the clears above, which would wipe actions registered earlier. It runs even
  // without the ad class.
  RewardAdSlot::RegisterAllAdCallbacks(*this);
}

bool AdBridge::PassesPayModeRule(AdPosition position) {
  if (pay_mode::Height() <= 0) return true;
  // Above a height of 0 this is a list of exceptions: a position added to the enum is refused
  // until it gets a case here.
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

// Leaves out the pay rule that LoadAd applies, so a caller learns that a position is withheld from
// IsAdLoaded or IsAdLoadedWhenShow.
void AdBridge::ShowAd(AdPosition position) {
  JavaInterop* interop = Interop();
  if (!interop || !ad_class_) return;
  interop->CallVoid(*ad_class_, "showAd", PositionArg(position));
}

// False can mean a "no" from Java or that the ad class cannot be reached; callers cannot tell the
// two apart.
bool AdBridge::CallQuery(const char* method, AdPosition position) {
  JavaInterop* interop = Interop();
  if (!interop || !ad_class_) return false;
  return interop->CallBool(*ad_class_, method, PositionArg(position));
}

bool AdBridge::IsAdLoaded(AdPosition position) {
  // The rule is tested first, so a refused position never gets as far as a Java call.
  return PassesPayModeRule(position) && CallQuery("isAdLoaded", position);
}

bool AdBridge::IsAdLoadedWhenShow(AdPosition position) {
  return PassesPayModeRule(position) && CallQuery("isAdLoadedWhenShow", position);
}

// Asks Java directly, without the pay rule.
bool AdBridge::IsLoadAdOnVideoClose(AdPosition position) {
  return CallQuery("isLoadAdOnVideoClose", position);
}

void AdBridge::RegisterAdLoaded(AdPosition position, Action action) {
  // Each position holds one action per kind of event, so registering again replaces the earlier
  // one. Registering an empty action switches the event off, because Run skips empty ones. The
  // same goes for the four methods below.
  loaded_[position] = std::move(action);
}
void AdBridge::RegisterAdRewarded(AdPosition position, Action action) {
  rewarded_[position] = std::move(action);
}
void AdBridge::RegisterAdClicked(AdPosition position, Action action) {
  clicked_[position] = std::move(action);
}
void AdBridge::RegisterAdClosed(AdPosition position, Action action) {
  closed_[position] = std::move(action);
}
void AdBridge::RegisterAdFailure(AdPosition position, Action action) {
  failure_[position] = std::move(action);
}

void AdBridge::Run(const ActionMap& map, const std::string& text, std::string_view kind) {
  std::optional<AdPosition> position = ParseAdPosition(text);
  if (!position) {
    Log::Warning("ad " + std::string(kind) + " message with bad position \"" + text + "\"");
    return;
  }
  auto it = map.find(*position);
  // Having no action for a position is normal and passes silently, unlike a position that cannot
  // be parsed, which is logged.
  if (it == map.end() || !it->second) return;
  // A copy: the action may register a replacement for itself.
  Action action = it->second;
  // Exceptions end here, so a failing action does not reach the code that delivered the platform's
  // message.
  try {
    action();
  } catch (const std::exception& e) {
    Log::Error("ad " + std::string(kind) + " action failed: " + e.what());
  } catch (...) {
    Log::Error("ad " + std::string(kind) + " action failed");
  }
}

void AdBridge::OnAdLoaded(const std::string& text) { Run(loaded_, text, "loaded"); }
void AdBridge::OnAdRewarded(const std::string& text) { Run(rewarded_, text, "rewarded"); }
void AdBridge::OnAdClicked(const std::string& text) { Run(clicked_, text, "clicked"); }
void AdBridge::OnAdClosed(const std::string& text) { Run(closed_, text, "closed"); }
void AdBridge::OnAdFailure(const std::string& text) { Run(failure_, text, "failure"); }

// The video messages carry no position, so the port learns only that a video started or ended, not
// which ad it was.
void AdBridge::OnVideoShown() { services::ports().videoPlaying(true); }

void AdBridge::OnVideoClosed() { services::ports().videoPlaying(false); }

// Handles at most one notification per call, the daily bonus before the daily challenge. The flags
// in AppGlobals mark each as dealt with, so a repeated message does not show it again.
void AdBridge::OnInstantWakeInvoke() {
  const auto& api = AppGlobals::PlatformAPI;
  if (!api) return;
  if (!AppGlobals::IsInstantWakeNotifyShow && api->IsFromInstantWakeNotify()) {
    if (!IsHomeShowing()) {
      // Returns with IsInstantWakeNotifyShow still false, so the bonus is not used up: a later
      // call that finds the home page showing opens it and sets the flag.
      SceneNavigator::GotoHomeScene(true);
      return;
    }
    services::ports().showDailyBonus();
    AppGlobals::isShowDailyBounsDialog = true;
    AppGlobals::IsInstantWakeNotifyShow = true;
    return;
  }
  if (!AppGlobals::IsDailyChallengeNotifyShow && api->IsFromDailyChallengeNotify() &&
      services::ports().isDailyChallengeShown()) {
    // If the player is already in the challenge scene it is not loaded again, but the notification
    // still counts as handled.
    if (SceneManager::GetActiveScene().name() != "CrossChallenge") {
      SceneNavigator::GotoCrossChallengeScene(true);
    }
    AppGlobals::IsDailyChallengeNotifyShow = true;
  }
}

}  // namespace qv
