/*
 * Answers which features a level unlocks and starts, stores and ends the timed activities.
 * Questions go through Control(), which loads the configuration into one shared State on first
 * need, along with the stored records. TryTriggerActivityByLevel and TryTriggerActivityByTime
 * choose a record from the parsed details and pass it to SetCurrentActivity, which stamps its
 * times, puts it in its kind's slot and writes it to file. PrefsStore keeps the last level that
 * triggered each kind, so a level does not start the same kind twice.
 */
#include "guides/activity_scheduler.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "core/util/collection_ext.h"
#include "core/util/random_util.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"
#include "guides/ports.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "platform/platform_bridge.h"
#include "services/account/remote_switches.h"
#include "services/images/web_image_download_manager.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

using Kind = ActivityScheduler::ActivityKind;

// The position in this array is the slot in State::current. A kind absent from it has no current
// record: Peek returns null for it, and SetCurrentActivity stores nothing.
constexpr std::array<Kind, 6> kRecordKinds = {Kind::Battle,    Kind::Collection, Kind::Discount1,
                                              Kind::Discount2, Kind::Discount3,  Kind::Guess};
constexpr const char* kInstallDateKey = "install_datetime";

// An empty control means no usable configuration yet. The id lists sort the details by sub type
// for the time trigger. recordsRead is kept apart from control, so retrying a failed configuration
// does not read the record files again.
struct State {
  std::optional<JsonNode> control;
  std::map<int, std::shared_ptr<ActivityDetail>> details;
  std::vector<int> boggleIds, wheelIds, driftBottleIds, constellationIds;
  std::array<std::shared_ptr<ActivityDetail>, kRecordKinds.size()> current;
  bool recordsRead = false;
};

State& S() {
  static State state;
  return state;
}

// The slot of a kind that keeps a current record, or -1.
int SlotOf(Kind kind) {
  for (size_t i = 0; i < kRecordKinds.size(); ++i) {
    if (kRecordKinds[i] == kind) return static_cast<int>(i);
  }
  return -1;
}

std::vector<int> IntList(const JsonNode& node) {
  std::vector<int> out;
  // A missing or mistyped list counts as empty, which callers treat as "no levels" or "no
  // activities".
  if (!node.IsArray()) return out;
  out.reserve(node.Count());
  for (const JsonNode& item : node.Items()) out.push_back(item.AsInt());
  return out;
}

int IndexOf(const std::vector<int>& list, int value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Fills the records and the control node from one text; false when it is not a configuration.
bool ParseConfig(const std::string& text, const char* origin) {
  State& s = S();
  std::string error;
  const JsonNode root = JsonNode::Parse(text, &error);
  if (!error.empty() || !root.IsObject()) {
    Log::Error(std::string("ActivityScheduler: ") + origin + " activity configuration is not a " +
               "JSON object" + (error.empty() ? "" : " (" + error + ")"));
    return false;
  }
  const JsonNode& details = root["details"];
  // An absent "details" is accepted, since the level gates need only "control"; one of another
  // type rejects the whole text.
  if (details.Exists() && !details.IsArray()) {
    Log::Error(std::string("ActivityScheduler: ") + origin + " \"details\" is not an array");
    return false;
  }
  for (const JsonNode& item : details.Items()) {
    if (!item.IsObject()) continue;
    auto record = std::make_shared<ActivityDetail>(item);
    // When an id repeats, the later record replaces the earlier one in the map.
    s.details[record->id] = record;
    switch (record->GetSubType()) {
      case ActivitySubType::Boggle:
        s.boggleIds.push_back(record->id);
        break;
      case ActivitySubType::Wheel:
        s.wheelIds.push_back(record->id);
        break;
      case ActivitySubType::DriftBottle:
        s.driftBottleIds.push_back(record->id);
        break;
      case ActivitySubType::Constellation:
        s.constellationIds.push_back(record->id);
        break;
      default:
        break;
    }
  }
  // Checked after the details are filled, so a false result can leave records behind. LoadConfig
  // clears them before it tries the packaged text.
  const JsonNode* control = root.Find("control");
  if (!control || !control->IsObject()) {
    Log::Error(std::string("ActivityScheduler: ") + origin +
               " activity configuration has no \"control\" object");
    return false;
  }
  s.control = *control;
  return true;
}

void ClearDetails() {
  State& s = S();
  s.details.clear();
  s.boggleIds.clear();
  s.wheelIds.clear();
  s.driftBottleIds.clear();
  s.constellationIds.clear();
}

void LoadConfig() {
  State& s = S();
  // A retry starts from empty lists; otherwise each attempt would append the same ids again.
  ClearDetails();
  std::string remote;
  if (const auto& api = AppGlobals::PlatformAPI) remote = api->GetActConfig();
  bool parsed = false;
  if (!remote.empty()) {
    parsed = ParseConfig(remote, "the remote");
    // A damaged remote text must not switch every feature off: the packaged one stands in.
    if (!parsed) ClearDetails();
  }
  if (!parsed) {
    if (std::optional<std::string> packaged =
            LevelManagerNew::LoadPackagedJson(ActivityScheduler::kPackagedConfig)) {
      ParseConfig(*packaged, "the packaged");
    } else {
      Log::Once("ActivityScheduler.packaged",
                "ActivityScheduler: no packaged \"Levels/actcfg\"; every gate stays closed");
    }
  }
  // Runs even when both configurations failed, so an activity stored earlier still counts as
  // current. A slot that is already set is left alone.
  if (!s.recordsRead) {
    s.recordsRead = true;
    for (size_t i = 0; i < kRecordKinds.size(); ++i) {
      if (!s.current[i]) {
        s.current[i] =
            ActivityDetail::ReadFromFile(ActivityScheduler::GetConfigName(kRecordKinds[i]));
      }
    }
  }
}

// The control node, loading it first when needed; none without a configuration.
const JsonNode* Control() {
  State& s = S();
  // While control stays empty, each call tries to load again. Once it is set it is not reloaded,
  // so the returned pointer holds until ResetConfig.
  if (!s.control) LoadConfig();
  return s.control ? &*s.control : nullptr;
}

const JsonNode& KindNode(const JsonNode& control, Kind kind) {
  return control[ActivityScheduler::GetConfigName(kind)];
}

std::string LastTriggerKey(Kind kind) {
  // For Battle this gives "last_trigger_level_of_battle".
  return std::string(ActivityScheduler::kLastTriggerPrefix) +
         std::string(ActivityScheduler::GetConfigName(kind));
}

int CurrentLevel() { return LevelController::Instance().CurrentLevel; }

std::shared_ptr<ActivityDetail> Detail(int id) {
  const auto& details = S().details;
  const auto it = details.find(id);
  return it == details.end() ? nullptr : it->second;
}

}  // namespace

std::string_view ActivityScheduler::GetConfigName(ActivityKind kind) {
  // These names serve as keys in the control node, as record file names and as the ending of the
  // trigger-level key. Changing one cuts the kind off from its configuration and from what is
  // already stored.
  switch (kind) {
    case ActivityKind::Battle:
      return "battle";
    case ActivityKind::Collection:
      return "collection";
    case ActivityKind::Discount1:
      return "discount1";
    case ActivityKind::Discount2:
      return "discount2";
    case ActivityKind::Discount3:
      return "discount3";
    case ActivityKind::RateUs:
      return "rate";
    case ActivityKind::Wallpager:
      return "wallpaper";
    case ActivityKind::PigBank:
      return "pig";
    case ActivityKind::Elephant:
      return "elephant";
    case ActivityKind::DailyChallenge:
      return "dychl";
    case ActivityKind::Hint:
      return "hint";
    case ActivityKind::BigHint:
      return "bighint";
    case ActivityKind::FreeHint:
      return "freehint";
    case ActivityKind::Rank:
      return "rank";
    case ActivityKind::Team:
      return "team";
    case ActivityKind::Growth:
      return "growth";
    case ActivityKind::Guess:
      return "guess";
    case ActivityKind::OnlineReward:
      return "online_reward";
    default:
      return "unknown";
  }
}

// Only looks at the state; unlike the other questions it does not start a load.
bool ActivityScheduler::IsLoaded() { return S().control.has_value(); }

bool ActivityScheduler::ShouldFuncEnable(ActivityKind kind, int level) {
  const JsonNode* control = Control();
  if (!control) return false;
  const std::vector<int> levels = IntList(KindNode(*control, kind)["trigger_levels"]);
  if (levels.empty()) return false;
  // With [12], level 15 is enabled because one entry is a threshold. With [12, 20], level 15 is
  // not, because several entries must match exactly.
  if (levels.size() == 1) return level >= levels.front();
  return IndexOf(levels, level) >= 0;
}

int ActivityScheduler::GetTriggerLevel(ActivityKind kind) {
  const JsonNode* control = Control();
  if (!control) return 1;
  const std::vector<int> levels = IntList(KindNode(*control, kind)["trigger_levels"]);
  return levels.size() == 1 ? levels.front() : -1;
}

std::shared_ptr<ActivityDetail> ActivityScheduler::PeekCurrentActivity(ActivityKind kind) {
  const int slot = SlotOf(kind);
  return slot < 0 ? nullptr : S().current[static_cast<size_t>(slot)];
}

std::shared_ptr<ActivityDetail> ActivityScheduler::GetCurrentActivity(ActivityKind kind) {
  // Called for its side effect: it reads the stored records, so a saved activity is found before a
  // new one is triggered in its place.
  Control();
  if (!PeekCurrentActivity(kind)) TryTriggerActivityByLevel(kind, CurrentLevel(), false);
  return PeekCurrentActivity(kind);
}

void ActivityScheduler::SetCurrentActivity(ActivityKind kind,
                                           std::shared_ptr<ActivityDetail> record,
                                           int64_t seconds) {
  if (!record) return;
  // The stored records are read before one is replaced, so a later read cannot undo it.
  if (!S().recordsRead) Control();
  if (seconds >= 0) {
    const int64_t now = SyncData::GetServerTimestamp();
    // The record is changed in place. When it came from the details map, that map sees the new
    // times too, because both hold the same object. At now = 1000, seconds = 600 gives 1000 to
    // 1600, and 0 gives 1000 to 1000.
    record->startTime = now;
    record->endTime = now + seconds;
    // Only a real start rotates the guide style or refills hearts. Ending a record with 0, or
    // saving it with -1, must not.
    if (seconds > 0) {
      if (kind == ActivityKind::Discount1 || kind == ActivityKind::Discount3) {
        RotateIAPGuideStyle();
      }
      if (record->GetSubType() == ActivitySubType::Constellation) {
        guides::ports().refillConstellationHearts();
      }
    }
  }
  const int slot = SlotOf(kind);
  // A kind without a slot has had its times stamped by now, but is neither kept nor written.
  if (slot < 0) return;
  S().current[static_cast<size_t>(slot)] = record;
  ActivityDetail::WriteToFile(record.get(), GetConfigName(kind));
}

void ActivityScheduler::TryTriggerActivityByLevel(ActivityKind kind, int level, bool refresh) {
  const JsonNode* control = Control();
  if (!control) return;
  const std::string key = LastTriggerKey(kind);
  // Each kind moves only upwards: with 20 stored, levels 15 and 20 return here and 21 goes on.
  // Since the default is 0, level 0 does not trigger.
  if (PrefsStore::GetInt(key, 0) >= level) return;
  const std::shared_ptr<ActivityDetail> current = PeekCurrentActivity(kind);
  // Without refresh, an ongoing activity is left to run. With refresh, a record must already exist
  // and its dialog must not have popped up yet; such a record can be replaced even while ongoing.
  if (!refresh && current && current->IsOnGoing()) return;
  if (refresh && (!current || current->donePopup)) return;

  const JsonNode& node = KindNode(*control, kind);
  const std::vector<int> triggers = IntList(node["trigger_levels"]);
  const std::vector<int> tails = IntList(node["trigger_level_tails"]);
  const std::vector<int> activities = IntList(node["activities"]);
  const int64_t during = node["during_time"].AsLong();

  // The position found in the trigger list, or in the tails, later selects the activity.
  int position = IndexOf(triggers, level);
  if (position < 0) {
    if (!tails.empty()) {
      // Tails match the last digit of the level: with tails [5, 0], level 25 gives 5 and so
      // position 0.
      position = IndexOf(tails, level % 10);
    } else {
      // The level before a trigger fetches the coming activity's picture.
      const int next = IndexOf(triggers, level + 1);
      if (next >= 0 && next < static_cast<int>(activities.size())) {
        const auto record = Detail(activities[static_cast<size_t>(next)]);
        if (record && !record->picture.empty()) {
          if (WebImageDownloadManager* downloads = WebImageDownloadManager::Instance()) {
            downloads->DownLoadFile(record->picture, true);
          }
        }
      }
    }
  }
  // The empty check also protects the modulo below from dividing by zero.
  if (position < 0 || activities.empty()) return;
  // Activities repeat when there are more triggers than entries: position 4 with three activities
  // takes index 4 % 3 = 1.
  const int id = activities[static_cast<size_t>(position) % activities.size()];
  const std::shared_ptr<ActivityDetail> record = Detail(id);
  if (!record) return;
  SetCurrentActivity(kind, record, during);
  // Written only after a record was found and started, so an id without details does not use up
  // the level.
  PrefsStore::SetInt(key, level);
  PrefsStore::Save();
}

void ActivityScheduler::RefreshBattleAndCollectionActivity(int level) {
  // Each kind is tried independently, so one call can start several. Discount2 and Discount3 are
  // not among them.
  for (ActivityKind kind : {ActivityKind::Battle, ActivityKind::Collection, ActivityKind::Discount1,
                            ActivityKind::Guess}) {
    TryTriggerActivityByLevel(kind, level, false);
  }
}

int ActivityScheduler::GetNextActivityByLevel(int level) {
  const JsonNode* control = Control();
  if (!control) return -1;
  auto firstAbove = [level](const std::vector<int>& triggers) {
    for (size_t i = 0; i < triggers.size(); ++i) {
      // Takes the first larger value in list order, which is the nearest trigger only if the list
      // ascends.
      if (triggers[i] > level) return static_cast<int>(i);
    }
    return -1;
  };
  auto pick = [](const std::vector<int>& activities, int index) {
    if (activities.empty()) return -1;
    return activities[static_cast<size_t>(index) % activities.size()];
  };
  const JsonNode& battle = KindNode(*control, ActivityKind::Battle);
  const std::vector<int> battleTriggers = IntList(battle["trigger_levels"]);
  const int i = firstAbove(battleTriggers);
  const int battleValue = i < 0 ? -1 : battleTriggers[static_cast<size_t>(i)];
  const int battleId = i < 0 ? -1 : pick(IntList(battle["activities"]), i);

  const JsonNode& collection = KindNode(*control, ActivityKind::Collection);
  const std::vector<int> collectionTriggers = IntList(collection["trigger_levels"]);
  const int j = firstAbove(collectionTriggers);
  if (j < 0) return battleId;
  // The nearer trigger wins, and a tie goes to battle. At level 30 with battle at 40 and
  // collection at 35, the collection activity is returned.
  if (collectionTriggers[static_cast<size_t>(j)] < battleValue) {
    return pick(IntList(collection["activities"]), j);
  }
  return battleId;
}

void ActivityScheduler::TryTriggerActivityByTime() {
  if (!Control()) return;
  const int level = CurrentLevel();
  if (level < kFirstTimeTriggerLevel) return;
  const int64_t now = SyncData::GetServerTimestamp();
  const PrefsStore::DateTime installed = PrefsStore::GetDateTime(kInstallDateKey);
  const int64_t sinceInstall = now - installed.time_since_epoch().count();
  if (sinceInstall < RemoteSwitches::GetTimeTriggerInstallTime()) return;

  const auto battle = PeekCurrentActivity(ActivityKind::Battle);
  const auto collection = PeekCurrentActivity(ActivityKind::Collection);
  // One ongoing activity of either kind blocks a timed start for both.
  if ((battle && battle->IsOnGoing()) || (collection && collection->IsOnGoing())) return;
  int64_t lastEnd = 0;
  ActivitySubType lastType = ActivitySubType::Unknown;
  // Finds which of the two ended last. With ends at 5000 and 8000, lastEnd is 8000 and lastType
  // comes from that record. Without any, lastEnd stays 0 and the type Unknown.
  for (const auto& record : {battle, collection}) {
    if (record && record->endTime > 0 && record->endTime > lastEnd) {
      lastEnd = record->endTime;
      lastType = record->GetSubType();
    }
  }
  if (now - lastEnd < RemoteSwitches::GetTimeTriggerActivityGap()) return;

  // GetNextActivityByLevel may return -1; an id without details gives null, and the type falls
  // back to Unknown.
  const auto next = Detail(GetNextActivityByLevel(level));
  const ActivitySubType nextType = next ? next->GetSubType() : ActivitySubType::Unknown;
  std::vector<int> candidates;
  auto offer = [&](const std::vector<int>& ids, ActivitySubType type) {
    // Skips the sub type that just ran and the one the next level trigger will bring, so neither
    // appears twice in a row. After a Wheel and before a Boggle, only DriftBottle and
    // Constellation ids remain.
    if (nextType == type || lastType == type) return;
    candidates.insert(candidates.end(), ids.begin(), ids.end());
  };
  const State& s = S();
  offer(s.boggleIds, ActivitySubType::Boggle);
  offer(s.wheelIds, ActivitySubType::Wheel);
  offer(s.driftBottleIds, ActivitySubType::DriftBottle);
  offer(s.constellationIds, ActivitySubType::Constellation);
  if (candidates.empty()) return;
  CollectionExt::Shuffle(candidates);
  const auto pick = Detail(candidates.front());
  if (!pick) return;
  const int64_t duration = RemoteSwitches::GetTimeTriggerDuringTime();
  const ActivitySubType type = pick->GetSubType();
  // Wheel and Boggle run in the battle slot; the other two offered types run in the collection
  // slot.
  const ActivityKind kind = type == ActivitySubType::Wheel || type == ActivitySubType::Boggle
                                ? ActivityKind::Battle
                                : ActivityKind::Collection;
  SetCurrentActivity(kind, pick, duration);
  // Shares the key with the level trigger, so TryTriggerActivityByLevel will not replace this
  // activity at the same level.
  PrefsStore::SetInt(LastTriggerKey(kind), level);
  PrefsStore::Save();
}

bool ActivityScheduler::ShouldShowEntry(ActivityKind kind, int level, EntryPage page,
                                        bool refresh) {
  // Triggering comes first, so an activity started by this very call can show its entry at once.
  TryTriggerActivityByLevel(kind, level, refresh);
  const JsonNode* control = Control();
  const auto current = PeekCurrentActivity(kind);
  if (!control || !current) return false;
  const std::vector<int> pages = IntList(KindNode(*control, kind)["entry_pos"]);
  // The list holds EntryPage numbers: [1, 3] allows HomePage and FinishPage but not GamePage.
  return IndexOf(pages, static_cast<int>(page)) >= 0 && current->IsOnGoing();
}

bool ActivityScheduler::ShouldPopupDialog(ActivityKind kind, int level) {
  if (kind == ActivityKind::Guess) return false;
  auto current = PeekCurrentActivity(kind);
  if (current && current->IsOnGoing() && current->donePopup) return false;
  if (!current || !current->IsOnGoing()) TryTriggerActivityByLevel(kind, level, false);
  // Read again because the trigger above may have put another record in the slot.
  current = PeekCurrentActivity(kind);
  if (!current || !current->IsOnGoing()) return false;
  const JsonNode* control = Control();
  if (!control || KindNode(*control, kind)["popup"].AsInt() != 1) return false;
  return !current->donePopup;
}

void ActivityScheduler::SetDonePopupDialog(ActivityKind kind) {
  // May trigger an activity itself when the kind has no record, and then marks that one.
  const auto record = GetCurrentActivity(kind);
  if (!record) return;
  record->donePopup = true;
  // -1 keeps the running times while still writing the changed record to its file.
  SetCurrentActivity(kind, record, -1);
}

void ActivityScheduler::PaySucceedDiscountActivity() {
  for (ActivityKind kind :
       {ActivityKind::Discount1, ActivityKind::Discount2, ActivityKind::Discount3}) {
    // A length of 0 moves the end to now. Peek is used so that a kind without a record does not
    // trigger one just to be ended.
    if (auto record = PeekCurrentActivity(kind)) SetCurrentActivity(kind, record, 0);
  }
}

void ActivityScheduler::ResetAllCurrent() {
  for (ActivityKind kind : kRecordKinds) {
    if (auto record = PeekCurrentActivity(kind)) {
      // Set before SetCurrentActivity, so that the record is written with this change already
      // made.
      record->SetClickedFinish();
      SetCurrentActivity(kind, record, 0);
    }
  }
}

ActivityScheduler::IAPGuideStyle ActivityScheduler::GetIAPGuideStyle() {
  const int stored = PrefsStore::GetInt(kGuideStyleKey, -1);
  // The first call finds nothing stored, saves 0 and returns Normal; later calls return the stored
  // style until it is rotated.
  if (stored >= 0) return static_cast<IAPGuideStyle>(stored);
  PrefsStore::SetInt(kGuideStyleKey, 0);
  PrefsStore::Save();
  return IAPGuideStyle::Normal;
}

void ActivityScheduler::RotateIAPGuideStyle() {
  const int last = PrefsStore::GetInt(kGuideStyleKey, -1);
  int style = static_cast<int>(IAPGuideStyle::Normal);
  if (last >= 0) {
    std::vector<int> others;
    for (int s : {0, 1, 2}) {
      // Leaves out the last style so the new one always differs: after 1, the choice is between 0
      // and 2. With nothing stored, Normal is used without a draw.
      if (s != last) others.push_back(s);
    }
    // The index must stay below others.size(), so this relies on GetRandomInt excluding its upper
    // bound.
    style =
        others[static_cast<size_t>(RandomUtil::GetRandomInt(0, static_cast<int>(others.size())))];
  }
  PrefsStore::SetInt(kGuideStyleKey, style);
  PrefsStore::Save();
}

std::string ActivityScheduler::GetIAPGuideDialogType() {
  switch (GetIAPGuideStyle()) {
    case IAPGuideStyle::Style1:
      return "IAPGuideStyle1Dialog";
    case IAPGuideStyle::Style2:
      return "IAPGuideStyle2Dialog";
    default:
      return "IAPGuideDialogNew";
  }
}

// Also clears recordsRead, so the next question reads the record files again. Values in PrefsStore
// stay, and pointers obtained from Control() become invalid.
void ActivityScheduler::ResetConfig() { S() = State(); }

}  // namespace qv
