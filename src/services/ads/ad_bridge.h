#pragma once
// The game's side of the platform's ad class: load, show and ask about the ad of a position, and
// the platform's ad messages turned into per-position actions. Lives on an object named "AdBridge"
// (where the platform sends the ad messages) kept across scene loads. Without the Java ad class
// loads and shows do nothing and nothing is ever loaded, so no video is offered.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/objects/mono_singleton.h"

namespace qv {

class JavaClass;

// Numbering fixed by the Java ad class.
enum class AdPosition {
  Interstitial = 2,
  FreeCoins = 4,
  CarReward = 5,
  LevelFinish = 6,
  LevelChest = 7,
  ShopVideo = 8,
  RewardCoins = 9,
  ConstellationRevive = 10,
  Elephant = 11,
  PigBank = 12,
  NewModeRevive = 17,
  NewModeReward = 18,
};

// Network ids of the ad configuration.
enum class AdNetwork {
  None = 0,
  AudienceNetwork = 1,
  Admob = 2,
  Mopub = 4,
  Vungle = 7,
  Extra = 8,  // a further network of the mediation
  AppLovin = 9,
  MopubBanner = 10,
};

// Every position, in numbering order.
inline constexpr AdPosition kAllAdPositions[] = {
    AdPosition::Interstitial, AdPosition::FreeCoins,           AdPosition::CarReward,
    AdPosition::LevelFinish,  AdPosition::LevelChest,          AdPosition::ShopVideo,
    AdPosition::RewardCoins,  AdPosition::ConstellationRevive, AdPosition::Elephant,
    AdPosition::PigBank,      AdPosition::NewModeRevive,       AdPosition::NewModeReward,
};

// The position of a message text: whole decimal text naming a known position, else nothing.
std::optional<AdPosition> ParseAdPosition(std::string_view text);

class AdBridge : public MonoSingleton<AdBridge> {
 public:
  using Action = std::function<void()>;

  // Registers the platform messages (once per process).
  static void RegisterMessages();

  void Awake() override;

  void LoadAd(AdPosition position);
  // Passed on even in pay mode: the caller already decided the player gets this video.
  void ShowAd(AdPosition position);
  bool IsAdLoaded(AdPosition position);
  // The ad is ready to be shown now.
  bool IsAdLoadedWhenShow(AdPosition position);
  bool IsLoadAdOnVideoClose(AdPosition position);

  // One action per position and message kind: registering again replaces it.
  void RegisterAdLoaded(AdPosition position, Action action);
  void RegisterAdRewarded(AdPosition position, Action action);
  void RegisterAdClicked(AdPosition position, Action action);
  void RegisterAdClosed(AdPosition position, Action action);
  void RegisterAdFailure(AdPosition position, Action action);

  // Platform messages; the text is the position number.
  void OnAdLoaded(const std::string& text);
  void OnAdRewarded(const std::string& text);
  void OnAdClicked(const std::string& text);
  void OnAdClosed(const std::string& text);
  void OnAdFailure(const std::string& text);
  void OnVideoShown();
  void OnVideoClosed();
  // The game was brought up from one of its notifications.
  void OnInstantWakeInvoke();

  // A paying player only gets the shop and reward-coin videos (and the free-hint video when its
  // limit function is on).
  static bool PassesPayModeRule(AdPosition position);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  using ActionMap = std::map<AdPosition, Action>;
  static void Run(const ActionMap& map, const std::string& text, std::string_view kind);
  bool CallQuery(const char* method, AdPosition position);

  std::shared_ptr<const JavaClass> ad_class_;
  ActionMap loaded_;
  ActionMap rewarded_;
  ActionMap clicked_;
  ActionMap closed_;
  ActionMap failure_;
};

}  // namespace qv
