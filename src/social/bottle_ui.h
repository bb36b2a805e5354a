#pragma once
// The drift bottle screens: the bottle widget on home and in the level-clear dialog, the info
// dialog (progress, send or play, picks), the send dialog, the receive dialog (ripples, then a
// bottle or a starfish rises), the open dialog of one message and the list of received bottles.
// All state is the manager's (drift_bottle_manager.h). Message texts are shown as plain text.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_social.h"

namespace qv {

class ActivityDetail;
class Button;
class DriftBottleMessage;
class Image;
class InputField;
class ParticleSystem;
class RectTransform;
class SceneObject;
class Text;
class WebRawImage;

namespace bottle_names {
inline constexpr const char* Info = "DriftBottleInfoDialog";
inline constexpr const char* Send = "SendDriftBottleDialog";
inline constexpr const char* Receive = "ReceiveDriftBottleDialog";
inline constexpr const char* Open = "OpenDriftBottleDialog";
inline constexpr const char* MyBottles = "MyBottleDialog";
inline constexpr const char* Guide = "DriftBottleGuideDialog";
}  // namespace bottle_names

class DriftBottleCollector : public Component {
 public:
  Ref<Image> bottleImg;
  Ref<Text> progressTxt;
  Ref<Button> eventButton;
  Ref<SceneObject> maskTransform;
  float minSize = 0;
  float maxSize = 0;
  bool isAutoSetting = true;
  std::string clickLable;
  std::vector<std::string> bottleSprites;  // not full, full
  Ref<SceneObject> starParticle;
  Ref<SceneObject> guideRect;
  std::shared_ptr<ActivityDetail> eventDetail;
  float countDownTemp = 0;
  bool initOnStart = false;

  void Init();
  bool Setup(bool showAll);
  void DoubleSetup();
  void Refresh(bool showAll, float duration);
  void OnDriftBottleClick();

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // The widget under `parent` ("DriftBottleCollector"), inactive until Init shows it.
  static DriftBottleCollector* Build(SceneObject* parent, const std::string& clickLabel);

 private:
  void ShowAndLog();
  void OpenInfo();
  int resetListener_ = 0;
  Sequence fillSeq_;
};

class DriftBottleInfoDialog : public DialogBaseT<DriftBottleInfoDialogContext> {
 public:
  Ref<Text> countDownTxt, progressTxt, contentTxt, sendBtnTxt, pickPriceTxt, freeCountTxt;
  Ref<SceneObject> proRectTransform;
  float maxSize = 0;
  Ref<Image> progressImg;
  Ref<Button> sendBtn, pickBtn, myBottleBtn;
  Ref<SceneObject> pickFreeGp, pickCoinsGp, coinCountGp;
  Ref<Image> bottleObj;       // from the second event on, that event's own bottle
  Ref<WebRawImage> webBgImg;  // the event's own background, shown once it has loaded
  bool isHasFreeChance = false;
  int limitSeconds = 0;
  bool isDoingTransition = false;

  static void ShowDialog(std::shared_ptr<ActivityDetail> activity);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void FixedUpdate() override;
  void OnDisable() override;
  void RefreshProgress();
  void RefreshPickState();
  void OnPickClick();
  void OnSendClickEvent();
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void StartLimitCountDown();
  void OnLimitTick(int seconds);
  void TryPick();
  void PickAgain();
};

class SendDriftBottleDialog : public DialogBaseT<DialogContextBase> {
 public:
  Ref<InputField> inputField;
  Ref<Button> sendBtn;
  static void ShowDialog();
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void OnSendClickEvent();
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class ReceiveDriftBottleDialog : public DialogBaseT<DriftBottleDialogContext> {
 public:
  static constexpr float kRippleSeconds = 1.2f;
  static constexpr float kRiseTimeScale = 1.2f;
  Ref<Image> rippleImg;
  Ref<Image> bottleImg;
  Ref<ParticleSystem> particleSystem;  // the splash of each ripple
  Ref<WebRawImage> webBgImg;           // the event's own sea, shown once it has loaded
  std::string bottleSprite = "Sprites/Bottle/bottle_full";
  std::string starfishSprite = "Sprites/Bottle/starfish";
  Ref<Text> pickPriceTxt;
  std::vector<Ref<Text>> titles;     // undecided, new message, nothing found
  std::vector<Ref<Button>> buttons;  // open, pick again free, pick again for coins
  int pickCount = 0;
  bool requestComplete = false;

  // The pick that follows a sent bottle: always asks the server, costs nothing.
  static void ShowDialog();
  static void ShowDialog(bool isHasFreeChance, DialogAction pickAgain,
                         DialogAction refreshPickState);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void HandleMessage(const std::string* reply, int kind);
  void OnOpenClickEvent();
  void OnPickClickEvent();
  void OnDestroy() override;
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void RequestDriftBottle();
  void OnRequestError();
  void NextRipple();
  void PlayRipple();
  void BottleAnimation();
  void ShowResult();
  Sequence seq_;
  Vector2 bottleHome_;  // where the bottle floats once risen
  bool bottleHomeKnown_ = false;
};

class OpenDriftBottleDialog : public DialogBaseT<DriftBottleDialogContext> {
 public:
  Ref<Text> regionTxt, dateTxt, messageTxt;
  Ref<Button> shareBtn;
  static void ShowDialog(std::shared_ptr<DriftBottleDialogContext> context);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class MyBottleDialog : public DialogBaseT<DialogContextBase> {
 public:
  Ref<SceneObject> content;
  Ref<SceneObject> notMessageContent;
  static void ShowDialog();
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// The event's announcement: time left, how full the bottle is, and a way to go and play. It pops up
// by itself on home and after a cleared level.
class DriftBottleGuideDialog : public DialogBaseT<DriftBottleGuideDialogContext> {
 public:
  Ref<Text> countDownTxt, progressTxt;
  Ref<Image> progressImg;
  Ref<Button> sendBtn, closeBtn;
  Ref<SceneObject> proRectTransform;
  float maxSize = 0;

  static void ShowDialog(std::shared_ptr<ActivityDetail> activity, std::string page);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void FixedUpdate() override;
  void RefreshProgress();
  void OnSendClickEvent();
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// A sideways nudge out and back that repeats while the object is shown, from where it was laid
// out.
class DriftBottlePickAnim : public Component {
 public:
  static constexpr float kToX = -120;
  static constexpr float kHalfSwing = 0.5f;
  Vector2 oriPos;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void Stop();
  Sequence sequence;
};

// One received message in the list.
class MyBottleCell : public Component {
 public:
  Ref<Text> messageTxt;
  Ref<SceneObject> newMark;
  std::shared_ptr<DriftBottleMessage> dataSource;
  void Bind(std::shared_ptr<DriftBottleMessage> message);
  void OnShareClick();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

namespace bottle_ui {
void RegisterDialogs();
// The current drift bottle activity, when one is bound by the scheduler.
std::shared_ptr<ActivityDetail> CurrentActivity();
// "Ends in: hh:mm:ss" of the event by server time, "Finished" once it is over.
std::string LeftTimeText(const ActivityDetail* event);
// Sends the player to the next level: from the main scene the game page, else the level scene.
void GoPlay();
// The event's pop-up: binds it and opens the guide dialog for the page it pops up on.
void PopupGuide(std::shared_ptr<ActivityDetail> activity, const std::string& page);
void ShareBottle(const DriftBottleMessage& message);
// The home screen's bottle ("DriftBottleCollector" on the page), bound when it starts.
DriftBottleCollector* BuildHomeWidget(SceneObject* page);
}  // namespace bottle_ui

}  // namespace qv
