#pragma once
// The variables of the conversion-event rules: which actions change which variables, the stored
// value of each, and the recorders that update them in preferences (each update saved at once).
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TriggerVariableTable {
 public:
  static constexpr int ACTION_LOGIN = 1;
  static constexpr int ACTION_LEVEL = 2;
  static constexpr int ACTION_HINT = 3;
  static constexpr int ACTION_BIG_HINT = 4;
  static constexpr int ACTION_ERROR = 5;
  static constexpr int ACTION_IAP = 6;
  static constexpr int ACTION_AD_IMP = 7;
  static constexpr int ACTION_AD_CLICK = 8;
  static constexpr int ACTION_AD_LTV = 9;
  static constexpr int ACTION_ALL_HINT = 10;

  static constexpr const char* VARIABLE_LOGIN_DAY = "login_day";
  static constexpr const char* VARIABLE_LOGIN_CNT = "login_cnt";
  static constexpr const char* VARIABLE_LEVELS = "levels";
  static constexpr const char* VARIABLE_HINT = "hint";
  static constexpr const char* VARIABLE_SUPER_HINT = "super_hint";
  static constexpr const char* VARIABLE_ALL_HINT = "all_hint";
  static constexpr const char* VARIABLE_ERROR = "error";
  static constexpr const char* VARIABLE_IAP_CNT = "iap_cnt";
  static constexpr const char* VARIABLE_IAP_NOW = "iap_now";
  static constexpr const char* VARIABLE_LTV_IAP = "ltv_iap";
  static constexpr const char* VARIABLE_REWARD_VIDEO_IMP = "reward_video_imp";
  static constexpr const char* VARIABLE_REWARD_VIDEO_CLK = "reward_video_clk";
  static constexpr const char* VARIABLE_LTV_ADS = "ltv_ads";

  // Action id -> the variables it changes, filled for actions 1..8 by IntActionList.
  static inline std::map<int, std::vector<std::string>> actionsMaps;
  static void IntActionList();

  // In the order the action changes them; empty for an unknown action.
  static std::vector<std::string> GetVariableListByActionId(int action);
  // Stored value of a variable; 0 for any other name.
  static float GetVariableValue(std::string_view name);
};

// "login_day" (stored "login_days", 1 at first) and "login_cnt" ("login_count").
class LoginActionRecorder {
 public:
  static constexpr const char* kLoginDaysKey = "login_days";
  static constexpr const char* kLoginCountKey = "login_count";
  static constexpr const char* kLastLoginTimeKey = "last_login_time";
  // A day is added when a calendar day or more has passed since the last login (the first login
  // takes now as the last one); then the count, then the last login time becomes now.
  static void RecordLogin();
  static int GetLoginDays();
  static int GetLoginCount();
};

// "levels" (stored "max_level").
class LevelActionRecorder {
 public:
  static constexpr const char* kMaxLevelKey = "max_level";
  static void RecordLevel(double value);
  static int GetMaxLevel();
};

// "hint", "super_hint", "all_hint" and "error".
class HintActionRecorder {
 public:
  static constexpr const char* kHintKey = "hit_cnt";
  static constexpr const char* kSuperHintKey = "super_hit_cnt";
  static constexpr const char* kAllHintKey = "all_hit_cnt";
  static constexpr const char* kErrorKey = "error_cnt";
  static void RecordHint();
  static void RecordBigHint();
  static void RecordError();
};

// "reward_video_imp", "reward_video_clk" and "ltv_ads".
class AdActionRecorder {
 public:
  static constexpr const char* kImpressionsKey = "rwd_vd_imp";
  static constexpr const char* kClicksKey = "rwd_vd_clk";
  static constexpr const char* kAdValueKey = "ltv_advl";
  static void RecordImpression();
  static void RecordClick();
  static void RecordAdValue(double value);
};

// "iap_cnt", "iap_now" and "ltv_iap" (stored "iap_cnt", "iap_now", "iap_ltv").
class IapValueRecord {
 public:
  static constexpr const char* kCountKey = "iap_cnt";
  static constexpr const char* kNowKey = "iap_now";
  static constexpr const char* kLifetimeKey = "iap_ltv";
  // The current value, the lifetime value, then the count.
  static void RecordPurchase(double price);
};

}  // namespace qv
