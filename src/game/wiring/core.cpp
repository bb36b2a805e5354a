#include <functional>
#include <optional>
#include <utility>

#include "battles/mole_online_match_dialog.h"
#include "core/player/play_mode.h"
#include "core/player/progress_limits.h"
#include "core/ports.h"
#include "game/wiring/wiring.h"
#include "guides/title_manager.h"
#include "levels/main_page_controller.h"
#include "services/account/feature_config.h"
#include "services/analytics/conversion_event_trigger.h"
#include "services/server/sync_data.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {

void InstallCorePorts() {
  // Before anything reads the progress from the preferences.
  progress_limits::InstallPrefsRanges();
  core::Ports& ports = core::ports();
  // A scene change clears the dialogs and fades the music behind its curtain; the back key goes
  // to the open dialogs before it opens "QuitDialog".
  ports.clearDialogs.Install([] { DialogManager::Clear(); });
  ports.fadeMusicOut.Install([] { SoundHelper::BackgroundMusicFadeDown(0); });
  ports.dialogsTakeEscape.Install([] { return DialogManager::ProcessEscapeRequest(); });
  ports.openQuitDialog.Install(
      [] { DialogManager::ShowDialog(DialogNames::QuitDialog, nullptr, DialogShowMode::kStack); });

  ports.hintsSpent.Install([] { ConversionActionLog::LogHintCount(); });
  ports.bigHintsSpent.Install([] { ConversionActionLog::LogBigHintCount(); });
  ports.titleTotalStars.Install(
      [] { return std::optional<int>(TitleManager::GetCurrentTotalStar()); });
  ports.updateTitles.Install([] { TitleManager::Update(); });
  ports.recordAdViewCountForLimit.Install([] { FeatureConfig::RecordAdViewCountForLimit(); });

  ports.moleOnlineEntry.Install([](bool isBackHome, std::function<void()>& cancelAction) {
    if (!FeatureConfig::ShouldShowMoleOnline()) return false;
    MoleOnlineMatchDialog::ShowDialog(isBackHome, PlayMode::Mole, std::move(cancelAction));
    return true;
  });
  // The synchroniser's clock; with none alive it reads the device clock.
  ports.serverNow.Install([] { return SyncData::ServerTime(); });
  ports.isHomePageShown.Install([] {
    const MainPageController* pages = MainPageController::instance();
    return pages && pages->currentPage == MainPageController::kHomePage;
  });
}

}  // namespace qv
