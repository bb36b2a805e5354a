#pragma once
// The ways into the Boggle battle and its small dialogs: the home screen's event entry (shown
// while a Boggle battle event runs, with its time left), "BoggleEventInfoDialog" (the event's
// picture, time left and win-task bar, and the play button into the match), the two-page rules
// "BoggleHowPlayDialog" and "BoggleGoBackDialog", which asks before leaving a battle.
//
// Paths: Canvas/HomePage/BoggleEventEntry/{Button,Time}, Canvas/HomePage/BoggleEntry/Button;
// BoggleEventInfoDialog/View/{Title,Content/RemainTime,Content/EndNotice,Content/TaskProgress,
// Content/Wins,Guide,Buttons/HowPlay,Buttons/Play}; BoggleHowPlayDialog/View/{Pages/Page0,
// Pages/Page1,Dots/Dot<i>,Dots/LeftButton,Dots/RightButton,CloseButton};
// BoggleGoBackDialog/View/Buttons/{Cancel,GoHome}.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/server/activity_detail.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_battles.h"

namespace qv {

class Button;
class Image;
class TaskProgressView;
class Text;
class WebRawImage;

// "hh:mm:ss" from seconds left, the hours not wrapped at 24.
std::string BoggleTimeText(int64_t seconds);

class BoggleEventEntry : public Component {
 public:
  static constexpr const char* kObjectName = "BoggleEventEntry";

  Ref<Button> eventButton;
  Ref<Text> titleText;
  std::shared_ptr<ActivityDetail> eventDetail;
  bool isShowRemainTime = false;
  int64_t startTime = 0;
  int64_t endTime = 0;

  static BoggleEventEntry* Build(SceneObject* page);
  // Every entry of the active scene.
  static void InitAll();

  void Init(std::function<void()> action);
  void RefreshTime();
  void FixedUpdate() override;
  void OnButtonClicked();
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// Home's plain way into the Boggle scene's enter page, shown while the remote switch
// "boggle_mode" is on.
class BoggleEntry : public Component {
 public:
  static constexpr const char* kObjectName = "BoggleEntry";
  Ref<Button> BoggleButton;
  static BoggleEntry* Build(SceneObject* page);
  void OnEnable() override;
  void Start() override;
  void OnBoggleClicked();
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class BoggleEventInfoDialog : public IpadAdaptedDialogBaseT<BoggleEventInfoDialogContext> {
 public:
  static constexpr const char* kName = "BoggleEventInfoDialog";

  Ref<WebRawImage> titleImg;
  Ref<SceneObject> titleDefault;
  Ref<Button> backButton, playButton, howplayButton;
  Ref<SceneObject> timeContainer, content, guide;
  Ref<Text> remainTime, endNotice, btnText, taskProgressCount;
  Ref<TaskProgressView> taskProgressView;
  std::shared_ptr<ActivityDetail> eventInfo;
  bool isActivityDone = false;

  static void ShowDialog(std::shared_ptr<ActivityDetail> detail, bool isGuide, std::string page);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void FixedUpdate() override;
  void RefreshContent();
  void OnPlayClicked();
  void OnHowPlay();
  void CloseDialog();
  void Dispose() override;
  static void RegisterTemplate();
};

class BoggleHowPlayDialog : public DialogBaseT<DialogContextBase> {
 public:
  static constexpr const char* kName = "BoggleHowPlayDialog";
  std::vector<Ref<SceneObject>> pages;
  std::vector<Ref<Image>> lightDots;
  Ref<Button> _leftBtn, _rightBtn;
  int CurIndex = 0;

  static void ShowDialog();
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Turn(int page);
  void RefreshDots();
  void Dispose() override;
  static void RegisterTemplate();
};

class BoggleGoBackDialog : public DialogBaseT<DialogContextBase> {
 public:
  static constexpr const char* kName = "BoggleGoBackDialog";
  Ref<Button> goHomeButton, cancelButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void OnGoHome();
  void Dispose() override;
  static void RegisterTemplate();
};

// Registers the Boggle scene and its dialogs.
struct BoggleInstall {
  static void RegisterAll();
};

}  // namespace qv
