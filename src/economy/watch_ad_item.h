#pragma once
// The shop's free-coins row: the first tap gives the coins outright, later taps play the shop
// video, whose reward the row pays when the video closes (the shop's own free-coins offer only
// opens after the shop has closed, so nobody else would).
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/ads/video_controller.h"

namespace qv {

class Button;
class SceneObject;
class Text;

class WatchAdItem : public Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/ShopWatchAdItem";
  static constexpr const char* kFreeTakenKey = "shop_free_credits";
  static constexpr const char* kFreeSource = "shop_free";
  static constexpr const char* kVideoSource = "shop_video_ad";
  static constexpr const char* kNotReadyText = "Ads Not Ready";

  Ref<Button> watchButton;
  Ref<Text> watchLabel;
  Ref<Text> numText;
  Ref<SceneObject> videoImage;
  std::string buttonSprites[2];
  int RewardCredits = 0;
  bool rewarded = false;

  void Init();
  void Dispose();
  void ShowButton();
  void HideButton();
  void OnWatchClicked();

  void Start() override { Init(); }
  void OnDestroy() override { Dispose(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  static SceneObject* Build(SceneObject* parent);

 private:
  void SetLook(bool active);
  void OnVideoLoaded(AppEvent<VideoPosition>& event);
  void OnVideoRewarded(AppEvent<VideoPosition>& event);
  void OnVideoClosed(AppEvent<VideoPosition>& event);
  bool listening_ = false;
};

}  // namespace qv
