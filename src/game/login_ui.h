#pragma once
// The visible side of accounts: the Facebook login and logout buttons (exactly one shows at a
// time, swapped through "login_result" and "logout_result"), the logout confirmation, and the two
// dialogs that invite the player to connect Facebook.
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/synchronize_scr.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_account.h"

namespace qv {

class Button;
class MButton;
class RawImage;
class SceneObject;

class LoginButton : public Component {
 public:
  static constexpr const char* kCancelledTip = "Facebook login cancelled.";
  static constexpr const char* kNoFacebook =
      "Facebook isn't available on this device, so it can't be connected.";
  static constexpr const char* kNoFacebookForSync =
      "Cloud sync keeps your progress with your Facebook account, and Facebook isn't available "
      "on this device.";
  static constexpr const char* kNoAnswer =
      "Facebook couldn't be connected: the game server didn't answer. Check your connection and "
      "try again.";
  static constexpr const char* kNoAnswerForSync =
      "Cloud sync couldn't start: the game server didn't answer. Check your connection and try "
      "again.";
  static constexpr const char* kNoProfile =
      "Facebook didn't send your profile, so it couldn't be connected. Please try again.";

  Ref<MButton> loginBtn;

  void Start() override;
  void OnDestroy() override;

  void Login();
  // What a failed login tells the player (reason: the login's own failure text, never shown);
  // empty when the player backed out, which needs no more than a tip.
  static std::string FailureMessage(const std::string& reason, bool forSync);
  // The login of the settings' cloud-sync entry: the cloud copy is fetched right after it.
  void DataSyncLogin();

  // Adds the button to `parent` (the object is named "LoginButton").
  static LoginButton* Create(SceneObject* parent);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void StartLogin();
  void OnSuccess(const std::shared_ptr<LoginUserInfo>& record);
  void OnFail(const std::string& message);
  void OnVisibility(AppEvent<bool>& event);
};

class LogOutButton : public Component {
 public:
  Ref<MButton> logoutBtn;

  void Start() override;
  void OnDestroy() override;

  void LogOut();
  // Called by the confirmation: uploads a Facebook player's progress, then logs out.
  void LogOutAction();

  static LogOutButton* Create(SceneObject* parent);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void OnLoginResult(AppEvent<bool>& event);
};

class LogoutConfirmDialog : public DialogBaseT<LogoutConfirmDialogContext> {
 public:
  Ref<Button> closeButton, noButton, yesButton;
  void OnNoClick() { Close(true, true); }
  void OnYesClick();
  static void RegisterTemplate();
};

class LoginFBGuideDialog : public DialogBaseT<LoginFBGuideDialogContext> {
 public:
  Ref<RawImage> headImage;
  Ref<Button> yesButton, closeButton;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnYesButtonClicked();
  void OnCloseClick() { Close(true, true); }
  static void RegisterTemplate();

 private:
  void OnLoginResult(AppEvent<bool>& event);
  void Remember();
};

class FbConnectGuideDialog : public DialogBaseT<DialogContextBase> {
 public:
  Ref<Button> closeButton;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnCloseClick() { Close(true, true); }
  static void RegisterTemplate();

 private:
  void OnLoginSuccess(LoginSuccessEvent& event);
};

// Registers the login, logout and cloud-choice dialogs.
void RegisterAccountDialogs();

}  // namespace qv
