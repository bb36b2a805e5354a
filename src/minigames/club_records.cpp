/*
 * Decides from the player's level which club game is open, comes next or is offered by a guide,
 * and keeps the flags, scores and tickets behind that in PrefsStore. The game list and the unlock
 * order are built on first use and cached until ResetCaches, while expiry is read from the store
 * each time. Tickets live in one lazily made store, where a start time of 0 means that no refill
 * is running. Changes there go through setters that write the value and tell listeners or restart
 * the countdown, and SaveTickets then flushes them.
 */
#include "minigames/club_records.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/scenes/scene_navigator.h"
#include "core/scenes/scenes_controller.h"
#include "core/storage/prefs_store.h"
#include "core/time/count_down_center.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/log.h"
#include "levels/level_controller.h"
#include "minigames/ports.h"
#include "services/ads/bridge_checker.h"
#include "services/analytics/behavior_log.h"
#include "ui/dialogs/dialog_contexts_minigames.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

// The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Empty fields are kept, so positions stay true: "1,,0" gives three parts, and an empty text gives
// one empty part.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// A stored "emoji", in any letter case, counts as "line" so that it matches the Line entry in
// GetEntries. Other values come back as stored, and a missing one as empty.
std::string ReferKeyword() {
  std::string keyword = PrefsStore::GetString(BridgeChecker::kKeywordKey, "");
  if (Lower(keyword) == "emoji") keyword = "line";
  return keyword;
}

std::vector<PlayMode>& UnlockOrder() {
  static std::vector<PlayMode> order;
  return order;
}

// A null pointer means the list has not been built yet; GetEntries fills it and ResetCaches
// empties it.
std::unique_ptr<std::vector<PlayModeInfo>>& Entries() {
  static std::unique_ptr<std::vector<PlayModeInfo>> entries;
  return entries;
}

// Kept beyond the call that starts it, so that the next guide can kill one still running.
Sequence& GuideSequence() {
  static Sequence sequence;
  return sequence;
}

}  // namespace

// These names are part of the stored start and expiry keys and are the stored first-unlock value.
// Renaming one cuts players off from what was saved under the old name.
std::string_view PlayModeName(PlayMode mode) {
  switch (mode) {
    case PlayMode::Find:
      return "Find";
    case PlayMode::Mole:
      return "Mole";
    case PlayMode::Line:
      return "Line";
    case PlayMode::Imagine:
      return "Imagine";
    case PlayMode::Nail:
      return "Nail";
    case PlayMode::Tooth:
      return "Tooth";
    case PlayMode::Boggle:
      return "Boggle";
    case PlayMode::None:
      break;
  }
  return "None";
}

// ---- PlayModeInfo ----

std::string PlayModeInfo::StartKey(PlayMode mode) {
  return "play_mode_start_" + std::string(PlayModeName(mode));
}

std::string PlayModeInfo::ExpiredKey(PlayMode mode) {
  return "play_mode_expired_" + std::string(PlayModeName(mode));
}

// startTime stays empty unless a start was stored, which IsAvailable reads as no time limit.
// Creating an entry can also write to the store: with requiredLevel 350, a MaxPassedLevel of 359
// leaves the mode alone (360 > 360 fails), while 360 marks it expired.
PlayModeInfo PlayModeInfo::Create(std::string keyWord, std::string name, std::string description,
                                  PlayMode mode, int requiredLevel, float openTime) {
  PlayModeInfo info;
  info.KeyWord = std::move(keyWord);
  info.Name = std::move(name);
  info.Description = std::move(description);
  info.Mode = mode;
  info.RequiredLevel = requiredLevel;
  info.OpenTime = openTime;
  const std::string start = StartKey(mode);
  if (PrefsStore::HasKey(start)) info.startTime = PrefsStore::GetDateTime(start);
  if (LevelController::Instance().MaxPassedLevel + 1 > requiredLevel + 10) info.SetExpired(true);
  return info;
}

// Read from the store on each call rather than held in a field, so copies of an entry agree.
bool PlayModeInfo::IsExpired() const {
  const std::string key = ExpiredKey(Mode);
  return PrefsStore::HasKey(key) && PrefsStore::GetInt(key, 0) == 1;
}

void PlayModeInfo::SetExpired(bool expired) const {
  PrefsStore::SetInt(ExpiredKey(Mode), expired ? 1 : 0);
  PrefsStore::Save();
}

// Open for eleven levels: with RequiredLevel 350, levels 350 to 360 pass. Level 361 stores the
// expiry although the method is const, and the mode then stays closed even if a lower level is
// asked about later. Once started, it is also limited to OpenTime seconds, the last one included.
bool PlayModeInfo::IsAvailable(int level, std::chrono::sys_seconds now) const {
  if (level < RequiredLevel) return false;
  if (level > RequiredLevel + 10) SetExpired(true);
  if (IsExpired()) return false;
  if (!startTime) return true;
  const double elapsed = static_cast<double>((now - *startTime).count());
  // A start later than now, as after the clock was set back, counts as closed.
  if (elapsed < 0) return false;
  return elapsed <= OpenTime;
}

// ---- ClubModeRegistry ----

std::vector<PlayModeInfo>& ClubModeRegistry::GetEntries() {
  // The keyword is read again on each call, so the order can change between calls even though the
  // list is built once. The returned reference dies with ResetCaches.
  auto& entries = Entries();
  if (!entries) {
    entries = std::make_unique<std::vector<PlayModeInfo>>();
    // Listed by rising required level; without a keyword, TryGetWillActiveMode relies on this to
    // find the nearest locked game.
    entries->push_back(PlayModeInfo::Create("mole", "Mole", "", PlayMode::Mole, 350, 300));
    entries->push_back(PlayModeInfo::Create("nail", "Nail", "", PlayMode::Nail, 450, 300));
    entries->push_back(PlayModeInfo::Create("tooth", "Tooth", "", PlayMode::Tooth, 550, 300));
    entries->push_back(PlayModeInfo::Create("line", "Line", "", PlayMode::Line, 650, 300));
    entries->push_back(PlayModeInfo::Create("vantor", "Imagine", "", PlayMode::Imagine, 750, 300));
    entries->push_back(PlayModeInfo::Create("find", "Find", "", PlayMode::Find, 850, 300));
  }
  const std::string keyword = Lower(ReferKeyword());
  if (!keyword.empty()) {
    auto it = std::find_if(entries->begin(), entries->end(),
                           [&](const PlayModeInfo& e) { return Lower(e.KeyWord) == keyword; });
    if (it != entries->end() && it != entries->begin()) {
      // Moved out before the erase, which shifts the later entries and invalidates the iterator.
      // The other games keep their relative order.
      PlayModeInfo moved = std::move(*it);
      entries->erase(it);
      entries->insert(entries->begin(), std::move(moved));
    }
  }
  return *entries;
}

// The required levels lie 100 apart and each window spans eleven levels, so at most one mode fits:
// 455 can give Nail, and 400 gives nothing. Asking also marks outgrown modes expired as the loop
// passes them.
std::optional<PlayModeInfo> ClubModeRegistry::TryGetActiveMode(int level,
                                                               std::chrono::sys_seconds now) {
  for (const PlayModeInfo& e : GetEntries()) {
    if (e.IsAvailable(level, now)) return e;
  }
  return std::nullopt;
}

// List order decides, not the nearest level: at level 100 the answer is normally Mole, but Find if
// the keyword has put it in front.
std::optional<PlayModeInfo> ClubModeRegistry::TryGetWillActiveMode(int level) {
  for (const PlayModeInfo& e : GetEntries()) {
    if (e.RequiredLevel > level) return e;
  }
  return std::nullopt;
}

// A mode without an entry, such as Boggle, gives 0.
int ClubModeRegistry::GetUnLockLevelByMode(PlayMode mode) {
  for (const PlayModeInfo& e : GetEntries()) {
    if (e.Mode == mode) return e.RequiredLevel;
  }
  return 0;
}

// Counts by level alone, so expired modes are included: level 500 gives 2, for Mole and Nail.
int ClubModeRegistry::GetUnLockModeCount(int level) {
  const auto& entries = GetEntries();
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const PlayModeInfo& e) {
    return e.RequiredLevel <= level;
  }));
}

void ClubModeRegistry::SetFirstUnlockMode(PlayMode mode) {
  PrefsStore::SetString(kFirstUnlockKey, PlayModeName(mode));
}

// A stored "Nail" gives Nail, Mole, Tooth, Line, Imagine, Find when no keyword reorders the
// entries. The result is cached, so a later SetFirstUnlockMode shows only after ResetCaches.
const std::vector<PlayMode>& ClubModeRegistry::GetUnlockModeOrder() {
  std::vector<PlayMode>& order = UnlockOrder();
  if (!order.empty()) return order;
  const std::string first = PrefsStore::GetString(kFirstUnlockKey, "Find");
  for (const PlayModeInfo& e : GetEntries()) {
    if (!first.empty() && e.Name == first) {
      order.insert(order.begin(), e.Mode);
    } else {
      order.push_back(e.Mode);
    }
  }
  return order;
}

PlayMode ClubModeRegistry::ModeOf(ClubGame game) {
  switch (game) {
    case ClubGame::mole:
      return PlayMode::Mole;
    case ClubGame::nail:
      return PlayMode::Nail;
    case ClubGame::tooth:
      return PlayMode::Tooth;
    case ClubGame::line:
      return PlayMode::Line;
    case ClubGame::vantor:
      return PlayMode::Imagine;
    case ClubGame::find:
      return PlayMode::Find;
  }
  return PlayMode::None;
}

// Reverses ModeOf for the six games; Boggle and None have no game of their own and fall to find.
ClubGame ClubModeRegistry::ConvertModeToEGame(PlayMode mode) {
  switch (mode) {
    case PlayMode::Mole:
      return ClubGame::mole;
    case PlayMode::Nail:
      return ClubGame::nail;
    case PlayMode::Tooth:
      return ClubGame::tooth;
    case PlayMode::Line:
      return ClubGame::line;
    case PlayMode::Imagine:
      return ClubGame::vantor;
    default:
      return ClubGame::find;
  }
}

// Each game's flag sits at the position of its ClubGame value, so reordering that enum would
// assign saved flags to other games. Only a change from "0" to "1" returns true: for index 1,
// "0,0,1" becomes "0,1,1". A position beyond the stored list returns false.
bool ClubModeRegistry::MarkEntered(ClubGame game) {
  std::vector<std::string> flags =
      SplitCommas(PrefsStore::GetString(kProgressKey, kProgressDefault));
  const size_t index = static_cast<size_t>(game);
  if (index >= flags.size() || flags[index] != "0") return false;
  flags[index] = "1";
  std::string joined;
  for (size_t i = 0; i < flags.size(); ++i) joined += (i ? "," : "") + flags[i];
  PrefsStore::SetString(kProgressKey, joined);
  PrefsStore::Save();
  // Sent after the save, so listeners that read the flags find the new one.
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::UPDATE_CLUB_BTN);
  return true;
}

// A value outside the listed games leaves click null, which skips both the scene change and the
// log entry.
void ClubModeRegistry::OnEnterGame(ClubGame game) {
  const char* click = nullptr;
  switch (game) {
    case ClubGame::mole:
      click = "Club_mole_clk";
      break;
    case ClubGame::nail:
      click = "Club_nail_clk";
      break;
    case ClubGame::tooth:
      click = "Club_tooth_clk";
      break;
    case ClubGame::line:
      click = "Club_line_clk";
      break;
    case ClubGame::vantor:
      click = "Club_imagine_clk";
      break;
    case ClubGame::find:
      click = "Club_find_clk";
      break;
  }
  if (click) SceneNavigator::GotoMode(ModeOf(game), false, false, true, true, nullptr);
  MarkEntered(game);
  if (click) BehaviorLog::recordUserBehavior(click, std::string_view{}, std::string_view{});
}

// Each guide holds until the next game's level: 449 still gives mole, 450 gives nail, and from 550
// on it is tooth. The string is the key under which the guide is recorded as shown.
std::optional<std::pair<std::string, PlayMode>> ClubModeRegistry::GuideFor(int level) {
  if (level < 350) return std::nullopt;
  if (level < 450) return std::make_pair(std::string("mole"), PlayMode::Mole);
  if (level < 550) return std::make_pair(std::string("nail"), PlayMode::Nail);
  return std::make_pair(std::string("tooth"), PlayMode::Tooth);
}

// False means nothing was scheduled and neither callback will run, so the caller must carry on
// itself. True means the panel shows at once, the dialog follows after 1.8 seconds, and the panel
// is hidden 1.2 seconds later at the latest.
bool ClubModeRegistry::ShowModeGameGuide(std::function<void()> cancelAction,
                                         std::function<void()> matchFailAction) {
  const auto guide = GuideFor(LevelController::Instance().MaxAvailableLevel());
  if (!guide) return false;
  const PlayMode mode = guide->second;
  // A game not built yet is not offered, and its one-time guide waits until it is.
  if (!SceneManager::HasScene(SceneNavigator::ModeSceneName(mode))) return false;
  minigames::Ports& ports = minigames::ports();
  if (ports.isModeGuideShown(guide->first)) return false;
  // Recorded before the dialog appears, so a sequence killed during the wait still uses up this
  // guide.
  ports.recordModeGuideShown(guide->first);
  Sequence& sequence = GuideSequence();
  // Stops an earlier guide's pending callbacks from opening a second dialog or hiding the new
  // panel.
  sequence.Kill();
  sequence = Sequence::Create();
  sequence.AppendCallback([] {
    if (ScenesController* s = ScenesController::Instance()) s->ShowLoadingPanel(true);
  });
  sequence.AppendInterval(1.8f);
  // The callbacks are moved into the lambda because it runs after this method has returned.
  sequence.AppendCallback(
      [mode, cancelAction = std::move(cancelAction), matchFailAction = std::move(matchFailAction)] {
        // The panel goes with the guide's answer too: what the answer starts (the next level, a
        // scene change) may end this sequence before its own hide.
        auto hidePanel = [] {
          if (ScenesController* s = ScenesController::Instance()) s->HideLoadingPanel();
        };
        auto go = [mode, matchFailAction, hidePanel] {
          hidePanel();
          SceneNavigator::GotoMode(mode, false, false, true, false, matchFailAction);
        };
        auto cancel = [cancelAction, hidePanel] {
          hidePanel();
          if (cancelAction) cancelAction();
        };
        DialogManager::ShowDialog(DialogNames::ModeGameGuideDialog,
                                  std::make_shared<ModeGuideDialogContext>(mode, cancel, go),
                                  DialogShowMode::kToast);
        if (ScenesController* s = ScenesController::Instance()) s->SetLoadingPanelOrder(10);
      });
  sequence.AppendInterval(1.2f);
  sequence.AppendCallback([] {
    if (ScenesController* s = ScenesController::Instance()) s->HideLoadingPanel();
  });
  return true;
}

void ClubModeRegistry::ResetCaches() {
  Entries().reset();
  UnlockOrder().clear();
}

// ---- ClubModeRecords ----

int ClubModeRecords::GetCorrectLevels() { return PrefsStore::GetInt(kCorrectLevelsKey, 0); }

void ClubModeRecords::RecordCorrectLevels(int n) {
  PrefsStore::SetInt(kCorrectLevelsKey, GetCorrectLevels() + n);
  PrefsStore::Save();
}

void ClubModeRecords::ResetCorrectLevels() {
  PrefsStore::SetInt(kCorrectLevelsKey, 0);
  PrefsStore::Save();
}

// One star for each of the first five levels, then two for each further one: 5 gives 5, 6 gives 7,
// 10 gives 15. The last line holds the value reached at 10000.
int ClubModeRecords::StarsFor(int n) {
  if (n <= 0) return 0;
  if (n <= 5) return n;
  if (n <= 10000) return 2 * n - 5;
  return 19995;
}

int ClubModeRecords::GetFinishRewardStar() { return StarsFor(GetCorrectLevels()); }

// The price rises by 50 a retry: 0 retries cost 50, 1 costs 100, and from 19 on it stays at 1000.
// A negative count is treated as 0.
int ClubModeRecords::GetContinueCostCoins() {
  const int c = 50 + 50 * std::max(0, AppGlobals::MiniGameRetryTimes);
  return c > 999 ? 1000 : c;
}

int ClubModeRecords::GetBestScore(std::string_view key) { return PrefsStore::GetInt(key, 0); }

// ---- TicketStore ----

namespace {
std::unique_ptr<TicketStore>& StoreSlot() {
  static std::unique_ptr<TicketStore> store;
  return store;
}
}  // namespace

// The slot is filled before Load runs, so a listener that calls Instance during loading gets this
// same store instead of starting another.
TicketStore& TicketStore::Instance() {
  auto& slot = StoreSlot();
  if (!slot) {
    slot.reset(new TicketStore());
    slot->Load();
  }
  return *slot;
}

// The countdown stops before the store is destroyed, because its callback uses the store's this
// pointer.
void TicketStore::ResetInstance() {
  if (CountDownCenter* center = CountDownCenter::DefaultCenter())
    center->StopCountDown(kCountdownName);
  StoreSlot().reset();
}

void TicketStore::Load() {
  tickets_ = std::clamp(PrefsStore::GetInt(kTicketsKey, DefaultTicketCount), 0, MaxTicketCount);
  int64_t start = PrefsStore::GetInt(kStartKey, 0);
  const int64_t now = TimeUtil::GetCurrentUnixTimeStamp();
  if (start > now) {
    // A clock that went back (or a damaged value) must not hold the tickets back for ever.
    Log::Warning("tickets: the stored start time " + std::to_string(start) +
                 " lies in the future; counting from now");
    start = now;
  }
  // Cleared first so that the setter sees a non-zero start as a change and starts the countdown; a
  // start of 0 returns early there and leaves none running.
  start_ = 0;
  SetStartTicketCountDownTime(start);
  // Pays out refills that came due while the app was not running.
  if (tickets_ <= MaxTicketCount - 1) AutoFillTickets();
}

// Does not check the range, so callers keep the value within the maximum. An unchanged count sends
// no event; a changed one is written before listeners hear of it.
void TicketStore::SetTickets(int value) {
  if (value == tickets_) return;
  tickets_ = value;
  PrefsStore::SetInt(kTicketsKey, value);
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::TICKET_COUNT_CHANGE, value);
}

void TicketStore::SetStartTicketCountDownTime(int64_t value) {
  if (value == start_) return;
  start_ = value;
  PrefsStore::SetInt(kStartKey, static_cast<int>(value));
  RestartCountdown();
}

// Without a count-down center nothing ticks, but the start time is already stored, so a later Load
// can still work out the refills.
void TicketStore::RestartCountdown() {
  CountDownCenter* center = CountDownCenter::DefaultCenter();
  if (!center) return;
  if (start_ < 1) {
    center->StopCountDown(kCountdownName);
    return;
  }
  center->StartCountDown(GetTicketCountingTimeLeft(), kCountdownName,
                         CountdownCallback(this, [this](int s) { OnTicketCountdownTick(s); }));
}

// A start 60 seconds ago gives TicketRefillSeconds less 60; an overdue refill gives zero or less.
int TicketStore::GetTicketCountingTimeLeft() const {
  return static_cast<int>(start_ - TimeUtil::GetCurrentUnixTimeStamp() + TicketRefillSeconds);
}

// The refill clock starts only if none is running, so spending a second ticket does not lengthen
// the wait for the first. With no tickets left nothing changes and 0 is returned.
int TicketStore::ConsumeTicket() {
  if (tickets_ > 0) {
    if (start_ < 1) SetStartTicketCountDownTime(TimeUtil::GetCurrentUnixTimeStamp());
    SetTickets(tickets_ - 1);
    SaveTickets();
  }
  return tickets_;
}

void TicketStore::AutoFillTickets() {
  if (tickets_ == MaxTicketCount) return;
  const int64_t now = TimeUtil::GetCurrentUnixTimeStamp();
  const int64_t d = now - start_;
  if (d <= TicketRefillSeconds - 1) return;
  // Only whole periods pay, and the start moves by just those, so the rest still counts. If a
  // period were 600 seconds, 1500 elapsed would add 2 tickets, move the start by 1200 and leave
  // 300 towards the next.
  const int64_t k = d / TicketRefillSeconds;
  int64_t start = start_ + k * TicketRefillSeconds;
  const int64_t count = tickets_ + k;
  if (count > MaxTicketCount - 1) {
    SetTickets(MaxTicketCount);
    start = 0;
  } else {
    SetTickets(static_cast<int>(count));
  }
  // Set directly because the setter would skip RestartCountdown when the value is unchanged.
  start_ = start;
  PrefsStore::SetInt(kStartKey, static_cast<int>(start));
  RestartCountdown();
  SaveTickets();
}

// Reaching the maximum ends the refill; below it, a running refill keeps its start time and so its
// progress.
void TicketStore::AddTickets(int n) {
  SetTickets(tickets_ + n);
  if (tickets_ > MaxTicketCount - 1) {
    SetTickets(MaxTicketCount);
    SetStartTicketCountDownTime(0);
  }
  SaveTickets();
}

void TicketStore::RefillTickets() {
  SetTickets(MaxTicketCount);
  SetStartTicketCountDownTime(0);
  SaveTickets();
}

// The setters only write their values; this is where the ticket store calls PrefsStore::Save, so
// each change of tickets should end here.
void TicketStore::SaveTickets() {
  PrefsStore::SetInt(kTicketsKey, tickets_);
  PrefsStore::SetInt(kStartKey, static_cast<int>(start_));
  PrefsStore::Save();
}

// AutoFillTickets does nothing until a full period has passed, so it can run on each tick; the
// tick that completes the period adds the ticket and sets up the next countdown.
void TicketStore::OnTicketCountdownTick(int secondsLeft) {
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::TICKET_COUNTDOWN_CHANGE, secondsLeft);
  AutoFillTickets();
}

}  // namespace qv
