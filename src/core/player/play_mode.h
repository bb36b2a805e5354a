#pragma once
// The club's side modes, as scene contexts and mode dialogs name them.
namespace qv {

enum class PlayMode {
  None = 0,
  Find = 1,
  Mole = 2,
  Line = 3,
  Imagine = 4,
  Nail = 5,
  Tooth = 6,
  Boggle = 7
};

}  // namespace qv
