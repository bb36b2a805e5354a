#include "battles/match_player_info.h"

#include "engine/data/json_node.h"

namespace qv {

MatchPlayerInfo MatchPlayerInfo::Parse(const JsonNode& node) {
  MatchPlayerInfo info;
  info.playerName = node["name"].Value();
  info.headUrl = node["profileUrl"].Value();
  return info;
}

}  // namespace qv
