// Activity configurations and event schedule replies from outside the package: the input is the
// platform's activity configuration text and the decoded schedule reply. Every gate, trigger and
// the time trigger must answer without a crash, with the record files in a scratch data folder.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/util/app_globals.h"
#include "engine/scene/clock.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "fuzz_support.h"
#include "guides/activity_scheduler.h"
#include "guides/event_schedule.h"
#include "levels/level_controller.h"
#include "platform/platform_bridge.h"

namespace {

// Feeds the fuzz input in at the platform boundary. The configuration is the raw text, and eud
// returns its payload unchanged, so no real decoding stands between the input and its reader.
class TextBridge : public qv::PlatformBridge {
 public:
  std::string text;
  std::string GetActConfig() override { return text; }
  std::optional<std::string> eud(std::string_view payload) override { return std::string(payload); }
};

const std::string& DataDir() {
  static const std::string dir = qv::fuzz::ScratchPath("data");
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::fuzz::ResetFolder(DataDir());
  qv::DataFolder::Set(DataDir());
  // A fixed clock keeps time-dependent answers the same whenever a saved input is replayed.
  qv::DeviceClock::SetFixed(1'780'000'000'000);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  using Kind = ActivityScheduler::ActivityKind;
  auto bridge = std::make_shared<TextBridge>();
  bridge->text = std::string(fuzz::AsText(data, size));
  // The new bridge goes in before the resets below. Preferences, configuration and the level
  // controller are global, and leftovers from one input would make a crash impossible to repeat
  // from the next input alone.
  AppGlobals::PlatformAPI = bridge;
  PlayerPrefs::DeleteAll();
  ActivityScheduler::ResetConfig();
  LevelController::ResetInstance();
  // Includes Unknown itself. The loop relies on the kinds being numbered from 0 without gaps and
  // on Unknown being the last.
  for (int k = 0; k <= static_cast<int>(Kind::Unknown); ++k) {
    const Kind kind = static_cast<Kind>(k);
    for (int level : {1, 10, 25, 40, 100}) {
      ActivityScheduler::ShouldFuncEnable(kind, level);
      ActivityScheduler::ShouldPopupDialog(kind, level);
      ActivityScheduler::ShouldShowEntry(kind, level, ActivityScheduler::EntryPage::HomePage,
                                         level == 25);
    }
    ActivityScheduler::GetTriggerLevel(kind);
  }
  ActivityScheduler::GetNextActivityByLevel(40);
  // The level and the install time are put in place before the time trigger is tried, since the
  // preferences were just cleared.
  LevelController::Instance().CurrentLevel = 80;
  PlayerPrefs::SetString("install_datetime", "01/01/2020 00:00:00");
  ActivityScheduler::TryTriggerActivityByTime();
  ActivityScheduler::ResetAllCurrent();

  std::map<int, EventSchedule> table;
  // The same text now serves as the schedule reply, so one input exercises both readers.
  EventSchedule::ParseConfig(bridge->text, table);
  for (const auto& [id, schedule] : table) {
    QV_FUZZ_CHECK(id == schedule.id, "a schedule is filed under its own id");
  }
  EventSchedule::Parse(bridge->text);
  // Drops the global reference, so this input's bridge does not live on into the next run.
  AppGlobals::PlatformAPI.reset();
  return 0;
}
