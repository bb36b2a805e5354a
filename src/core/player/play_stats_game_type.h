#pragma once
// The kinds of crossword play that keep play statistics apart: the board plays all of them, and
// the levels feature records them.
namespace qv {

enum class PlayStatsGameType {
  Main = 0,
  CrossChallenge = 1,
  GambleChallenge = 2,
  Constellation = 3
};

}  // namespace qv
