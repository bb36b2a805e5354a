#pragma once
// How a player logs in: a provider finds the identity (Facebook through the social-login SDK, or a
// guest with no outside party), then UserLogin sends it to the game server, merges the answer
// and stores the account as the logged-in player.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/account/user_session.h"

namespace qv {

class BaseLogin : public Component {
 public:
  std::shared_ptr<LoginUserInfo> userInfo;
  std::function<void(std::shared_ptr<LoginUserInfo>)> OnLoginSuccess;
  std::function<void(const std::string& message)> OnLoginFail;

  virtual void Login() = 0;
  virtual void Logout() = 0;

 protected:
  void NotifySuccess();
  void NotifyError(const std::string& message);
  // A provider is done once it has answered; it removes itself a second later.
  void Complete();
};

class FacebookLogin : public BaseLogin {
 public:
  static constexpr const char* kNotInited = "Facebook SDK is not inited yet!";
  static constexpr const char* kCancelled = "User cancelled login";
  static constexpr const char* kNoResult = "No IResult!";
  static constexpr const char* kGraphPath = "/me?fields=id,first_name,last_name,name,email,picture";

  // Where profile pictures and placeholder e-mail addresses point (settings).
  static inline std::string GraphBaseUrl = "https://graph.facebook.com";
  static inline std::string PlaceholderMailDomain = "facebook.placeholder.invalid";

  static FacebookLogin* Instance(SceneObject* owner);

  std::function<void()> OnInitialized;

  void Login() override;
  void Logout() override;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void AfterInit();
  void OnGraphResult(const std::optional<std::map<std::string, std::string>>& values);
};

class GuestLogin : public BaseLogin {
 public:
  static GuestLogin* Instance(SceneObject* owner);
  void Login() override;
  void Logout() override {}
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class UserLogin : public Component {
 public:
  static constexpr const char* kObjectName = "UserLogin";

  // A new login object under `parent`; it stays until its parent goes.
  static UserLogin* Instantiate(SceneObject* parent);

  std::function<void(std::shared_ptr<LoginUserInfo>)> OnLoginSuccess;
  std::function<void(const std::string& message)> OnLoginFail;

  void Login(LoginType type, bool showLoading);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void ServerLogin(std::shared_ptr<LoginUserInfo> record);
  void OnServerReply(const std::string& reply);
  void Fail(const std::string& message);

  std::shared_ptr<LoginUserInfo> current_;
  bool show_loading_ = false;
};

}  // namespace qv
