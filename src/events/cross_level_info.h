#pragma once
// A crossword-grid level: the wheel's letters, the grid's size and answers that each start on a
// cell and run right or down. Tables keep each level's node and parse it on first use.
//
// Answers that cannot stand on the grid (off it, a letter that disagrees with a crossing answer,
// a word the wheel cannot spell) are left out with a log line, so a damaged level still plays.
#include <optional>
#include <string>

#include "engine/data/json_node.h"
#include "wordplay/answer_info.h"
#include "wordplay/level_info.h"

namespace qv {

using CrossWordDirection = WordDirection;

class CrossLevelInfo : public LevelInfo<CrossWordAnswer> {
 public:
  int numY = 0;
  int numX = 0;
  std::optional<JsonNode> pendingJson;

  void LazyLoadFromJSON(JsonNode node) { pendingJson = std::move(node); }
  // Parses the pending node once; later calls do nothing.
  void PrepareLevel();
  void LoadFromJSON(const JsonNode& node);
  // Adds an answer with a direction (the first of a word is kept).
  void AddCrossAnswerInfo(std::shared_ptr<CrossWordAnswer> answer);

  // The grid cell of an answer's i-th letter.
  static void CellOf(const CrossWordAnswer& answer, int i, int* column, int* row);
  // Why an answer cannot stand on this level's grid (empty: it can), given the answers kept.
  std::string Problem(const CrossWordAnswer& answer) const;
};

}  // namespace qv
