/*
 * Keeps one in-memory record per game type and turns gameplay reports into counters, events and
 * averages. The Record methods look up the type's record, clear its per-level counters when the
 * level differs, then count; wrong words and props also feed chapter and run totals.
 * RecordWordLength should come first for a level, because it adds the letters the averages divide
 * by and does nothing once that level is current. Level queries answer 0 unless the level matches,
 * while the GetCur and GetHistory queries read whatever the record holds. A type without a record
 * is logged and ignored, or read as 0.
 */
#include "levels/play_stats_recorder.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/events/event_names.h"
#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/time/date_time.h"
#include "core/util/app_globals.h"
#include "engine/util/log.h"
#include "levels/level_controller.h"
#include "levels/user_tolerance_tracker.h"
#include "levels/word_level_info.h"
#include "platform/platform_bridge.h"

namespace qv {
namespace {

constexpr const char* kLastCrossChallengeKey = "last_cross_challenge_time";
constexpr const char* kHintGuideKey = "hintGuide";

// Holds the one recorder, null until the first Instance call and again after ResetInstance. A
// reference obtained from Instance must not be kept across ResetInstance, which destroys the
// object behind it.
std::unique_ptr<PlayStatsRecorder>& Slot() {
  static std::unique_ptr<PlayStatsRecorder> instance;
  return instance;
}

void Dispatch(const char* name) { AppGlobals::EventDispatcher().DispatchEvent(name); }

}  // namespace

void PlayStatsRecord::Reset() {
  illegalCount = 0;
  useHintCount = 0;
  useBigHintCount = 0;
  useBombCount = 0;
  useShuffleCount = 0;
  tempIllegalCntBeforeQuit = 0;
  spinCount = 0;
  openShopCount = 0;
  watchVideoCount = 0;
  validIllegalCount = 0;
  useAnswerCountBeforeIllegal = 0;
}

// Find never inserts, so a game type left out here is treated as having no record. Supporting
// another type starts with an entry in this list.
PlayStatsRecorder::PlayStatsRecorder() {
  UserInfos[PlayStatsGameType::Main] = {};
  UserInfos[PlayStatsGameType::CrossChallenge] = {};
  UserInfos[PlayStatsGameType::Constellation] = {};
}

PlayStatsRecorder& PlayStatsRecorder::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new PlayStatsRecorder());
  return *slot;
}

void PlayStatsRecorder::ResetInstance() { Slot().reset(); }

// Resolved at every call rather than stored, so a Current object that appears or changes later is
// picked up. Callers must check for null.
UserBehaviorStats* PlayStatsRecorder::Stats() const {
  return stats_ ? stats_ : UserBehaviorStats::Current();
}

PlayStatsRecord* PlayStatsRecorder::Find(PlayStatsGameType type) {
  // A lookup with operator[] would quietly create an empty record for an unsupported type; find
  // lets that case be logged and answered with null.
  auto it = UserInfos.find(type);
  if (it != UserInfos.end()) return &it->second;
  Log::Error("Play statistics have no record for game type " +
             std::to_string(static_cast<int>(type)));
  return nullptr;
}

const PlayStatsRecord* PlayStatsRecorder::Find(PlayStatsGameType type) const {
  return const_cast<PlayStatsRecorder*>(this)->Find(type);
}

// Clears the old level's counters but leaves currentLevel as it was; callers that adopt the new
// level assign it themselves after this returns.
PlayStatsRecord* PlayStatsRecorder::ForLevel(int level, PlayStatsGameType type) {
  PlayStatsRecord* record = Find(type);
  if (record && record->currentLevel != level) record->Reset();
  return record;
}

int PlayStatsRecorder::AtLevel(int level, PlayStatsGameType type,
                               int PlayStatsRecord::*field) const {
  const PlayStatsRecord* record = Find(type);
  return record && record->currentLevel == level ? record->*field : 0;
}

int PlayStatsRecorder::Field(PlayStatsGameType type, int PlayStatsRecord::*field) const {
  const PlayStatsRecord* record = Find(type);
  return record ? record->*field : 0;
}

// Calling it again for the current level changes nothing, so a replayed start does not count the
// letters twice. Methods such as RecordIllegalLevel and RecordUseHint also set currentLevel, so if
// one of them runs first for a level, its letters are never added. Example: 20 letters in level 5,
// then 30 in level 6, leave curLevelWordLength at 30 and historyWordLength at 50. A null info
// counts as 0 letters. A fresh record has currentLevel 0, so level 0 returns here at once.
void PlayStatsRecorder::RecordWordLength(int level, const WordLevelInfo* info,
                                         PlayStatsGameType type) {
  PlayStatsRecord* record = Find(type);
  if (!record || record->currentLevel == level) return;
  record->Reset();
  const int letters = info ? info->GetWordLength() : 0;
  record->curLevelWordLength = letters;
  record->historyWordLength += letters;
  // The chapter totals are cleared before this level's letters are added, so the first level of a
  // chapter counts towards the new chapter.
  if (UserToleranceTracker::IsNewChapter(level)) {
    record->historyChapterWordLength = 0;
    record->historyChapterIllegalCount = 0;
    record->historyChapterPropCount = 0;
  }
  record->historyChapterWordLength += letters;
  LevelController::Instance().userTolerance.UpdateUserTolerance(level, info, false, 0);
  record->currentLevel = level;
}

void PlayStatsRecorder::RecordIllegalLevel(int level, PlayStatsGameType type) {
  PlayStatsRecord* record = ForLevel(level, type);
  if (!record) return;
  // Must follow ForLevel: set earlier, the levels would compare equal and the previous level's
  // counts would carry over.
  record->currentLevel = level;
  ++record->illegalCount;
  ++record->validIllegalCount;
  ++record->tempIllegalCntForReward;
  ++record->tempIllegalCntForHintGuide;
  ++record->tempIllegalCntBeforeQuit;
  ++record->historyIllegalCount;
  ++record->historyChapterIllegalCount;
  if (UserBehaviorStats* stats = Stats()) stats->AddTotalErrorCnt(level);
  // Other game types have been counted by now but send neither event below. The hint-guide counter
  // outlives a level change, so two wrong words in one level and one in the next reach 3. It is
  // not cleared by the dispatch either: a fourth wrong word sends SHOW_HINT_GUIDE again unless the
  // preference has been set.
  if (type != PlayStatsGameType::Main) return;
  // Third wrong word in a row, once hints are unlocked and until they have been learned.
  if (LevelController::Instance().MaxAvailableLevel() > 2 &&
      UserInfos[PlayStatsGameType::Main].tempIllegalCntForHintGuide > 2 &&
      !PrefsStore::GetBool(kHintGuideKey, false)) {
    Dispatch(EventNames::SHOW_HINT_GUIDE);
  }
  Dispatch(EventNames::UPDATE_LOG_RECORD);
}

// Ends the three running streaks of wrong words; the level's own error counts and the totals stay.
void PlayStatsRecorder::RecordOkLevel(int level, PlayStatsGameType type) {
  PlayStatsRecord* record = ForLevel(level, type);
  if (!record) return;
  record->tempIllegalCntBeforeQuit = 0;
  record->tempIllegalCntForReward = 0;
  record->tempIllegalCntForHintGuide = 0;
}

// A hint ends all three streaks, whereas the big hint and the bomb clear just
// tempIllegalCntBeforeQuit.
void PlayStatsRecorder::RecordUseHint(int level, PlayStatsGameType type) {
  PlayStatsRecord* record = ForLevel(level, type);
  if (!record) return;
  record->currentLevel = level;
  ++record->useHintCount;
  ++record->historyChapterPropCount;
  ++record->historyPropCount;
  record->tempIllegalCntBeforeQuit = 0;
  record->tempIllegalCntForReward = 0;
  record->tempIllegalCntForHintGuide = 0;
  Dispatch(EventNames::UPDATE_LOG_RECORD);
  if (UserBehaviorStats* stats = Stats()) stats->AddTotalHintCnt(level);
}

// The reward and hint-guide streaks run on through a big hint, and the behaviour statistics are
// not told of it.
void PlayStatsRecorder::RecordBigHintLevel(int level, PlayStatsGameType type) {
  PlayStatsRecord* record = ForLevel(level, type);
  if (!record) return;
  record->currentLevel = level;
  ++record->useBigHintCount;
  ++record->historyChapterPropCount;
  ++record->historyPropCount;
  record->tempIllegalCntBeforeQuit = 0;
  Dispatch(EventNames::UPDATE_LOG_RECORD);
}

void PlayStatsRecorder::RecordUseBomb(int level, PlayStatsGameType type) {
  PlayStatsRecord* record = ForLevel(level, type);
  if (!record) return;
  record->currentLevel = level;
  ++record->useBombCount;
  ++record->historyChapterPropCount;
  ++record->historyPropCount;
  record->tempIllegalCntBeforeQuit = 0;
  Dispatch(EventNames::UPDATE_LOG_RECORD);
}

// A shuffle is not counted as a prop: the prop totals and streaks stay untouched and no event goes
// out.
void PlayStatsRecorder::RecordUseShuffle(int level, PlayStatsGameType type) {
  PlayStatsRecord* record = ForLevel(level, type);
  if (!record) return;
  record->currentLevel = level;
  ++record->useShuffleCount;
}

// Expects the level to be current already, since currentLevel is not set here; the video and shop
// counters work the same way.
void PlayStatsRecorder::RecordLuckSpinCnt(int level, PlayStatsGameType type) {
  if (PlayStatsRecord* record = ForLevel(level, type)) ++record->spinCount;
}

void PlayStatsRecorder::RecordWacthVideoCnt(int level, PlayStatsGameType type) {
  if (PlayStatsRecord* record = ForLevel(level, type)) ++record->watchVideoCount;
}

void PlayStatsRecorder::RecordOpenShopCnt(int level, PlayStatsGameType type) {
  if (PlayStatsRecord* record = ForLevel(level, type)) ++record->openShopCount;
}

void PlayStatsRecorder::RecordPropEquivalentErrorCnt(int count, PlayStatsGameType type) {
  PlayStatsRecord* record = Find(type);
  if (!record) return;
  const double rate =
      static_cast<double>(LevelController::Instance().userTolerance.GetHistoryAvgErrorCount());
  // The 1e9 limit below keeps the rounded value within int; a larger product is charged as 0, like
  // an infinite or NaN one.
  const double charged = rate * count;
  // A rate from no letters at all charges nothing rather than an undefined amount.
  const int v = std::isfinite(charged) && std::fabs(charged) < 1e9
                    ? static_cast<int>(std::lround(charged))
                    : 0;
  record->historyIllegalCount += v;
  record->validIllegalCount += v;
  record->historyChapterIllegalCount += v;
  Dispatch(EventNames::UPDATE_LOG_RECORD);
}

void PlayStatsRecorder::RecordCurrentStatus(std::string_view status, PlayStatsGameType /*type*/) {
  const int level = LevelController::Instance().CurrentLevel;
  constexpr PrefsStore::DateTime kNever = PrefsStore::DateTime::min();
  // The minimum time serves as the default, so a missing key can be told from a stored time of
  // zero.
  const PrefsStore::DateTime t = PrefsStore::GetDateTime(kLastCrossChallengeKey, kNever);
  int64_t seconds = 0;
  // The sentinel must not reach the multiplication by 1000, because its count is the lowest the
  // type can hold.
  if (t != kNever) {
    // The wall clock the player saw then, in the zone rules of that instant.
    const int64_t unix_millis = t.time_since_epoch().count() * 1000;
    seconds = DateTime::FromUnixMillisLocal(unix_millis).WallMillis() / 1000;
    if (seconds < 0) seconds = 0;
  }
  if (const auto& api = AppGlobals::PlatformAPI) api->RecordCurrentStatus(level, seconds, status);
}

int PlayStatsRecorder::GetIllegalCount(int level, PlayStatsGameType type) const {
  return AtLevel(level, type, &PlayStatsRecord::illegalCount);
}
int PlayStatsRecorder::GetValidIllegalCount(int level, PlayStatsGameType type) const {
  return AtLevel(level, type, &PlayStatsRecord::validIllegalCount);
}
int PlayStatsRecorder::GetIllegalCntBeforeQuit(int level, PlayStatsGameType type) const {
  return AtLevel(level, type, &PlayStatsRecord::tempIllegalCntBeforeQuit);
}
int PlayStatsRecorder::GetUseHintCount(int level, PlayStatsGameType type) const {
  return AtLevel(level, type, &PlayStatsRecord::useHintCount);
}
int PlayStatsRecorder::GetUseBigHintCount(int level, PlayStatsGameType type) const {
  return AtLevel(level, type, &PlayStatsRecord::useBigHintCount);
}
int PlayStatsRecorder::GetUseBombCount(int level, PlayStatsGameType type) const {
  return AtLevel(level, type, &PlayStatsRecord::useBombCount);
}
int PlayStatsRecorder::GetShuffleCount(int level, PlayStatsGameType type) const {
  return AtLevel(level, type, &PlayStatsRecord::useShuffleCount);
}
int PlayStatsRecorder::GetLuckSpinCnt(int level, PlayStatsGameType type) const {
  return AtLevel(level, type, &PlayStatsRecord::spinCount);
}

// Credits are compared strictly: 49 counts as stuck, 50 does not.
bool PlayStatsRecorder::IsStucked(int level, PlayStatsGameType type) const {
  const PlayStatsRecord* record = Find(type);
  if (!record || record->currentLevel != level) return false;
  if (record->openShopCount < 1 && record->watchVideoCount < 1) return false;
  return UserItems::GetCredits() < kStuckCredits;
}

// From here on the queries take no level and describe the last one recorded.
int PlayStatsRecorder::GetCurLevelErrorCnt(PlayStatsGameType type) const {
  return Field(type, &PlayStatsRecord::illegalCount);
}
int PlayStatsRecorder::GetCurLevelVideoCnt(PlayStatsGameType type) const {
  return Field(type, &PlayStatsRecord::watchVideoCount);
}
// Shuffles are left out, in line with the prop totals.
int PlayStatsRecorder::GetCurLevelPropCnt(PlayStatsGameType type) const {
  return Field(type, &PlayStatsRecord::useHintCount) +
         Field(type, &PlayStatsRecord::useBigHintCount) +
         Field(type, &PlayStatsRecord::useBombCount);
}
int PlayStatsRecorder::GetCurChapterErrorCnt(PlayStatsGameType type) const {
  return Field(type, &PlayStatsRecord::historyChapterIllegalCount);
}
int PlayStatsRecorder::GetCurChapterPropCnt(PlayStatsGameType type) const {
  return Field(type, &PlayStatsRecord::historyChapterPropCount);
}
int PlayStatsRecorder::GetHistoryErrorCnt(PlayStatsGameType type) const {
  return Field(type, &PlayStatsRecord::historyIllegalCount);
}
int PlayStatsRecorder::GetHistoryPropCnt(PlayStatsGameType type) const {
  return Field(type, &PlayStatsRecord::historyPropCount);
}

// Both sides become float before dividing, so 3 errors over 12 letters give 0.25 instead of an
// integer 0.
float PlayStatsRecorder::MainOver(int PlayStatsRecord::*numerator, PlayStatsGameType type,
                                  int PlayStatsRecord::*denominator) const {
  return static_cast<float>(Field(PlayStatsGameType::Main, numerator)) /
         static_cast<float>(Field(type, denominator));
}

float PlayStatsRecorder::GetCurLevelAvgErrorCnt(PlayStatsGameType type) const {
  return MainOver(&PlayStatsRecord::illegalCount, type, &PlayStatsRecord::curLevelWordLength);
}
// Divides by hand because the numerator is a sum of three counters, which one member pointer
// cannot name. Two hints and a bomb over 24 letters give 0.125.
float PlayStatsRecorder::GetCurLevelAvgPropCnt(PlayStatsGameType type) const {
  return static_cast<float>(GetCurLevelPropCnt(PlayStatsGameType::Main)) /
         static_cast<float>(Field(type, &PlayStatsRecord::curLevelWordLength));
}
float PlayStatsRecorder::GetCurChapterAvgErrorCnt(PlayStatsGameType type) const {
  return MainOver(&PlayStatsRecord::historyChapterIllegalCount, type,
                  &PlayStatsRecord::historyChapterWordLength);
}
float PlayStatsRecorder::GetCurChapterAvgPropCnt(PlayStatsGameType type) const {
  return MainOver(&PlayStatsRecord::historyChapterPropCount, type,
                  &PlayStatsRecord::historyChapterWordLength);
}
// The numerator includes errors charged by RecordPropEquivalentErrorCnt, unlike the per-level
// average: 6 wrong words plus 2 charged over 40 letters give 0.2.
float PlayStatsRecorder::GetHistoryAvgErrorCnt(PlayStatsGameType type) const {
  return MainOver(&PlayStatsRecord::historyIllegalCount, type, &PlayStatsRecord::historyWordLength);
}
float PlayStatsRecorder::GetHistoryAvgPropCnt(PlayStatsGameType type) const {
  return MainOver(&PlayStatsRecord::historyPropCount, type, &PlayStatsRecord::historyWordLength);
}

}  // namespace qv
