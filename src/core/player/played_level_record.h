#pragma once
// The level ids already played at one difficulty, so a level request can avoid repeats.
#include <optional>
#include <vector>

namespace qv {

struct PlayedLevelRecord {
  std::optional<std::vector<int>> PlayedIds;
  int difficulty = 0;

  // A record read without its id list gets an empty one.
  void Check();

  template <class V>
  void Fields(V& v) {
    v("PlayedIds", PlayedIds);
    v("difficulty", difficulty);
  }
};

}  // namespace qv
