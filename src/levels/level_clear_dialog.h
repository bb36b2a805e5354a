#pragma once
// The level-clear dialog: the strip of level circles moves on to the next level, a first pass
// pays the level's coins into the piggy bank, a rewarded video may offer extra coins, a job title
// that went up opens the level-clear chest, and at most one pop-up follows (a discount offer, an
// activity's introduction or an interstitial). It uploads the result and leads on to the next
// level or home; level 2 plays the back story's prelude once on the way.
//
// Objects: LevelClearDialog/View/Title, .../View/Stars, .../View/LevelStrip/Circle<1..4>/Text,
// .../View/PigBank, .../View/VideoBlock/{Multiple,Normal,VideoButton,ClaimButton,RewardText},
// .../View/DictButton, .../View/LeftEvents, .../View/Buttons/Home, .../View/Buttons/Next
// (shown once it grows in).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "services/ads/video_controller.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts.h"

namespace qv {

class Button;
class CanvasGroup;
class Image;
class LevelClearBox;
class ParticleSystem;
class PigBank;
class SceneObject;
class Text;

// The strip of four level circles: the level before, the level cleared (large), the next one and
// one more waiting outside; ShowCircleAnim moves it on by one level.
class LevelProgressUpdate : public Component {
 public:
  static constexpr float kDuration = 0.6f;
  Ref<CanvasGroup> circle1, circle2, circle3, circle4;
  // The passed and the current look of a circle.
  Color circleBgs[2];
  std::vector<Ref<Text>> levelText;
  Ref<Image> Point1, Point2, Point3;
  Color circleSprite;  // the look of a marker between passed levels
  Sequence _sequence;

  static LevelProgressUpdate* Build(SceneObject* parent);
  void SetData(int level);
  void ShowCircleAnim();
  void OnDestroy() override { _sequence.Kill(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// The loading panel in front of a dialog: shown now, `open` runs `before` seconds later with the
// panel raised above the new dialog, and the panel goes `after` seconds after that. Killing the
// returned sequence (or losing `host`) takes the panel away at once.
Sequence LoadingBeforeDialog(Component& host, std::function<void()> open, float before,
                             float after);

class LevelClearDialog : public DialogBaseT<LevelClearDialogContext> {
 public:
  static constexpr const char* kShowBackStoryKey = "showBackStory";
  static constexpr int kBackStoryLevel = 2;
  static constexpr int kDictFromLevel = 4;
  static constexpr int kInterstitialWithVideoFrom = 100;
  static constexpr float kMusicVolume = 0.4f;
  static constexpr float kButtonsAfterBank = 6.f, kButtonsAfter = 1.5f;
  static constexpr float kPopupDelay = 0.7f, kActivityDelay = 2.3f;
  static constexpr float kLoadingBefore = 1.8f, kLoadingAfter = 1.2f;
  static constexpr const char* kFinishPage = "finish_page";

  Ref<Text> titleText;
  Ref<Text> starsText;
  Ref<LevelProgressUpdate> levelProgress;
  Ref<PigBank> pigBank;
  Ref<SceneObject> starImg;
  Vector3 pigEndPos;
  Ref<SceneObject> adContent;
  Ref<SceneObject> multipleBlock;
  Ref<SceneObject> normalBlock;
  Ref<Text> multipleText;
  Ref<Text> multipleRewardCoinText;
  Ref<Text> normalRewardCoinText;
  Ref<Button> videoButton;
  Ref<Button> claimButton;
  Ref<SceneObject> loading;
  Ref<Text> rewardText;
  Ref<Button> nextButton;
  Ref<Text> nextButtonText;
  Ref<ParticleSystem> nextParticles;
  Ref<Image> breathingLight;
  Ref<Button> homeButton;
  Ref<Button> dictButton;
  Ref<SceneObject> leftEventRect;
  Ref<LevelClearBox> clearBox;

  int levelOrder = 0;
  int bankCoins = 0;
  bool showBank = false;
  bool isShowVideoContent = false;
  int rewardCoins = 50;
  bool isVideoRewarded = false;
  bool isClicked = false;
  bool isGoHome = false;
  bool playAudio = true;
  // Which pop-up the dialog chose: 0 none, 1 discount, 2 activity, 3 interstitial.
  int popupShown = 0;

  Sequence watchSeq, showBtnsSeq, tweener, pigSeq, nextSeq, lightSeq, closeSeq, loadingSeq;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  Sequence GetShowAnimation() override;
  bool IgnoreEscape() const override;
  void Dispose() override;

  void OnNextClicked();
  void OnBackClicked();
  void OnClaimClicked();
  void OnAdClicked();
  void OnDictClicked();
  void RefreshAdButton();
  // The video block's amounts and buttons (only called with video content).
  void SetupVideoReward();

  // Registers "Dialogs/LevelClearDialog".
  static void RegisterTemplate();

 private:
  void UploadResult();
  void PopupActivityDialog();
  void TryShowInterstitialAd();
  void ShowLoadingBeforeDialog(std::function<void()> action);
  void ShowEntryAndButtons();
  void PigFlyAnim();
  void OpenChest();
  void GoOn();
  void BeforeClose();
  void Finish();
  void OnVideoLoaded(AppEvent<VideoPosition>& event);
  void OnVideoRewarded(AppEvent<VideoPosition>& event);
  void OnVideoClosed(AppEvent<VideoPosition>& event);
  bool videoListening_ = false;
  bool pulsing_ = false;
  bool leaving_ = false;
  bool finished_ = false;
  bool bankPaid_ = false;
};

}  // namespace qv
