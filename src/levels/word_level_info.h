#pragma once
// A main-mode level: the shared level model with plain answers, plus the illusory letters (random
// supply letters or fixed obstruct letters) that Check adds to the wheel. Read from the pack form
// of the level JSON (the form every loading road uses) or the full form, and written back in the
// pack form.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_node.h"
#include "wordplay/answer_info.h"
#include "wordplay/level_info.h"

namespace qv {

class WordLevelInfo : public LevelInfo<AnswerInfo> {
 public:
  // Preference that pins the removable letters of one level: "<level>,<letters>".
  static constexpr const char* kRemovableRecordKey = "cur_removable_record";

  int RandomCount = 0;
  std::string ObstructLetters;

  // Pack form; the id comes from the pack key. Null (and *error) when the node is not an object
  // or has no "letters": such a level cannot be played.
  static std::shared_ptr<WordLevelInfo> CreateWithJsonNew(const JsonNode& node, int id,
                                                          std::string* error = nullptr);
  // Full form, id included.
  static std::shared_ptr<WordLevelInfo> CreateWithJson(const JsonNode& node,
                                                       std::string* error = nullptr);
  // Letters and words taken as given (not normalised).
  static std::shared_ptr<WordLevelInfo> CreateWithAnswers(std::string_view letters,
                                                          const std::vector<std::string>& words,
                                                          int id);

  // Pack form with the id; keys in the fixed order id, guide, letters, frozen_letters,
  // guide_words, answers, score, random_count, obstruct_letters.
  JsonNode ConvertToJsonObject() const;

  // Adds the decoy letters of this level to the wheel (only the first time it is asked), taken
  // from: the pinned record for this level, else random supply letters, else the obstruct letters.
  void Check(int levelNumber) override;

  bool HasIllusoryLetters() const { return RandomCount > 0 || !ObstructLetters.empty(); }
  bool HasChainLetters() const { return !frozenLetters.empty(); }
  // Letters of all answer words together.
  int GetWordLength() const;

 private:
  enum class Form { kPack, kFull };
  static std::shared_ptr<WordLevelInfo> Read(const JsonNode& node, Form form, int id,
                                             std::string* error);
};

}  // namespace qv
