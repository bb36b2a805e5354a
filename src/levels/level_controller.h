#pragma once
// Where the player is in the main levels and what is saved of the level under way: which levels
// are passed and which one is being played, how level numbers map onto the packaged index
// (LevelOrderOffset) and how many there are, plus the board ("lvlpgr.dat") and the wheel order
// ("pidx.dat") of the level in progress.
//
// Level numbers count from 1; level n is the one at index position n + LevelOrderOffset.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/player/level_progress.h"
#include "engine/scene/async_op.h"
#include "levels/game_progress_info.h"
#include "levels/level_record.h"
#include "levels/user_tolerance_tracker.h"
#include "levels/word_level_info.h"

namespace qv {

class LevelController {
 public:
  static constexpr int kStandardTotalLevels = 8829;
  static constexpr int kAlternativeTotalLevels = 7985;
  static constexpr const char* kMaxPassedKey = "usr_max_passed_lvl";
  static constexpr const char* kOrderOffsetKey = "usr_lvl_order_offset";
  static constexpr const char* kLevelRecordKey = "usr_cur_lvl_record_v3";
  static constexpr const char* kCheckNewUserKey = "is_check_new_user";
  static constexpr const char* kFacebookLoginKey = "ichfblg";
  static constexpr const char* kClearProgressKey = "clear_progress_v1";
  static constexpr const char* kLastChainKey = "level_progress_last_chain";
  static constexpr const char* kProgressFile = "lvlpgr.dat";
  static constexpr const char* kPanIndexesFile = "pidx.dat";
  // How far back a missing current level looks for one that can be played.
  static constexpr int kFallbackSearch = 200;

  static LevelController& Instance();
  static void ResetInstance();

  LevelController() { LevelProgress::Get() = LevelProgress{}; }
  LevelController(const LevelController&) = delete;
  LevelController& operator=(const LevelController&) = delete;

  // The shared progress record (core/level_progress.h), which lower layers read.
  int& MaxPassedLevel = LevelProgress::Get().maxPassedLevel;
  int& CurrentLevel = LevelProgress::Get().currentLevel;
  int LevelOrderOffset = 0;
  // How the player fared on the recent levels; its file is loaded by the start-up's
  // initToleranceTracker hook.
  UserToleranceTracker userTolerance;
  int TotalLevels = kStandardTotalLevels;
  LevelRecord currentLevelRecord;
  int chainLevelSwitch = 10;

  int MaxAvailableLevel() const { return MaxPassedLevel + 1; }

  // Start-up, initialisation and start steps of the persistent game object.
  void OnInit();
  void OnStart();

  // 7985 with the alternative set, else 8829; also stored in TotalLevels.
  int GetTotalLevels();
  // The level of CurrentLevel. When it cannot be found this is logged and CurrentLevel falls back
  // to the nearest earlier level that can be played; null only when none can.
  std::shared_ptr<WordLevelInfo> GetCurrentLevelInfo();
  // The level at the index position, with a stored chain record applied; null when none.
  std::shared_ptr<WordLevelInfo> GetLevelInfoByOrder(int order);

  void FinishLevel(int levelNumber, const WordLevelInfo* info);
  void SaveLevelRecord();
  // "L{level:D5}_{id:D6}".
  static std::string GetLevelName(int levelNumber, const WordLevelInfo* info);
  bool IsInLastUnlockedLevel(int levelNumber) const { return levelNumber == MaxAvailableLevel(); }
  bool IsUnlockedLevelBeforeTwo() const { return MaxAvailableLevel() < 3; }
  // The main scene's game page, at the current level (when the main scene is up).
  void GotoCurrentLevel();
  void SkipToLevel(int levelNumber, bool unlock);
  void SynchronizeLevelFromRemote(int levelNumber, int orderOffset);

  // Board progress of the level being set up; a record of another level is replaced.
  void TryUpdateLevelProgress(int levelNumber, int levelId);
  // Replaying an old level (or jumping to one) must not overwrite the saved board of the real
  // current level, so it runs on a throw-away record until the next TryUpdateLevelProgress.
  void BeginTemporaryProgress(int levelNumber, int levelId);
  bool IsTemporaryProgressFor(int levelId) const {
    return temporary_ && temporary_->levelId == levelId;
  }
  // The record in play (the temporary one of a replay), or null before TryUpdateLevelProgress.
  GameProgressInfo* GetLevelProgress() {
    if (temporary_) return &*temporary_;
    return progress_ ? &*progress_ : nullptr;
  }
  void SaveLevelProgress();

  std::vector<int> TryRestorePanWordIndexes(int levelNumber);
  void SavePanWordIndexes(const std::vector<int>& indexes, int levelNumber);

  // Run while the level scene loads; completes at once.
  AsyncOp CheckLevel();

  // Picks chained letters for a level now and then, remembering the level it chose them for.
  std::string TryGenerateChainLetters(const WordLevelInfo& info);

  // The removable letters Check chose for a level; written as the level's removable-letter
  // record when its new board progress starts.
  void NoteRemovableLetters(int levelNumber, std::string letters);

 private:
  std::optional<GameProgressInfo> progress_;
  std::optional<GameProgressInfo> temporary_;
  int pendingRemovableLevel_ = 0;
  std::string pendingRemovable_;
};

}  // namespace qv
