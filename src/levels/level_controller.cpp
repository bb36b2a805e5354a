/*
 * Keeps the player's place in the levels and moves it between memory, the preferences store and
 * two cache files. OnInit loads the progress numbers and OnStart the level record; later changes
 * write through to storage as they happen. The passed and current level are references into the
 * shared LevelProgress record, so an assignment here is seen by lower layers at once. The current
 * level itself is not stored but derived at start-up from the highest passed one. Board progress
 * has a saved record and a temporary one, and the temporary one hides the other while it exists.
 */
#include "levels/level_controller.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "core/player/user_items.h"
#include "core/storage/cache_util.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "core/util/random_util.h"
#include "economy/purchase_data.h"
#include "economy/wallpaper_manager.h"
#include "engine/data/json_record.h"
#include "engine/util/log.h"
#include "levels/level_manager_new.h"
#include "levels/main_page_controller.h"
#include "levels/ports.h"
#include "levels/word_explain_manager.h"
#include "platform/platform_bridge.h"
#include "services/account/remote_switches.h"
#include "services/account/user_session.h"

namespace qv {

namespace {

// Owns the single instance. Creating a controller also resets the shared LevelProgress record, so
// after ResetInstance the next Instance call starts from blank progress until OnInit runs, and
// references taken earlier are dangling.
std::unique_ptr<LevelController>& Slot() {
  static std::unique_ptr<LevelController> instance;
  return instance;
}

// The whole text must be one number once outer spaces are trimmed: " 12 " gives 12, while "12x",
// an empty text or a value too large for int gives the fallback.
int ParseIntOr(std::string_view text, int fallback) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int out = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return (ec == std::errc() && ptr == text.data() + text.size() && !text.empty()) ? out : fallback;
}

std::string Padded(int value, int width) {
  char buf[32];
  // Widened before taking the absolute value, because the lowest int has no positive counterpart.
  // The sign is added outside the width: -42 at width 5 becomes "-00042".
  std::snprintf(buf, sizeof buf, "%0*lld", width, std::llabs(static_cast<long long>(value)));
  return (value < 0 ? "-" : "") + std::string(buf);
}

// The characters that occur exactly once, sorted.
std::string SingleLetters(std::string_view text) {
  // "HELLO" gives "EHO": both Ls drop out entirely instead of being reduced to one.
  std::string out;
  for (char c : text) {
    if (std::count(text.begin(), text.end(), c) == 1) out.push_back(c);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

LevelController& LevelController::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<LevelController>();
  return *slot;
}

void LevelController::ResetInstance() { Slot().reset(); }

void LevelController::OnInit() {
  MaxPassedLevel = PrefsStore::GetInt(kMaxPassedKey, 0);
  CurrentLevel = MaxPassedLevel + 1;
  LevelOrderOffset = PrefsStore::GetInt(kOrderOffsetKey, 0);
  chainLevelSwitch = RemoteSwitches::GetChainLevelSwitch();

  // Runs once, guarded by its key. A player who already has a passed level at that moment is
  // marked as having claimed the new user rewards; one without is left to earn them.
  if (!PrefsStore::GetBool(kCheckNewUserKey, false)) {
    if (MaxPassedLevel >= 1) levels::ports().setNewUserRewardsClaimed();
    PrefsStore::SetBool(kCheckNewUserKey, true);
    PrefsStore::Save();
  }
  if (PrefsStore::GetBool(kFacebookLoginKey, false)) {
    // Only a Facebook login makes the account a Facebook one; a guest session stays a guest.
    if (UserSession::IsLoggedIn() && UserSession::IsLoggedIn(LoginType::Facebook)) {
      if (auto info = UserSession::GetLoginUserInfo()) {
        info->AuthType = LoginType::Facebook;
        UserSession::SaveUserInfo(info);
      }
    }
    PrefsStore::SetBool(kFacebookLoginKey, true);
    PrefsStore::Save();
  }
  userTolerance.OnInit();
  // A first value from the purchase alone; GetTotalLevels replaces it using the full test, which
  // also considers the remote switch.
  TotalLevels = PurchaseData::GetIsPurchased() ? kAlternativeTotalLevels : kStandardTotalLevels;

  WordExplainManager::Instance().Parse();
  // Adds no stars: brings the titles in line with the stored count.
  UserItems::AddStars(0, false, true);
  levels::ports().initTitles();
  levels::ports().refreshActivities(CurrentLevel);
}

void LevelController::OnStart() {
  // An absent or unreadable record leaves this blank one in place, and Check runs on the result
  // either way.
  currentLevelRecord = LevelRecord{};
  const std::string text = PrefsStore::GetString(kLevelRecordKey, "");
  if (!text.empty()) {
    std::string error;
    if (std::optional<LevelRecord> record = JsonRecord::FromText<LevelRecord>(text, &error)) {
      currentLevelRecord = std::move(*record);
    } else {
      Log::Warning("LevelController: level record unreadable, starting a new one: " + error);
    }
  }
  currentLevelRecord.Check();
}

// Worked out anew on each call, since passing levels or a purchase can switch the level set during
// play.
int LevelController::GetTotalLevels() {
  TotalLevels = LevelManagerNew::ShouldHDLEnable() ? kAlternativeTotalLevels : kStandardTotalLevels;
  return TotalLevels;
}

std::shared_ptr<WordLevelInfo> LevelController::GetCurrentLevelInfo() {
  // The highest level number that still has an index entry: 8829 entries with an offset of 10 end
  // at level 8819. If the offset leaves no level at all, the block below is skipped and the plain
  // lookup decides.
  const int last = GetTotalLevels() - LevelOrderOffset;
  if (CurrentLevel > last && last >= 1) {
    // A stored level beyond the content: the last levels there are.
    Log::Error("LevelController: level " + std::to_string(CurrentLevel) +
               " cannot be loaded: the content ends at level " + std::to_string(last));
    // Tries at most 200 levels, counting `last` itself: from 8829 down to 8630. The level found
    // becomes the current one in memory only; the highest passed level and the store stay as they
    // were.
    for (int n = last; n >= 1 && n > last - kFallbackSearch; --n) {
      if (auto level = GetLevelInfoByOrder(n + LevelOrderOffset)) {
        Log::Warning("LevelController: staying on level " + std::to_string(n));
        CurrentLevel = n;
        return level;
      }
    }
    return nullptr;
  }
  if (auto level = GetLevelInfoByOrder(CurrentLevel + LevelOrderOffset)) return level;
  Log::Error("LevelController: level " + std::to_string(CurrentLevel) + " (order " +
             std::to_string(CurrentLevel + LevelOrderOffset) + ") cannot be loaded");
  // Also 200 steps at most, but never below level 1: from level 500 it tries 499 to 300, from
  // level 50 it tries 49 to 1.
  const int lowest = std::max(1, CurrentLevel - kFallbackSearch);
  for (int n = CurrentLevel - 1; n >= lowest; --n) {
    if (auto level = GetLevelInfoByOrder(n + LevelOrderOffset)) {
      Log::Warning("LevelController: staying on level " + std::to_string(n));
      CurrentLevel = n;
      return level;
    }
  }
  return nullptr;
}

// Takes an index position, not a level number, so callers add LevelOrderOffset themselves.
std::shared_ptr<WordLevelInfo> LevelController::GetLevelInfoByOrder(int order) {
  std::shared_ptr<WordLevelInfo> level = LevelManagerNew::Instance().GetLevelInfoByOrder(order);
  if (!level) return nullptr;
  const std::string chain = PrefsStore::GetString(kLastChainKey, "0_");
  const size_t sep = chain.find('_');
  const std::string_view first = std::string_view(chain).substr(0, sep);
  int chained_id = 0;
  auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), chained_id);
  if (ec == std::errc() && ptr == first.data() + first.size() && !first.empty() &&
      level->id == chained_id) {
    std::string letters = sep == std::string::npos ? std::string() : chain.substr(sep + 1);
    // Letters end at a second underscore: "25_AE_X" yields "AE". A record without any underscore
    // yields no letters.
    letters = letters.substr(0, letters.find('_'));
    level->frozenLetters = letters;
    level->HasFrozen = true;
  }
  return level;
}

void LevelController::FinishLevel(int levelNumber, const WordLevelInfo* info) {
  (void)info;
  // Replaying an older level must not lower the stored maximum, and the platform hears only of a
  // new one.
  if (MaxPassedLevel < levelNumber) {
    MaxPassedLevel = levelNumber;
    PrefsStore::SetInt(kMaxPassedKey, levelNumber);
    if (AppGlobals::PlatformAPI) AppGlobals::PlatformAPI->RecordMaxPassedLevel(levelNumber);
  }
  // Moves on only if the next level has an index entry. With 8829 levels and no offset, finishing
  // 8829 leaves CurrentLevel alone. A replay moves it too, to the level after the replayed one.
  if (GetTotalLevels() >= LevelOrderOffset + levelNumber + 1) CurrentLevel = levelNumber + 1;
  WallpaperManager::Instance().OnLevelWin();
  // Comes last because its Save also covers the maximum set above.
  SaveLevelRecord();
}

void LevelController::SaveLevelRecord() {
  PrefsStore::SetString(kLevelRecordKey, JsonRecord::ToText(currentLevelRecord));
  PrefsStore::SetInt(kOrderOffsetKey, LevelOrderOffset);
  PrefsStore::Save();
}

std::string LevelController::GetLevelName(int levelNumber, const WordLevelInfo* info) {
  // Level 12 with id 345 gives "L00012_000345"; a null info counts as id 0.
  return "L" + Padded(levelNumber, 5) + "_" + Padded(info ? info->id : 0, 6);
}

void LevelController::GotoCurrentLevel() {
  if (MainPageController* pages = MainPageController::instance()) pages->GoGame();
}

void LevelController::SkipToLevel(int levelNumber, bool unlock) {
  CurrentLevel = levelNumber;
  // Unlocking only ever raises progress: with 10 levels passed, a skip to 50 stores 49 and a skip
  // to 5 stores nothing. Without `unlock` the jump lasts until OnInit next derives the current
  // level.
  if (unlock && MaxAvailableLevel() < levelNumber) {
    MaxPassedLevel = levelNumber - 1;
    PrefsStore::SetInt(kMaxPassedKey, MaxPassedLevel);
  }
  PrefsStore::Save();
}

void LevelController::SynchronizeLevelFromRemote(int levelNumber, int orderOffset) {
  // The remote state wins outright: unlike SkipToLevel, this can also lower the passed level.
  MaxPassedLevel = levelNumber - 1;
  CurrentLevel = levelNumber;
  LevelOrderOffset = orderOffset;
  PrefsStore::SetInt(kMaxPassedKey, MaxPassedLevel);
  PrefsStore::SetInt(kOrderOffsetKey, LevelOrderOffset);
  PrefsStore::Save();
}

void LevelController::BeginTemporaryProgress(int levelNumber, int levelId) {
  temporary_ = GameProgressInfo{};
  temporary_->currentLevel = levelNumber;
  temporary_->levelId = levelId;
  temporary_->Check();
}

void LevelController::TryUpdateLevelProgress(int levelNumber, int levelId) {
  // Ends any replay first; otherwise the SaveLevelProgress call at the end would return without
  // writing.
  temporary_.reset();
  // The file is read only while no record is in memory. A failed read is logged and then treated
  // like a missing board, so the level starts afresh.
  if (!progress_) {
    CacheLoad<JsonNode> loaded = CacheUtil::Load<JsonNode>(kProgressFile);
    if (loaded.failed()) {
      Log::Warning("LevelController: board progress unreadable: " + loaded.error);
    } else if (loaded.value) {
      GameProgressInfo record;
      std::string error;
      if (GameProgressInfo::FromNode(*loaded.value, record, &error)) {
        progress_ = std::move(record);
      } else {
        Log::Warning("LevelController: board progress is not a progress record: " + error);
      }
    }
  }
  // Defaults to true, so the first run with this key discards whatever board was loaded; after
  // that the flag stays false.
  if (PrefsStore::GetBool(kClearProgressKey, true)) {
    progress_.reset();
    PrefsStore::SetBool(kClearProgressKey, false);
    PrefsStore::Save();
  }
  // Records are matched by level id, not by number, so a number that now leads to other content
  // gets a new board.
  if (!progress_ || progress_->levelId != levelId) {
    progress_ = GameProgressInfo{};
    progress_->currentLevel = levelNumber;
    progress_->levelId = levelId;
    // Pending letters count only if noted for this very level: level 12 with "AB" is stored as
    // "12,AB". Otherwise the old entry is deleted, so that it cannot carry over to the new board.
    // A board that is resumed keeps its entry.
    if (pendingRemovableLevel_ == levelNumber && !pendingRemovable_.empty()) {
      PrefsStore::SetString(WordLevelInfo::kRemovableRecordKey,
                            std::to_string(levelNumber) + "," + pendingRemovable_);
    } else {
      PrefsStore::DeleteKey(WordLevelInfo::kRemovableRecordKey);
    }
  }
  progress_->Check();
  SaveLevelProgress();
}

void LevelController::SaveLevelProgress() {
  // The saved board belongs to the real current level and must survive a replay.
  if (temporary_) return;
  if (progress_) CacheUtil::Save(*progress_, kProgressFile);
}

std::vector<int> LevelController::TryRestorePanWordIndexes(int levelNumber) {
  (void)levelNumber;
  CacheLoad<PanIndexesRecord> loaded = CacheUtil::Load<PanIndexesRecord>(kPanIndexesFile);
  // There is one file whatever the level. A failed load and an empty order both come back as an
  // empty list, so callers need just one check.
  if (loaded.value && !loaded.value->Indexes.empty()) return loaded.value->Indexes;
  return {};
}

void LevelController::SavePanWordIndexes(const std::vector<int>& indexes, int levelNumber) {
  (void)levelNumber;
  CacheUtil::Save(PanIndexesRecord{indexes}, kPanIndexesFile);
}

AsyncOp LevelController::CheckLevel() { return AsyncOp::Completed(); }

std::string LevelController::TryGenerateChainLetters(const WordLevelInfo& info) {
  // A switch of 0 turns chains off and must be tested first, as it is the divisor below. The
  // player also needs at least 20 passed levels.
  if (chainLevelSwitch == 0 || MaxAvailableLevel() <= 20 || info.RandomCount > 5 ||
      !info.ObstructLetters.empty()) {
    return std::string();
  }
  const std::string record = PrefsStore::GetString(kLastChainKey, "0_");
  const int last = ParseIntOr(std::string_view(record).substr(0, record.find('_')), 0);
  // Allows one chain per block of chainLevelSwitch levels. With 10 and a last chain at 27, levels
  // 28 and 29 share block 2 and get none; level 30 opens block 3.
  if (!(CurrentLevel >= last && CurrentLevel / chainLevelSwitch != last / chainLevelSwitch)) {
    return std::string();
  }
  // A lost draw stores nothing, so a later call in the same block can draw again.
  if (RandomUtil::GetRandomInt(1, 101) > 49) return std::string();

  // Ten characters long as a starting length, so a word needs fewer than ten single letters to
  // replace it. With no answers it stays, and a wheel of up to ten single letters then gets no
  // chain.
  std::string shortest = "0123456789";
  std::vector<std::string> singles;
  for (const auto& entry : info.answerInfos()) {
    singles.push_back(SingleLetters(entry.second->word));
    if (singles.back().size() < shortest.size()) shortest = singles.back();
  }
  const std::string wheel = SingleLetters(info.letters());
  const int d = static_cast<int>(wheel.size()) - static_cast<int>(shortest.size());
  std::string missing;
  for (char c : wheel) {
    if (shortest.find(c) == std::string::npos) missing.push_back(c);
  }
  std::string chain;
  // Wheel PLANET with the answers TEN, NET and PEN: the fewest single letters are ENT, the missing
  // ones A, L and P, and d is 3. All three words do without both A and L, so the chain is "AL";
  // with TEN alone it would be "A", since at least two such words are needed.
  if (d > 1 && missing.size() >= 2) {
    const int without_both =
        static_cast<int>(std::count_if(singles.begin(), singles.end(), [&](const std::string& s) {
          return s.find(missing[0]) == std::string::npos && s.find(missing[1]) == std::string::npos;
        }));
    chain = without_both > 1 ? missing.substr(0, 2) : missing.substr(0, 1);
  } else if (d >= 1 && !missing.empty()) {
    // d > 1 with only one letter missing from S (S repeats a wheel letter): that letter alone.
    chain = missing.substr(0, 1);
  }
  // Only a chosen chain moves the block test on to this level.
  if (!chain.empty()) {
    PrefsStore::SetString(kLastChainKey, std::to_string(CurrentLevel) + "_" + chain);
  }
  return chain;
}

// Held in memory until TryUpdateLevelProgress starts a new board, so it has to be called before
// that. A later call replaces the earlier note.
void LevelController::NoteRemovableLetters(int levelNumber, std::string letters) {
  pendingRemovableLevel_ = levelNumber;
  pendingRemovable_ = std::move(letters);
}

}  // namespace qv
