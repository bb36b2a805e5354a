#pragma once
// The settings dialog: the music, sound and notification switches; how to play and help (the help
// pages), rating, sharing (a text copied to the clipboard), the feedback form, the Facebook login
// and the cloud sync. Pressing its title
// and its version line five times each within five seconds closes it (a hidden test gesture that
// opens the test configuration with the developer keys on).
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "ui/dialogs/dialog_base.h"

namespace qv {

class Button;
class Image;
class LoginButton;
class LoginUserInfo;
class SceneObject;
class Text;

class SettingDialog : public DialogBaseT<DialogContextBase> {
 public:
  static constexpr const char* kName = "SettingDialog";
  static constexpr const char* kReportPage = "settings_dialog";
  static constexpr const char* kVersionFormat = "V {0}";
  static constexpr const char* kClaimedTip = "Ever claimed login rewards!";
  static constexpr const char* kShareFormat =
      "I'm playing Quorvel: swipe letters into words and fill the board. I'm on level {0}, "
      "can you catch up?";
  static constexpr const char* kSharedTip = "Copied! Paste it anywhere to share.";
  static constexpr const char* kShareFailedTip = "Couldn't copy to the clipboard.";
  static constexpr const char* kFeedbackPrompt =
      "Tell us what you like, what you miss or what went wrong. We read every message.";
  static constexpr const char* kSyncUnavailable =
      "Cloud sync isn't available right now. Please try again later.";
  static constexpr int kFirstLoginCoins = 200;
  static constexpr float kTestWindowSeconds = 5;
  static constexpr int kTestPresses = 5;

  // Switch tracks: on and off.
  std::string smallBtnEnable = "Sprites/btn_primary";
  std::string smallBtnDisable = "Sprites/btn_disabled";

  Ref<Button> musicButton, soundButton, notificationButton;
  Ref<Button> contactButton, feedbackButton, shareButton, rateButton, howPlayButton;
  Ref<Button> closeButton, dataSyncButton, titleBtn, versionBtn;
  Ref<LoginButton> loginButton;
  // Each switch's knob, and the "Off" mark shown while it is off.
  Ref<Image> musicStateImage, soundStateImage, notificationStateImage;
  Ref<SceneObject> closeMusicImage, closeSoundImage, closeNotificationImage;
  Ref<SceneObject> notificationCloseImage;
  Ref<SceneObject> firstLoginCoins;  // the badge promising the login reward
  Ref<Text> version;

  int titleBtnClickCount = 0;
  int versionBtnClickCount = 0;
  TaskHandle testSeq;  // running while the test gesture's window is open

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;

  void ToggleMusic();
  void ToggleSound();
  void ToggleNotification();
  void OnContactClick();
  void OnFeedbackClick();
  void OnShareClick();
  void OnRateClick();
  void OnCloseClick();
  void OnDataSyncClick();
  void OnHowPlayClick();
  void OnTitlePressed() { OnTestPress(true); }
  void OnVersionPressed() { OnTestPress(false); }
  void OnLoginSuccess(AppEvent<std::shared_ptr<LoginUserInfo>>& event);

  // What Share copies for a player at this level.
  static std::string ShareText(int level);

  static void RegisterTemplate();

 private:
  void ShowMusic();
  void ShowSound();
  void ShowNotification();
  void OnTestPress(bool title);
  void EndTestWindow();
};

// Registers the settings dialog and the dialogs it leads to (rating, feedback, the test
// configuration). The home page builds its own settings button (Canvas/HomePage/SettingButton).
void InstallSettings();
// The game page's question about the level being played, beside the how-to-play button.
void BuildPreferButton(SceneObject* page);
// The same button without a click handler, for a page that asks about its own level.
Button* MakePreferButton(SceneObject* page);

}  // namespace qv
