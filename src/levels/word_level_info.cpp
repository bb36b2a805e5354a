/*
 * Turns level JSON into playable levels, writes them back, and adds the decoy letters to the
 * wheel. Both public JSON readers go through Read, where the two forms differ in some key names,
 * the source of the id, the level number and the shape of the answers. A level is built without
 * its decoys; Check adds them later and reports them to the level controller. Check may draw
 * random letters from the word dictionary, and a stored preference can overrule the level's own
 * settings.
 */
#include "levels/word_level_info.h"

#include <charconv>
#include <map>

#include "core/storage/prefs_store.h"
#include "core/util/string_util.h"
#include "levels/level_controller.h"
#include "levels/word_dictionary.h"

namespace qv {

namespace {

std::string Trim(std::string_view s) { return std::string(StringUtil::Trim(s)); }

// Accepts only a whole decimal number with an optional leading plus, which from_chars itself
// rejects. "+12" gives 12, while "12a", "+" and a value too large for int give false.
bool ParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::shared_ptr<WordLevelInfo> WordLevelInfo::CreateWithJsonNew(const JsonNode& node, int id,
                                                                std::string* error) {
  return Read(node, Form::kPack, id, error);
}

std::shared_ptr<WordLevelInfo> WordLevelInfo::CreateWithJson(const JsonNode& node,
                                                             std::string* error) {
  return Read(node, Form::kFull, 0, error);
}

std::shared_ptr<WordLevelInfo> WordLevelInfo::Read(const JsonNode& node, Form form, int id,
                                                   std::string* error) {
  const JsonNode* letters = node.IsObject() ? node.Find("letters") : nullptr;
  if (letters == nullptr || letters->IsNull() || letters->IsArray() || letters->IsObject()) {
    if (error) *error = node.IsObject() ? "level has no \"letters\"" : "level is not an object";
    return nullptr;
  }
  auto level = std::make_shared<WordLevelInfo>();
  const bool full = form == Form::kFull;
  level->id = full ? node["id"].AsInt() : id;
  level->set_isGuideLevel(full ? node["is_guide_level"].AsBool() : node["guide"].AsBool());

  level->set_letters(Transfer(letters->Value()));
  level->set_NumLetters(static_cast<int>(level->letters().size()));
  if (full) level->set_level(node["level"].AsInt());

  if (const JsonNode* frozen = node.Find("frozen_letters")) {
    level->frozenLetters = Transfer(frozen->Value());
  }
  // Judged on the text left after Transfer, so a key that is present but yields no text counts as
  // no frozen letters.
  level->HasFrozen = !level->frozenLetters.empty();

  if (const JsonNode* guide = node.Find("guide_words")) {
    std::vector<std::string> words;
    for (const JsonNode& w : guide->Items()) words.push_back(Transfer(w.Value()));
    level->set_guideWords(std::move(words));
  }

  // Bonus keys match only as written: trimmed and upper case.
  std::map<std::string, std::vector<int>> bonus;
  if (const JsonNode* table = node.Find("bonus")) {
    for (const auto& [key, marks] : table->Members()) {
      std::vector<int> values;
      for (const JsonNode& m : marks.Items()) values.push_back(m.AsInt());
      // emplace keeps the first entry should a key occur twice.
      bonus.emplace(key, std::move(values));
    }
  }

  // Builds one answer letter by letter. The bonus table is searched with the word after Transfer,
  // so it must be filled before this runs. Marks go by position: with marks [0, 2] for CAT, C gets
  // 0, A gets 2 and T keeps the default, while marks beyond the word's length are ignored.
  auto add_answer = [&](std::string_view text, float score) {
    auto answer = std::make_shared<AnswerInfo>();
    answer->word = Transfer(text);
    answer->score = score;
    auto marks = bonus.find(answer->word);
    answer->letterInfos.reserve(answer->word.size());
    for (size_t i = 0; i < answer->word.size(); ++i) {
      BonusLetter letter;
      letter.letterChar = answer->word[i];
      if (marks != bonus.end() && i < marks->second.size()) letter.SetBonusType(marks->second[i]);
      answer->AddLetterInfo(letter);
    }
    level->AddAnswerInfo(std::move(answer));
  };
  const JsonNode& answers = node["answers"];
  // The full form maps each word to its score; the pack form is a plain list, so its answers score
  // 0.
  if (full) {
    for (const auto& [word, value] : answers.Members()) add_answer(word, value.AsFloat());
  } else {
    for (const JsonNode& word : answers.Items()) add_answer(word.Value(), 0.0f);
  }

  if (const JsonNode* n = node.Find("random_count")) level->RandomCount = n->AsInt();
  if (const JsonNode* n = node.Find("obstruct_letters"))
    level->ObstructLetters = Transfer(n->Value());
  // The same value has a different key in each form. ConvertToJsonObject writes it as "score", to
  // match the pack form.
  if (const JsonNode* n = node.Find(full ? "difficulty" : "score")) {
    level->set_Difficulty(n->AsFloat());
  }
  return level;
}

std::shared_ptr<WordLevelInfo> WordLevelInfo::CreateWithAnswers(
    std::string_view letters, const std::vector<std::string>& words, int id) {
  auto level = std::make_shared<WordLevelInfo>();
  level->id = id;
  level->set_letters(std::string(letters));
  level->set_NumLetters(static_cast<int>(letters.size()));
  for (const std::string& w : words) {
    auto answer = std::make_shared<AnswerInfo>();
    answer->word = w;
    for (char c : w) answer->AddLetterInfo(BonusLetter{c, BonusType::None});
    level->AddAnswerInfo(std::move(answer));
  }
  return level;
}

// Optional keys are left out when empty or zero, and Read takes their absence as the default, so
// the two must change together. Letters go out as they stand: a level written after Check carries
// the added letters too.
JsonNode WordLevelInfo::ConvertToJsonObject() const {
  JsonNode out = JsonNode::Object();
  out.Set("id", id);
  out.Set("guide", isGuideLevel());
  if (!letters().empty()) out.Set("letters", letters());
  if (!frozenLetters.empty()) out.Set("frozen_letters", frozenLetters);
  if (!guideWords().empty()) {
    JsonNode words = JsonNode::Array();
    for (const std::string& w : guideWords()) words.Add(w);
    out.Set("guide_words", std::move(words));
  }
  if (NumAnswers() > 0) {
    JsonNode words = JsonNode::Array();
    for (const auto& entry : answerInfos()) words.Add(entry.second->word);
    out.Set("answers", std::move(words));
  }
  out.Set("score", Difficulty());
  if (RandomCount > 0) out.Set("random_count", RandomCount);
  if (!ObstructLetters.empty()) out.Set("obstruct_letters", ObstructLetters);
  return out;
}

void WordLevelInfo::Check(int levelNumber) {
  std::string supply;
  bool pinned = false;
  const std::string record = PrefsStore::GetString(kRemovableRecordKey, "");
  if (!record.empty()) {
    const size_t comma = record.find(',');
    if (comma != std::string::npos) {
      std::string_view rest = std::string_view(record).substr(comma + 1);
      // Only the second part counts, as when the text is split at every comma.
      rest = rest.substr(0, rest.find(','));
      int number = 0;
      // With the record "12,AB,C" level 12 gets AB. For another level, or when the first part is
      // not a number, the level's own settings decide.
      if (ParseInt(Trim(std::string_view(record).substr(0, comma)), number) &&
          number == levelNumber) {
        supply = Trim(rest);
        // Set even when the pinned part is empty: "12," keeps level 12 without decoys instead of
        // falling back to random or obstruct letters.
        pinned = true;
      }
    }
  }
  if (!pinned) {
    if (RandomCount >= 1) {
      supply = WordDictionary::Instance().GetSpecifiedSupplyString(letters(), RandomCount);
    } else {
      supply = ObstructLetters;
    }
  }
  // removableLetters() doubles as the mark that the wheel was already extended, so a second call
  // changes nothing on it. Letters and count must grow together: "CAT" with the supply "EN"
  // becomes "CATEN", and the count goes from 3 to 5.
  if (!supply.empty() && removableLetters().empty()) {
    set_removableLetters(supply);
    set_letters(letters() + supply);
    set_NumLetters(NumLetters() + static_cast<int>(supply.size()));
    LevelController::Instance().NoteRemovableLetters(levelNumber, supply);
  }
}

int WordLevelInfo::GetWordLength() const {
  int total = 0;
  for (const auto& entry : answerInfos()) total += static_cast<int>(entry.second->word.size());
  return total;
}

}  // namespace qv
