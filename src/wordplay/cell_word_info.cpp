/*
 * Classifies a grid token by its outer bracket pair and keeps the raw text in Token even when the
 * type stays Empty.
 */
#include "wordplay/cell_word_info.h"

#include <charconv>

namespace qv {

CellWordInfo::CellWordInfo(std::string_view token) : Token(token) {
  if (token.size() < 2) return;
  const char open = token.front();
  const char close = token.back();
  const std::string_view inner = token.substr(1, token.size() - 2);
  if (open == '<' && close == '>') {
    Type = CellType::Answer;
    Word = std::string(inner);
  } else if (open == '(' && close == ')') {
    Type = CellType::Food;
    int n = 0;
    auto [ptr, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), n);
    // from_chars alone would accept the 12 of "12a"; requiring ptr to reach the end makes that
    // token 0.
    Number = (ec == std::errc() && ptr == inner.data() + inner.size()) ? n : 0;
  } else if (open == '[' && close == ']') {
    Type = CellType::Barrier;
    Word = std::string(inner);
  }
}

}  // namespace qv
