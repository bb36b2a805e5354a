#pragma once
// Short explanations of the answer words of the early levels, from the packaged JSON list
// "Levels/explaininfo" ([{"word": ..., "exp": ...}, ...]). Offered up to level 100 only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct WordExplainEntry {
  std::string word;
  std::string explain;
};

class WordExplainManager {
 public:
  static constexpr int kLastExplainedLevel = 100;

  static WordExplainManager& Instance();
  static void ResetInstance();

  // Reads the packaged list (again); a missing or unreadable list leaves it empty.
  void Parse();
  // The explanation for a word, matched without regard to case (the first match wins); none once
  // the current level is past kLastExplainedLevel.
  std::optional<WordExplainEntry> GetExplainByWord(std::string_view word) const;

  const std::vector<WordExplainEntry>& WordExplainInfos() const { return entries_; }

 private:
  std::vector<WordExplainEntry> entries_;
};

}  // namespace qv
