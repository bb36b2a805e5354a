/*
 * Turns a level's JSON node into a grid level when it is first needed. PrepareLevel hands the
 * pending node to LoadFromJSON, which must read the letters and the grid size before the answers,
 * because Problem tests each answer against them and against the answers already kept. When two
 * answers clash, the earlier one in the table therefore stays.
 */
#include "events/cross_level_info.h"

#include <array>

#include "engine/util/log.h"

namespace qv {

void CrossLevelInfo::PrepareLevel() {
  if (!pendingJson) return;
  // The node is moved out and the pending slot emptied before parsing, so a second call returns at
  // once.
  JsonNode node = std::move(*pendingJson);
  pendingJson.reset();
  LoadFromJSON(node);
}

void CrossLevelInfo::LoadFromJSON(const JsonNode& node) {
  id = node["id"].AsInt();
  set_isGuideLevel(node["is_guide_level"].AsBool());
  const std::string letters = Transfer(node["letters"].Value());
  set_letters(letters);
  set_NumLetters(static_cast<int>(letters.size()));
  numX = node["numX"].AsInt();
  numY = node["numY"].AsInt();
  if (const JsonNode* guide = node.Find("guide_words"); guide && guide->IsArray()) {
    std::vector<std::string> words;
    for (const JsonNode& w : guide->Items()) words.push_back(Transfer(w.Value()));
    set_guideWords(std::move(words));
  }
  for (const JsonNode& item : node["answers"].Items()) {
    auto answer = std::make_shared<CrossWordAnswer>();
    answer->word = Transfer(item["word"].Value());
    answer->posX = item["posX"].AsInt();
    answer->posY = item["posY"].AsInt();
    const std::string dir = item["dir"].Value();
    // Any other direction becomes None. Such an answer skips the check below and is dropped by
    // AddCrossAnswerInfo without a log line.
    answer->direction = dir == "H"   ? CrossWordDirection::Horizontal
                        : dir == "V" ? CrossWordDirection::Vertical
                                     : CrossWordDirection::None;
    for (char c : answer->word) answer->AddLetterInfo(BonusLetter{c, BonusType::None});
    if (answer->direction != CrossWordDirection::None) {
      if (std::string why = Problem(*answer); !why.empty()) {
        Log::Warning("cross level " + std::to_string(id) + ": answer \"" + answer->word +
                     "\" left out: " + why);
        continue;
      }
    }
    AddCrossAnswerInfo(std::move(answer));
  }
}

void CrossLevelInfo::AddCrossAnswerInfo(std::shared_ptr<CrossWordAnswer> answer) {
  if (!answer || answer->direction == CrossWordDirection::None) return;
  AddAnswerInfo(std::move(answer));
}

// Letters count from 0. For an answer at column 2, row 1, letter 3 is at column 5, row 1 when it
// runs across, and at column 2, row 4 when it runs down.
void CrossLevelInfo::CellOf(const CrossWordAnswer& answer, int i, int* column, int* row) {
  const bool across = answer.direction == CrossWordDirection::Horizontal;
  *column = answer.posX + (across ? i : 0);
  *row = answer.posY + (across ? 0 : i);
}

std::string CrossLevelInfo::Problem(const CrossWordAnswer& answer) const {
  const int n = static_cast<int>(answer.word.size());
  if (n == 0) return "no letters";
  int endColumn = 0, endRow = 0;
  CellOf(answer, n - 1, &endColumn, &endRow);
  // Words are straight, so testing the first and last cells covers the rest. On a grid 5 wide, a
  // four-letter word across from column 2 ends at column 5 and is off.
  if (answer.posX < 0 || answer.posY < 0 || endColumn >= numX || endRow >= numY) {
    return "off the " + std::to_string(numX) + "x" + std::to_string(numY) + " grid";
  }
  std::array<int, 26> wheel{};
  for (char c : letters()) {
    if (c >= 'A' && c <= 'Z') ++wheel[static_cast<size_t>(c - 'A')];
  }
  for (char c : answer.word) {
    // Each letter uses up one from the wheel: T, E, A cannot spell TEAT, as the second T drops its
    // count to -1. The range test comes first to keep other characters from indexing the array.
    if (c < 'A' || c > 'Z' || --wheel[static_cast<size_t>(c - 'A')] < 0) {
      return "the wheel cannot spell it";
    }
  }
  // Answers may share a cell if they agree on its letter: CAT across from column 0, row 0 and TEN
  // down from column 2, row 0 meet on the T.
  for (const auto& entry : answerInfos()) {
    const CrossWordAnswer& other = *entry.second;
    for (int i = 0; i < n; ++i) {
      int c = 0, r = 0;
      CellOf(answer, i, &c, &r);
      for (int k = 0; k < other.NumLetters(); ++k) {
        int oc = 0, orow = 0;
        CellOf(other, k, &oc, &orow);
        if (oc == c && orow == r &&
            other.word[static_cast<size_t>(k)] != answer.word[static_cast<size_t>(i)]) {
          return "its letter at column " + std::to_string(c) + ", row " + std::to_string(r) +
                 " disagrees with \"" + other.word + "\"";
        }
      }
    }
  }
  return {};
}

}  // namespace qv
