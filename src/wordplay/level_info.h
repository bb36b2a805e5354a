#pragma once
// The level description every word-play mode shares, over its answer type (AnswerInfo for the
// main mode, CrossWordAnswer for the crossword events). Answers are kept in the order of the level
// data and shared, not copied: board and controller see each other's changes to an answer.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

template <class T>
class LevelInfo {
 public:
  using AnswerPtr = std::shared_ptr<T>;
  using AnswerEntry = std::pair<std::string, AnswerPtr>;

  LevelInfo() = default;
  virtual ~LevelInfo() = default;
  LevelInfo(const LevelInfo&) = delete;
  LevelInfo& operator=(const LevelInfo&) = delete;

  int id = 0;
  std::string name;
  std::string frozenLetters;
  bool HasFrozen = false;

  const std::string& letters() const { return letters_; }
  const std::vector<std::string>& guideWords() const { return guideWords_; }
  bool isGuideLevel() const { return isGuideLevel_; }
  bool isEndless() const { return isEndless_; }
  const std::string& removableLetters() const { return removableLetters_; }
  int NumLetters() const { return NumLetters_; }
  int level() const { return level_; }
  float Difficulty() const { return Difficulty_; }

  // The answers keyed by the word they were added under, in insertion order.
  const std::vector<AnswerEntry>& answerInfos() const { return answers_; }
  int NumAnswers() const { return static_cast<int>(answers_.size()); }
  // The answer stored under exactly this key (case-sensitive), or null.
  AnswerPtr GetAnswer(std::string_view word) const {
    auto it = index_.find(std::string(word));
    return it == index_.end() ? nullptr : answers_[it->second].second;
  }
  bool ContainsAnswer(std::string_view word) const {
    return index_.find(std::string(word)) != index_.end();
  }

  // Adds under answer->word unless that key is taken; a repeated word is dropped silently.
  virtual void AddAnswerInfo(AnswerPtr answer) {
    if (!answer) return;
    if (index_.emplace(answer->word, answers_.size()).second) {
      answers_.emplace_back(answer->word, std::move(answer));
    }
  }
  virtual void Check(int levelNumber) { (void)levelNumber; }

  // The letter at index, or 0 outside the wheel (callers stay within NumLetters).
  char GetLetterAt(int index) const {
    if (index < 0 || index >= static_cast<int>(letters_.size())) return 0;
    return letters_[static_cast<size_t>(index)];
  }

  // Trimmed and upper-cased; level text is Latin letters, so ASCII case rules serve.
  static std::string Transfer(std::string_view text) {
    const char* ws = " \t\n\r\f\v";
    const size_t b = text.find_first_not_of(ws);
    if (b == std::string_view::npos) return std::string();
    const size_t e = text.find_last_not_of(ws);
    std::string out(text.substr(b, e - b + 1));
    for (char& c : out) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
  }

 protected:
  void set_letters(std::string v) { letters_ = std::move(v); }
  void set_guideWords(std::vector<std::string> v) { guideWords_ = std::move(v); }
  void set_isGuideLevel(bool v) { isGuideLevel_ = v; }
  void set_isEndless(bool v) { isEndless_ = v; }
  void set_removableLetters(std::string v) { removableLetters_ = std::move(v); }
  void set_NumLetters(int v) { NumLetters_ = v; }
  void set_level(int v) { level_ = v; }
  void set_Difficulty(float v) { Difficulty_ = v; }

 private:
  std::string letters_;
  std::vector<std::string> guideWords_;
  bool isGuideLevel_ = false;
  bool isEndless_ = false;
  std::string removableLetters_;
  int NumLetters_ = 0;
  int level_ = 0;
  float Difficulty_ = 0;
  std::vector<AnswerEntry> answers_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace qv
