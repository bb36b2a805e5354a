/*
 * Turns the server's reply into the opponents of a match, logging a warning and returning an empty
 * list when the reply has the wrong shape.
 */
#include "battles/match_player_info.h"

#include "engine/data/json_node.h"
#include "engine/util/log.h"

namespace qv {

// Leaves isUser false and isReadyState 0, so the entry starts as an opponent whose head has not
// settled.
MatchPlayerInfo MatchPlayerInfo::Parse(const JsonNode& node) {
  MatchPlayerInfo info;
  info.playerName = node["name"].Value();
  info.headUrl = node["profileUrl"].Value();
  return info;
}

std::vector<std::shared_ptr<MatchPlayerInfo>> ParseMatchPlayers(const std::string& reply) {
  std::vector<std::shared_ptr<MatchPlayerInfo>> players;
  std::string error;
  const JsonNode root = JsonNode::Parse(reply, &error);
  if (root.IsMissing()) {
    Log::Warning("random user list: the reply is not JSON (" + error + ")");
    return players;
  }
  const JsonNode& lists = root["data"]["lists"];
  if (!lists.IsArray()) {
    Log::Warning("random user list: the reply has no data.lists array");
    return players;
  }
  for (const JsonNode& entry : lists.Items()) {
    // Skipped entries make the list shorter than the server's, so callers must check the count.
    if (!entry.IsObject()) continue;
    players.push_back(std::make_shared<MatchPlayerInfo>(MatchPlayerInfo::Parse(entry)));
  }
  return players;
}

}  // namespace qv
