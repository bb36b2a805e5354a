#include "guides/activity_scheduler.h"

#include <optional>
#include <string>
#include <vector>

#include "core/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"
#include "levels/level_manager_new.h"
#include "platform/platform_bridge.h"

namespace qv {
namespace {

std::optional<JsonNode>& ControlNode() {
  static std::optional<JsonNode> control;
  return control;
}

const JsonNode* LoadControl() {
  auto& control = ControlNode();
  if (control) return &*control;
  std::string text;
  if (const auto& api = AppGlobals::PlatformAPI) text = api->GetActConfig();
  if (text.empty()) {
    std::optional<std::string> packaged =
        LevelManagerNew::LoadPackagedJson(ActivityScheduler::kPackagedConfig);
    if (!packaged) return nullptr;
    text = *packaged;
  }
  std::string error;
  JsonNode root = JsonNode::Parse(text, &error);
  const JsonNode* node = root.IsObject() ? root.Find("control") : nullptr;
  if (!node || !node->IsObject()) {
    Log::Error("ActivityScheduler: the activity configuration has no \"control\" object" +
               (error.empty() ? std::string() : " (" + error + ")"));
    return nullptr;
  }
  control = *node;
  return &*control;
}

std::vector<int> TriggerLevels(ActivityScheduler::ActivityKind kind, bool* configured) {
  const JsonNode* control = LoadControl();
  *configured = control != nullptr;
  std::vector<int> levels;
  if (!control) return levels;
  const JsonNode& list = (*control)[ActivityScheduler::GetConfigName(kind)]["trigger_levels"];
  for (const JsonNode& item : list.Items()) levels.push_back(item.AsInt());
  return levels;
}

}  // namespace

std::string_view ActivityScheduler::GetConfigName(ActivityKind kind) {
  switch (kind) {
    case ActivityKind::Battle:
      return "battle";
    case ActivityKind::Collection:
      return "collection";
    case ActivityKind::Discount1:
      return "discount1";
    case ActivityKind::Discount2:
      return "discount2";
    case ActivityKind::Discount3:
      return "discount3";
    case ActivityKind::RateUs:
      return "rate";
    case ActivityKind::Wallpager:
      return "wallpaper";
    case ActivityKind::PigBank:
      return "pig";
    case ActivityKind::Elephant:
      return "elephant";
    case ActivityKind::DailyChallenge:
      return "dychl";
    case ActivityKind::Hint:
      return "hint";
    case ActivityKind::BigHint:
      return "bighint";
    case ActivityKind::FreeHint:
      return "freehint";
    case ActivityKind::Rank:
      return "rank";
    case ActivityKind::Team:
      return "team";
    case ActivityKind::Growth:
      return "growth";
    case ActivityKind::Guess:
      return "guess";
    case ActivityKind::OnlineReward:
      return "online_reward";
    default:
      return "unknown";
  }
}

bool ActivityScheduler::ShouldFuncEnable(ActivityKind kind, int level) {
  bool configured = false;
  std::vector<int> levels = TriggerLevels(kind, &configured);
  if (!configured || levels.empty()) return false;
  if (levels.size() == 1) return level >= levels.front();
  for (int trigger : levels) {
    if (trigger == level) return true;
  }
  return false;
}

int ActivityScheduler::GetTriggerLevel(ActivityKind kind) {
  bool configured = false;
  std::vector<int> levels = TriggerLevels(kind, &configured);
  if (!configured) return 1;
  return levels.size() == 1 ? levels.front() : -1;
}

std::shared_ptr<ActivityDetail> ActivityScheduler::GetCurrentActivity(ActivityKind /*kind*/) {
  return nullptr;
}

void ActivityScheduler::ResetConfig() { ControlNode().reset(); }

}  // namespace qv
