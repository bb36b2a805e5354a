/*
 * Collects what the player does in one level and turns it into per-answer statistics and rating
 * changes. Check must come first: without a record the counting calls do nothing. Wrong words,
 * hints and shown answers gather in pending counters until Correct moves them to the found answer
 * and clears them, while big hints and bombs go straight to the answers they name. Save writes the
 * record under its level number; Finish sets the ability that the scores and the analytics text
 * start from.
 */
#include "levels/user_stat_tracker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/storage/cache_util.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/util/log.h"
#include "levels/word_level_info.h"
#include "platform/platform_bridge.h"

namespace qv {

namespace {

std::unique_ptr<UserStatTracker>& Slot() {
  static std::unique_ptr<UserStatTracker> instance;
  return instance;
}

// Up to two decimals, without trailing zeros ("16", "0.5", "1.26").
std::string Decimal2(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
  std::string s(buf);
  // Zeros are cut only behind a decimal point, so "16.00" becomes "16" while the zeros of a whole
  // number stay.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.001 prints as "-0.00" and is cut down to "-0".
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

UserStatTracker& UserStatTracker::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<UserStatTracker>();
  return *slot;
}

void UserStatTracker::ResetInstance() { Slot().reset(); }

std::string UserStatTracker::FileName(int levelNumber) {
  return std::string(kFolder) + "/" + std::to_string(levelNumber);
}

float UserStatTracker::GetK(float ability) {
  if (ability < 400) return 32;
  if (ability < 900) return 24;
  return 16;
}

// Length 1 gives slot 0, 7 gives 6 and 9 also gives 6; anything below 1 gives -1, which callers
// must test before indexing.
int UserStatTracker::LengthSlot(int wordLength) {
  if (wordLength < 1) return -1;
  return std::min(wordLength, UserStatRecord::kLengths) - 1;
}

void UserStatTracker::Check(int levelNumber, const WordLevelInfo* mainLevel,
                            const LevelInfo<CrossWordAnswer>* crossLevel) {
  // The file is read only while no record is in memory. Once there is one, a different level
  // number starts a new record without looking for a stored one.
  if (!has_record_) {
    CacheLoad<UserStatRecord> loaded = CacheUtil::Load<UserStatRecord>(FileName(levelNumber));
    if (loaded.failed()) Log::Warning("UserStatTracker: " + loaded.error);
    if (loaded.value) {
      record_ = std::move(*loaded.value);
      // A stored array of another size would be indexed past its end.
      record_.currentIllegalsByLength.resize(UserStatRecord::kLengths, 0);
      has_record_ = true;
    }
  }
  // Found words are numbered on across levels: a new record starts from the number the last
  // Correct stored, or from 1.
  const int start_order = PrefsStore::GetInt(kWordOrderKey, 1);
  if (has_record_ && record_.currentLevel == levelNumber) return;
  record_ = UserStatRecord{};
  record_.currentLevel = levelNumber;
  record_.startWordOrder = start_order;
  has_record_ = true;
  Fill(mainLevel, crossLevel);
}

void UserStatTracker::Fill(const WordLevelInfo* mainLevel,
                           const LevelInfo<CrossWordAnswer>* crossLevel) {
  auto add = [this](const std::string& key, float score) {
    UserStatRecordItem item;
    item.answer = key;
    item.score = score;
    record_.currentRecords.push_back(std::move(item));
  };
  // The crossword level wins when both are given; with neither, the record has no answers.
  if (crossLevel) {
    for (const auto& [key, answer] : crossLevel->answerInfos()) add(key, answer->score);
  } else if (mainLevel) {
    for (const auto& [key, answer] : mainLevel->answerInfos()) add(key, answer->score);
  }
}

void UserStatTracker::Error(int wordLength) {
  const int slot = LengthSlot(wordLength);
  if (!has_record_ || slot < 0) return;
  record_.currentIllegalsByLength[static_cast<size_t>(slot)] += 1;
}

// Wrong words are charged by length. After two wrong 4-letter words, finding a 4-letter answer
// gives it illegals 2 and empties that slot; finding a 5-letter answer leaves the two waiting.
// Pending hints go to the next word found, whatever its length.
void UserStatTracker::Correct(std::string_view word) {
  if (!has_record_) return;
  const int slot = LengthSlot(static_cast<int>(word.size()));
  UserStatRecordItem* item = Find(word);
  // An answer already completed keeps its numbers and its place in the order, though the pending
  // counters are still cleared below.
  if (item && !item->completed) {
    if (slot >= 0) item->illegals += record_.currentIllegalsByLength[static_cast<size_t>(slot)];
    item->useHints += record_.currentUseHints;
    item->useBigHints += record_.currentUseBigHints;
    item->useBombs += record_.currentUseBombs;
    item->useAnswers += record_.currentUseAnswers;
    item->inputWordOrder = record_.startWordOrder;
    record_.startWordOrder += 1;
    item->completed = true;
  }
  if (slot >= 0) record_.currentIllegalsByLength[static_cast<size_t>(slot)] = 0;
  record_.currentUseHints = 0;
  record_.currentUseBigHints = 0;
  record_.currentUseBombs = 0;
  record_.currentUseAnswers = 0;
  PrefsStore::SetInt(kWordOrderKey, record_.startWordOrder);
  PrefsStore::Save();
}

void UserStatTracker::UseHint(const std::vector<std::string>&) {
  if (has_record_) record_.currentUseHints += 1;
}

void UserStatTracker::UseAnswer(const std::vector<std::string>&) {
  if (has_record_) record_.currentUseAnswers += 1;
}

void UserStatTracker::UseBigHint(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (UserStatRecordItem* item = Find(w)) item->useBigHints += 1;
  }
}

void UserStatTracker::UseBomb(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (UserStatRecordItem* item = Find(w)) item->useBombs += 1;
  }
}

void UserStatTracker::Save() {
  if (has_record_) CacheUtil::Save(record_, FileName(record_.currentLevel));
}

UserStatRecordItem* UserStatTracker::Find(std::string_view word) {
  if (!has_record_) return nullptr;
  for (UserStatRecordItem& item : record_.currentRecords) {
    if (AnswerInfo::Equals(std::string_view(item.answer), word)) return &item;
  }
  return nullptr;
}

// An Elo step: a win is an answer found with no booster and no wrong word. With ability and score
// both 300 the expected result is 0.5 and K is 32, so a win gives +16 and anything else -16. An
// answer not touched yet has zero counters and so counts as a win.
float UserStatTracker::GetAnswerScore(const UserStatRecordItem& item) const {
  if (!has_record_) return 0;
  float actual = 0;
  if (item.useHints <= 0 && item.useBigHints <= 0 && item.useBombs <= 0 && item.useAnswers <= 0) {
    actual = item.illegals == 0 ? 1.0f : 0.0f;
  }
  const float ability = record_.userAbility;
  const float expected = 1.0f / (1.0f + std::pow(10.0f, (item.score - ability) / 400.0f));
  return (actual - expected) * GetK(ability);
}

// The sum of the gains alone; the current ability is not added.
float UserStatTracker::GetPotentialAbility() const {
  float sum = 0;
  if (!has_record_) return sum;
  for (const UserStatRecordItem& item : record_.currentRecords) sum += GetAnswerScore(item);
  return sum;
}

void UserStatTracker::Finish(float ability) {
  if (has_record_) record_.userAbility = ability;
}

std::string UserStatTracker::StatisticText() const {
  if (!has_record_) return std::string();
  std::vector<UserStatRecordItem> items = record_.currentRecords;
  // Answers not found yet have order 0 and come first, in their stored order.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return a.inputWordOrder < b.inputWordOrder;
  });
  std::string text;
  float running = record_.userAbility;
  for (const UserStatRecordItem& item : items) {
    const float gain = GetAnswerScore(item);
    if (!text.empty()) text += "#";
    // One entry is answer@score@wrong words@boosters@rating before@rating after, and "#" joins
    // entries. The gains all rest on the record's ability, not on the running value. Only the
    // printed "after" stops at 0: from 10 with a gain of -16 it shows 0, and the next entry starts
    // at -6.
    text += item.answer + "@" + Decimal2(item.score) + "@" + std::to_string(item.illegals) + "@" +
            std::to_string(item.useHints + item.useBigHints + item.useBombs) + "@" +
            Decimal2(running) + "@" + Decimal2(std::max(running + gain, 0.0f));
    running += gain;
  }
  return text;
}

void UserStatTracker::SendStatistic(std::string_view tag) {
  if (!has_record_) return;
  if (AppGlobals::PlatformAPI) {
    AppGlobals::PlatformAPI->ReportRealTimeEvent("score_change", tag, StatisticText());
  }
}

}  // namespace qv
