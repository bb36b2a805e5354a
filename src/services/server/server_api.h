#pragma once
// Shared steps of the game-server request classes: the logged-in user's id, and posting a JSON
// body (optionally encoded by the platform layer). Request bodies are never written to the log:
// they can hold names, e-mail addresses, messages or an access token.
#include <string>

#include "engine/data/json_node.h"
#include "services/server/base_api.h"
#include "services/server/http_request_builder.h"

namespace qv {

class LoginUserInfo;

namespace server_api {

// The logged-in user's id; the empty text when nobody is logged in.
std::string UserId();
// The logged-in user's id, or "0" when nobody is logged in.
std::string UserIdOrZero();
// The record's id; the empty text for no record or an absent id.
std::string IdOf(const LoginUserInfo* user);

// Sends `builder` as a Post with `body` as "application/json". With encode_body the text goes
// through the platform layer's body encoder first; when that is not possible nothing is sent and
// OnError("encode fail", 1) is called.
void PostJson(BaseAPI& api, HttpRequestBuilder builder, const JsonNode& body, bool encode_body);

// The cache key of an address already sent (as a client holds it): "vid" is left out the same way
// HttpRequestBuilder::Build(true) leaves it out.
std::string CacheKeyOfUrl(const std::string& url);

}  // namespace server_api
}  // namespace qv
