#pragma once
namespace qv {

// Where a purchase offer is shown; the numbers go into the analytics, and 0 means "unknown" there.
enum class EntryScene {
  HomeNew = 1,
  Game = 2,
  Cross = 3,
  MiniGame = 4,
  LevelFinish = 5,
  ChallengeFinish = 6,
  ConstellationFinish = 7,
  Constellation = 8,
};

}  // namespace qv
