/*
 * Keeps a history of how hard recent main levels were for the player and answers difficulty
 * questions from it. OnInit loads and sorts the history and must run before the queries mean
 * anything. UpdateUserTolerance copies a level's counts from PlayStatsRecorder into its item, and
 * SaveUserToleranceRecord does the same and then stores the result. The queries read the newest
 * items from the end of the list, so its order matters. The item in play is found by index, or in
 * detached_ when it is not in the list.
 */
#include "levels/user_tolerance_tracker.h"

#include <algorithm>
#include <utility>

#include "core/player/user_items.h"
#include "core/storage/cache_util.h"
#include "core/storage/prefs_store.h"
#include "engine/data/json_record.h"
#include "engine/util/log.h"
#include "levels/difficulty_config.h"
#include "levels/game_constants.h"
#include "levels/level_controller.h"
#include "levels/play_stats_recorder.h"
#include "levels/word_level_info.h"
#include "services/account/feature_config.h"

namespace qv {
namespace {

int CurrentLevel() { return LevelController::Instance().CurrentLevel; }

// Levels ascend, so the end of the list is the newest; items of equal level keep their stored
// order.
void SortByLevel(std::vector<UserToleranceItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return UserToleranceTracker::CompareByLevel(a, b) < 0;
  });
}

}  // namespace

// An index of -1 or past the end falls back to detached_, so there is an item to return even with
// an empty history.
const UserToleranceItem& UserToleranceTracker::currentItem() const {
  if (currentIndex_ >= 0 && currentIndex_ < static_cast<int>(record_.Items.size())) {
    return record_.Items[static_cast<size_t>(currentIndex_)];
  }
  return detached_;
}

UserToleranceItem& UserToleranceTracker::Current() {
  return const_cast<UserToleranceItem&>(std::as_const(*this).currentItem());
}

void UserToleranceTracker::OnInit() {
  record_ = UserToleranceRecord{};
  currentIndex_ = -1;
  detached_ = UserToleranceItem{};
  CacheLoad<UserToleranceRecord> loaded =
      CacheUtil::Load<UserToleranceRecord>(UserToleranceRecord::kFileName);
  // Without a loaded value the empty record set above stays in use.
  if (loaded.value) record_ = std::move(*loaded.value);
  // The count always follows the list, whatever an older file said.
  record_.Count = static_cast<int>(record_.Items.size());
  if (!record_.Items.empty()) {
    SortByLevel(record_.Items);
    const int level = CurrentLevel();
    for (size_t i = 0; i < record_.Items.size(); ++i) {
      // The loop runs on after a match, so the last item of the level is taken.
      if (record_.Items[i].Level == level) currentIndex_ = static_cast<int>(i);
    }
  }
  CalHistoryAvgErrorCount();
}

// The counts are overwritten with the recorder's totals, not added to, so repeated calls for one
// level do not count twice.
void UserToleranceTracker::Refresh(UserToleranceItem& item, int level, bool passed, int stars) {
  PlayStatsRecorder& stats = PlayStatsRecorder::Instance();
  constexpr PlayStatsGameType kMain = PlayStatsGameType::Main;
  item.ErrorCount = stats.GetValidIllegalCount(level, kMain);
  item.UsedHintCnt = stats.GetUseHintCount(level, kMain);
  item.UsedBombCnt = stats.GetUseBombCount(level, kMain);
  item.UsedBigHintCnt = stats.GetUseBigHintCount(level, kMain);
  item.Stars = passed ? stars : 0;
}

void UserToleranceTracker::UpdateUserTolerance(int level, const WordLevelInfo* info, bool passed,
                                               int stars) {
  // A change of level either picks up its listed item again or appends a new one. A new item needs
  // the level's info for its difficulty and letter count; without info nothing changes.
  if (level != Current().Level) {
    if (!info) return;
    auto listed = std::find_if(record_.Items.begin(), record_.Items.end(),
                               [level](const auto& item) { return item.Level == level; });
    if (listed != record_.Items.end()) {
      // Taken up again, so what happens in it now reaches the file.
      currentIndex_ = static_cast<int>(listed - record_.Items.begin());
    } else {
      UserToleranceItem item;
      item.Level = level;
      item.Difficulty = info->Difficulty();
      item.WordLength = info->GetWordLength();
      item.IsRecordValid = !IsShortOfHintCoins();
      Refresh(item, level, passed, stars);
      record_.Items.push_back(item);
      record_.Count = static_cast<int>(record_.Items.size());
      // Trimming shifts positions, so the index of the new item, the last one, is taken
      // afterwards.
      TrimRecords();
      currentIndex_ = static_cast<int>(record_.Items.size()) - 1;
      return;
    }
  }
  UserToleranceItem& item = Current();
  // Only ever cleared here: one moment short of coins marks the level for good, even if coins come
  // in later.
  if (IsShortOfHintCoins()) item.IsRecordValid = false;
  Refresh(item, level, passed, stars);
  if (passed) {
    item.CurDifficultyBase = GetCurrentLevelDifficultyBase();
    // A passed level 5, 10, 15 and so on closes a chapter, which is when the average is renewed.
    if (IsNewChapter(level)) CalHistoryAvgErrorCount();
  }
}

void UserToleranceTracker::SaveUserToleranceRecord(int level, const WordLevelInfo* info,
                                                   bool passed, int stars) {
  UpdateUserTolerance(level, info, passed, stars);
  CacheUtil::Save(record_, UserToleranceRecord::kFileName);
  SaveUserLogRecord();
}

// The same record as JSON text in the preferences, beside the cache file.
void UserToleranceTracker::SaveUserLogRecord() {
  PrefsStore::SetString(kPlayedRecordKey, JsonRecord::ToText(record_));
  PrefsStore::Save();
}

float UserToleranceTracker::GetCurrentLevelDifficultyBase() {
  float stored = PrefsStore::GetFloat(kDifficultyBaseKey, 0);
  // 0 stands for "nothing stored", so a recorded base of 0 also leads to the default.
  return stored != 0 ? stored : GetDefaultDifficultyBase();
}

void UserToleranceTracker::RecordCurrentLevelDifficultyBase(float base) {
  PrefsStore::SetFloat(kDifficultyBaseKey, base);
  PrefsStore::Save();
}

// Works from the saved file, not from the history in memory. It takes the difficulty of the level
// with the fifth-fewest errors: with 8 items index 4, with 3 items index 2, the one with the most
// errors.
float UserToleranceTracker::GetDefaultDifficultyBase() {
  CacheLoad<UserToleranceRecord> loaded =
      CacheUtil::Load<UserToleranceRecord>(UserToleranceRecord::kFileName);
  if (!loaded.value || loaded.value->Items.empty()) {
    return DifficultyConfig::GetDefaultMinDifficultyBase();
  }
  std::vector<UserToleranceItem> items = std::move(loaded.value->Items);
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return CompareByErrorCount(a, b) < 0; });
  return items[std::min<size_t>(5, items.size()) - 1].Difficulty;
}

// Errors per letter over up to 20 items, leaving out the chapter in progress. At level 23 with 25
// items, 3 belong to the chapter, n is 22 and items 2 to 21 count. Below level 6, or when nothing
// precedes the chapter, the whole list counts.
void UserToleranceTracker::CalHistoryAvgErrorCount() {
  const auto& items = record_.Items;
  if (items.empty()) return;
  size_t begin = 0, end = items.size();
  if (CurrentLevel() >= 6) {
    int n = static_cast<int>(items.size()) - GetChapterLevelCnt();
    if (n > 0) {
      begin = static_cast<size_t>(std::max(0, n - 20));
      end = begin + static_cast<size_t>(std::min(n, 20));
    }
  }
  float errors = 0, letters = 0;
  for (size_t i = begin; i < end; ++i) {
    if (!items[i].IsRecordValid) continue;
    errors += static_cast<float>(items[i].ErrorCount);
    letters += static_cast<float>(items[i].WordLength);
  }
  // With no valid letters the earlier average is kept, which also avoids dividing by zero.
  if (letters > 0) historyAvgErrorCount_ = errors / letters;
}

float UserToleranceTracker::GetHistoryAvgErrorCount() {
  CalHistoryAvgErrorCount();
  return historyAvgErrorCount_;
}

float UserToleranceTracker::GetLastChapterAvgErrorCount() {
  if (CurrentLevel() >= 7) {
    const auto& items = record_.Items;
    size_t n = std::min<size_t>(5, items.size());
    float errors = 0, letters = 0;
    int valid = 0;
    for (size_t i = items.size() - n; i < items.size(); ++i) {
      if (!items[i].IsRecordValid) continue;
      errors += static_cast<float>(items[i].ErrorCount);
      letters += static_cast<float>(items[i].WordLength);
      ++valid;
    }
    // At least three of the newest five items must be valid; otherwise the history average stands
    // in.
    if (letters > 0 && valid > 2) return errors / letters;
  }
  CalHistoryAvgErrorCount();
  return historyAvgErrorCount_;
}

int UserToleranceTracker::GetPastTenLevelsStars() const {
  const auto& items = record_.Items;
  const int count = static_cast<int>(items.size());
  if (count == 0) return 0;
  // Stops before the item at max(0, count - 11): the newest ten, and never the oldest item.
  const int stop = std::max(0, count - 11);
  int sum = 0, summed = 0;
  for (int i = count - 1; i > stop; --i) {
    sum += items[static_cast<size_t>(i)].Stars;
    ++summed;
  }
  // Scales a short history up towards ten levels by a whole factor: with 5 items 4 are summed, 10
  // / 4 is 2, and 12 stars become 24. A single item is the oldest too, so nothing is summed and
  // the result is 0.
  return summed == 0 ? 0 : sum * (10 / summed);
}

int UserToleranceTracker::GetChapterLevelCnt() const {
  const int level = CurrentLevel();
  if (level <= 5) return static_cast<int>(record_.Items.size());
  // Level 23 is the third of its chapter; level 20 has remainder 0 and is the fifth.
  const int in_chapter = level % 5;
  return in_chapter == 0 ? 5 : in_chapter;
}

// The first test also keeps out level 0, which would pass the remainder test.
bool UserToleranceTracker::IsNewChapter(int level) { return level >= 5 && (level - 5) % 5 == 0; }

bool UserToleranceTracker::IsInCurrentChapter(int a, int b) {
  return a >= 6 && a <= b && a >= b - (b % 5);
}

float UserToleranceTracker::GetHistoryPropUsedRatio() const {
  const auto& items = record_.Items;
  // -1 means there is too little to judge by; a real ratio, props used per level, is 0 or more.
  if (CurrentLevel() < 40 || items.size() < 5) return -1;
  const size_t n = std::min<size_t>(20, items.size());
  int props = 0;
  std::string line = "prop use per level:";
  for (size_t i = items.size() - n; i < items.size(); ++i) {
    const auto& item = items[i];
    props += item.UsedBombCnt + item.UsedHintCnt + item.UsedBigHintCnt;
    line += " " + std::to_string(item.Level) + "=" + std::to_string(item.UsedBombCnt) + "/" +
            std::to_string(item.UsedHintCnt) + "/" + std::to_string(item.UsedBigHintCnt);
  }
  Log::Info(line);
  return static_cast<float>(props) / static_cast<float>(n);
}

void UserToleranceTracker::AddRequestLevelDifficultyRecord(int level, float current,
                                                           float historyErrors,
                                                           float lastChapterErrors, float next,
                                                           std::vector<std::string> words) {
  RequestLevelDifficultyRecord request;
  request.Level = static_cast<float>(level);
  request.CurDifficulty = current;
  request.HistoryErrorCnt = historyErrors;
  request.LastChapterErrorCnt = lastChapterErrors;
  request.NextDifficulty = next;
  request.Words = std::move(words);
  // Held in memory only until the next SaveUserToleranceRecord writes the whole record.
  record_.requestRecords.push_back(std::move(request));
}

template <class F>
int UserToleranceTracker::SumNewest(size_t n, F field) const {
  const auto& items = record_.Items;
  // Without this limit the unsigned size - n below would wrap round on a short history.
  n = std::min(n, items.size());
  int sum = 0;
  for (size_t i = items.size() - n; i < items.size(); ++i) sum += field(items[i]);
  return sum;
}

bool UserToleranceTracker::ShouldSkipLevel() const {
  const size_t k = std::min<size_t>(5, record_.Items.size());
  if (k == 0) return false;
  const int errors = SumNewest(k, [](const auto& item) { return item.ErrorCount; });
  const float ratio =
      FeatureConfig::GetSkipLevelRatio(LevelController::Instance().MaxAvailableLevel());
  // True when the average errors per level stay below the ratio: a ratio of 1.5 over 5 levels
  // gives 7.5, so 7 errors pass and 8 do not.
  return ratio * static_cast<float>(k) > static_cast<float>(errors);
}

// A history under three levels says yes; after that it takes at least 3 hints or 6 errors over the
// newest three.
bool UserToleranceTracker::ShouldEnableCarOnGameStart() const {
  if (record_.Items.size() < 3) return true;
  return SumNewest(3, [](const auto& item) { return item.UsedHintCnt; }) > 2 ||
         SumNewest(3, [](const auto& item) { return item.ErrorCount; }) > 5;
}

// Needs seven levels with at most 5 errors between them.
bool UserToleranceTracker::ShouldChangeDifficultLevel() const {
  if (record_.Items.size() < 7) return false;
  return SumNewest(7, [](const auto& item) { return item.ErrorCount; }) < 6;
}

// Errors first, then hints; a shorter history gives the sums of what it has.
std::array<int, 2> UserToleranceTracker::GetHistoryDateForUserGroup() const {
  return {SumNewest(10, [](const auto& item) { return item.ErrorCount; }),
          SumNewest(10, [](const auto& item) { return item.UsedHintCnt; })};
}

int UserToleranceTracker::CompareByLevel(const UserToleranceItem& a, const UserToleranceItem& b) {
  return a.Level < b.Level ? -1 : (a.Level > b.Level ? 1 : 0);
}

int UserToleranceTracker::CompareByErrorCount(const UserToleranceItem& a,
                                              const UserToleranceItem& b) {
  return a.ErrorCount < b.ErrorCount ? -1 : (a.ErrorCount > b.ErrorCount ? 1 : 0);
}

bool UserToleranceTracker::IsShortOfHintCoins() {
  return UserItems::GetCredits() < GameConstants::hintPrice;
}

void UserToleranceTracker::TrimRecords() {
  auto& items = record_.Items;
  if (items.size() > static_cast<size_t>(kMaxItems)) {
    const auto removed = static_cast<int>(items.size()) - kMaxItems;
    // With 2 items to remove, index 1 is copied out and detached, while index 5 becomes 3. Both
    // must happen before the erase, which moves the items.
    if (currentIndex_ >= 0 && currentIndex_ < removed) {
      // The item being played is among the oldest: it goes on, detached.
      detached_ = items[static_cast<size_t>(currentIndex_)];
      currentIndex_ = -1;
    } else if (currentIndex_ >= 0) {
      currentIndex_ -= removed;
    }
    items.erase(items.begin(), items.begin() + removed);
  }
  record_.Count = static_cast<int>(items.size());
}

}  // namespace qv
