#pragma once
// Checks shared by the level fuzz programs: a level read from any form must survive being written
// in the pack form and read again, both in memory and through the written text.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/data/json_node.h"
#include "fuzz_support.h"
#include "levels/word_level_info.h"

namespace qv::fuzz {

inline void CheckSameLevel(const WordLevelInfo& a, const WordLevelInfo& b, bool same_difficulty) {
  QV_FUZZ_CHECK(a.id == b.id, "level id");
  QV_FUZZ_CHECK(a.isGuideLevel() == b.isGuideLevel(), "guide flag");
  QV_FUZZ_CHECK(a.letters() == b.letters(), "letters");
  QV_FUZZ_CHECK(a.NumLetters() == b.NumLetters(), "letter count");
  QV_FUZZ_CHECK(a.frozenLetters == b.frozenLetters, "frozen letters");
  QV_FUZZ_CHECK(a.HasFrozen == b.HasFrozen, "frozen flag");
  QV_FUZZ_CHECK(a.guideWords() == b.guideWords(), "guide words");
  QV_FUZZ_CHECK(a.NumAnswers() == b.NumAnswers(), "answer count");
  for (int i = 0; i < a.NumAnswers(); ++i) {
    const auto& x = a.answerInfos()[static_cast<size_t>(i)];
    const auto& y = b.answerInfos()[static_cast<size_t>(i)];
    QV_FUZZ_CHECK(x.first == y.first && x.second->word == y.second->word, "answer words");
  }
  // Zero and below both mean "no random letters"; only a positive count is written.
  QV_FUZZ_CHECK(std::max(a.RandomCount, 0) == std::max(b.RandomCount, 0), "random count");
  QV_FUZZ_CHECK(a.ObstructLetters == b.ObstructLetters, "obstruct letters");
  QV_FUZZ_CHECK(a.HasIllusoryLetters() == b.HasIllusoryLetters(), "illusory letters");
  QV_FUZZ_CHECK(a.GetWordLength() == b.GetWordLength(), "word length");
  if (same_difficulty) {
    QV_FUZZ_CHECK(a.Difficulty() == b.Difficulty(), "difficulty");
  }
}

// A level that came out of a reader: its letters-holding pack form must read back as the same
// level. A level without letters is not written with any, so it has nothing to come back to.
inline void CheckLevel(const std::shared_ptr<WordLevelInfo>& level) {
  QV_FUZZ_CHECK(level != nullptr, "an accepted level is an object");
  QV_FUZZ_CHECK(level->NumLetters() == static_cast<int>(level->letters().size()), "letter count");
  for (int i = -1; i <= level->NumLetters(); ++i) (void)level->GetLetterAt(i);
  if (level->letters().empty()) return;

  const JsonNode pack = level->ConvertToJsonObject();
  std::string error;
  auto again = WordLevelInfo::CreateWithJsonNew(pack, level->id, &error);
  QV_FUZZ_CHECK(again != nullptr, "the pack form of a level must read back");
  CheckSameLevel(*level, *again, true);

  // Through text: JSON has no infinity, so only a finite difficulty must come back exactly.
  const std::string text = pack.ToString();
  const JsonNode parsed = JsonNode::Parse(text, &error);
  QV_FUZZ_CHECK(parsed.IsObject(), "the written level must parse");
  auto from_text = WordLevelInfo::CreateWithJsonNew(parsed, parsed["id"].AsInt(), &error);
  QV_FUZZ_CHECK(from_text != nullptr, "the written level must read back");
  CheckSameLevel(*level, *from_text, std::isfinite(level->Difficulty()));
}

}  // namespace qv::fuzz
