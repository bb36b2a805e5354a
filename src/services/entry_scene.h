#pragma once
namespace qv {

// Where a purchase offer is shown (no member has the value 0).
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
