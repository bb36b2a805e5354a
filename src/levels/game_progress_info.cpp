/*
 * Reads a saved board from JSON, repairing what an incomplete record leaves inconsistent, and
 * empties a board on request.
 */
#include "levels/game_progress_info.h"

#include "engine/data/json_record.h"

namespace qv {

void GameProgressInfo::Check() {
  if (currentLevel < 1) currentLevel = 1;
}

bool GameProgressInfo::FromNode(const JsonNode& node, GameProgressInfo& out, std::string* error) {
  // Filled separately and moved out last, so a failed read leaves the caller's record untouched.
  GameProgressInfo record;
  if (!JsonRecord::FromNode(node, record, error)) return false;
  const JsonNode* board = node.Find("levelProgress");
  if (board == nullptr || board->IsNull()) {
    record.levelProgress.clear();
    record.extraWords.clear();
    record.usedHammerLetters.clear();
  }
  record.Check();
  out = std::move(record);
  return true;
}

void GameProgressInfo::Clear() {
  levelProgress.clear();
  extraWords.clear();
  usedHammerLetters.clear();
  extraAnswer.clear();
}

}  // namespace qv
