#pragma once
// Typed getters over the remote configuration that the platform layer keeps for the game. Each
// read asks the bridge for the configuration text and parses it afresh (it may change while the
// game runs); no text, bad JSON or a missing key gives the getter's default.
//
// Only the getters the main-mode levels read so far; the rest of the table joins here.
#include <string_view>

#include "engine/json_node.h"

namespace qv {

class RemoteSwitches {
 public:
  // The member of the configuration object, or a missing node.
  static JsonNode GetTrigger(std::string_view key);
  // "hdlvl6_enable" reads as 1; false when missing.
  static bool IsHDLLevelEnable();
  // "chain_level" as an int; 0 when missing.
  static int GetChainLevelSwitch();
};

}  // namespace qv
