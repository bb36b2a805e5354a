#pragma once
// Prices and level thresholds shared across the game.

namespace qv {

struct GameConstants {
  static constexpr int hintPrice = 50;
  static constexpr int bombPrice = 80;
  static constexpr int bigHintPrice = 120;
  static constexpr int PERIOD_LEVEL = 5;
  static constexpr int TEST_LEVELS = 5;
  static constexpr int INTERFERENCE_START_LEVEL = 40;
  static constexpr int CAR_REWARD_TEST_LEVEL = 30;
  static constexpr int LEVEL_FILE_TOTAL_COUNT = 880;
};

}  // namespace qv
