/*
 * Loads the robots' skill table, schedules each robot's hits from it, and keeps the counts of
 * finished and won battles in the preferences. MoleOnlineOdds reads the counts and the table when
 * Instance first creates it, and hands out copies of a RobotCapacity by class. A RobotBattleInfo
 * takes such a copy in Setup, after which RefreshOperation and Seek step through it by
 * operationCount. Every time passed in as now must come from the same clock, since Seek subtracts
 * the stored one.
 */
#include "battles/mole_online_odds.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/storage/prefs_store.h"
#include "engine/data/json_node.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace qv {

namespace {

std::unique_ptr<MoleOnlineOdds>& Slot() {
  // Built on first use; after ResetInstance the next Instance call loads everything afresh.
  static std::unique_ptr<MoleOnlineOdds> instance;
  return instance;
}

}  // namespace

// ---- RobotCapacity ----

RobotCapacity RobotCapacity::BetaParse(const JsonNode& node) {
  RobotCapacity c;
  c.robotClass = node["class"].AsInt();
  for (const JsonNode& t : node["thinkTime_beta"].Items()) c.thinkTime_beta.push_back(t.AsFloat());
  for (const JsonNode& r : node["operationResult_beta"].Items()) {
    c.operationResult_beta.push_back(r.AsInt());
  }
  return c;
}

float RobotCapacity::GetBetaThinkTime(int n) const {
  if (thinkTime_beta.empty()) return RobotBattleInfo::kNoThinkTime;
  // With times {2, 3, 4}, operation 4 reads index 1 and waits 3 s.
  return thinkTime_beta[static_cast<size_t>(n) % thinkTime_beta.size()];
}

int RobotCapacity::GetBetaOperation(int n) const {
  if (n < 0 || n >= static_cast<int>(operationResult_beta.size())) return 1;
  return operationResult_beta[static_cast<size_t>(n)];
}

// ---- RobotBattleInfo ----

void RobotBattleInfo::Setup(const RobotCapacity& option, float now) {
  capacity = option;
  RefreshOperation(now);
}

void RobotBattleInfo::RefreshOperation(float now) {
  lastOperationTime = now;
  // Raised before the lookups, so the first Setup of a new robot reads entry 1 of both lists.
  operationCount += 1;
  operationResult = capacity.GetBetaOperation(operationCount) == 1;
  pendingThinkTime = capacity.GetBetaThinkTime(operationCount);
  Log::Info("robot " + std::to_string(Order) +
            " -> thinkTime: " + std::to_string(pendingThinkTime) +
            ", operationResult: " + (operationResult ? "True" : "False") +
            " , operationCount: " + std::to_string(operationCount));
}

bool RobotBattleInfo::Seek(float now, bool& correct) {
  correct = false;
  if (IsFail() || IsComplete() || now - lastOperationTime < pendingThinkTime) return false;
  // Copied out first, because RefreshOperation below overwrites operationResult with the next
  // operation's.
  correct = operationResult;
  PreformOperation(correct);
  RefreshOperation(now);
  return true;
}

// ---- MoleOnlineOdds ----

MoleOnlineOdds& MoleOnlineOdds::Instance() {
  std::unique_ptr<MoleOnlineOdds>& slot = Slot();
  if (!slot) slot.reset(new MoleOnlineOdds());
  return *slot;
}

void MoleOnlineOdds::ResetInstance() { Slot().reset(); }

MoleOnlineOdds::MoleOnlineOdds() {
  winLevelCount = PrefsStore::GetInt(kWinKey, 0);
  TotalLevelCount = PrefsStore::GetInt(kTotalKey, 0);
  const std::optional<std::string> text = Resources::Text(kTablePath);
  if (!text || !ParseTable(*text)) {
    Log::Error(std::string("mole battle: \"") + kTablePath +
               "\" is missing or damaged; every robot plays one steady default");
  }
}

bool MoleOnlineOdds::ParseTable(std::string_view text) {
  // Cleared before parsing, so a failed parse leaves no earlier options behind and
  // GetRandomCapacity uses its default.
  capacityOptions.clear();
  std::string error;
  const JsonNode root = JsonNode::Parse(text, &error);
  if (!root["robots"].IsArray()) return false;
  for (const JsonNode& entry : root["robots"].Items()) {
    if (!entry["class"].IsNumber() || !entry["options"].IsArray()) continue;
    // This creates the class even if no usable option follows; a class listed twice gathers its
    // options in one list.
    auto& list = capacityOptions[entry["class"].AsInt()];
    for (const JsonNode& option : entry["options"].Items()) {
      if (option.IsObject()) list.push_back(RobotCapacity::BetaParse(option));
    }
  }
  // GetRandomCapacity draws from a class's list without checking its size, so empty classes have
  // to go.
  std::erase_if(capacityOptions, [](const auto& kv) { return kv.second.empty(); });
  return !capacityOptions.empty();
}

float MoleOnlineOdds::Odds() const {
  // With no finished battle this would be 0/0. PlanRobotCapacities asks only after
  // IsOpenDynamicCal has required at least one, and EndBattle only after LevelFinish has counted
  // one.
  return static_cast<float>(winLevelCount) / static_cast<float>(TotalLevelCount);
}

bool MoleOnlineOdds::IsOpenDynamicCal() const {
  return !capacityOptions.empty() && TotalLevelCount >= static_cast<int>(capacityOptions.size());
}

void MoleOnlineOdds::LevelFinish(bool win) {
  if (win) winLevelCount += 1;
  TotalLevelCount += 1;
  Save();
}

void MoleOnlineOdds::Save() const {
  PrefsStore::SetInt(kWinKey, winLevelCount);
  PrefsStore::SetInt(kTotalKey, TotalLevelCount);
}

RobotCapacity MoleOnlineOdds::GetRandomCapacity(int robotClass) const {
  if (capacityOptions.empty()) {
    // A damaged table still gives robots that play: slow and mostly right.
    RobotCapacity steady;
    steady.robotClass = 1;
    steady.thinkTime_beta = {4.0f};
    return steady;
  }
  const int classes = static_cast<int>(capacityOptions.size());
  // With five classes, level 7 becomes 5 and level -1 becomes 1, so callers need not limit the
  // level themselves.
  const int c = std::clamp(robotClass, 1, classes);
  // Classes are looked up by number; a gap takes the nearest class below.
  auto it = capacityOptions.upper_bound(c);
  // With classes 1, 2 and 4, a request for 3 finds 4 and steps back to 2. A request below the
  // lowest class takes the lowest.
  if (it != capacityOptions.begin()) --it;
  const std::vector<RobotCapacity>& list = it->second;
  return list[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(list.size())))];
}

}  // namespace qv
