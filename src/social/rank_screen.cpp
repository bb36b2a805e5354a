// The weekly rank screen: its controller, the rules it keeps in the preferences and its template.
#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "battles/portraits.h"
#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/dev_flags.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/images/picture_manager.h"
#include "services/server/level_api.h"
#include "services/server/sync_data.h"
#include "social/rank_ui.h"
#include "social/team_ui.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_contexts_account.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

using rank_rules::ParseInt;
using rank_rules::SetText;
namespace {

// Shows the weekly ranking, celebrates a better place and offers last week's reward. A reply
// arrives in OnApiSuccess, which resets the row views, fills them by page or all at once, and
// schedules the celebration and the reward check. The rules are free functions in rank_rules that
// work on plain values and the preferences, while RankListController applies them to the scene. A
// fixed set of row views is reused: models holds the players, rankItems the views, and myItem
// points to the view showing the player. The place stored when the screen is destroyed is what the
// next visit compares with, so the rank is not stored earlier.
constexpr const char* kUserLastRank = "user_last_rank";
// Identifies the week that the received mark belongs to; a different value in a reply starts a new
// week.
constexpr const char* kRankExpireTime = "rank_expire_time";
// The reward dialogs set this mark through the same key text in SendRewardReceived, so both texts
// must stay equal.
constexpr const char* kIsGetRankReward = "is_get_rank_reward";
// The best league and the most stars of a week seen so far; CheckLastWeekReward raises these
// values and does not lower them.
constexpr const char* kMaxLeagueLevel = "max_league_level";
constexpr const char* kMaxStarsOfWeek = "max_stars_of_week";
constexpr const char* kCurrentLeagueLevel = "current_league_level";
// Five "true" or "false" entries joined by slashes, one for each league, telling where the log-in
// guide was already offered.
constexpr const char* kLogInGuide = "log_in_guide";
constexpr const char* kIsEnteredTabRanking = "is_entered_tab_ranking";
// Coins of a reward dialog that has opened but not handed them out yet.
constexpr const char* kPendingReward = "rank_reward_pending_coins";

// Cuts leading spaces; spaces at the end stay. A text of nothing but spaces becomes empty.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// Ids are joined with a slash after each one: "a" and "b" give "a/b/". An id must not contain a
// slash itself, or UpdateRankSnapshot would read it back as two players.
std::string Join(const std::vector<RankUserInfo>& rows) {
  std::string joined;
  for (const RankUserInfo& row : rows) joined += row.Id + "/";
  return joined;
}

}  // namespace

std::string LeagueIconPath(int league) {
  // A league out of range gets the first icon, so 7 shows icon 1, not icon 5 as a clamp would
  // give.
  if (league < 1 || league > 5) league = 1;
  return "Leagues/Icon/" + std::to_string(league);
}

// --- rules kept in the preferences ------------------------------------------------------------

namespace rank_rules {

// Reads the number at the start of the text and gives 0 where there is none or it does not fit an
// int. "12abc" gives 12, while an empty text, " 5" and "+5" give 0, as from_chars skips neither
// spaces nor a plus sign.
int ParseInt(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

// Decides whether the next page of rows is due and gives its range, the end not included.
// itemIndex is the number of pages already built. The first page is due at once, the second at any
// scroll position from 0 on, the third after one page height, and so on.
std::optional<std::pair<int, int>> NextPage(int itemIndex, float contentY, float pageHeight,
                                            int modelCount) {
  if (itemIndex > 0 && contentY < (static_cast<float>(itemIndex) - 1) * pageHeight) {
    return std::nullopt;
  }
  const int from = std::max(itemIndex, 0) * kPageRows;
  // The range ends at the shortest of three limits: the players there are, one page, and the
  // number of row views.
  const int count = std::min({modelCount, from + kPageRows, kMaxRows});
  // The list is used up, which also covers an empty one.
  if (from >= count) return std::nullopt;
  return std::make_pair(from, count);
}

// Keeps a list of the league's order that is at most a day old and returns each player's place in
// it, counted from 0. ChangeOf compares today's order with it to show how far a player has moved.
std::map<std::string, int> UpdateRankSnapshot(int league, const std::vector<RankUserInfo>& rows,
                                              long long serverNow) {
  const std::string n = std::to_string(league - 1);
  const std::string listKey = "last_ranking_list_" + n;
  const std::string timeKey = "last_renovate_time_" + n;
  using Stamp = PrefsStore::DateTime;
  const Stamp now{std::chrono::seconds(serverNow)};
  const Stamp taken = PrefsStore::GetDateTime(timeKey, Stamp::min());
  // The test for a missing time comes first, because subtracting the smallest time point from the
  // present would overflow.
  const bool stale = taken == Stamp::min() || now - taken >= std::chrono::hours(24);
  // An empty stored list is replaced even within the day; otherwise a first reply without players
  // would leave everyone unknown for 24 hours.
  if (stale || PrefsStore::GetString(listKey, "").empty()) {
    PrefsStore::SetString(listKey, Join(rows));
    PrefsStore::SetDateTime(timeKey, now);
    PrefsStore::Save();
  }
  std::map<std::string, int> places;
  const std::string stored = PrefsStore::GetString(listKey, "");
  size_t start = 0;
  int place = 0;
  while (start < stored.size()) {
    size_t slash = stored.find('/', start);
    if (slash == std::string::npos) slash = stored.size();
    // The stored "a/b/" gives a = 0 and b = 1. Empty pieces are skipped and take no place number.
    if (slash > start) places[stored.substr(start, slash - start)] = place++;
    start = slash + 1;
  }
  return places;
}

// Tells whether last week's reward was already received. Within a known week the device's own mark
// decides, so a server that has not yet heard of the receipt does not bring the dialog back. A
// reply without an expire time is handled as a new week each time.
bool CheckUserIsGetRankReward(const WeeklyRankingData& data) {
  if (data.expireTime && *data.expireTime == PrefsStore::GetString(kRankExpireTime, "")) {
    return PrefsStore::GetBool(kIsGetRankReward, false);
  }
  // A new week: what the server says about last week's reward holds until a dialog opens.
  const bool received = data.myLastInfo && data.myLastInfo->IsReceive;
  PrefsStore::SetString(kRankExpireTime, data.expireTime.value_or(""));
  PrefsStore::SetBool(kIsGetRankReward, received);
  PrefsStore::Save();
  return received;
}

// Due when last week brought stars and the server has not noted a receipt. Coins are not asked for
// here: the dialog also opens to tell of a result without any.
bool IsLastWeekRewardDue(const WeeklyRankingData& data) {
  if (!data.myLastInfo) return false;
  const WeeklyLastResult& last = *data.myLastInfo;
  return ParseInt(last.Starts) != 0 && !last.IsReceive;
}

int PendingRewardCoins() { return PrefsStore::GetInt(kPendingReward, 0); }

void SetPendingRewardCoins(int coins) {
  // A negative amount is stored as 0, which PendingRewardCoins readers take as nothing waiting.
  PrefsStore::SetInt(kPendingReward, std::max(0, coins));
  PrefsStore::Save();
}

// Pays the amount set aside and returns it, or returns 0 when nothing waits. This makes it fit to
// be called from several places: collecting, disposal, the promotion dialog and the start of the
// screen.
int GrantPendingReward() {
  const int coins = PendingRewardCoins();
  if (coins <= 0) return 0;
  // The coins and the cleared mark are saved together, so a restart can neither lose nor repeat
  // them.
  PrefsStore::SetInt(kPendingReward, 0);
  UserItems::AddCredits(coins, "league_reward", true, true);
  PrefsStore::Save();
  return coins;
}

// True when the player is within the row views and stands better than last time. These are the
// cases of a climb or a pop-in, which need the own row to exist at once, whatever page it is on.
bool BuildsFullList(int current, int last) {
  return current >= 1 && current <= kMaxRows && current < last;
}

// Lower numbers are better places. From 9 to 4 is a climb, as both places have rows. Coming from
// below kMaxRows to 4 is a pop-in, because there is no old row to start from. With both places
// below the rows, just the number in the own area counts down. An equal or worse place gives
// nothing.
RankCelebration ChooseCelebration(int current, int last) {
  // Without a star this week the player has no row to celebrate with.
  if (current < 1 || current >= last) return RankCelebration::kNone;
  if (last <= kMaxRows) return RankCelebration::kClimb;
  if (current <= kMaxRows) return RankCelebration::kPopIn;
  return RankCelebration::kCountDown;
}

namespace {
// The old place's view; -1 when the list shows no stretch to climb over.
int OldSlot(int ownPosition, int last, int rows) {
  // ownPosition counts from 0 and last from 1: position 3 is place 4, so an old place of 4 means
  // no movement.
  if (last > kMaxRows || ownPosition + 1 >= last) return -1;
  // An old place past the end of this week's list is shown at its last row.
  const int p = std::min(last - 1, rows - 1);
  return p > ownPosition ? p : -1;
}
}  // namespace

// Lays out the list as it looked before the climb, so that the animation has something to change.
// With ownPosition 1, last 5 and enough rows, slot 4 shows the player at place 5, slots 1 to 3
// show models 2 to 4 at places 2 to 4, and the remaining slots are as in the final order.
RowFill FullListRow(int slot, int ownPosition, int last, int rows) {
  const int p = OldSlot(ownPosition, last, rows);
  if (p >= 0 && slot >= ownPosition && slot < p) return {slot + 1, slot + 1, false};
  if (p >= 0 && slot == p) return {ownPosition, p + 1, true};
  return {slot, slot + 1, slot == ownPosition};
}

// The view the climb starts from: the old place's view, or the own position when there is no
// climb.
int ClimbStartSlot(int ownPosition, int last, int rows) {
  const int p = OldSlot(ownPosition, last, rows);
  return p >= 0 ? p : ownPosition;
}

// from is a view counted from 0 and rank a place counted from 1, hence the + 1. From view 4 (place
// 5) to rank 2 takes 4 - 2 + 1 = 3 steps. A start at or above the target gives 0.
int ClimbSteps(int from, int rank) { return std::max(0, from - rank + 1); }

std::vector<float> CountDownWaits(int raise) {
  std::vector<float> waits;
  for (int i = 0; i < raise; ++i) {
    // The first waits shrink from 0.3 to 0.1 seconds; later ones are at most 0.1 and share less
    // than one second between them. A raise of 50 places waits 0.02 seconds for each later number,
    // so a long count-down does not drag on. A raise of 0 or less gives no waits.
    waits.push_back(i < 5 ? 0.3f - 0.05f * static_cast<float>(i)
                          : std::min(0.1f, 1.0f / static_cast<float>(raise)));
  }
  return waits;
}

// Decides whether to offer the log-in guide and notes the offer in the same call, so it gives true
// once for a league. Call it last, when the guide will really be shown, because a true answer uses
// up the offer.
bool TakeLoginGuide(int league, bool loggedIn, bool facebook, int ranking) {
  // A Facebook log-in marks all five leagues as offered, and the guide stays away even after a
  // later log-out.
  if (facebook) {
    PrefsStore::SetString(kLogInGuide, "true/true/true/true/true");
    PrefsStore::Save();
    return false;
  }
  if (!loggedIn || ranking < 1 || ranking > kMaxRows) return false;
  std::vector<std::string> entries;
  const std::string stored = PrefsStore::GetString(kLogInGuide, "false/false/false/false/false");
  size_t start = 0;
  // The <= lets an empty piece after a final slash count as an entry too; entries past the fifth
  // are dropped by the resize below.
  while (start <= stored.size()) {
    size_t slash = stored.find('/', start);
    if (slash == std::string::npos) slash = stored.size();
    entries.push_back(stored.substr(start, slash - start));
    start = slash + 1;
  }
  // A shorter or damaged text counts the missing leagues as not offered.
  entries.resize(5, "false");
  // For league 3 the index is 2: "true/false/false/false/false" becomes
  // "true/false/true/false/false".
  const size_t n = static_cast<size_t>(std::clamp(league, 1, 5) - 1);
  if (entries[n] == "true") return false;
  entries[n] = "true";
  std::string joined;
  for (size_t i = 0; i < entries.size(); ++i) joined += (i ? "/" : "") + entries[i];
  PrefsStore::SetString(kLogInGuide, joined);
  PrefsStore::Save();
  return true;
}

}  // namespace rank_rules

using rank_rules::RankCelebration;

// --- RankListController -----------------------------------------------------------------------

void RankListController::Start() {
  // A second start would add every listener again, and a click or event would then be handled
  // twice.
  if (bound_) return;
  bound_ = true;
  // Coins of a reward dialog whose run ended before it handed them out.
  rank_rules::GrantPendingReward();
  isEnteredTabRanking = PrefsStore::GetBool(kIsEnteredTabRanking, false);
  // One address for each row view, telling which picture the view is waiting for; ShowRowPortrait
  // relies on the equal sizes.
  rowUrls_.assign(rankItems.size(), std::string());
  for (int k = 0; k < 5; ++k) {
    if (Button* b = leagueButtons[static_cast<size_t>(k)].get()) {
      b->onClick().AddListener([self = Ref<RankListController>(this), league = k + 1] {
        RankListController* c = self.get();
        // A tap on the league already shown is ignored, which avoids rebuilding the same list and
        // playing its entrance again.
        if (c && league != c->currentShowLeagueLevel) c->ShowLeague(league);
      });
    }
  }
  if (RawImage* head = selfHead.get()) head->SetTexture(portraits::Default());
  AppEventDispatcher& events = AppGlobals::EventDispatcher();
  events.AddEventListener(EventNames::REFRESH_RANK_LIST, this, &RankListController::OnRefresh);
  events.AddEventListener(EventNames::LOGIN_SUCCESS, this, &RankListController::OnLoginSuccess);
  events.AddEventListener(EventNames::LOGOUT_SETACTIVE, this, &RankListController::OnLogout);
  UpdateSelfArea();
  // The league last seen names the list until the server's answer comes.
  SetLeagueTitle(PrefsStore::GetInt(kCurrentLeagueLevel, 1));
  if (models.empty()) {
    if (SceneObject* l = loading.get()) l->SetActive(true);
    RequestWeeklyRank(true);
  }
}

void RankListController::OnDestroy() {
  // Animations are stopped first, so that no step touches the rows while the screen is taken down.
  rankSequence.Kill();
  light_.Kill();
  for (Tween& t : entrance_) t.Kill();
  // The place is stored when the screen goes away, not when a reply comes. Several replies during
  // one visit are thus compared with the same old place, and the next visit celebrates what has
  // changed since this one.
  KeepLastRank();
  AppEventDispatcher& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(EventNames::REFRESH_RANK_LIST, this, &RankListController::OnRefresh);
  events.RemoveEventListener(EventNames::LOGIN_SUCCESS, this, &RankListController::OnLoginSuccess);
  events.RemoveEventListener(EventNames::LOGOUT_SETACTIVE, this, &RankListController::OnLogout);
  for (auto& b : leagueButtons) {
    if (Button* button = b.get()) button->onClick().RemoveAllListeners();
  }
}

void RankListController::OnRefresh(AppEventBase&) { RequestWeeklyRank(true); }

void RankListController::OnLoginSuccess(AppEvent<std::shared_ptr<LoginUserInfo>>&) {
  // Before the first reply has been applied the log-in is ignored here.
  if (!UserSession::IsLoggedIn() || !request_over) return;
  UpdateSelfArea();
  const std::shared_ptr<LoginUserInfo> user = UserSession::GetLoginUserInfo();
  // The settings page rewards its own log-ins; the cloud copy is offered by the sync service,
  // which hears every log-in.
  if (user && user->AuthType == LoginType::Facebook &&
      !DialogManager::IsDialogShowing(DialogNames::SettingDialog)) {
    // Coins are given on a first log-in and once while the flag is kept. In other cases the tip
    // says that this reward was claimed.
    if (user->IsFirstLogin && !AppGlobals::IsAddFbLoginFreeCoins) {
      AddCreditsAction::AddCredits(kFacebookLoginCoins, false, nullptr, nullptr, false);
      AppGlobals::IsAddFbLoginFreeCoins = true;
    } else if (TipController* tips = TipController::Instance()) {
      tips->ShowTip(kLoginRewardClaimedTip);
    }
  }
  RequestWeeklyRank(true);
}

void RankListController::OnLogout(AppEvent<bool>& event) {
  if (!event.data()) return;
  UpdateSelfArea();
  // Fills the shown league's list again from the data at hand, without a new request.
  ShowLeague(currentShowLeagueLevel);
}

void RankListController::KeepLastRank() {
  // Without an own entry the stored place is left alone, so an incomplete reply does not wipe it.
  if (_weeklyRankingData && _weeklyRankingData->myItem) {
    PrefsStore::SetInt(kUserLastRank, _weeklyRankingData->myItem->Ranking);
    PrefsStore::Save();
  }
}

// Asks for the weekly ranking. The cached and the fresh reply go through the same path, so
// OnApiSuccess may run more than once for one request and has to rebuild the list from the start
// each time.
void RankListController::RequestWeeklyRank(bool force) {
  WeeklyRankApi api(gameObject());
  Ref<RankListController> self(this);
  auto apply = [self](const std::string& text) {
    if (RankListController* c = self.get()) c->OnApiSuccess(text);
  };
  api.OnSuccess = apply;
  api.OnCacheRestore = apply;
  api.OnError = [self](const std::string&, int) {
    RankListController* c = self.get();
    if (!c) return;
    if (SceneObject* l = c->loading.get()) l->SetActive(false);
    // The offline text appears when there are no players to show. A list that is already there
    // stays in view after a failed refresh.
    if (SceneObject* o = c->offline.get()) o->SetActive(c->models.empty());
  };
  api.Request(force);
}

// Gives a league that is usable as a group number from 1: the own level, or 1 when it is unknown,
// limited to the groups in the reply. Before any reply five groups are assumed.
int RankListController::OwnLeague() const {
  const int groups =
      _weeklyRankingData ? static_cast<int>(_weeklyRankingData->rankListInfos.size()) : 5;
  const int own = _weeklyRankingData && _weeklyRankingData->myItem
                      ? _weeklyRankingData->myItem->LeagueLevel
                      : 1;
  return std::clamp(own, 1, std::max(1, groups));
}

void RankListController::OnApiSuccess(const std::string& text) {
  if (SceneObject* l = loading.get()) l->SetActive(false);
  if (SceneObject* o = offline.get()) o->SetActive(false);
  // The reply is parsed as it came when the platform is missing or gives no decoded text.
  std::string plain = text;
  if (AppGlobals::PlatformAPI) {
    if (auto decoded = AppGlobals::PlatformAPI->eud(text)) plain = *decoded;
  }
  std::optional<WeeklyRankingData> parsed = WeeklyRankingData::Parse(plain);
  // An unreadable reply changes neither the stored data nor the rows.
  if (!parsed) {
    Log::Warning("rank: the weekly ranking reply is not JSON; the list is kept");
    return;
  }
  request_over = true;
  _weeklyRankingData = std::move(parsed);
  const auto& groups = _weeklyRankingData->rankListInfos;
  if (groups.empty() || static_cast<int>(groups.size()) < currentShowLeagueLevel) return;
  if (_weeklyRankingData->expireTime) {
    // Seconds, compared with the server time in FixedUpdate. A text that is not a number gives 0,
    // and the countdown stays off.
    expireSeconds = std::atoll(_weeklyRankingData->expireTime->c_str());
    isShowRewardExpireTime = expireSeconds > 0;
  }
  const int own = OwnLeague();
  int current = 0;
  if (_weeklyRankingData->myItem) {
    const RankUserInfo& me = *_weeklyRankingData->myItem;
    current = me.Ranking;
    myId = me.Id;
    // Start uses this to name the list before the next visit's first reply.
    PrefsStore::SetInt(kCurrentLeagueLevel, me.LeagueLevel);
    PrefsStore::Save();
    std::shared_ptr<Texture> portrait;
    if (RawImage* head = selfHead.get()) portrait = head->texture();
    PictureManager::SetMyInformation(me.Name, std::to_string(me.Stars), portrait);
    if (auto& bridge = AppGlobals::PlatformAPI) {
      bridge->ReportEvent("rank", "self_info",
                          std::to_string(me.Stars) + "_" + std::to_string(me.Ranking));
    }
  }
  UpdateSelfArea();

  // The league has to be set before rows are filled, because FillRowWith works out the reward and
  // the own area's visibility from it.
  currentShowLeagueLevel = own;
  ResetRows();
  models = groups[static_cast<size_t>(own - 1)].FriendItems;
  // Has to follow the new models and come before the rows, since each row's change is read from
  // this snapshot.
  lastRankListDic = rank_rules::UpdateRankSnapshot(own, models, SyncData::GetServerTimestamp());
  SetLeagueTitle(own);
  SetStrip(own);
  // On a first visit there is no stored place, so the current one stands in for it and nothing is
  // celebrated.
  const int last = PrefsStore::GetInt(kUserLastRank, current);
  // Set before the rows are built: FillRowWith then hides the own row at once, and it does not
  // show before it pops in.
  joinPending_ = rank_rules::ChooseCelebration(current, last) == RankCelebration::kPopIn;
  // A climb or pop-in needs all its rows now; otherwise the first page will do and scrolling
  // brings the rest.
  if (rank_rules::BuildsFullList(current, last)) {
    BuildFullList(last);
  } else {
    LoadNextPage();
  }
  PlayEntranceAnimation();
  Ref<RankListController> self(this);
  // Only the latest list celebrates (a cached reply may be followed by a fresh one).
  const int shown = ++applied_;
  // The wait gives the new rows time to appear. If ShowLeague or another reply replaces the list
  // meanwhile, applied_ has moved on and this celebration is dropped.
  DelayScheduler::Schedule(
      1.0f,
      [self, current, last, shown] {
        RankListController* c = self.get();
        if (c && c->applied_ == shown) c->PlayRankChange(current, last);
      },
      self);

  const bool received = rank_rules::CheckUserIsGetRankReward(*_weeklyRankingData);
  // Received here but the server did not hear of it: it is told again.
  if (received && rank_rules::RewardReceiveUnsent() && _weeklyRankingData->myLastInfo &&
      !_weeklyRankingData->myLastInfo->IsReceive) {
    rank_rules::SendRewardReceived(gameObject());
  }
  if (!received) {
    // The wait grows with the number of rows that take part in the entrance, so more animated rows
    // put the reward dialog off for longer.
    DelayScheduler::Schedule(
        doAnimItemCount * 0.25f,
        [self] {
          if (RankListController* c = self.get()) c->CheckLastWeekReward();
        },
        self);
  }
}

// Shows another league from the data already received. A league outside the reply is ignored and
// the present list stays.
void RankListController::ShowLeague(int league) {
  if (!_weeklyRankingData || league < 1 ||
      league > static_cast<int>(_weeklyRankingData->rankListInfos.size())) {
    return;
  }
  currentShowLeagueLevel = league;
  ResetRows();
  // Cancels a celebration that OnApiSuccess has scheduled but that has not begun, as it belongs to
  // the list just left.
  ++applied_;
  models = _weeklyRankingData->rankListInfos[static_cast<size_t>(league - 1)].FriendItems;
  lastRankListDic = rank_rules::UpdateRankSnapshot(league, models, SyncData::GetServerTimestamp());
  SetLeagueTitle(league);
  SetStrip(league);
  LoadNextPage();
  // The entrance plays when this flag is off; turning it off here makes each chosen league play
  // it.
  isEnteredTabRanking = false;
  PlayEntranceAnimation();
  CheckLoginGuide();
}

// Brings all row views back to their resting state before another list is filled in. Both list
// builders count on it: stopped animations can leave rows shifted, shrunk or hidden, and the
// entrance takes a row's present position as its target.
void RankListController::ResetRows() {
  // A celebration of the list that goes away ends with it.
  rankSequence.Kill();
  joinPending_ = false;
  if (SceneObject* copy = myItemCopy.get()) SceneObject::Destroy(copy);
  myItemCopy = {};
  for (Tween& t : entrance_) t.Kill();
  entrance_.clear();
  for (size_t k = 0; k < rankItems.size(); ++k) {
    SceneObject* r = rankItems[k].get();
    if (!r) continue;
    r->SetActive(false);
    RectTransform* rt = RectTransform::Of(*r);
    rt->SetAnchoredPosition({0, -static_cast<float>(k) * rank_rules::kRowPitch});
    rt->SetLocalScale({1, 1, 1});
    if (CanvasGroup* g = r->GetComponent<CanvasGroup>()) g->SetAlpha(1);
    // Forgetting the address makes a picture still under way for the old player get thrown away
    // when it arrives.
    if (k < rowUrls_.size()) rowUrls_[k].clear();
  }
  items.clear();
  myItem = {};
  // The page count, the remembered scroll position and the real one go back to the top together,
  // or NextPage would skip rows of the new list.
  itemIndex = 0;
  contentPosY = 0;
  builtAllAtOnce_ = false;
  if (SceneObject* c = content.get()) RectTransform::Of(*c)->SetAnchoredPosition({0, 0});
}

int RankListController::ActiveRows() const {
  int n = 0;
  for (const auto& row : rankItems) {
    if (SceneObject* r = row.get(); r && r->activeSelf()) ++n;
  }
  return n;
}

void RankListController::LoadNextPage() {
  // BuildFullList has made every row already; a page filled now would overwrite the rows laid out
  // for the climb.
  if (builtAllAtOnce_) return;
  SceneObject* c = content.get();
  const float y = c ? RectTransform::Of(*c)->anchoredPosition().y : 0;
  // Two row heights short of a full page, so the next page is built a little before the scrolling
  // has covered a whole one.
  const float page = rank_rules::kRowPitch * rank_rules::kPageRows - 2 * kRowHeight;
  auto due = rank_rules::NextPage(itemIndex, y, page, static_cast<int>(models.size()));
  if (!due) return;
  for (int i = due->first; i < due->second; ++i) {
    // A player without a star this week has no row.
    if (models[static_cast<size_t>(i)].Stars >= 1) FillRow(i);
  }
  // The page counts as built even when players without stars left rows out, otherwise the same
  // page would be asked for again and again.
  ++itemIndex;
  if (c) {
    // Just tall enough for the rows so far, plus a margin of 40. Scrolling cannot go far past the
    // built rows before the next page extends it.
    RectTransform::Of(*c)->SetSizeDelta(
        {0, static_cast<float>(due->second) * rank_rules::kRowPitch + 40});
  }
}

// Fills all row views at once, in the order from before the climb if the player has one. AniGoUp
// later turns this into the final order step by step.
void RankListController::BuildFullList(int last) {
  builtAllAtOnce_ = true;
  const int n = std::min(static_cast<int>(models.size()), rank_rules::kMaxRows);
  int own = -1;
  for (int i = 0; i < n; ++i) {
    // An empty own id matches nobody, so players without an id are not taken for the user.
    if (!myId.empty() && models[static_cast<size_t>(i)].Id == myId) own = i;
  }
  SceneObject* c = content.get();
  if (c)
    RectTransform::Of(*c)->SetSizeDelta({0, static_cast<float>(n) * rank_rules::kRowPitch + 40});
  for (int slot = 0; slot < n; ++slot) {
    // If the own player is not among the rows, the list is laid out in its plain final order.
    const rank_rules::RowFill fill = own >= 0 ? rank_rules::FullListRow(slot, own, last, n)
                                              : rank_rules::RowFill{slot, slot + 1};
    const RankUserInfo& player = models[static_cast<size_t>(fill.model)];
    if (player.Stars < 1) continue;
    // The change is taken from the model, not from the view, as the two differ in the rows below
    // the player during a climb.
    FillRowWith(slot, player, fill.place, fill.own, ChangeOf(fill.model));
  }
  // The row that will move comes into view.
  if (c && own >= 0) {
    const int place = last <= rank_rules::kMaxRows ? last : own + 1;
    // Leaves two rows in view above the one that will move: for place 12 the list is scrolled by 9
    // rows. The content's height must be set before this, because MaxScroll is worked out from it.
    const float y =
        std::clamp((static_cast<float>(place) - 3) * rank_rules::kRowPitch, 0.0f, MaxScroll());
    RectTransform::Of(*c)->SetAnchoredPosition({0, y});
    contentPosY = y;
  }
}

float RankListController::MaxScroll() const {
  SceneObject* c = content.get();
  SceneObject* viewport = c ? c->parent() : nullptr;
  if (!viewport) return 0;
  // The part of the list that does not fit the viewport, or 0 when everything fits.
  return std::max(
      0.0f, RectTransform::Of(*c)->sizeDelta().y - RectTransform::Of(*viewport)->rect().height);
}

int RankListController::ChangeOf(int model) const {
  // Against the day's snapshot; a player new to it rises from below the list.
  const RankUserInfo& player = models[static_cast<size_t>(model)];
  auto known = lastRankListDic.find(player.Id);
  // Both places count from 0, and a positive result is a rise: from 7 in the snapshot to 4 now
  // gives 3. A new player in a list of 30 gets 31.
  return known != lastRankListDic.end() ? known->second - model
                                        : static_cast<int>(models.size()) + 1;
}

// Shows a player in the view of the same number, which is the final order. The climb uses it for
// passed players, and RenumberRows for the whole list.
void RankListController::FillRow(int i) {
  if (i < 0 || i >= static_cast<int>(models.size())) return;
  const RankUserInfo& player = models[static_cast<size_t>(i)];
  FillRowWith(i, player, i + 1, !myId.empty() && player.Id == myId, ChangeOf(i));
}

// Fills one view. Slot, player and place are passed separately because they do not match while a
// climb is being shown. It may be called repeatedly for the same view, so each part is set or
// hidden anew and nothing of the former player remains.
void RankListController::FillRowWith(int slot, const RankUserInfo& player, int place, bool own,
                                     int change) {
  if (slot < 0 || slot >= static_cast<int>(rankItems.size())) return;
  SceneObject* row = rankItems[static_cast<size_t>(slot)].get();
  if (!row) return;
  // A view joins items when it is first switched on. Filling it again must not add it a second
  // time, since the entrance animates the first entries of that list.
  if (!row->activeSelf()) {
    row->SetActive(true);
    items.emplace_back(row);
  }
  // A view the own row has left shows its new player in full.
  if (CanvasGroup* g = row->GetComponent<CanvasGroup>()) g->SetAlpha(1);
  auto text = [row](const char* name, const std::string& value) {
    if (SceneObject* o = row->FindPath(name)) {
      if (Text* t = o->GetComponent<Text>()) t->SetText(value);
    }
  };
  // The first three places show a medal in the same spot instead of a number.
  text("Place", place <= 3 ? std::string() : std::to_string(place));
  text("Name", player.Name);
  text("Stars", std::to_string(player.Stars));
  const int reward = LeagueRewardNumber(currentShowLeagueLevel, place);
  text("Reward", reward > 0 ? "+" + std::to_string(reward) : std::string());
  if (SceneObject* m = row->FindPath("Medal")) {
    m->SetActive(place <= 3);
    if (Image* img = m->GetComponent<Image>(); img && place <= 3) {
      img->SetSpritePath("Leagues/Medal/" + std::to_string(place));
    }
  }
  if (SceneObject* o = row->FindPath("Change")) {
    Text* t = o->GetComponent<Text>();
    // No change hides the label. The sign is written separately, so the number itself is the
    // absolute value.
    o->SetActive(change != 0);
    if (t && change != 0) {
      t->SetText((change > 0 ? "+" : "-") + std::to_string(std::abs(change)));
      t->SetColor(change > 0 ? Color::FromBytes(0x19, 0x75, 0x08)
                             : Color::FromBytes(0x8A, 0x03, 0x20));
    }
  }
  if (SceneObject* bg = row->FindPath("Mine")) bg->SetActive(own);
  ShowRowPortrait(slot, player.Pic);
  if (own) {
    // The last view filled as own becomes myItem. During a climb this moves the reference up along
    // with the player.
    myItem = row;
    // Waiting for its pop-in.
    if (joinPending_) {
      // Made transparent but left active, so the view still counts as filled and can be copied by
      // AniJoin.
      if (CanvasGroup* g = row->GetComponent<CanvasGroup>()) g->SetAlpha(0);
    }
  }
  // The own area shows only in the player's own league.
  if (currentShowLeagueLevel != OwnLeague()) {
    if (SceneObject* area = selfArea.get()) area->SetActive(false);
  }
}

// Shows the standard portrait at once and the player's picture when it has loaded. The caller must
// pass a slot within rankItems, as FillRowWith does after its own check.
void RankListController::ShowRowPortrait(int slot, const std::string& url) {
  SceneObject* row = rankItems[static_cast<size_t>(slot)].get();
  SceneObject* headObject = row ? row->FindPath("Head") : nullptr;
  RawImage* head = headObject ? headObject->GetComponent<RawImage>() : nullptr;
  if (!head) return;
  if (static_cast<size_t>(slot) < rowUrls_.size()) {
    // The same address with a texture in place means that the picture is shown or on its way, and
    // refilling the row causes no flicker or second load.
    if (rowUrls_[static_cast<size_t>(slot)] == url && head->texture() && !url.empty()) return;
    rowUrls_[static_cast<size_t>(slot)] = url;
  }
  head->SetTexture(portraits::Default());
  if (url.empty()) return;
  Ref<RankListController> self(this);
  Ref<RawImage> weak(head);
  // Weak references let the answer arrive after the screen or the row has gone.
  PictureManager::Load(this, url, [self, weak, slot, url](std::shared_ptr<Texture> picture) {
    RankListController* c = self.get();
    RawImage* h = weak.get();
    if (!c || !h || !picture) return;
    // The view may show another player by now.
    if (static_cast<size_t>(slot) >= c->rowUrls_.size() ||
        c->rowUrls_[static_cast<size_t>(slot)] != url) {
      return;
    }
    h->SetTexture(std::move(picture));
  });
}

// Puts the true order back into all visible views. Views that are off stay off, so rows left out
// for lack of stars do not appear.
void RankListController::RenumberRows() {
  for (int i = 0; i < static_cast<int>(rankItems.size()); ++i) {
    SceneObject* r = rankItems[static_cast<size_t>(i)].get();
    if (r && r->activeSelf()) FillRow(i);
  }
}

void RankListController::PlayEntranceAnimation() {
  if (isEnteredTabRanking) return;
  SoundHelper::PlaySound(SoundNames::TAB_ENTER_RANKING);
  for (Tween& t : entrance_) t.Kill();
  entrance_.clear();
  const size_t count = std::min(items.size(), static_cast<size_t>(doAnimItemCount));
  for (size_t i = 0; i < count; ++i) {
    SceneObject* row = items[i].get();
    if (!row) continue;
    RectTransform* rt = RectTransform::Of(*row);
    const float y = rt->anchoredPosition().y;
    // Each row starts 117 units lower at zero size and moves back to y. The true position has to
    // be read first, and ResetRows must have restored it.
    rt->SetAnchoredPosition({0, y - 117});
    rt->SetLocalScale({0, 0, 1});
    // Rows follow each other by 0.15 seconds: the first begins after 0.15, the third after 0.45.
    const float delay = static_cast<float>(i) * 0.15f + 0.15f;
    entrance_.push_back(
        LinkTo(DOAnchorPosY(*rt, y, 0.35f).SetEase(Ease::kOutSine).SetDelay(delay), *row));
    entrance_.push_back(
        LinkTo(DOScale(*rt, 1.0f, 0.35f).SetEase(Ease::kOutBack).SetDelay(delay), *row));
  }
  // Replies that come later in this visit do not repeat the entrance. The stored copy is read by
  // Start, so a later visit skips it as well until a league is chosen.
  isEnteredTabRanking = true;
  PrefsStore::SetBool(kIsEnteredTabRanking, true);
}

// Runs one second after a reply, with the places known at that time, and chooses the animation by
// the same rule that decided how the list was built.
void RankListController::PlayRankChange(int current, int last) {
  switch (rank_rules::ChooseCelebration(current, last)) {
    case RankCelebration::kClimb:
      PartRank(RankAnimation::GoUp, current);
      break;
    case RankCelebration::kPopIn:
      PartRank(RankAnimation::Join, current);
      break;
    case RankCelebration::kCountDown: {
      const int stored = PrefsStore::GetInt(kUserLastRank, 0);
      // Without a stored place there is no old number to count from, and the test below then
      // fails.
      const int from = stored == 0 ? current : stored;
      if (current < from && current > rank_rules::kMaxRows && from > rank_rules::kMaxRows) {
        PlayRankRaise(from, current);
      }
      break;
    }
    case RankCelebration::kNone:
      break;
  }
  // A pop-in that found no row to show (its row is on a later page) is given up.
  joinPending_ = false;
}

void RankListController::PartRank(RankAnimation animation, int rank) {
  SceneObject* own = myItem.get();
  // Without a filled own row there is nothing to move; PlayRankChange then just clears the waiting
  // mark.
  if (items.empty() || !own) return;
  switch (animation) {
    case RankAnimation::GoUp:
      AniGoUp(std::clamp(rank, 1, rank_rules::kMaxRows));
      break;
    case RankAnimation::Join:
      AniJoin();
      break;
    case RankAnimation::GoDown:
      if (CanvasGroup* g = own->GetComponent<CanvasGroup>()) g->SetAlpha(1);
      own->SetActive(true);
      break;
    case RankAnimation::Out:
      break;
  }
}

// True while a floating copy of the own row exists, which is during a pop-in as well as a climb.
bool RankListController::climbing() const { return myItemCopy.alive(); }

// Makes a copy of the own row that the animations move, while the real view stays in the list and
// can be refilled. There is one copy at a time: an older one is destroyed first. EndCelebration or
// ResetRows removes it.
SceneObject* RankListController::MakeSelfRowCopy(float scale) {
  SceneObject* own = myItem.get();
  if (!own) return nullptr;
  if (SceneObject* old = myItemCopy.get()) SceneObject::Destroy(old);
  SceneObject* copy = SceneObject::CloneLive(*own);
  copy->SetName("MyRowCopy");
  copy->SetActive(true);
  RectTransform* rt = RectTransform::Of(*copy);
  // Rounds the own row's position to a whole row, so the copy begins exactly on a view. A y of
  // three row pitches down gives slot 3.
  const int slot = -static_cast<int>(
      std::lround(RectTransform::Of(*own)->anchoredPosition().y / rank_rules::kRowPitch));
  rt->SetAnchoredPosition({0, -static_cast<float>(slot) * rank_rules::kRowPitch});
  rt->SetLocalScale({scale, scale, 1});
  // The own row may be transparent when it is copied, as before a pop-in, so the copy is made
  // visible explicitly.
  if (CanvasGroup* g = copy->GetComponent<CanvasGroup>()) g->SetAlpha(1);
  // Drawn over every row it passes.
  copy->SetSiblingIndex(copy->parent() ? copy->parent()->childCount() - 1 : 0);
  myItemCopy = copy;
  return copy;
}

// Moves the copy up one view at a time and exchanges the rows beneath it as it goes. It expects
// the layout of BuildFullList: own row in the old place, passed players one view above their final
// one. After the last step the views match the final order.
void RankListController::AniGoUp(int rank) {
  SceneObject* own = myItem.get();
  SceneObject* list = content.get();
  if (!own || !list) return;
  int from = -1;
  for (size_t k = 0; k < rankItems.size(); ++k) {
    // Found by comparing objects, because during a climb the view's number is not the player's
    // position in models.
    if (rankItems[k].get() == own) from = static_cast<int>(k);
  }
  if (from < 0) return;
  SceneObject* copy = MakeSelfRowCopy(1);
  if (!copy) return;
  rankSequence.Kill();
  // The real row goes transparent once its copy exists, so the player is not seen twice.
  if (CanvasGroup* g = own->GetComponent<CanvasGroup>()) g->SetAlpha(0);
  RankUserInfo me;
  for (const RankUserInfo& row : models) {
    if (row.Id == myId) me = row;
  }
  RectTransform* copyRt = RectTransform::Of(*copy);
  RectTransform* listRt = RectTransform::Of(*list);
  const float y0 = listRt->anchoredPosition().y;
  constexpr float t = 0.02f;
  rankSequence = Sequence::Create();
  // rank is at least 1, so the last step has index = rank and index - 1 is still a valid view.
  const int steps = rank_rules::ClimbSteps(from, rank);
  Ref<RankListController> self(this);
  float at = 0;
  for (int s = 0; s < steps; ++s) {
    const int index = from - s;  // the view it leaves; it rises to index - 1
    rankSequence.Insert(at, DOScale(*copyRt, 1.2f, t / 2));
    // The rows change halfway through the short move, when the copy is at its largest. For index
    // 4, view 4 gets its final player at place 5, and view 3 becomes the own row at place 4.
    rankSequence.InsertCallback(at + t / 2, [self, index, me] {
      RankListController* c = self.get();
      if (!c) return;
      // The player passed drops into the place the own row leaves.
      c->FillRow(index);
      c->FillRowWith(index - 1, me, index, true, 0);
      if (SceneObject* o = c->rankItems[static_cast<size_t>(index - 1)].get()) {
        // FillRowWith has just made this view visible; it is hidden again because the copy stands
        // for it.
        if (CanvasGroup* g = o->GetComponent<CanvasGroup>()) g->SetAlpha(0);
      }
      if (SceneObject* copyObject = c->myItemCopy.get()) {
        if (SceneObject* p = copyObject->FindPath("Place")) {
          if (Text* txt = p->GetComponent<Text>()) {
            txt->SetText(index <= 3 ? std::string() : std::to_string(index));
          }
        }
      }
    });
    rankSequence.Insert(
        at, DOAnchorPosY(*copyRt, -static_cast<float>(index - 1) * rank_rules::kRowPitch, t));
    rankSequence.Insert(at + t / 2, DOScale(*copyRt, 1.0f, t / 2));
    if (SceneObject* viewport = list->parent()) {
      rankSequence.Insert(at + t,
                          DOShakeAnchorPos(*RectTransform::Of(*viewport), 0.2f, 30, 60, 90, true)
                              .SetEase(Ease::kInBack));
    }
    // The list follows the copy by one row each step, measured from where it stood at the start
    // and kept within the scroll range.
    const float y =
        std::clamp(y0 - (static_cast<float>(s) + 1) * rank_rules::kRowPitch, 0.0f, MaxScroll());
    rankSequence.Insert(at + t, DOAnchorPosY(*listRt, y, 0.2f));
    // The empty callback holds the sequence open until the step's pause is over. A step takes 0.32
    // seconds in all: 0.02 for the move and 0.3 for the shake, the scrolling and a short rest.
    rankSequence.InsertCallback(at + t + 0.3f, [] {});
    at += t + 0.3f;
  }
  rankSequence.InsertCallback(at + 0.1f, [self] {
    if (RankListController* c = self.get()) c->EndCelebration();
  });
  LinkTo(rankSequence, *list);
}

void RankListController::AniJoin() {
  SceneObject* list = content.get();
  // The copy starts at scale 0 and is therefore invisible until the first tween enlarges it.
  SceneObject* copy = MakeSelfRowCopy(0);
  if (!copy || !list) return;
  if (SceneObject* own = myItem.get()) {
    if (CanvasGroup* g = own->GetComponent<CanvasGroup>()) g->SetAlpha(0);
  }
  rankSequence.Kill();
  RectTransform* copyRt = RectTransform::Of(*copy);
  rankSequence = Sequence::Create();
  // Grows to one and a half times its size, settles back, then shakes the list. After one second
  // in total the celebration ends.
  rankSequence.Append(DOScale(*copyRt, 1.5f, 0.5f));
  rankSequence.Append(DOScale(*copyRt, 1.0f, 0.3f));
  rankSequence.Append(
      DOShakeAnchorPos(*RectTransform::Of(*list), 0.2f, 30, 60, 90, true).SetEase(Ease::kInBack));
  Ref<RankListController> self(this);
  rankSequence.AppendCallback([self] {
    if (RankListController* c = self.get()) c->EndCelebration();
  });
  LinkTo(rankSequence, *list);
}

// Common end of climb and pop-in. The real rows are corrected and the own one made visible before
// the copy is destroyed, so the player's row does not vanish in between.
void RankListController::EndCelebration() {
  RenumberRows();
  if (SceneObject* own = myItem.get()) {
    own->SetActive(true);
    if (CanvasGroup* g = own->GetComponent<CanvasGroup>()) g->SetAlpha(1);
  }
  if (SceneObject* copy = myItemCopy.get()) SceneObject::Destroy(copy);
  myItemCopy = {};
  // The note appears just when the ranking page is marked as the one in view; the rows are put
  // right in either case.
  if (isTabPageInRankList) {
    DialogManager::ShowDialog(RankingUpDialog::kName,
                              std::make_shared<RankingUpDialogContext>("Ranking Up"),
                              DialogShowMode::kStack);
  }
}

// Lets a light cross the own card and then counts the shown place down to the new one.
// UpdateSelfArea has left the old place on display for this.
void RankListController::PlayRankRaise(int last, int rank) {
  light_.Kill();
  light_ = Sequence::Create();
  if (SceneObject* light = selfLight.get()) {
    light->SetActive(true);
    RectTransform* rt = RectTransform::Of(*light);
    const float cardWidth =
        selfArea.get() ? RectTransform::Of(*selfArea.get())->sizeDelta().x : 1000.0f;
    const float width = rt->sizeDelta().x;
    // Starts and ends with the light just outside the card. With a card of 1000 and a light of 140
    // units it runs from -570 to 570, and the card's mask hides it at both ends.
    rt->SetAnchoredPosition({-(width + cardWidth) / 2, 0});
    light_.Insert(0.1f, DOAnchorPosX(*rt, (width + cardWidth) / 2, 1));
  }
  Ref<Text> rankText = selfRank;
  // The sweep begins at 0.1 and takes one second, so the numbers begin after it has passed.
  float at = 1.1f;
  const std::vector<float> waits = rank_rules::CountDownWaits(last - rank);
  for (size_t i = 0; i < waits.size(); ++i) {
    at += waits[i];
    // From 120 to 117 there are three waits, which show 119, 118 and 117. The last number shown is
    // the new place.
    const int shown = last - static_cast<int>(i) - 1;
    light_.InsertCallback(at, [rankText, shown] {
      if (Text* t = rankText.get()) t->SetText("#" + std::to_string(shown));
    });
  }
  if (SceneObject* area = selfArea.get()) LinkTo(light_, *area);
}

void RankListController::CheckLoginGuide() {
  // The league is checked first, as TakeLoginGuide would otherwise use up the one offer while
  // another league is on screen.
  if (currentShowLeagueLevel != OwnLeague() || !_weeklyRankingData) return;
  const int ranking = _weeklyRankingData->myItem ? _weeklyRankingData->myItem->Ranking : 0;
  if (!rank_rules::TakeLoginGuide(currentShowLeagueLevel, UserSession::IsLoggedIn(),
                                  UserSession::IsLoggedIn(LoginType::Facebook), ranking)) {
    return;
  }
  std::shared_ptr<const Texture> portrait;
  if (RawImage* head = selfHead.get()) portrait = head->texture();
  DialogManager::ShowDialog(DialogNames::LoginFBGuideDialog,
                            std::make_shared<LoginFBGuideDialogContext>(portrait),
                            DialogShowMode::kStack);
}

void RankListController::Update() {
  // The keys below replay the climb and the pop-in, and work when developer keys are switched on.
  if (!DevFlags::devKeys()) return;
  if (Input::GetKeyDown("1")) PartRank(RankAnimation::GoUp, 1);
  if (Input::GetKeyDown("2")) PartRank(RankAnimation::Join);
}

void RankListController::SetLeagueTitle(int league) {
  league = std::clamp(league, 1, 5);
  SetText(titleText, std::string(LeagueName(league)) + " League");
  if (Image* i = leagueIcon.get()) i->SetSpritePath(LeagueIconPath(league));
}

// Marks the chosen league's button. The own area is also kept visible before the first reply, when
// the own league is not known yet.
void RankListController::SetStrip(int league) {
  for (int k = 0; k < 5; ++k) {
    Button* b = leagueButtons[static_cast<size_t>(k)].get();
    if (!b) continue;
    if (SceneObject* mark = b->gameObject()->FindPath("Chosen")) mark->SetActive(k + 1 == league);
  }
  // The own area shows only in the player's own league.
  if (SceneObject* area = selfArea.get()) area->SetActive(league == OwnLeague() || !request_over);
}

// Fills the card at the bottom with the player's own standing, or with placeholders when nobody is
// logged in or the reply has no own entry.
void RankListController::UpdateSelfArea() {
  const RankUserInfo* me =
      _weeklyRankingData && _weeklyRankingData->myItem ? &*_weeklyRankingData->myItem : nullptr;
  if (!UserSession::IsLoggedIn() || !me) {
    SetText(selfName, "You");
    SetText(selfStars, "--");
    SetText(selfRank, "--");
    SetText(selfPromotion, "");
    if (Image* i = selfIcon.get()) i->SetSpritePath(LeagueIconPath(1));
    return;
  }
  SetText(selfName, me->Name);
  SetText(selfStars, std::to_string(me->Stars));
  int shown = me->Ranking;
  const int last = PrefsStore::GetInt(kUserLastRank, 0);
  // Keeps the old place on display until the count-down has run: at 150 now and 180 before it
  // shows "#180". If the new number were shown here, PlayRankRaise would jump back up before
  // counting.
  if (shown > 100 && last > 100 && shown < last) shown = last;
  SetText(selfRank, shown < 1 ? "--" : "#" + std::to_string(shown));
  if (Image* i = selfIcon.get()) i->SetSpritePath(LeagueIconPath(OwnLeague()));
  const int state = GetPromotionState(me->Stars, me->LeagueLevel);
  if (Text* t = selfPromotion.get()) {
    t->SetText(state > 0 ? "Going up" : state < 0 ? "Going down" : "");
    t->SetColor(state > 0 ? Color::FromBytes(0x19, 0x75, 0x08)
                          : Color::FromBytes(0x8A, 0x03, 0x20));
  }
}

// Opens last week's reward if one is due, and raises the stored records first. The records use the
// better of this week's and last week's values, and this happens even when the dialog is already
// open.
void RankListController::CheckLastWeekReward() {
  if (!UserSession::IsLoggedIn() || !_weeklyRankingData) return;
  if (!rank_rules::IsLastWeekRewardDue(*_weeklyRankingData)) return;
  const WeeklyLastResult& last = *_weeklyRankingData->myLastInfo;
  const int ownLeague = _weeklyRankingData->myItem ? _weeklyRankingData->myItem->LeagueLevel : 0;
  const int ownStars = _weeklyRankingData->myItem ? _weeklyRankingData->myItem->Stars : 0;
  const int bestLeague = std::max(ownLeague, last.LeagueLevel);
  const int bestStars = std::max(ownStars, ParseInt(last.Starts));
  if (PrefsStore::GetInt(kMaxLeagueLevel, 0) < bestLeague) {
    PrefsStore::SetInt(kMaxLeagueLevel, bestLeague);
  }
  if (PrefsStore::GetInt(kMaxStarsOfWeek, 0) < bestStars) {
    PrefsStore::SetInt(kMaxStarsOfWeek, bestStars);
  }
  PrefsStore::Save();
  // The check may run again after another reply; a second reward dialog must not be stacked on the
  // first.
  if (DialogManager::IsDialogShowing(DialogNames::RankRewardDialog)) return;
  auto own = std::make_shared<RankUserInfo>(_weeklyRankingData->myItem.value_or(RankUserInfo{}));
  DialogManager::ShowDialog(
      DialogNames::RankRewardDialog,
      std::make_shared<RankRewardDialogContext>(std::make_shared<WeeklyLastResult>(last), own),
      DialogShowMode::kStack);
}

void RankListController::FixedUpdate() {
  if (isShowRewardExpireTime) {
    const long long left = expireSeconds - SyncData::GetServerTimestamp();
    if (Text* t = expireTimeText.get()) {
      const std::string value = WeekCountdownText(left);
      // Written when the text really differs, since this runs on every fixed step.
      if (t->text() != value) t->SetText(value);
    }
    if (Text* t = selfTimeLeft.get()) {
      const std::string value = "Ends in " + Trimmed(WeekCountdownText(left));
      if (t->text() != value) t->SetText(value);
    }
    // The week ended while the screen is open: the next week's groups are asked for.
    if (left <= 0 && request_over) {
      // Switched off before the request, or each further step would send another one until the
      // reply comes. The reply turns it on again if it carries a new end time.
      isShowRewardExpireTime = false;
      RequestWeeklyRank(true);
    }
  }
  // Pages follow the list's scrolling.
  if (SceneObject* c = content.get(); c && !models.empty()) {
    const float y = RectTransform::Of(*c)->anchoredPosition().y;
    // Movements of up to one unit are ignored, and so is a list resting at the top, so pages are
    // tried on real scrolling and not on every step.
    if (std::abs(y - contentPosY) > 1 && std::abs(y) > 1) {
      contentPosY = y;
      LoadNextPage();
    }
  }
}

// --- UserRankDialog ---------------------------------------------------------------------------

void UserRankDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBase::SetContext(context);
  if (Button* b = closeButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<UserRankDialog>(this)] {
      if (UserRankDialog* d = self.get()) d->Close(false, true);
    });
  }
  if (Button* b = helpButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([] {
      DialogManager::ShowDialog(DialogNames::LeagueHelpDialog, nullptr, DialogShowMode::kStack);
    });
  }
  if (Button* b = chooseButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<UserRankDialog>(this)] {
      UserRankDialog* d = self.get();
      RankListController* c = d ? d->controller.get() : nullptr;
      if (!c) return;
      // The choice is made later in another dialog, and the rank dialog may be closed by then; the
      // weak reference makes the choice do nothing in that case.
      Ref<RankListController> weak(c);
      DialogManager::ShowDialog(DialogNames::ChooseLeagueDialog,
                                std::make_shared<ChooseLeagueDialogContext>(
                                    std::max(1, c->currentShowLeagueLevel),
                                    [weak](int league) {
                                      if (RankListController* rc = weak.get())
                                        rc->ShowLeague(league);
                                    },
                                    c->OwnLeague()),
                                DialogShowMode::kStack);
    });
  }
}

void UserRankDialog::Dispose() {
  // The listeners go before the base class takes the dialog down, so no click reaches a dialog
  // that is closing.
  for (Button* b : {closeButton.get(), helpButton.get(), chooseButton.get()}) {
    if (b) b->onClick().RemoveAllListeners();
  }
  DialogBase::Dispose();
}

namespace {

Text* Label(SceneObject* parent, const char* name, TextStyle style, Vector2 size, Vector2 at,
            TextAnchor align = TextAnchor::kMiddleCenter) {
  Text* t = UiKit::PlacedLabel(parent, name, style, size, at);
  t->SetAlignment(align);
  // Rows show names chosen by players; without rich text, markup in a name appears as plain
  // characters.
  t->SetSupportRichText(false);
  return t;
}

// Builds one empty row view. The child names given here are the ones FillRowWith and
// ShowRowPortrait look for, so renaming a child on one side makes that part stay unfilled without
// an error.
SceneObject* MakeRow(SceneObject* content, int index, float width) {
  Image* card = UiKit::Panel(content, "Row" + std::to_string(index + 1),
                             {width, RankListController::kRowHeight}, "Sprites/card");
  SceneObject* row = card->gameObject();
  RectTransform* rect = RectTransform::Of(*row);
  // Anchored to the top centre of the content, so rows run downwards at negative y and keep their
  // places when the content gets taller.
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetAnchoredPosition({0, -static_cast<float>(index) * (RankListController::kRowHeight +
                                                              RankListController::kRowGap)});
  // Made first so that the highlight is drawn beneath the texts and pictures that follow.
  Image* mine = UiKit::Panel(row, "Mine", {width, RankListController::kRowHeight}, "Sprites/card");
  mine->SetColor(Color::FromBytes(0xFF, 0xE9, 0x9E));
  mine->gameObject()->SetActive(false);
  const float left = -width / 2;
  UiKit::Picture(row, "Medal", "Leagues/Medal/1", {84, 84}, {left + 70, 0});
  // Shares its spot with the medal; FillRowWith shows one or the other.
  Label(row, "Place", TextStyle::kHeading, {110, 80}, {left + 70, 0});
  SceneObject* head = UiKit::Node("Head", row, {92, 92});
  RectTransform::Of(*head)->SetAnchoredPosition({left + 185, 0});
  head->AddComponent<RawImage>()->SetTexture(portraits::Default());
  Label(row, "Name", TextStyle::kHeading, {290, 80}, {left + 395, 0}, TextAnchor::kMiddleLeft);
  Text* change = Label(row, "Change", TextStyle::kCaption, {100, 60}, {left + 610, 0});
  change->SetColor(Style::kTextMuted);
  Text* stars = Label(row, "Stars", TextStyle::kHeading, {130, 80}, {left + 720, 0});
  stars->SetColor(Style::kTextDark);
  Text* reward = Label(row, "Reward", TextStyle::kCaption, {110, 60}, {left + 830, 0});
  reward->SetColor(Color::FromBytes(0xE0, 0x98, 0x1C));
  // Lets the own row hide under its floating copy.
  row->AddComponent<CanvasGroup>();
  // Stays off until FillRowWith gives it a player.
  row->SetActive(false);
  return row;
}

}  // namespace

void UserRankDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Modal("");
  options.width = 1000;
  RegisterDialog<UserRankDialog>(
      DialogNames::UserRankDialog, options, [](DialogFrame& frame, UserRankDialog& dialog) {
        dialog.closeButton = frame.closeButton();
        const float width = frame.contentWidth();
        // The controller lives on the dialog's root and goes away with it; the lines below hand it
        // the parts it will fill.
        RankListController* c = frame.root()->AddComponent<RankListController>();
        dialog.controller = c;
        SceneObject* head = frame.AddBlock("Title", 190);
        c->leagueIcon = UiKit::Picture(head, "Icon", LeagueIconPath(1), {150, 150}, {-300, 0});
        c->titleText = Label(head, "TitleText", TextStyle::kTitle, {520, 90}, {90, 30});
        Text* left = Label(head, "ExpireTime", TextStyle::kBody, {520, 60}, {90, -45});
        left->SetColor(Style::kTextMuted);
        c->expireTimeText = left;

        SceneObject* strip = frame.AddBlock("Leagues", 130);
        for (int k = 0; k < 5; ++k) {
          Button* b = UiKit::MakeButton(strip, "League" + std::to_string(k + 1), "",
                                        ButtonKind::kSecondary, {150, 120});
          // Centred around the third league: the five buttons stand at -340, -170, 0, 170 and 340.
          RectTransform::Of(*b->gameObject())->SetAnchoredPosition({(k - 2) * 170.0f, 0});
          Image* chosen = UiKit::Panel(b->gameObject(), "Chosen", {150, 120}, "Sprites/card");
          chosen->SetColor(Color::FromBytes(0xFF, 0xE9, 0x9E));
          chosen->gameObject()->SetActive(false);
          UiKit::Picture(b->gameObject(), "Icon", LeagueIconPath(k + 1), {96, 96});
          c->leagueButtons[static_cast<size_t>(k)] = b;
        }

        SceneObject* block = frame.AddBlock("List", 980);
        SceneObject* list = team_ui::ScrollList(block, "Scroll", {width, 980}, {0, 0});
        SceneObject* content = list->FindPath("Viewport/Content");
        c->content = content;
        // All row views are built once, up to the limit the paging rules use, and are then reused
        // for every league. The order of creation is the slot number.
        for (int i = 0; i < rank_rules::kMaxRows; ++i) {
          c->rankItems.emplace_back(MakeRow(content, i, width - 20));
        }
        c->loading = team_ui::Loading(block);
        Text* offline = Label(block, "Offline", TextStyle::kBody, {width - 80, 200}, {0, 0});
        offline->SetText(RankListController::kOfflineText);
        offline->SetColor(Style::kTextMuted);
        // Hidden until a request fails with no list to show.
        offline->gameObject()->SetActive(false);
        c->offline = offline->gameObject();

        Image* self =
            UiKit::Panel(frame.AddBlock("Self", 150), "Card", {width, 140}, "Sprites/card");
        SceneObject* area = self->gameObject();
        c->selfArea = area;
        // The light of the rank count-down stays inside the card.
        area->AddComponent<RectMask2D>();
        Image* light = UiKit::Panel(area, "Light", {140, 140}, "Sprites/card");
        light->SetColor(Color{1, 1, 1, 0.55f});
        // Switched on by PlayRankRaise; it is made before the icon and texts and so is drawn
        // behind them.
        light->gameObject()->SetActive(false);
        c->selfLight = light->gameObject();
        c->selfIcon =
            UiKit::Picture(area, "League", LeagueIconPath(1), {100, 100}, {-width / 2 + 70, 0});
        SceneObject* portrait = UiKit::Node("Head", area, {96, 96});
        RectTransform::Of(*portrait)->SetAnchoredPosition({-width / 2 + 185, 0});
        c->selfHead = portrait->AddComponent<RawImage>();
        c->selfName = Label(area, "Name", TextStyle::kHeading, {300, 70}, {-width / 2 + 395, 22},
                            TextAnchor::kMiddleLeft);
        c->selfPromotion = Label(area, "Promotion", TextStyle::kCaption, {300, 50},
                                 {-width / 2 + 395, -35}, TextAnchor::kMiddleLeft);
        Text* stars = Label(area, "Stars", TextStyle::kHeading, {200, 60}, {190, 24});
        c->selfStars = stars;
        Text* timeLeft = Label(area, "TimeLeft", TextStyle::kCaption, {300, 50}, {150, -36});
        timeLeft->SetColor(Style::kTextMuted);
        c->selfTimeLeft = timeLeft;
        c->selfRank = Label(area, "Rank", TextStyle::kTitle, {200, 90}, {width / 2 - 110, 0});
        frame.AddSpace(Style::kSpaceM);
        std::vector<Button*> buttons = frame.AddButtonRow(
            {{"Leagues", ButtonKind::kSecondary}, {"Help", ButtonKind::kSecondary}});
        // The buttons come back in the order of the list above, so the indexes here must follow
        // it.
        buttons[0]->gameObject()->SetName("ChooseLeagueButton");
        buttons[1]->gameObject()->SetName("HelpButton");
        dialog.chooseButton = buttons[0];
        dialog.helpButton = buttons[1];
      });
}

}  // namespace qv
