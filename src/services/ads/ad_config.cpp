/*
 * Turns the platform's JSON text for an ad position into a typed record. GetAdConfig first decides
 * whether this player gets a configuration at all, then hands the platform's text to Parse, which
 * fills gaps with defaults and gives up only when the root is not an object. Nothing is cached, so
 * each call asks the platform and parses again.
 */
#include "services/ads/ad_config.h"

#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/ports.h"

namespace qv {
namespace {

int IntOf(const JsonNode& node, std::string_view key) {
  const JsonNode& v = node[key];
  return v.IsNumeric() ? v.AsInt() : 0;
}

}  // namespace

std::optional<AdPositionConfig> AdConfig::Parse(const std::string& text) {
  std::string error;
  JsonNode root = JsonNode::Parse(text, &error);
  if (!root.IsObject()) {
    Log::Warning("ad configuration is not a JSON object" + (error.empty() ? "" : ": " + error));
    return std::nullopt;
  }
  AdPositionConfig config;
  config.enable = IntOf(root, "enable");
  config.style = IntOf(root, "style");
  config.loadType = IntOf(root, "loadType");
  config.displayInterval = IntOf(root, "displayInterval");
  const JsonNode& ads = root["ads"];
  if (ads.IsArray()) {
    for (const JsonNode& item : ads.Items()) {
      // Entries that are not objects are dropped without failing the whole record, so the list may
      // be shorter than the array sent; the order is kept.
      if (!item.IsObject()) continue;
      AdKeyConfig key;
      key.adNetwork = IntOf(item, "adNetwork");
      if (item["key"].IsString()) key.key = item["key"].Value();
      key.priority = IntOf(item, "priority");
      key.weight = IntOf(item, "weight");
      key.keyStyle = IntOf(item, "keyStyle");
      config.ads.push_back(std::move(key));
    }
  }
  return config;
}

std::optional<AdPositionConfig> AdConfig::GetAdConfig(AdPosition position) {
  const auto& api = AppGlobals::PlatformAPI;
  // The null test has to come first, since the next test calls through the pointer.
  if (!api || api->IsAdFreeUser() || services::ports().isFirstLaunch()) return std::nullopt;
  std::optional<std::string> text = api->GetViewConfig(static_cast<int>(position));
  if (!text || text->empty()) return std::nullopt;
  return Parse(*text);
}

}  // namespace qv
