#pragma once
// What a board letter cell shows; also the value the board progress stores per cell.

namespace qv {

enum class ShowType {
  None = 0,
  Answer = 1,
  Placeholder = 2,
  Hint = 3,
  HammerHint = 4,
  BigHint = 5
};

}  // namespace qv
