#pragma once
// Pays out rewarded videos and decides when the level-clear video is offered. The amounts come
// from remote configuration by level range, falling back to the built-in defaults; the jackpot
// streak is deliberately not stored, so it starts over with each run.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/player/play_mode.h"

namespace qv {

struct LevelRange {
  int StartLevel = 0;
  int EndLevel = 0;
  bool operator==(const LevelRange&) const = default;
};

struct VideoRewardInfo {
  int Type = 0;  // which video it pays for, as the remote table codes it (1 hint, 2 car, 3 clear)
  int Period = 0;
  int Condition = 0;
  int Reward = 0;
  float Multiple = 0;
  std::optional<std::vector<int>> LFValidLevels;
  std::optional<std::vector<int>> EggNormalRewardList;
  std::optional<std::vector<int>> EggBigRewardList;
};

enum class EggRewardType { Hint = 0, Coin = 1, WallPaperChip = 2 };

struct EggReward {
  int hint = 0;
  int coin = 0;
  int chip = 0;
  EggRewardType type = EggRewardType::Coin;
  bool operator==(const EggReward&) const = default;
};

struct CarRewardResult {
  int coins = 0;
  int letterHint = 0;
  int multiple = 0;
  PlayMode miniGameMode = PlayMode::None;
  int type = 3;  // the kind of prize, same coding as the table: 3 plain, 4 jackpot, 5 club guide
};

class VideoRewardPolicy {
 public:
  static int GetVideoReward();
  static int GetVideoRewardByLevel(int level);
  static void RecordFreeHintVideoCnt();
  static bool IsLevelFinishAdEnable(int level);
  // [coins, multiplier]; multiplier 0 means no jackpot.
  static std::array<int, 2> GetLevelFinishReward(int level);
  static void RecordLFVideoCntForJacpot();
  static void RecordCarCntForJackpot();
  static CarRewardResult GetCarReward();
  static std::vector<EggReward> GetEggRewardList();
  static std::vector<EggReward> GetDefaultEggRewardList();
  static EggReward GetEggReward();
  static bool IsStucked();
  static std::optional<VideoRewardInfo> GetRewardInfoByLevel(int level, int type);

  // Reads a configuration text into the table; false (rules read so far kept) when it is not
  // a JSON object of "first_last" ranges holding arrays of rule objects.
  static bool ParseRewardConfig(const std::string& text);
  // A new run: no rules, no jackpot state.
  static void ResetRunState();

  // Jackpot state of this run.
  static inline int VideoCntForJackpot = 0;
  static inline int VideoIntervalForJackpot = 0;
  static inline bool IsGotVideoJackpot = false;
  static inline int LFVideoCntForJackpot = 0;
  static inline int LFVideoIntervalForJackpot = 0;
  static inline bool IsGotLFVideoJackpot = false;
  static inline int CarCntForJackpot = 0;
  static inline int CarIntervalForJackpot = 0;
  static inline bool IsGotCarJackpot = false;

 private:
  static void LoadRewardConfig();
};

}  // namespace qv
