/*
 * Fills in missing level difficulties, adds played items and looks a level id up with a linear
 * search.
 */
#include "levels/level_record.h"

#include <algorithm>

#include "levels/word_level_info.h"

namespace qv {

void LevelRecord::Check() {
  for (auto* list : {&PlayedLevels, &SkippedLevels}) {
    for (LevelRecordItem& item : *list) {
      if (item.levelDifficulty <= 0) item.levelDifficulty = item.difficulty;
    }
  }
}

// Duplicates are kept; items must not be PlayedLevels itself, as a vector cannot insert a range of
// its own elements.
void LevelRecord::AddLevels(const std::vector<LevelRecordItem>& items) {
  PlayedLevels.insert(PlayedLevels.end(), items.begin(), items.end());
}

bool LevelRecord::Contains(int levelId) const {
  auto has = [levelId](const std::vector<LevelRecordItem>& list) {
    return std::any_of(list.begin(), list.end(),
                       [levelId](const LevelRecordItem& i) { return i.levelId == levelId; });
  };
  return has(PlayedLevels) || has(SkippedLevels);
}

}  // namespace qv
