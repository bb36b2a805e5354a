/*
 * Looks up the word to teach on the live board, finds the row that holds it and lights that row's
 * cells; a missing board or a dead row or cell is passed over quietly.
 */
#include "guides/first_level_guide.h"
#include "wordplay/letter_cell.h"
#include "wordplay/normal_display_zone_layout.h"
#include "wordplay/word_line.h"
#include "wordplay/word_region.h"

namespace qv::first_level_board {

std::optional<std::string> GuideWord() {
  if (WordRegion* board = WordRegion::instance()) return board->GetGuideWord();
  return std::nullopt;
}

Ref<WordLine> RowOf(const std::string& word) {
  WordRegion* board = WordRegion::instance();
  if (!board || !board->NormalLayout()) return nullptr;
  // The comparison is exact, and the first live row with the word wins.
  for (const Ref<WordLine>& line : board->NormalLayout()->wordLines()) {
    if (line.alive() && line->answerInfo() && line->answerInfo()->word == word) return line;
  }
  return nullptr;
}

SceneObject* RowObject(const Ref<WordLine>& row) { return row.alive() ? &row->object() : nullptr; }

void Highlight(const Ref<WordLine>& row, bool on) {
  if (!row.alive()) return;
  for (const Ref<LetterCell>& cell : row->letterCells()) {
    if (cell.alive()) cell->SetHightlight(on);
  }
}

}  // namespace qv::first_level_board
