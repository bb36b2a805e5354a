#pragma once
// Level gates of the features and the time-limited activities of each kind. Both come from one
// configuration: the platform's activity configuration text, or the packaged "Levels/actcfg"
// when that is empty or cannot be read. The configuration is parsed once per run; an unreadable
// one is retried on the next question. Each kind's current activity is kept in its record file.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/server/activity_detail.h"

namespace qv {

class ActivityScheduler {
 public:
  static constexpr const char* kPackagedConfig = "Levels/actcfg";
  static constexpr const char* kLastTriggerPrefix = "last_trigger_level_of_";
  static constexpr const char* kGuideStyleKey = "last_iap_guide_style";
  static constexpr int kFirstTimeTriggerLevel = 40;

  enum class ActivityKind {
    Battle = 0,
    Collection = 1,
    Discount1 = 2,
    Discount2 = 3,
    Discount3 = 4,
    RateUs = 5,
    Wallpager = 6,
    PigBank = 7,
    Elephant = 8,
    DailyChallenge = 9,
    Hint = 10,
    BigHint = 11,
    FreeHint = 12,
    Rank = 13,
    Team = 14,
    Growth = 15,
    Guess = 16,
    OnlineReward = 17,
    Unknown = 18,
  };
  enum class EntryPage { HomePage = 1, GamePage = 2, FinishPage = 3 };
  enum class IAPGuideStyle { Normal = 0, Style1 = 1, Style2 = 2 };

  static std::string_view GetConfigName(ActivityKind kind);
  // One trigger level: the level is at least it. Several: the level is one of them. None, or no
  // configuration: false.
  static bool ShouldFuncEnable(ActivityKind kind, int level);
  // The kind's single trigger level; 1 without configuration, -1 with none or several.
  static int GetTriggerLevel(ActivityKind kind);
  // Triggers one by the current level when the kind has no record; ongoing or not.
  static std::shared_ptr<ActivityDetail> GetCurrentActivity(ActivityKind kind);
  // seconds >= 0 stamps start = now and end = now + seconds; below 0 keeps the times. Kinds that
  // keep a record store it in their file.
  static void SetCurrentActivity(ActivityKind kind, std::shared_ptr<ActivityDetail> record,
                                 int64_t seconds);
  static void RefreshBattleAndCollectionActivity(int level);
  static void TryTriggerActivityByTime();
  static bool ShouldShowEntry(ActivityKind kind, int level, EntryPage page, bool refresh);
  static bool ShouldPopupDialog(ActivityKind kind, int level);
  static void SetDonePopupDialog(ActivityKind kind);
  // Ends the discount and guide offers now.
  static void PaySucceedDiscountActivity();
  static void ResetAllCurrent();
  static std::string GetIAPGuideDialogType();

  // Exposed for the rules' tests.
  static void TryTriggerActivityByLevel(ActivityKind kind, int level, bool refresh);
  static int GetNextActivityByLevel(int level);
  static std::shared_ptr<ActivityDetail> PeekCurrentActivity(ActivityKind kind);
  static IAPGuideStyle GetIAPGuideStyle();
  static void RotateIAPGuideStyle();
  static bool IsLoaded();

  // Forgets the configuration and the records read so far (tests; a new remote text).
  static void ResetConfig();
};

}  // namespace qv
