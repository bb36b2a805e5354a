/*
 * Gives the request classes their user ids, JSON posting and cache keys. PostJson finishes the
 * builder it was given by value, encodes the text if asked, and reaches SendRequest only with a
 * usable body.
 */
#include "services/server/server_api.h"

#include <string_view>
#include <utility>

#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"

namespace qv::server_api {

std::string UserId() { return IdOf(UserSession::GetLoginUserInfo().get()); }

std::string UserIdOrZero() {
  auto info = UserSession::GetLoginUserInfo();
  // "0" stands for no login only; a logged-in record without an id gives the empty text.
  return info ? info->Id.value_or("") : "0";
}

std::string IdOf(const LoginUserInfo* user) { return user ? user->Id.value_or("") : ""; }

void PostJson(BaseAPI& api, HttpRequestBuilder builder, const JsonNode& body, bool encode_body) {
  std::string text = body.ToString();
  builder.Method(HttpMethodKind::Post).ContentType("application/json");
  std::string where;
  for (const std::string& p : builder.paths()) where += "/" + p;
  Log::Info("Upload body: " + where + " (" + std::to_string(text.size()) + " bytes)");
  if (encode_body) {
    std::optional<std::string> encoded;
    if (auto& bridge = AppGlobals::PlatformAPI) encoded = bridge->eudd(text);
    // A missing bridge, a failed encoding and an empty result all end here, before anything is
    // sent.
    if (!encoded || encoded->empty()) {
      Log::Warning("Request " + where + " not sent: its body could not be encoded");
      if (api.OnError) api.OnError("encode fail", 1);
      return;
    }
    text = std::move(*encoded);
  }
  builder.Body(std::move(text));
  api.SendRequest(builder);
}

// Filters the finished address before hashing it: "a?vid=7&x=1" is hashed as "a?x=1", and
// "a?vid=7" as "a?", keeping the "?" as Build(true) does.
std::string CacheKeyOfUrl(const std::string& url) {
  size_t q = url.find('?');
  if (q == std::string::npos) return Md5Hex(url);
  std::string out = url.substr(0, q + 1);
  std::string_view query(url);
  query.remove_prefix(q + 1);
  bool first = true;
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view entry = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    std::string_view key = entry.substr(0, entry.find('='));
    if (key == "vid") continue;
    // `first` changes only once an entry is kept, so a dropped leading "vid" leaves no stray "&".
    if (!first) out += '&';
    out += entry;
    first = false;
  }
  return Md5Hex(out);
}

}  // namespace qv::server_api
