/*
 * Builds the account requests: login and logout, the cloud copy of the progress, gifts, friends
 * and the server time. Most bodies are JSON objects posted through server_api::PostJson. The cloud
 * upload instead encodes its finished text itself and hands it to SendRequest. Uploads and gifts
 * need a logged-in player and return silently without one. Flags such as HoldWhileUnreachable,
 * IsSaveCache and SessionOverride are set before the request is sent.
 */
#include "services/server/user_api.h"

#include <optional>
#include <utility>

#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/server/server_api.h"

namespace qv {
namespace {

// An absent field becomes an empty text, so the key is still present in the body.
JsonNode Text(const std::optional<std::string>& s) { return JsonNode(s.value_or("")); }

// Shared by Request and BodyOf, so what BodyOf shows is what gets posted. A type other than
// Facebook or Guest sends "authType" alone.
JsonNode LoginBody(const LoginUserInfo& user) {
  JsonNode body = JsonNode::Object();
  body.Set("authType", static_cast<int>(user.AuthType));
  if (user.AuthType == LoginType::Facebook) {
    body.Set("uniqId", Text(user.ThirdPartyUserId));
    body.Set("firstName", Text(user.FirstName));
    body.Set("lastName", Text(user.LastName));
    body.Set("profileUrl", Text(user.Picture));
    body.Set("email", Text(user.Email));
    body.Set("isFirstLogin", user.IsFirstLogin);
    body.Set("token", Text(user.Token));
    // This id comes from server_api, not from the user argument, and the key is left out entirely
    // when it is empty.
    std::string id = server_api::UserId();
    if (!id.empty()) body.Set("userId", id);
  } else if (user.AuthType == LoginType::Guest) {
    // A guest has a single name, which travels as the first name.
    body.Set("firstName", Text(user.Name));
    body.Set("lastName", "");
  }
  return body;
}

}  // namespace

UserLoginApi::UserLoginApi(SceneObject* owner) : BaseAPI(owner) { HoldWhileUnreachable = false; }

std::string UserLoginApi::BodyOf(const LoginUserInfo& user) { return LoginBody(user).ToString(); }

void UserLoginApi::Request(const LoginUserInfo& user) {
  server_api::PostJson(*this, HttpRequestBuilder().Path("user").Path("login"), LoginBody(user),
                       false);
}

CloudDataDownloadApi::CloudDataDownloadApi(SceneObject* owner) : BaseAPI(owner) {
  isEncode = true;
  HoldWhileUnreachable = false;
}

CloudDataUploadApi::CloudDataUploadApi(SceneObject* owner) : BaseAPI(owner) {
  HoldWhileUnreachable = false;
}

void CloudDataDownloadApi::Request(const std::string& userId) {
  SendRequest(HttpRequestBuilder().Path("con").Path("udd").Param("userid", userId));
}

// A missing login ends the call without a callback, but a failed encoding reports OnError with
// code 1, so a caller waiting for an answer must check the login first.
void CloudDataUploadApi::Request(const std::string& data) {
  if (!UserSession::IsLoggedIn()) return;
  // The data text is the body itself (already JSON), encoded by the platform layer.
  std::optional<std::string> encoded;
  // A missing bridge leaves encoded unset and takes the same failure path as an empty result, so
  // unencoded progress is not sent.
  if (auto& bridge = AppGlobals::PlatformAPI) encoded = bridge->eudd(data);
  if (!encoded || encoded->empty()) {
    Log::Warning("Cloud upload not sent: its body could not be encoded");
    if (OnError) OnError("encode fail", 1);
    return;
  }
  SendRequest(HttpRequestBuilder()
                  .Path("con")
                  .Path("udu")
                  .Param("userid", server_api::UserId())
                  .Method(HttpMethodKind::Post)
                  .ContentType("application/json")
                  .Body(std::move(*encoded)));
}

UserLogoutApi::UserLogoutApi(SceneObject* owner) : BaseAPI(owner) { HoldWhileUnreachable = false; }

// An empty token means there is no session to end: nothing is sent and nothing is called back.
void UserLogoutApi::Request(const std::string& session) {
  if (session.empty()) return;
  // Must be set before the post, which would otherwise go out without the token given here.
  SessionOverride = session;
  server_api::PostJson(*this, HttpRequestBuilder().Path("user").Path("logout"), JsonNode::Object(),
                       false);
}

void SendGiftApi::Request(const std::string& toUserId, int giftType, int giftCount,
                          const std::string& fromUserId) {
  if (!UserSession::IsLoggedIn()) return;
  JsonNode body = JsonNode::Object();
  // An empty sender stands for the current player.
  body.Set("fromUserId", fromUserId.empty() ? server_api::UserId() : fromUserId);
  body.Set("toUserId", toUserId);
  body.Set("giftType", giftType);
  body.Set("giftCount", giftCount);
  server_api::PostJson(*this, HttpRequestBuilder().Path("user").Path("sendGift"), body, false);
}

void ServerConfigApi::Request() {
  IsSaveCache = false;
  SendRequest(HttpRequestBuilder().Path("config").Path("tssca").ContentType("application/json"));
}

void FriendUploadApi::Request(const LoginUserInfo& user,
                              const std::vector<std::string>& friendIds) {
  JsonNode body = JsonNode::Object();
  // The id is taken from the record passed in, which need not be the cached session.
  body.Set("userId", server_api::IdOf(&user));
  body.Set("authType", static_cast<int>(user.AuthType));
  JsonNode data = JsonNode::Array();
  // Each friend becomes an object of its own: ids "a" and "b" give
  // [{"uniqId":"a"},{"uniqId":"b"}]. An empty list still posts, with an empty array.
  for (const std::string& id : friendIds) {
    JsonNode item = JsonNode::Object();
    item.Set("uniqId", id);
    data.Add(std::move(item));
  }
  body.Set("data", std::move(data));
  server_api::PostJson(*this, HttpRequestBuilder().Path("user").Path("friendUpload"), body, false);
}

}  // namespace qv
