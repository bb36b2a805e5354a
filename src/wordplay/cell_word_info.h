#pragma once
// Grid cell tokens of the crossword family: "<WORD>" an answer, "(12)" food, "[X]" a barrier.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class CellType { Empty = 0, Answer = 1, Food = 2, Barrier = 3, Bar = 4 };

struct CellWordInfo {
  CellType Type = CellType::Empty;
  int Number = 0;
  std::string Word;
  std::string Token;

  CellWordInfo() = default;
  // A token shorter than 2 characters, or in no known brackets, is Empty. A food number that is
  // not an integer reads as 0.
  explicit CellWordInfo(std::string_view token);
  bool IsAnswer() const { return Type == CellType::Answer; }
};

struct CellGroup {
  std::vector<CellWordInfo> Cells;
};

}  // namespace qv
