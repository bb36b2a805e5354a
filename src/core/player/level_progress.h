#pragma once
// Where the player stands in the main levels. The level controller (levels) owns and moves these
// numbers; they live here so that services, economy and the board can read them without reaching
// up into the levels feature. LevelController's CurrentLevel and MaxPassedLevel are references to
// this one record, and a new level controller starts it afresh.
namespace qv {

struct LevelProgress {
  int currentLevel = 1;
  int maxPassedLevel = 0;

  int MaxAvailableLevel() const { return maxPassedLevel + 1; }

  static LevelProgress& Get() {
    static LevelProgress progress;
    return progress;
  }
};

}  // namespace qv
