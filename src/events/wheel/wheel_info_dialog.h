#pragma once
// The wheel event's info dialog ("WheelInfoDialog"): the event's logo, the player's stars, the
// time left, the event's mission with its stages (or the event's description when opened as an
// automatic pop-up), a help button and the play button that leads, after a login and a network
// check, to the wheel match. The entry and this dialog hand each new event (a new start time) to
// the wheel data manager, which builds its mission.
//
// Objects: WheelInfoDialog/View/Title (Placeholder, Logo, Light1, Light2), .../View/Stars/Count,
// .../View/TimeLine/CountDown/Time, .../View/TimeLine/NextTips, .../View/Content/Desc,
// .../View/Content/Mission (Goal, MissionProgress with Node<i>, Count),
// .../View/Buttons/HelpButton, .../View/Buttons/PlayButton
// (its label "PLAY", or "DONE" once the event is over), .../View/CloseButton.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_events.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class ActivityDetail;
class Button;
class RectTransform;
class SceneObject;
class Text;
class WebRawImage;
class WheelMissionProgress;

class WheelEventTitleStyle : public Component {
 public:
  Ref<SceneObject> bgObj;
  Ref<WebRawImage> logoImage;
  void Setup(const ActivityDetail* eventDetail);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// The wheel event's pictures: none are packaged, the logo comes from the web.
class WheelAssetManager {
 public:
  static WheelAssetManager& Instance();
  std::shared_ptr<const void> GetWheelLogoSprite() const { return nullptr; }
};

class WheelEventInfoDialog : public IpadAdaptedDialogBaseT<WheelEventInfoDialogContext> {
 public:
  static constexpr const char* kName = "WheelInfoDialog";
  static constexpr const char* kStartTimeKey = "wheel_event_start_time";

  Ref<Button> backButton;
  Ref<Button> playButton;
  Ref<Button> helpButton;
  Ref<Text> eventName;
  Ref<Text> starsCount;
  Ref<Text> remainTime;
  TransformRef<RectTransform> light1;
  TransformRef<RectTransform> light2;
  Ref<Text> missionProTxt;
  Ref<Text> missionGoal;
  Ref<Text> buttonTxt;
  Ref<SceneObject> desc;
  Ref<SceneObject> mission;
  Ref<SceneObject> countDownObj;
  Ref<SceneObject> nextTipsObj;
  Ref<WheelEventTitleStyle> titleStyle;
  Ref<WheelMissionProgress> missionProgress;
  Sequence handsAnim;
  Sequence claimBtnAnimSeq;
  bool isEventEnd = false;

  static void ShowDialog(std::shared_ptr<ActivityDetail> eventDetail,
                         std::shared_ptr<WheelMission> mission, bool isGuide,
                         const std::string& page);
  // Hands a new event (another start time than the stored one) to the wheel data manager.
  static void CheckNewEvent(const ActivityDetail* record);
  // "hh:mm:ss" of the seconds left (hours may take more digits).
  static std::string FormatLeft(int64_t seconds);

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void Close(bool animated = true, bool sound = true);
  // The back key closes through Close, so a completed mission finishes the event there too.
  bool IgnoreEscape() const override;
  void OnHelpClick();
  void OnPlayClick();
  void OnEnter();
  void OnStarsChanged(int oldAmount, int newAmount);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static void RegisterTemplate();

 private:
  void StartLights();
  void ShowTime();
  Sequence lights_;
  bool listening_ = false;
};

}  // namespace qv
