#pragma once
// How the player behaves over all runs: props used by kind, videos watched, shop visits. The
// master object creates the one instance of a run (GameMaster::userData); the properties are the
// stored counts at that moment, raised by the record operations.
//
// Only the counters read so far; the record operations, the per-level counters and the tolerance
// tracker join with the features that raise them.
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

  UserBehaviorStats();

  float UserTryLimit = 5;
  int PropUsedCount = 0;
  int HintUsedCount = 0;
  int BombUsedCount = 0;
  int BigHintUsedCount = 0;
  int VideoAdViewCount = 0;

  int GetPropCount() const;
  int GetVideoViewCount() const;
  int GetShopViewCount() const;
};

}  // namespace qv
