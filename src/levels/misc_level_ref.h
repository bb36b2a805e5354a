#pragma once
// One entry of a level index: which pack file holds the level, and its id inside that pack.

namespace qv {

struct MiscLevelRef {
  int Id = 0;
  int FileIndex = 0;
};

}  // namespace qv
