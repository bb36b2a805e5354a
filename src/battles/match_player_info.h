#pragma once
// One matched player as the match dialog shows it and hands it to a battle: the logged-in user or
// an opponent of the server's random user list.
#include <string>

namespace qv {

class JsonNode;

class MatchPlayerInfo {
 public:
  bool isUser = false;
  std::string playerName;
  std::string headUrl;   // empty: the default picture
  int isReadyState = 0;  // match dialog only: 0 waiting, 1 head shown, -1 head failed

  // "name" and "profileUrl" of a random-user entry; never the user.
  static MatchPlayerInfo Parse(const JsonNode& node);
};

}  // namespace qv
