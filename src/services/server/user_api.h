#pragma once
// Requests about the player's account: login, cloud copy of the progress, gifts, friends and the
// server time.
#include <string>
#include <vector>

#include "services/server/base_api.h"

namespace qv {

class LoginUserInfo;

// Body: "authType", then for Facebook "uniqId", "firstName", "lastName", "profileUrl", "email",
// "isFirstLogin", "token" (so the server can verify the account) and "userId" when someone is
// logged in; for a guest "firstName" and "lastName" (empty).
// Login and the cloud copy come from the player's own taps, so they always try the server.
class UserLoginApi : public BaseAPI {
 public:
  explicit UserLoginApi(SceneObject* owner);
  void Request(const LoginUserInfo& user);
  // The body that Request posts (exposed for its tests).
  static std::string BodyOf(const LoginUserInfo& user);
};

class CloudDataDownloadApi : public BaseAPI {
 public:
  explicit CloudDataDownloadApi(SceneObject* owner);
  void Request(const std::string& userId);
};

// Sent only when someone is logged in; otherwise nothing happens and nothing is called back.
// The body is {"data": <copy>, "version": <the cloud copy it replaces, 0 for none>}; the reply's
// data holds the new "version". One made from an older copy than the stored one is refused with
// kCodeStaleCopy.
class CloudDataUploadApi : public BaseAPI {
 public:
  static constexpr int kCodeStaleCopy = 409;
  explicit CloudDataUploadApi(SceneObject* owner);
  void Request(const std::string& data);
};

// Ends a session on the server, so its token is worth nothing after the player logs out. Takes
// the token itself: the account may already be forgotten on this device when it goes out.
class UserLogoutApi : public BaseAPI {
 public:
  explicit UserLogoutApi(SceneObject* owner);
  void Request(const std::string& session);
};

// Sent only when someone is logged in.
class SendGiftApi : public BaseAPI {
 public:
  using BaseAPI::BaseAPI;
  void Request(const std::string& toUserId, int giftType, int giftCount,
               const std::string& fromUserId = "");
};

// The server time record; never cached.
class ServerConfigApi : public BaseAPI {
 public:
  using BaseAPI::BaseAPI;
  void Request();
};

class FriendUploadApi : public BaseAPI {
 public:
  using BaseAPI::BaseAPI;
  void Request(const LoginUserInfo& user, const std::vector<std::string>& friendIds);
};

}  // namespace qv
