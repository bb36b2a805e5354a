#pragma once
// The daily cross challenge's data between scenes: the packaged table of challenge levels in
// chapters of seven, the number of challenge levels won (which picks today's level), the board of
// today's level saved in its own file, a record kept in memory for the constellation levels, and
// the two gates of the entry: unlocked by level, and a new day of the server's clock since the
// last finished challenge.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "events/cross_level_info.h"
#include "levels/cross_chapter_info.h"
#include "levels/game_progress_info.h"

namespace qv {

class CrossDataManager {
 public:
  static constexpr int PERIOD = 7;
  static constexpr int kUnlockLevel = 3;
  static constexpr const char* progressFileName = "dcprogress.dat";
  static constexpr const char* kLevelsAsset = "dailyChallengeLevels";
  static constexpr const char* kProgressKey = "daily_challenge_progress_record";
  static constexpr const char* kLastTimeKey = "last_cross_challenge_time";

  using Chapter = CrossChapterInfo<CrossLevelInfo>;

  static CrossDataManager& Instance();
  // Drops the live manager (a new data folder, a test); the next Instance() loads afresh.
  static void ResetInstance();

  int ChallengeLevelCount = 0;

  int GetChallengeCount();
  void SetChallengeCount(int count);
  // Counts a win of the level picked by `count` (the count as it stood).
  void Win(int count);
  std::shared_ptr<CrossLevelInfo> GetAvailableLevelInfo();
  void SetLevelId(int id);
  // The saved record when it belongs to the level (today's when null), else null.
  GameProgressInfo* GetLevelProgress(const CrossLevelInfo* level = nullptr);
  GameProgressInfo& GetTempLevelProgress();
  GameProgressInfo& ProgressInfo();
  void SaveLevelProgress();
  const std::map<int, std::unique_ptr<Chapter>>& ChaptersDict();
  int TotalLevelCount();
  static std::shared_ptr<CrossLevelInfo> CreateLevelInfoWithJSON(JsonNode node);

  bool IsDailyUnlock();
  // A new challenge may be played today: the server time's local day is later than the day of
  // the last finished challenge (none stored: yes).
  bool CountinueToPlay() const;

  // Reads the table from this text instead of the packaged asset (before the first query).
  void LoadTable(const std::string& json);

 private:
  void LoadData();

  bool loaded_ = false;
  std::optional<std::string> tableText_;
  int totalLevelCount_ = 0;
  GameProgressInfo progress_;
  GameProgressInfo temp_;
  std::map<int, std::unique_ptr<Chapter>> chapters_;
};

}  // namespace qv
