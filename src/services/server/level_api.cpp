/*
 * Turns typed arguments into game-server requests and hands them to BaseAPI. Reads put their
 * values in the query and go straight to SendRequest; uploads fill a JsonNode and go through
 * server_api::PostJson, whose last argument decides whether the body is encoded. Lasting flags are
 * set in the constructors, while ForceRequest is set on a call, before SendRequest. The two
 * level-pack classes can also renew an already stored reply through ResponseCache.
 */
#include "services/server/level_api.h"

#include "engine/data/json_node.h"
#include "engine/net/http_client.h"
#include "services/account/user_session.h"
#include "services/server/response_cache.h"
#include "services/server/server_api.h"

namespace qv {
namespace {

// The empty text makes SaveCache renew the expiry alone and leave the stored reply as it is. The
// key is rebuilt from the address the client sent, without "vid". With 600 seconds at time 1000
// the entry then lasts until 1600. A null client does nothing.
void ResaveWithLifetime(const HttpClient* client, int seconds) {
  if (!client) return;
  ResponseCache::Instance().SaveCache(server_api::CacheKeyOfUrl(client->request().url), "",
                                      seconds);
}

}  // namespace

EventDetailApi::EventDetailApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

void EventDetailApi::Request(int eventId) {
  SendRequest(HttpRequestBuilder().Path("level").Path("eventDetail").Param("eventId", eventId));
}

void RandomUserApi::Request(const LoginUserInfo* user, const std::string& userId) {
  // A record wins over `userId` even when it has no id: the empty text is sent then, not the
  // fallback.
  SendRequest(HttpRequestBuilder()
                  .Path("level")
                  .Path("randUser")
                  .ContentType("application/json")
                  .Param("userId", user ? server_api::IdOf(user) : userId));
}

WeeklyRankApi::WeeklyRankApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

void WeeklyRankApi::Request(bool force) {
  ForceRequest = force;
  // With nobody logged in, "userId" goes out as "0" rather than empty.
  SendRequest(HttpRequestBuilder()
                  .Path("level")
                  .Path("weekHot")
                  .Param("userId", server_api::UserIdOrZero())
                  .Param("type", 2));
}

LevelContentApi::LevelContentApi(SceneObject* owner) : BaseAPI(owner) {
  isEncode = true;
  IsSaveCache = true;
  Expired = CACHE_SECONDS;
}

void LevelContentApi::Request(int vid, float score, bool force) {
  ForceRequest = force;
  // The score stays in the cache key while "vid" drops out, so "?score=1.5&vid=7" and
  // "?score=1.5&vid=8" share one stored pack, but another score gets its own.
  SendRequest(
      HttpRequestBuilder().Path("cont").Path("levscon").Param("score", score).Param("vid", vid));
}

void LevelContentApi::ReSaveCache(const HttpClient* client) {
  ResaveWithLifetime(client, CACHE_SECONDS);
}

WheelLevelContentApi::WheelLevelContentApi(SceneObject* owner) : BaseAPI(owner) {
  isEncode = true;
  IsSaveCache = true;
  Expired = CACHE_SECONDS;
}

void WheelLevelContentApi::Request(int vid, bool force) {
  ForceRequest = force;
  SendRequest(HttpRequestBuilder().Path("content").Path("wheelLevelContent").Param("vid", vid));
}

void WheelLevelContentApi::ReSaveCache(const HttpClient* client) {
  ResaveWithLifetime(client, CACHE_SECONDS);
}

void RandomUserListApi::Request(const LoginUserInfo*, int count) {
  SendRequest(HttpRequestBuilder().Path("level").Path("randUserList").Param("count", count));
}

void LevelDataUploadApi::Request(int stars, int level, int totalStars) {
  JsonNode body = JsonNode::Object();
  body.Set("userId", server_api::UserId());
  body.Set("stars", stars);
  body.Set("level", level);
  body.Set("totalStars", totalStars);
  server_api::PostJson(*this, HttpRequestBuilder().Path("level").Path("dataUpload"), body, true);
}

void RewardReceiveApi::Request(const LoginUserInfo* user) {
  JsonNode body = JsonNode::Object();
  body.Set("userId", server_api::IdOf(user));
  // The one upload here whose body goes out unencoded, so it does not need the platform bridge.
  server_api::PostJson(*this, HttpRequestBuilder().Path("level").Path("rewardReceive"), body,
                       false);
}

void EventDataUploadApi::Request(int stars) {
  JsonNode body = JsonNode::Object();
  body.Set("userId", server_api::UserId());
  body.Set("stars", stars);
  server_api::PostJson(*this, HttpRequestBuilder().Path("level").Path("eventDataUpload"), body,
                       true);
}

void BottleMessageGetApi::Request(const LoginUserInfo* user, int lastMessageId) {
  HttpRequestBuilder b = HttpRequestBuilder().Path("level").Path("getMessage");
  b.Param("userId", server_api::IdOf(user));
  // Only -1 suppresses "id"; a message id of 0 is still sent.
  if (lastMessageId != -1) b.Param("id", lastMessageId);
  SendRequest(b);
}

void BottleMessageSendApi::Request(const LoginUserInfo* user, const std::string& message) {
  JsonNode body = JsonNode::Object();
  // No record gives a JSON null, while a record without an id gives the empty text.
  body.Set("userId", user ? JsonNode(server_api::IdOf(user)) : JsonNode::Null());
  body.Set("message", message);
  server_api::PostJson(*this, HttpRequestBuilder().Path("level").Path("sendMessage"), body, true);
}

}  // namespace qv
