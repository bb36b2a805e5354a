#pragma once
// The daily egg bonus outside its dialog: when it is offered again, the wallpaper side it needs,
// and the reward won from the play button that waits for the game page.
//
// A bonus won from the play button is not paid in the dialog: the dialog goes straight on to the
// game, and the game page's HUD pays it as the level comes up (PayPendingBonus), so the coins or
// hints fly to the counters the player is looking at.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/ref.h"
#include "engine/util/math_types.h"
#include "services/ads/video_reward_policy.h"

namespace qv {

class Component;
class Transform;

// A wallpaper as the reward dialogs show it: its pieces so far and how many complete it.
struct WallpaperProgress {
  int id = 0;
  int currentProgress = 0;
  int maxProgress = 0;
  std::string thumbnailUrl;
};

class DailyBonus {
 public:
  static constexpr const char* kLandingShowKey = "landing_show_date_time";
  static constexpr const char* kFromPlayButton = "playBtn";
  static constexpr int kOfferEveryHours = 6;
  static constexpr float kPayDelay = 0.5f;

  // The wallpaper a chip reward would go to, if any.
  static std::optional<WallpaperProgress> RewardWallPaper();
  // Credits chips to a wallpaper.
  static void CollectChip(int wallpaperId, int chips);

  // The pending bonus's kind; its amount is AppGlobals::dailyEggBonusNum (0: nothing pending).
  static inline EggReward dailyEggBonus;

  // At least six whole hours of server time since the dialog last opened (never: due), and the
  // run's egg-reward switch still on.
  static bool ShouldShowEggRewardDialog();
  // Stores the opening time the six-hour rule reads.
  static void RecordShown();

  // The play button's offer: opens "DailyBounsDialog" from the play button when it is not the
  // first launch, the dialog has not opened in this run and the six-hour rule holds; `goOn` runs
  // after the claim. False when nothing opened (the caller goes on to the game itself).
  static bool TryOpenFromPlayButton(std::function<void()> goOn);

  // The game page's part: pays a pending coin or hint bonus after a short delay on `host`; hints
  // fly to `hintTarget` when it is given. A second call before the delay ends pays nothing more.
  static void PayPendingBonus(Ref<Component> host, std::optional<Vector3> hintTarget);
  // The analytics text of a coin claim: level, coins after it, stars, hints, big hints, bombs.
  static std::string BuildClaimInfo(int coins);
};

}  // namespace qv
