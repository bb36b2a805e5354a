/*
 * Fills the services layer's ports with calls into purchases, the bank, the user records, the
 * scheduler, the levels, the wallpapers, audio and dialogs. Services can thus ask about game state
 * or open a dialog without including those headers. Each port looks up its source when called and
 * keeps nothing between calls.
 */
#include <string_view>

#include "economy/bank_config.h"
#include "economy/purchase_data.h"
#include "economy/wallpaper_manager.h"
#include "game/user_records.h"
#include "game/wiring/wiring.h"
#include "guides/activity_scheduler.h"
#include "guides/entry_visibility.h"
#include "levels/level_controller.h"
#include "services/ports.h"
#include "ui/audio/audio_controller.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {

void InstallServicesPorts() {
  using Kind = ActivityScheduler::ActivityKind;
  services::Ports& ports = services::ports();
  ports.shouldShowHillGuide.Install([] { return PurchaseData::ShouldShowHillGuide(); });
  ports.shouldPopupDiscount3.Install(
      [](int level) { return ActivityScheduler::ShouldPopupDialog(Kind::Discount3, level); });
  ports.isPurchasedOrderAbovePrice.Install(
      [](double price) { return PurchaseData::IsPurchasedOrderAbovePrice(price); });
  ports.isPurchasedOrderContainSku.Install(
      [](std::string_view sku) { return PurchaseData::IsPurchasedOrderContainSKu(sku); });

  ports.bankCoins.Install([] { return BankConfig::GetBankCoins(); });
  ports.isFirstLaunch.Install([] { return UserRecords::IsFirstLaunch(); });
  ports.freeHintActivityOn.Install(
      [](int level) { return ActivityScheduler::ShouldFuncEnable(Kind::FreeHint, level); });
  // The tolerance is read from the live level controller on each call, so a change during play
  // shows in the next answer.
  ports.difficultyBase.Install(
      [] { return LevelController::Instance().userTolerance.GetCurrentLevelDifficultyBase(); });
  ports.isWallpaperFunctionUnlocked.Install(
      [] { return WallpaperManager::Instance().IsFunctionUnlock(); });

  // Called with true when a video starts and false when it ends: the music pauses and then
  // resumes. Each pause needs its matching false call, or the music stays paused. With no audio
  // controller alive both calls do nothing.
  ports.videoPlaying.Install([](bool playing) {
    AudioController* audio = AudioController::Instance();
    if (!audio) return;
    if (playing) {
      audio->PauseBackgroundMusic();
    } else {
      audio->ResumeBackgroundMusic();
    }
  });
  ports.showDailyBonus.Install(
      [] { DialogManager::ShowDialog(DialogNames::DailyBouns, nullptr, DialogShowMode::kStack); });
  // Goes by the visibility rules alone; the levels port shouldShowDailyChallenge also requires the
  // challenge scene to be in the build.
  ports.isDailyChallengeShown.Install([] { return EntryVisibility::ShouldShowDailyChallenge(); });
}

}  // namespace qv
