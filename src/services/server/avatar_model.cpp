/*
 * Turns the avatar service's reply into a model; code and msg are passed on unjudged, and a bad
 * entry costs only itself, not the list.
 */
#include "services/server/avatar_model.h"

#include "engine/data/json_node.h"
#include "engine/util/log.h"

namespace qv {

std::optional<AvatarModel> AvatarModel::Parse(std::string_view text) {
  std::string error;
  JsonNode root = JsonNode::Parse(text, &error);
  if (!root.IsObject()) {
    // An array or a bare number parses without an error text, hence the fallback wording.
    Log::Warning("avatar list reply unreadable: " + (error.empty() ? "not an object" : error));
    return std::nullopt;
  }
  AvatarModel model;
  model.code = root["code"].AsInt();
  model.msg = root["msg"].Value();
  for (const JsonNode& item : root["data"]["lists"].Items()) {
    Avatar avatar{item["id"].Value(), item["avatar"].Value()};
    // The match is case-sensitive.
    if (!avatar.avatar.starts_with("http://") && !avatar.avatar.starts_with("https://")) {
      Log::Warning("avatar " + avatar.id + " dropped: not a web address");
      continue;
    }
    model.data.lists.push_back(std::move(avatar));
  }
  return model;
}

}  // namespace qv
