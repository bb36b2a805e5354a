#pragma once
// The words the board accepts, by length, read from the packaged lists "Word/L_2" .. "Word/L_15",
// and the rarer words of "Word/extra" that count only as extra words. Loaded once, on first use.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qv {

struct DictionaryWord {
  std::string Word;  // the line as read
  int Mask = 0;      // letter mask of the line, trimmed and upper-cased
};

class WordDictionary {
 public:
  static constexpr int kMinLength = 2;
  static constexpr int kMaxLength = 15;
  // Letters random supply letters are drawn from.
  static constexpr std::string_view kSupplyLetters = "AEILNORSTUDG";

  // Reads the packaged lists now.
  WordDictionary();

  static WordDictionary& Instance();
  // Drops the loaded instance; the next Instance() reads the lists again (tests, asset changes).
  static void ResetInstance();

  const std::unordered_set<std::string>& OnlyExtra() const { return onlyExtra_; }
  // Listed under its length, ignoring case. Empty words and lengths without a list: false.
  bool Exists(std::string_view word) const;
  // Words of lengths from the part's length up to 7 that contain the part (case-sensitive).
  std::vector<DictionaryWord> GetContains(std::string_view part) const;
  // count random letters from kSupplyLetters that are not among letters (repeats possible).
  // When every supply letter is already there, nothing can be drawn: empty.
  std::string GetSpecifiedSupplyString(std::string_view letters, int count) const;

  // Words read for a length (empty for a length without a list).
  const std::vector<DictionaryWord>& WordsOfLength(int length) const;
  size_t WordCount() const;

  // Reads one packaged word list as the dictionary does: one word per line (Windows line ends
  // too), and a blank line ends the list.
  static std::vector<std::string> ReadLines(std::string_view text);

 private:
  void Load();

  std::unordered_map<int, std::vector<DictionaryWord>> words_;
  // Upper-cased words of each length, for the lookup.
  std::unordered_map<int, std::unordered_set<std::string>> upper_;
  std::unordered_set<std::string> onlyExtra_;
};

}  // namespace qv
