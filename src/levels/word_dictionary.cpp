/*
 * Loads the packaged word lists into memory and answers lookups on them. Load fills two tables
 * keyed by word length: the words as read with their letter masks, for searching, and their
 * upper-cased forms, for the case-blind test in Exists. The constructor does the reading, so the
 * first Instance() call pays for it and the const queries afterwards only look things up. The
 * extra words are kept in a set of their own, which Exists does not consult.
 */
#include "levels/word_dictionary.h"

#include <utility>

#include "core/util/string_util.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace qv {

namespace {

std::unique_ptr<WordDictionary>& Slot() {
  static std::unique_ptr<WordDictionary> instance;
  return instance;
}

}  // namespace

WordDictionary::WordDictionary() { Load(); }

WordDictionary& WordDictionary::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<WordDictionary>();
  return *slot;
}

// References taken earlier from Instance(), or into the lists it holds, dangle after this call.
void WordDictionary::ResetInstance() { Slot().reset(); }

std::vector<std::string> WordDictionary::ReadLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line holding only a carriage return is empty by now too, so "CAT\r\n\r\nDOG" yields just
    // CAT. Spaces are not stripped, so a line of spaces does not end the list.
    if (line.empty()) break;
    lines.emplace_back(line);
    pos = end + 1;
  }
  return lines;
}

void WordDictionary::Load() {
  for (int length = kMinLength; length <= kMaxLength; ++length) {
    std::optional<std::string> text = Resources::Text("Word/L_" + std::to_string(length));
    // A missing or empty list leaves no entry for its length, and the lookups then treat that
    // length as unknown.
    if (!text || text->empty()) continue;
    std::vector<DictionaryWord>& list = words_[length];
    std::unordered_set<std::string>& upper = upper_[length];
    for (std::string& line : ReadLines(*text)) {
      // The mask and the upper-cased copy must be taken before the line is moved into the list.
      const int mask = StringUtil::GetMask(StringUtil::ToUpperAscii(StringUtil::Trim(line)));
      upper.insert(StringUtil::ToUpperAscii(line));
      list.push_back(DictionaryWord{std::move(line), mask});
    }
  }
  if (std::optional<std::string> extra = Resources::Text("Word/extra")) {
    for (const std::string& line : ReadLines(*extra))
      onlyExtra_.insert(StringUtil::ToUpperAscii(StringUtil::Trim(line)));
  }
  if (words_.empty()) Log::Warning("WordDictionary: no word lists found");
}

bool WordDictionary::Exists(std::string_view word) const {
  if (word.empty()) return false;
  auto it = upper_.find(static_cast<int>(word.size()));
  if (it == upper_.end()) return false;
  // Equal ignoring case means equal upper-cased, which also means equal masks.
  return it->second.count(StringUtil::ToUpperAscii(word)) > 0;
}

std::vector<DictionaryWord> WordDictionary::GetContains(std::string_view part) const {
  std::vector<DictionaryWord> out;
  // An empty part is found in every word, so it returns all words of up to 7 letters; a part
  // longer than 7 returns nothing.
  for (int length = static_cast<int>(part.size()); length <= 7; ++length) {
    auto it = words_.find(length);
    if (it == words_.end()) continue;
    for (const DictionaryWord& w : it->second) {
      if (w.Word.find(part) != std::string::npos) out.push_back(w);
    }
  }
  return out;
}

std::string WordDictionary::GetSpecifiedSupplyString(std::string_view letters, int count) const {
  // Drawing only from the letters not on the wheel gives the same choice as drawing again until
  // one is missing, and cannot spin forever when none is.
  std::string pool;
  for (char c : kSupplyLetters) {
    // With the letters "AEILNORSTU" the pool is "DG", and a count of 3 can give "GDG".
    if (letters.find(c) == std::string_view::npos) pool.push_back(c);
  }
  std::string out;
  if (pool.empty()) return out;
  for (int i = 0; i < count; ++i) {
    out.push_back(
        pool[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(pool.size())))]);
  }
  return out;
}

const std::vector<DictionaryWord>& WordDictionary::WordsOfLength(int length) const {
  // Static, so the reference returned for an unknown length stays valid after the call.
  static const std::vector<DictionaryWord> kNone;
  auto it = words_.find(length);
  return it == words_.end() ? kNone : it->second;
}

size_t WordDictionary::WordCount() const {
  size_t n = 0;
  for (const auto& [length, list] : words_) n += list.size();
  return n;
}

}  // namespace qv
