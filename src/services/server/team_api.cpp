/*
 * Builds and sends the club and help requests. The methods that change something post a JSON body
 * through server_api::PostJson, while the list and search methods pass their arguments as
 * parameters to SendRequest. The constructors set isEncode, so a request object is ready for its
 * Request call as soon as it exists. The reply to a create or update is still encoded when it
 * reaches TeamSaveApi::ParseResponse, which decodes it through the platform bridge.
 */
#include "services/server/team_api.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/server/server_api.h"

namespace qv {
namespace {

// Joins the two parts of an endpoint's path: At("team", "join") addresses team/join.
HttpRequestBuilder At(const char* folder, const char* name) {
  return HttpRequestBuilder().Path(folder).Path(name);
}

// Starts a body with the player's id as text. HelpSendApi does not use it, because its endpoint
// wants a number.
JsonNode WithUser(const std::string& userId) {
  JsonNode body = JsonNode::Object();
  body.Set("userId", userId);
  return body;
}

}  // namespace

TeamSaveApi::TeamSaveApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

// Creating and editing send the same five fields and differ only in the path. The body carries no
// team id, not even for an update.
void TeamSaveApi::Request(const std::string& name, const std::string& description, int levelLimit,
                          int type, bool isUpdate) {
  JsonNode body = JsonNode::Object();
  body.Set("name", name);
  body.Set("description", description);
  body.Set("type", type);
  body.Set("levelLimit", levelLimit);
  body.Set("userId", server_api::UserId());
  server_api::PostJson(*this, At("team", isUpdate ? "update" : "create"), body, false);
}

int TeamSaveApi::ParseResponse(const std::string& reply) {
  std::optional<std::string> decoded;
  // Without a platform bridge nothing is decoded, so the result is 0, the same as for a reply that
  // fails to decode.
  if (auto& bridge = AppGlobals::PlatformAPI) decoded = bridge->eud(reply);
  if (!decoded || decoded->empty()) return 0;
  std::string error;
  JsonNode root = JsonNode::Parse(*decoded, &error);
  // Valid JSON that is not an object, such as an array, is refused here too; error then may hold
  // no text.
  if (!root.IsObject()) {
    Log::Warning("TeamSaveApi: reply cannot be read (" + error + ")");
    return 0;
  }
  return root["data"]["teamId"].AsInt();
}

TeamJoinApi::TeamJoinApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

void TeamJoinApi::Request(int teamId) {
  JsonNode body = WithUser(server_api::UserId());
  body.Set("teamId", teamId);
  server_api::PostJson(*this, At("team", "join"), body, false);
}

TeamQuitApi::TeamQuitApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

// Leaving posts to "team/out", with the same two fields as joining.
void TeamQuitApi::Request(int teamId) {
  JsonNode body = WithUser(server_api::UserIdOrZero());
  body.Set("teamId", teamId);
  server_api::PostJson(*this, At("team", "out"), body, false);
}

TeamMemberListApi::TeamMemberListApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

void TeamMemberListApi::Request(int teamId, int listType) {
  SendRequest(At("team", "memberlists")
                  .Param("teamId", teamId)
                  .Param("userId", server_api::UserIdOrZero())
                  .Param("listType", listType));
}

TeamListApi::TeamListApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

void TeamListApi::Request() { SendRequest(At("team", "lists")); }

TeamSearchApi::TeamSearchApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

void TeamSearchApi::Request(const std::string& keyword) {
  SendRequest(At("team", "search").Param("keyword", keyword));
}

HelpSendListApi::HelpSendListApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

void HelpSendListApi::Request() {
  SendRequest(At("help", "sendLists").Param("userId", server_api::UserIdOrZero()));
}

HelpReceiveListApi::HelpReceiveListApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

void HelpReceiveListApi::Request() {
  SendRequest(At("help", "receiveLists").Param("userId", server_api::UserIdOrZero()));
}

HelpAskApi::HelpAskApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

// Two players are named here: userId is the one who answers, askUserId the one who asked.
void HelpAskApi::Request(int askId, const std::string& askUserId) {
  JsonNode body = WithUser(server_api::UserId());
  body.Set("askId", askId);
  body.Set("askUserId", askUserId);
  server_api::PostJson(*this, At("help", "helpAsk"), body, false);
}

HelpReceiveApi::HelpReceiveApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

void HelpReceiveApi::Request(int helpId) {
  JsonNode body = WithUser(server_api::UserId());
  body.Set("helpId", helpId);
  server_api::PostJson(*this, At("help", "receive"), body, false);
}

HelpSendApi::HelpSendApi(SceneObject* owner) : BaseAPI(owner) { isEncode = true; }

void HelpSendApi::Request() {
  // This endpoint takes the id as a number; an id that is not one is sent as 0.
  std::string id = server_api::UserId();
  int64_t number = 0;
  auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
  // The whole id must be a number. "123" gives 123; "12ab" stops at the "a", so end falls short
  // and 0 is sent; an empty id or one too large for 64 bits sets ec and also gives 0.
  if (ec != std::errc() || end != id.data() + id.size()) number = 0;
  JsonNode body = JsonNode::Object();
  body.Set("userId", number);
  body.Set("count", HELP_COUNT);
  server_api::PostJson(*this, At("help", "send"), body, false);
}

}  // namespace qv
