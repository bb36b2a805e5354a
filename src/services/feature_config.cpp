/*
 * Answers feature switches by parsing the configuration anew on each lookup, so a change on the
 * platform side shows at the next call.
 */
#include "services/feature_config.h"

#include <optional>
#include <string>

#include "core/app_globals.h"
#include "levels/level_manager_new.h"
#include "services/platform_bridge.h"

namespace qv {

JsonNode FeatureConfig::GetConfig() {
  std::string text;
  if (const auto& api = AppGlobals::PlatformAPI) text = api->GetTestConfig();
  // Any non-empty platform text replaces the packaged table as a whole; keys are not merged.
  if (!text.empty()) return JsonNode::Parse(text);
  std::optional<std::string> packaged = LevelManagerNew::LoadPackagedJson(kPackagedConfig);
  return packaged ? JsonNode::Parse(*packaged) : JsonNode();
}

bool FeatureConfig::Flag(const char* key) {
  // Held in a local because Find returns a pointer into it.
  JsonNode config = GetConfig();
  const JsonNode* value = config.IsObject() ? config.Find(key) : nullptr;
  return value && value->AsInt() == 1;
}

bool FeatureConfig::ShouldShowMoleOnline() { return AppGlobals::isTestEvent || Flag("mlebtl"); }

bool FeatureConfig::IsFreeHintLimitFuncEnable() {
  const auto& api = AppGlobals::PlatformAPI;
  return Flag("fhl_func") && api && api->IsHill();
}

}  // namespace qv
