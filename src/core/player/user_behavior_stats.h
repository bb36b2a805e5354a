#pragma once
// The player's long-run habits that difficulty and ad rules read: boosters used, videos watched,
// shop visits, mistakes and hints (in total and in the level being played), coins spent in it.
// One instance per run, owned by the game master (GameMaster::userData). The fields cache the
// store as it was at creation and move with each Record call; the other queries read the store.
//
// The per-level counters follow one level at a time: a question about a different level starts
// them over for that level.
#include <memory>

namespace qv {

enum class PropKind { Bomb = 0, Hint = 1, BigHint = 2 };

class UserBehaviorStats {
 public:
  static constexpr const char* PROP_USED_COUNT = "prop_use_cnt";
  static constexpr const char* HINT_USED_COUNT = "hint_use_cnt";
  static constexpr const char* BOMB_USED_COUNT = "bomb_use_cnt";
  static constexpr const char* BIGHINT_USED_COUNT = "bighint_use_cnt";
  static constexpr const char* VIDEO_AD_VIEWED_COUNT = "video_ad_view_cnt";
  static constexpr const char* SHOP_VIEWED_COUNT = "shop_view_cnt";
  static constexpr const char* kUserTryMaxKey = "user_try_max_num";
  static constexpr const char* kTotalErrorKey = "total_error_cnt";
  static constexpr const char* kTotalHintKey = "total_hint_cnt";
  static constexpr const char* kLevelKey = "last_user_date_level";
  static constexpr const char* kLevelErrorKey = "level_error_cnt";
  static constexpr const char* kLevelHintKey = "level_hint_cnt";
  static constexpr const char* kLevelCostCoinKey = "level_cost_coin";
  static constexpr const char* kHintGuideKey = "hintGuide";

  UserBehaviorStats();

  // The run's instance, which the game master creates as it starts; none before.
  static UserBehaviorStats* Current();
  static void SetCurrent(std::unique_ptr<UserBehaviorStats> stats);

  float UserTryLimit = 5;
  int PropUsedCount = 0;
  int HintUsedCount = 0;
  int BombUsedCount = 0;
  int BigHintUsedCount = 0;
  int VideoAdViewCount = 0;

  // The kind's count +1 (from the store), the prop total +1, saved. From the second hint on the
  // hint guide counts as learned. A kind outside the three only raises the total.
  void RecordUsedProp(PropKind kind);
  int GetPropCount() const;

  void RecordVidoeAdView();
  int GetVideoViewCount() const;

  void RecordShopViewCount();
  int GetShopViewCount() const;

  int GetTotalErrorCnt() const;
  int GetTotalHintCnt() const;
  // The total +1 and the counter of that level +1 (moving the counters there first); saved.
  void AddTotalErrorCnt(int level);
  void AddTotalHintCnt(int level);

  // The counters of the level controller's current level.
  int GetLevelErrorCnt();
  int GetLevelHintCnt();
  int GetLevelCostCoinCnt();
  // Nothing for 0 or less coins.
  void AddLevelCostCoins(int coins);

  // Rating scale and step of the per-answer ability score.
  int GetM() const { return 400; }
  int GetK(float rating) const;

 private:
  // The per-level counters of that level, moved there (zeroed and saved) when they belong to
  // another one.
  int LevelCounter(const char* key);
  void ResetLevelCounters(int level);
  void AddLevelCounter(const char* key, int level);
};

}  // namespace qv
