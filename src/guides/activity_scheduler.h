#pragma once
// Which activities run and at which levels the gated features open. The configuration is the
// platform's activity configuration text, or the packaged "Levels/actcfg" when that is empty; an
// unreadable one is retried on the next question.
//
// Only the level gate so far; starting, storing and refreshing the activities join with the
// activity scheduler, and until then no kind has a current activity.
#include <memory>
#include <string_view>

#include "guides/activity_detail.h"

namespace qv {

class ActivityScheduler {
 public:
  static constexpr const char* kPackagedConfig = "Levels/actcfg";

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

  static std::string_view GetConfigName(ActivityKind kind);
  // No configuration: false. One trigger level: the level is at least it. Several: the level is
  // one of them. None: false.
  static bool ShouldFuncEnable(ActivityKind kind, int level);
  // The kind's single trigger level; 1 without configuration, -1 with none or several.
  static int GetTriggerLevel(ActivityKind kind);
  static std::shared_ptr<ActivityDetail> GetCurrentActivity(ActivityKind kind);

  // Forgets the configuration read so far (the platform's text changed; tests).
  static void ResetConfig();
};

}  // namespace qv
