#pragma once
// One player of a battle's matchmaking: the logged-in user or an opponent from the server's list
// of random users. The opponents are only a name and a picture; the battle plays them as robots.
#include <memory>
#include <string>
#include <vector>

namespace qv {

class JsonNode;

class MatchPlayerInfo {
 public:
  bool isUser = false;
  std::string playerName;
  std::string headUrl;  // empty: the default picture
  // The match dialog's view of the head: 0 not settled yet, 1 shown, -1 download failed.
  int isReadyState = 0;

  // "name" and "profileUrl" of one entry of the server's list.
  static MatchPlayerInfo Parse(const JsonNode& node);
};

// The entries of a "level/randUserList" reply ("data"."lists"); none for a reply that is not JSON
// or has no list.
std::vector<std::shared_ptr<MatchPlayerInfo>> ParseMatchPlayers(const std::string& reply);

}  // namespace qv
