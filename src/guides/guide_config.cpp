/*
 * Reads the tutorial table and the saved progress from JSON and answers which step comes next.
 * Parse derives the StepCount and EndStepId that the lookups and Load rely on; a group with no end
 * step keeps EndStepId 0 and so counts as completed from the start. Entries of the wrong kind are
 * skipped or replaced by defaults.
 */
#include "guides/guide_config.h"

#include <algorithm>

#include "core/storage/prefs_store.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"

namespace qv {

GuideStepVO GuideGroupVO::GetStep(int id) const {
  for (const GuideStepVO& step : Steps) {
    if (step.Id == id) return step;
  }
  return GuideStepVO{};
}

GuideStepVO GuideGroupVO::GetNextStep(int id) const {
  if (Steps.empty()) return GuideStepVO{};
  int position = -1;
  for (size_t i = 0; i < Steps.size(); ++i) {
    if (Steps[i].Id == id) {
      position = static_cast<int>(i);
      break;
    }
  }
  // An unknown id leaves position at -1 and so leads to the first step; the last step leads to
  // itself. With ids 1, 2, 3: 2 gives 3, 3 gives 3, 9 gives 1.
  int next = position + 1;
  if (next >= StepCount) next = StepCount - 1;
  next = std::clamp(next, 0, static_cast<int>(Steps.size()) - 1);
  return Steps[static_cast<size_t>(next)];
}

namespace {

std::optional<std::string> TextOf(const JsonNode& node) {
  if (!node.Exists() || node.IsNull()) return std::nullopt;
  // Other kinds keep their JSON text: the number 5 becomes "5".
  return node.IsString() ? node.Value() : std::optional<std::string>(node.ToString());
}

}  // namespace

GuideListVO GuideListVO::Parse(std::string_view json) {
  GuideListVO list;
  std::string error;
  const JsonNode root = JsonNode::Parse(json, &error);
  if (!error.empty() || !root.IsObject() || !root["groups"].IsArray()) {
    Log::Error("引导配置读取失败");
    return list;
  }
  for (const JsonNode& item : root["groups"].Items()) {
    if (!item.IsObject()) continue;
    GuideGroupVO group;
    group.Key = TextOf(item["key"]);
    group.Type = TextOf(item["type"]);
    group.NextKey = TextOf(item["next_key"]);
    for (const JsonNode& node : item["steps"].Items()) {
      if (!node.IsObject()) continue;
      GuideStepVO step;
      step.Id = node["id"].IsNumeric() ? node["id"].AsInt() : 0;
      // Without a reset id of its own a step resumes at itself.
      step.ResetId = node["reset_id"].IsNumeric() ? node["reset_id"].AsInt() : step.Id;
      step.IsEnd = node["is_end"].IsBool() && node["is_end"].AsBool();
      // If several steps are marked, the last one sets the end.
      if (step.IsEnd) group.EndStepId = step.Id;
      group.Steps.push_back(step);
    }
    group.StepCount = static_cast<int>(group.Steps.size());
    list.Groups.push_back(std::move(group));
  }
  list.GroupCount = static_cast<int>(list.Groups.size());
  return list;
}

std::string GuideRecord::ToJson() const {
  JsonNode node = JsonNode::Object();
  node.Set("GroupKey", GroupKey);
  node.Set("StepId", StepId);
  return node.ToString();
}

std::shared_ptr<GuideRecord> GuideRecord::FromJson(std::string_view text) {
  std::string error;
  const JsonNode node = JsonNode::Parse(text, &error);
  if (!error.empty() || !node.IsObject()) return nullptr;
  auto record = std::make_shared<GuideRecord>();
  if (node["GroupKey"].IsString()) record->GroupKey = node["GroupKey"].Value();
  if (node["StepId"].IsNumeric()) record->StepId = node["StepId"].AsInt();
  return record;
}

std::shared_ptr<GuideRecord> GuideRecord::Load(const std::string& key, const GuideGroupVO& group) {
  const std::string prefKey = PrefKey(key);
  std::shared_ptr<GuideRecord> record;
  if (PrefsStore::HasKey(prefKey)) record = FromJson(PrefsStore::GetString(prefKey, ""));
  if (record) {
    // Resumes at the reset id, capped at the end: step 3 with reset id 2 and end 4 resumes at 2. A
    // step that is not in the table gives 0.
    record->StepId = std::min(group.GetStep(record->StepId).ResetId, group.EndStepId);
    return record;
  }
  record = std::make_shared<GuideRecord>();
  record->GroupKey = key;
  // A group without steps still gets a record, at step 0.
  record->StepId = group.Steps.empty() ? 0 : group.Steps.front().Id;
  return record;
}

}  // namespace qv
