#pragma once
// The one logged-in player, if any: a server account reached through Facebook or as a guest,
// kept in memory and under the preference "UserAuth" (the access token never reaches the store).
// Online features start behind a LoginGate, which quietly makes a guest account for a player
// who has none, so nobody is asked to log in just to see a ranking.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"

namespace qv {

class Button;
class SceneObject;

enum class LoginType { None = 0, Facebook = 1, Google = 2, Guest = 3 };

class LoginUserInfo {
 public:
  std::optional<std::string> Id, Name, FirstName, LastName, Picture, Token;
  LoginType AuthType = LoginType::None;
  std::optional<std::string> ThirdPartyUserId, Email;
  bool IsFirstLogin = false;

  // Every text field as text (absent ones empty); "token" always empty.
  std::string ConvertToJson() const;
  // None for an empty or unreadable text.
  static std::shared_ptr<LoginUserInfo> Parse(std::string_view text);
};

class UserSession {
 public:
  static constexpr const char* PREF_KEY = "UserAuth";

  static std::shared_ptr<LoginUserInfo> GetLoginUserInfo();
  static bool IsLoggedIn();
  static bool IsLoggedIn(LoginType type);
  static bool IsFormalLoggedIn();
  // Caches the record and stores it; it reaches disk with the next save of the preferences.
  static void SaveUserInfo(std::shared_ptr<LoginUserInfo> info);
  // False when nobody is logged in. Otherwise logs a Facebook account out of the provider first,
  // then deletes "UserAuth" and forgets the record.
  static bool Logout(SceneObject* owner);
  // Drops the cached record (the store was replaced underneath; tests).
  static void ForgetCache();

  // The game server's session for the logged-in account (sent back with every request so the
  // server knows whose data it is); empty when none. Stored apart from "UserAuth", cleared by
  // Logout.
  static constexpr const char* SESSION_PREF_KEY = "UserAuthSession";
  static std::string SessionToken();
  static void SaveSessionToken(const std::string& token);
};

// Runs the success action once there is an account, creating a guest one first if needed.
// The gate may be dropped once Login has been called; the owner carries the request.
class LoginGate {
 public:
  // The 62 characters a guest name is drawn from.
  static constexpr std::string_view kNameChars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr std::string_view kNamePrefix = "Player_";
  static constexpr int kNameRandomChars = 5;

  LoginGate(Button* button, SceneObject* owner, std::function<void()> onSuccess,
            std::function<void()> onFail);

  void Login();

  // "Player_" and 5 random characters of kNameChars.
  static std::string MakeGuestName();
  // Hands a login reply's team id to the team store (every login flow goes through here).
  static void StoreJoinedTeam(int teamId);

 private:
  Ref<Button> button_;
  Ref<SceneObject> owner_;
  std::function<void()> on_success_;
  std::function<void()> on_fail_;
};

}  // namespace qv
