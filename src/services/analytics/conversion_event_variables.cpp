/*
 * Keeps the numbers that conversion-event rules are compared with as preference entries. The
 * recorders change those entries when the player does something, and the table turns a variable
 * name back into its entry and reads it as a float. The two sides share only the key constants, so
 * an action has to be recorded before its variables are read, or the rule sees the previous value.
 */
#include "services/analytics/conversion_event_variables.h"

#include "core/storage/prefs_store.h"
#include "core/time/date_time.h"
#include "core/time/time_util.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

void Increment(const char* key) {
  PrefsStore::SetInt(key, PrefsStore::GetInt(key, 0) + 1);
  PrefsStore::Save();
}

// Adds in double and narrows only the stored sum. Nothing is saved here, so the caller must call
// Save after its last write.
void AddFloat(const char* key, double value) {
  PrefsStore::SetFloat(key, static_cast<float>(PrefsStore::GetFloat(key, 0) + value));
}

// count() returns raw ticks, so the result is in seconds only while PrefsStore::DateTime ticks in
// seconds.
int64_t UnixSeconds(PrefsStore::DateTime t) { return t.time_since_epoch().count(); }

}  // namespace

void TriggerVariableTable::IntActionList() {
  // Emptied first because GetVariableListByActionId prefers a map entry to its switch, and old
  // entries would just be copied back. The right side of the assignment runs before operator[]
  // inserts the key, so each lookup misses and reaches the switch.
  actionsMaps.clear();
  for (int action = ACTION_LOGIN; action <= ACTION_AD_CLICK; ++action) {
    actionsMaps[action] = GetVariableListByActionId(action);
  }
}

std::vector<std::string> TriggerVariableTable::GetVariableListByActionId(int action) {
  if (auto it = actionsMaps.find(action); it != actionsMaps.end()) return it->second;
  switch (action) {
    case ACTION_LOGIN:
      return {VARIABLE_LOGIN_DAY, VARIABLE_LOGIN_CNT};
    case ACTION_LEVEL:
      return {VARIABLE_LEVELS};
    case ACTION_HINT:
      return {VARIABLE_HINT, VARIABLE_ALL_HINT};
    case ACTION_BIG_HINT:
      return {VARIABLE_SUPER_HINT, VARIABLE_ALL_HINT};
    case ACTION_ERROR:
      return {VARIABLE_ERROR};
    case ACTION_IAP:
      return {VARIABLE_IAP_CNT, VARIABLE_IAP_NOW, VARIABLE_LTV_IAP};
    case ACTION_AD_IMP:
      return {VARIABLE_REWARD_VIDEO_IMP};
    case ACTION_AD_CLICK:
      return {VARIABLE_REWARD_VIDEO_CLK};
    case ACTION_AD_LTV:
      return {VARIABLE_LTV_ADS};
    default:
      return {};
  }
}

float TriggerVariableTable::GetVariableValue(std::string_view name) {
  struct Stored {
    const char* variable;
    const char* key;
    bool isFloat;
    int defaultValue;
  };
  static constexpr Stored kStored[] = {
      {VARIABLE_LOGIN_DAY, LoginActionRecorder::kLoginDaysKey, false, 1},
      {VARIABLE_LOGIN_CNT, LoginActionRecorder::kLoginCountKey, false, 0},
      {VARIABLE_LEVELS, LevelActionRecorder::kMaxLevelKey, false, 0},
      {VARIABLE_HINT, HintActionRecorder::kHintKey, false, 0},
      {VARIABLE_SUPER_HINT, HintActionRecorder::kSuperHintKey, false, 0},
      {VARIABLE_ALL_HINT, HintActionRecorder::kAllHintKey, false, 0},
      {VARIABLE_ERROR, HintActionRecorder::kErrorKey, false, 0},
      {VARIABLE_IAP_CNT, IapValueRecord::kCountKey, false, 0},
      {VARIABLE_IAP_NOW, IapValueRecord::kNowKey, true, 0},
      {VARIABLE_LTV_IAP, IapValueRecord::kLifetimeKey, true, 0},
      {VARIABLE_REWARD_VIDEO_IMP, AdActionRecorder::kImpressionsKey, false, 0},
      {VARIABLE_REWARD_VIDEO_CLK, AdActionRecorder::kClicksKey, false, 0},
      {VARIABLE_LTV_ADS, AdActionRecorder::kAdValueKey, true, 0},
  };
  // Names must match exactly, case included. Counts become float, which holds whole numbers
  // exactly up to 16,777,216.
  for (const Stored& s : kStored) {
    if (name != s.variable) continue;
    return s.isFloat ? PrefsStore::GetFloat(s.key, 0)
                     : static_cast<float>(PrefsStore::GetInt(s.key, s.defaultValue));
  }
  return 0;
}

void LoginActionRecorder::RecordLogin() {
  const PrefsStore::DateTime now = SyncData::ServerTime();
  // Read before the new time is stored below, or the difference would be zero. A first login
  // compares now with now: days stay at 1 and the count becomes 1. A return after five days still
  // adds a single day, 1 to 2.
  const PrefsStore::DateTime last = PrefsStore::GetDateTime(kLastLoginTimeKey, now);
  const int64_t days =
      TimeUtil::CalculateDays(TimeUtil::UnixTimeStampToDateTime(UnixSeconds(now)),
                              TimeUtil::UnixTimeStampToDateTime(UnixSeconds(last)));
  if (days >= 1) PrefsStore::SetInt(kLoginDaysKey, GetLoginDays() + 1);
  PrefsStore::SetInt(kLoginCountKey, GetLoginCount() + 1);
  PrefsStore::SetDateTime(kLastLoginTimeKey, now);
  PrefsStore::Save();
}

int LoginActionRecorder::GetLoginDays() { return PrefsStore::GetInt(kLoginDaysKey, 1); }
int LoginActionRecorder::GetLoginCount() { return PrefsStore::GetInt(kLoginCountKey, 0); }

void LevelActionRecorder::RecordLevel(double value) {
  PrefsStore::SetInt(kMaxLevelKey, static_cast<int>(value));
  PrefsStore::Save();
}

int LevelActionRecorder::GetMaxLevel() { return PrefsStore::GetInt(kMaxLevelKey, 0); }

// Both kinds of hint feed the shared total: two hints and one big hint leave 2, 1 and 3.
void HintActionRecorder::RecordHint() {
  Increment(kHintKey);
  Increment(kAllHintKey);
}

void HintActionRecorder::RecordBigHint() {
  Increment(kSuperHintKey);
  Increment(kAllHintKey);
}

void HintActionRecorder::RecordError() { Increment(kErrorKey); }

void AdActionRecorder::RecordImpression() { Increment(kImpressionsKey); }
void AdActionRecorder::RecordClick() { Increment(kClicksKey); }

void AdActionRecorder::RecordAdValue(double value) {
  AddFloat(kAdValueKey, value);
  PrefsStore::Save();
}

// Purchases of 4.99 and then 0.99 leave 0.99 as the current value, about 5.98 as the lifetime
// value and a count of 2. One Save covers the three writes.
void IapValueRecord::RecordPurchase(double price) {
  PrefsStore::SetFloat(kNowKey, static_cast<float>(price));
  AddFloat(kLifetimeKey, price);
  PrefsStore::SetInt(kCountKey, PrefsStore::GetInt(kCountKey, 0) + 1);
  PrefsStore::Save();
}

}  // namespace qv
