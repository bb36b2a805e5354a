/*
 * Keeps the challenge's state behind a single manager that is created on first use. Queries for
 * levels, the win count or the board record first run LoadData, which cuts the table into
 * chapters, reads the saved record and rereads the count. GetAvailableLevelInfo turns that count
 * into a chapter and a number. SetLevelId then ties the record to the level, and SaveLevelProgress
 * writes it out. The win count lives in the preferences and the board in its own file, so each is
 * saved separately.
 */
#include "events/cross_data_manager.h"

#include "core/storage/cache_util.h"
#include "core/storage/prefs_store.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "engine/util/log.h"
#include "events/ports.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "platform/platform_bridge.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

// The one owner of the manager, shared by Instance() and ResetInstance(). A reset destroys the
// object, so references and record pointers taken from it earlier must not be used afterwards.
std::unique_ptr<CrossDataManager>& Live() {
  static std::unique_ptr<CrossDataManager> instance;
  return instance;
}

void ReportBadCount(const std::string& text) {
  if (AppGlobals::PlatformAPI) AppGlobals::PlatformAPI->ReportRealTimeEvent("cro_ldb", text, "");
}

}  // namespace

CrossDataManager& CrossDataManager::Instance() {
  auto& live = Live();
  if (!live) {
    // The count is a public field, so it is filled here for readers that look at it before any
    // query has run LoadData.
    live = std::make_unique<CrossDataManager>();
    live->ChallengeLevelCount = PrefsStore::GetInt(kProgressKey, 0);
  }
  return *live;
}

void CrossDataManager::ResetInstance() { Live().reset(); }

// Only stores the text. Clearing loaded_ makes the next query parse it, and that load also rereads
// the board file, dropping record changes that were not saved.
void CrossDataManager::LoadTable(const std::string& json) {
  tableText_ = json;
  loaded_ = false;
  chapters_.clear();
  totalLevelCount_ = 0;
}

void CrossDataManager::LoadData() {
  if (loaded_) return;
  // Set before the work, so a missing or bad table is reported once and not tried again on every
  // query.
  loaded_ = true;
  std::optional<std::string> text = tableText_;
  if (!text) text = LevelManagerNew::LoadPackagedJson(kLevelsAsset);
  std::string error;
  const JsonNode table = text ? JsonNode::Parse(*text, &error) : JsonNode();
  if (!text || !table.IsArray()) {
    Log::Warning(std::string("CrossDataManager: no challenge levels in \"") + kLevelsAsset + "\"" +
                 (error.empty() ? "" : ": " + error));
  }
  // c is the chapter and p the place of the last level put in it. Levels 1 to 7 take p from 1 to 7
  // in chapter 1; the eighth finds p at 7, moves c to 2 and restarts p at 1.
  int c = 1, p = 0;
  for (const JsonNode& node : table.Items()) {
    ++totalLevelCount_;
    if (p > PERIOD - 1) ++c;
    p = p < PERIOD ? p + 1 : 1;
    auto& chapter = chapters_[c];
    if (!chapter) chapter = std::make_unique<Chapter>(std::to_string(c), "Daily", -1);
    chapter->AddLevelInfo(CreateLevelInfoWithJSON(node));
  }
  CacheLoad<JsonNode> loaded = CacheUtil::Load<JsonNode>(progressFileName);
  progress_ = GameProgressInfo{};
  if (loaded.failed()) {
    Log::Warning(std::string("CrossDataManager: \"") + progressFileName +
                 "\" unreadable, today's board starts afresh: " + loaded.error);
  } else if (loaded.value) {
    std::string why;
    // FromNode is given progress_ itself, so on failure the record is reset again to drop whatever
    // was already written. A missing file is no error and leaves the empty record without a
    // warning.
    if (!GameProgressInfo::FromNode(*loaded.value, progress_, &why)) {
      progress_ = GameProgressInfo{};
      Log::Warning(std::string("CrossDataManager: \"") + progressFileName +
                   "\" is not a progress record, today's board starts afresh: " + why);
    }
  }
  temp_ = GameProgressInfo{};
  ChallengeLevelCount = PrefsStore::GetInt(kProgressKey, 0);
}

int CrossDataManager::GetChallengeCount() {
  LoadData();
  return ChallengeLevelCount;
}

void CrossDataManager::SetChallengeCount(int count) {
  // Loading must come first: LoadData rereads the stored count and would overwrite a value
  // assigned before it.
  LoadData();
  ChallengeLevelCount = count;
  PrefsStore::SetInt(kProgressKey, count);
  PrefsStore::Save();
}

// Works from the caller's count and not the live one, so reporting the same win twice counts once:
// Win(4) stores 5 both times.
void CrossDataManager::Win(int count) { SetChallengeCount(count + 1); }

int CrossDataManager::TotalLevelCount() {
  LoadData();
  return totalLevelCount_;
}

const std::map<int, std::unique_ptr<CrossDataManager::Chapter>>& CrossDataManager::ChaptersDict() {
  LoadData();
  return chapters_;
}

std::shared_ptr<CrossLevelInfo> CrossDataManager::CreateLevelInfoWithJSON(JsonNode node) {
  auto level = std::make_shared<CrossLevelInfo>();
  level->LazyLoadFromJSON(std::move(node));
  level->name = "Daily";
  return level;
}

std::shared_ptr<CrossLevelInfo> CrossDataManager::GetAvailableLevelInfo() {
  LoadData();
  int n = ChallengeLevelCount;
  // Past the end the table starts again: with 20 levels, count 23 becomes 3, which is chapter 1,
  // number 4. Count 9 stays 9 and gives chapter 2, number 3. An empty table skips the remainder,
  // which would divide by zero, and ends at the missing chapter below.
  if (totalLevelCount_ > 0 && n >= totalLevelCount_) n %= totalLevelCount_;
  const int key = n / PERIOD + 1;
  int number = n % PERIOD + 1;
  auto it = chapters_.find(key);
  if (it == chapters_.end()) {
    ReportBadCount(std::to_string(key) + "-" + std::to_string(number));
    return nullptr;
  }
  const Chapter& chapter = *it->second;
  const int size = static_cast<int>(chapter.Levels().size());
  const int wanted = number;
  // A negative count can get here, since division rounds towards zero: -3 gives chapter 1 and
  // number -2, which is raised to 1 and reported.
  if (number < 1 || number > chapter.NumLevels()) {
    number = number < 1 ? 1 : chapter.NumLevels();
    ReportBadCount(std::to_string(key) + "-" + std::to_string(wanted) + "-" + std::to_string(-1) +
                   "-" + std::to_string(size));
  }
  std::shared_ptr<CrossLevelInfo> level = chapter.GetLevelInfo(number);
  // Parsing fills in the id, which GetLevelProgress compares with the record.
  if (level) level->PrepareLevel();
  return level;
}

void CrossDataManager::SetLevelId(int id) {
  LoadData();
  // The same id keeps the saved board, so coming back to a level resumes it. Nothing reaches the
  // file until SaveLevelProgress.
  if (progress_.levelId == id) return;
  progress_.levelId = id;
  progress_.currentLevel = id;
  progress_.removedLetters.clear();
  progress_.unfrozenLetters.clear();
  progress_.extraWords.clear();
  progress_.levelProgress.clear();
}

GameProgressInfo* CrossDataManager::GetLevelProgress(const CrossLevelInfo* level) {
  LoadData();
  // Declared outside the branch so that today's level stays alive while the raw pointer to it is
  // in use.
  std::shared_ptr<CrossLevelInfo> today;
  if (!level) {
    today = GetAvailableLevelInfo();
    level = today.get();
  }
  if (!level || progress_.levelId != level->id) return nullptr;
  return &progress_;
}

GameProgressInfo& CrossDataManager::GetTempLevelProgress() {
  LoadData();
  return temp_;
}

GameProgressInfo& CrossDataManager::ProgressInfo() {
  LoadData();
  return progress_;
}

void CrossDataManager::SaveLevelProgress() {
  LoadData();
  // A failed write keeps the previous file; the cache layer has logged why.
  (void)CacheUtil::Save(progress_, progressFileName);
}

bool CrossDataManager::IsDailyUnlock() {
  const int level = LevelController::Instance().MaxAvailableLevel();
  return level >= kUnlockLevel && events::ports().isDailyChallengeEnabled(level);
}

bool CrossDataManager::CountinueToPlay() const {
  if (!PrefsStore::HasKey(kLastTimeKey)) return true;
  const auto last = PrefsStore::GetDateTime(kLastTimeKey, PrefsStore::DateTime{});
  const auto now = SyncData::ServerTime();
  const auto seconds = [](PrefsStore::DateTime t) {
    return static_cast<double>(t.time_since_epoch().count());
  };
  return TimeUtil::IsLater(TimeUtil::UnixTimeStampToDateTime(seconds(now)),
                           TimeUtil::UnixTimeStampToDateTime(seconds(last)));
}

}  // namespace qv
