/*
 * Looks up single switches in the platform bridge's configuration text; both typed getters share
 * one lookup and keep no state between calls.
 */
#include "services/remote_switches.h"

#include <optional>
#include <string>

#include "core/app_globals.h"
#include "services/platform_bridge.h"

namespace qv {

JsonNode RemoteSwitches::GetTrigger(std::string_view key) {
  if (!AppGlobals::PlatformAPI) return JsonNode();
  std::optional<std::string> text = AppGlobals::PlatformAPI->GetConfigString(false);
  if (!text || text->empty()) return JsonNode();
  JsonNode config = JsonNode::Parse(*text);
  // Find returns a pointer into the local config, so the node is copied out before config is
  // destroyed.
  const JsonNode* value = config.IsObject() ? config.Find(key) : nullptr;
  return value ? *value : JsonNode();
}

bool RemoteSwitches::IsHDLLevelEnable() {
  JsonNode value = GetTrigger("hdlvl6_enable");
  return value.Exists() && value.AsInt() == 1;
}

int RemoteSwitches::GetChainLevelSwitch() {
  JsonNode value = GetTrigger("chain_level");
  return value.Exists() ? value.AsInt() : 0;
}

}  // namespace qv
