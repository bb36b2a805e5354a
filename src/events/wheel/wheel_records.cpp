/*
 * Turns JSON nodes into the wheel game's records and holds the random draws, labels and events
 * that go with them. WheelLevelInfo::Parse cleans a phrase, splits it into words and fills the
 * rows by calling NextLine, which carries on from the word where the previous call stopped.
 * WheelAiConfig merges two letter lists into one table, and GetRandomLetter draws from it by
 * weight. The event accessors hand out static objects, so the code that raises an event and the
 * code that listens meet at the same instance.
 */
#include "events/wheel/wheel_records.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/util/random.h"

namespace qv {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  auto b = std::find_if_not(s.begin(), s.end(), blank);
  // base() gives the position just after the last non-blank character. For an all-blank string
  // that is the beginning while b is the end, so the test below fails and the result is empty.
  auto e = std::find_if_not(s.rbegin(), s.rend(), blank).base();
  return b < e ? std::string(b, e) : std::string();
}

// Split at each blank, as the layout counts them: two blanks in a row give an empty word.
std::vector<std::string> SplitBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  words.push_back(word);
  return words;
}

}  // namespace

// Takes words greedily from placed_ on and counts the joining blank: 6 letters and 6 make 13 and
// fit, 7 and 6 make 14 and leave the second word for the next call. Once the words run out it
// returns an empty string.
std::string WheelLevelInfo::NextLine() {
  std::string line;
  while (placed_ < words_.size()) {
    const std::string& w = words_[placed_];
    const size_t length = line.empty() ? w.size() : line.size() + 1 + w.size();
    if (!line.empty() && length > static_cast<size_t>(kLineLength)) break;
    if (line.empty() && w.size() > static_cast<size_t>(kLineLength)) break;
    // An empty word at the start of a row adds nothing, while further along it keeps the phrase's
    // double blank.
    line = line.empty() ? w : line + " " + w;
    ++placed_;
  }
  return line;
}

std::shared_ptr<WheelLevelInfo> WheelLevelInfo::Parse(const JsonNode& node, std::string* why) {
  const auto reject = [why](const std::string& reason) {
    if (why) *why = reason;
    return std::shared_ptr<WheelLevelInfo>();
  };
  if (!node.IsObject()) return reject("not a level object");
  auto level = std::make_shared<WheelLevelInfo>();
  level->Id = node["id"].AsInt();
  level->Text = Upper(Trim(node["text"].Value()));
  level->Guide = Upper(node["guide"].Value());
  if (level->Text.empty()) return reject("no text");
  level->EffectiveLetterCount = static_cast<int>(
      std::count_if(level->Text.begin(), level->Text.end(), [](char c) { return c != ' '; }));
  level->words_ = SplitBlanks(level->Text);
  // This has to come before the layout, because NextLine cannot advance past a word longer than a
  // row.
  for (const std::string& w : level->words_) {
    if (w.size() > static_cast<size_t>(kLineLength)) return reject("a word over 13 letters");
  }
  for (int row = 0; row < kRows; ++row) level->LineTextDic[row] = std::nullopt;
  const size_t n = level->Text.size();
  auto& rows = level->LineTextDic;
  if (n > static_cast<size_t>(kMaxLength)) return reject("over 52 characters");
  if (n <= 13) {
    rows[1] = level->Text;
    level->placed_ = level->words_.size();
  } else if (n <= 26) {
    rows[1] = level->NextLine();
    rows[2] = level->NextLine();
    // Two rows may not be enough even within 26 characters: three 7-letter words take 23, yet no
    // two of them share a row. The lines then move up by one to make room for the third.
    if (level->placed_ < level->words_.size()) {
      rows[0] = rows[1];
      rows[1] = rows[2];
      rows[2] = level->NextLine();
    }
  } else if (n <= 39) {
    for (int row = 0; row < 3; ++row) rows[row] = level->NextLine();
    if (level->placed_ < level->words_.size()) rows[3] = level->NextLine();
  } else {
    for (int row = 0; row < 4; ++row) rows[row] = level->NextLine();
  }
  return level;
}

WheelLetterPrice WheelLetterPrice::Parse(const JsonNode& node) {
  WheelLetterPrice p;
  p.Letter = node["letter"].Value();
  p.Weight = node["weight"].AsInt();
  p.Price = node["price"].AsInt();
  return p;
}

WheelAiConfig WheelAiConfig::Parse(const JsonNode& node) {
  WheelAiConfig c;
  c.Id = node["id"].AsInt();
  c.Weight = node["weight"].AsInt();
  // Vowels are read last, so a letter present in both lists keeps its vowel entry.
  for (const char* list : {"letters", "vowels"}) {
    for (const JsonNode& item : node[list].Items()) {
      WheelLetterPrice p = WheelLetterPrice::Parse(item);
      c.LetterInfoDic[p.Letter] = p;
    }
  }
  c.FirstSelectVowel = node["first_select_vowel"].AsFloat();
  c.ForceLetterRight = node["force_letter_right"].AsFloat();
  c.SelectVowel = node["select_vowel"].AsFloat();
  c.ForceVowelRight = node["force_vowel_right"].AsFloat();
  c.StartSolveRate = node["start_solve_rate"].AsFloat();
  c.SelectSolveRate = node["select_solve_rate"].AsFloat();
  c.CorrectSolveRate = node["correct_solve_rate"].AsFloat();
  return c;
}

std::string WheelAiConfig::GetRandomLetter(const std::vector<std::string>& letters) const {
  // The pool points into the caller's vector instead of copying letters. Weights of 3 and 1 give
  // four entries, so the first letter comes out three times in four.
  std::vector<const std::string*> pool;
  for (const std::string& letter : letters) {
    auto it = LetterInfoDic.find(letter);
    if (it == LetterInfoDic.end()) continue;
    for (int i = 0; i < it->second.Weight; ++i) pool.push_back(&letter);
  }
  // A configuration that weighs every candidate at nothing has no letter to give.
  if (pool.empty()) return std::string();
  return *pool[Random::Global().Range(0, static_cast<int>(pool.size()))];
}

bool WheelAiConfig::RandomResult(float p) { return Random::Global().Value01() < p; }

NameUrlPair NameUrlPair::Parse(const JsonNode& node) {
  NameUrlPair pair;
  // A plain 0 is also a null pointer constant and could be taken for a string key; size_t selects
  // the index.
  pair.Name = node[size_t{0}].Value();
  pair.Url = node[size_t{1}].Value();
  return pair;
}

const char* SpinItemTypeName(SpinItemType type) {
  switch (type) {
    case SpinItemType::Star:
      return "Star";
    case SpinItemType::Hint:
      return "Hint";
    case SpinItemType::Pass:
      return "Pass";
    case SpinItemType::Bankrupt:
      return "Bankrupt";
  }
  return "Star";
}

std::string SpinItem::DisplayTxt() const {
  return type == SpinItemType::Star ? std::to_string(count) : SpinItemTypeName(type);
}

std::string SpinItem::ToString() const {
  return std::string(SpinItemTypeName(type)) + "_" + std::to_string(count);
}

// Each static is built on the first call, so an event is ready whatever the order in which other
// static objects start up.
#define QV_WHEEL_EVENT(Type, Name) \
  Type& WheelGameEvents::Name() {  \
    static Type event;             \
    return event;                  \
  }
QV_WHEEL_EVENT(WheelEvent<bool>, GameFinish)
QV_WHEEL_EVENT(WheelEvent<std::string>, ClickVowelLetter)
QV_WHEEL_EVENT(UiEvent<>, DeleteLetter)
QV_WHEEL_EVENT(UiEvent<>, StartSpin)
QV_WHEEL_EVENT(WheelEvent<int>, ShowCursor)
QV_WHEEL_EVENT(UiEvent<>, CloseCursor)
QV_WHEEL_EVENT(WheelEvent<SpinItem>, SpinResult)
QV_WHEEL_EVENT(UiEvent<>, AIThinking)
QV_WHEEL_EVENT(WheelEvent<std::string>, AIVowelResult)
QV_WHEEL_EVENT(UiEvent<>, AIPassAction)
QV_WHEEL_EVENT(WheelEvent<WheelAiConfig>, AISolveAction)
#undef QV_WHEEL_EVENT

WheelEvent<std::string, int>& WheelGameEvents::ClickNormalLetter() {
  // Written out by hand because the comma between the template arguments would split the macro's
  // arguments.
  static WheelEvent<std::string, int> event;
  return event;
}

WheelEvent<std::optional<SpinItem>, std::string>& WheelGameEvents::AISpinResult() {
  static WheelEvent<std::optional<SpinItem>, std::string> event;
  return event;
}

}  // namespace qv
