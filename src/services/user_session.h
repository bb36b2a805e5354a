#pragma once
// The one logged-in player, if any: a server account reached through Facebook or as a guest,
// kept in memory and under the preference "UserAuth" (the access token never reaches the store).
//
// Only the session itself so far; logging out through the Facebook provider and the guest login
// gate join with the login flows.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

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
  // Drops the cached record (the store was replaced underneath; tests).
  static void ForgetCache();
};

}  // namespace qv
