#pragma once
// The saved board of the level in progress ("lvlpgr.dat") and the saved letter-wheel order
// ("pidx.dat"). Stored as object files in the data folder.
#include <string>
#include <vector>

#include "engine/data/json_node.h"
#include "wordplay/show_type.h"

namespace qv {

struct CellRecord {
  ShowType type = ShowType::None;

  template <class V>
  void Fields(V& v) {
    v("type", type);
  }
};

struct GameProgressInfo {
  int levelId = 0;
  int currentLevel = 0;
  std::string removedLetters;
  std::string unfrozenLetters;
  int scores = 0;
  std::vector<std::string> explainedWords;
  std::vector<std::vector<CellRecord>> levelProgress;
  std::vector<std::string> extraWords;
  std::vector<std::string> extraAnswer;
  std::vector<std::string> usedHammerLetters;

  template <class V>
  void Fields(V& v) {
    v("levelId", levelId);
    v("currentLevel", currentLevel);
    v("removedLetters", removedLetters);
    v("unfrozenLetters", unfrozenLetters);
    v("scores", scores);
    v("explainedWords", explainedWords);
    v("levelProgress", levelProgress);
    v("extraWords", extraWords);
    v("extraAnswer", extraAnswer);
    v("usedHammerLetters", usedHammerLetters);
  }

  // Repairs a record read from a file: the level number is at least 1, and a record stored
  // without a board also loses the board's companions (its extra words and hammer letters).
  void Check();
  // Reads a stored record; a file without "levelProgress" is repaired as by Check.
  static bool FromNode(const JsonNode& node, GameProgressInfo& out, std::string* error);
  // Empties the board, extra words, extra answers and hammer letters; explained words, the
  // letters and the score stay.
  void Clear();
};

struct PanIndexesRecord {
  std::vector<int> Indexes;

  template <class V>
  void Fields(V& v) {
    v("Indexes", Indexes);
  }
};

}  // namespace qv
