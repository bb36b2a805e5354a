// The weekly rank screen: its controller, the rules it keeps in the preferences and its template.
#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/server/level_api.h"
#include "services/server/sync_data.h"
#include "social/rank_ui.h"
#include "social/team_ui.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

constexpr const char* kUserLastRank = "user_last_rank";
constexpr const char* kRankExpireTime = "rank_expire_time";
constexpr const char* kIsGetRankReward = "is_get_rank_reward";
constexpr const char* kMaxLeagueLevel = "max_league_level";
constexpr const char* kMaxStarsOfWeek = "max_stars_of_week";
constexpr const char* kCurrentLeagueLevel = "current_league_level";
// Coins of a reward dialog that has opened but not handed them out yet.
constexpr const char* kPendingReward = "rank_reward_pending_coins";

int ParseInt(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

std::string Join(const std::vector<RankUserInfo>& rows) {
  std::string joined;
  for (const RankUserInfo& row : rows) joined += row.Id + "/";
  return joined;
}

}  // namespace

std::string LeagueIconPath(int league) {
  if (league < 1 || league > 5) league = 1;
  return "Leagues/Icon/" + std::to_string(league);
}

// --- rules kept in the preferences ------------------------------------------------------------

namespace rank_rules {

std::optional<std::pair<int, int>> NextPage(int itemIndex, float contentY, float pageHeight,
                                            int modelCount) {
  if (itemIndex > 0 && contentY < (static_cast<float>(itemIndex) - 1) * pageHeight) {
    return std::nullopt;
  }
  const int from = std::max(itemIndex, 0) * kPageRows;
  const int count = std::min({modelCount, from + kPageRows, kMaxRows});
  if (from >= count) return std::nullopt;
  return std::make_pair(from, count);
}

std::map<std::string, int> UpdateRankSnapshot(int league, const std::vector<RankUserInfo>& rows,
                                              long long serverNow) {
  const std::string n = std::to_string(league - 1);
  const std::string listKey = "last_ranking_list_" + n;
  const std::string timeKey = "last_renovate_time_" + n;
  using Stamp = PrefsStore::DateTime;
  const Stamp now{std::chrono::seconds(serverNow)};
  const Stamp taken = PrefsStore::GetDateTime(timeKey, Stamp::min());
  const bool stale = taken == Stamp::min() || now - taken >= std::chrono::hours(24);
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
    if (slash > start) places[stored.substr(start, slash - start)] = place++;
    start = slash + 1;
  }
  return places;
}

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

bool IsLastWeekRewardDue(const WeeklyRankingData& data) {
  if (!data.myLastInfo) return false;
  const WeeklyLastResult& last = *data.myLastInfo;
  return ParseInt(last.Starts) != 0 && !last.IsReceive;
}

int PendingRewardCoins() { return PrefsStore::GetInt(kPendingReward, 0); }

void SetPendingRewardCoins(int coins) {
  PrefsStore::SetInt(kPendingReward, std::max(0, coins));
  PrefsStore::Save();
}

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

}  // namespace rank_rules

// --- RankListController -----------------------------------------------------------------------

void RankListController::Start() {
  if (bound_) return;
  bound_ = true;
  // Coins of a reward dialog whose run ended before it handed them out.
  rank_rules::GrantPendingReward();
  for (int k = 0; k < 5; ++k) {
    if (Button* b = leagueButtons[static_cast<size_t>(k)].get()) {
      b->onClick().AddListener([self = Ref<RankListController>(this), league = k + 1] {
        RankListController* c = self.get();
        if (c && league != c->currentShowLeagueLevel) c->ShowLeague(league);
      });
    }
  }
  UpdateSelfArea();
  if (models.empty()) {
    if (SceneObject* l = loading.get()) l->SetActive(true);
    RequestWeeklyRank(true);
  }
}

void RankListController::OnDestroy() {
  if (_weeklyRankingData && _weeklyRankingData->myItem) {
    PrefsStore::SetInt(kUserLastRank, _weeklyRankingData->myItem->Ranking);
    PrefsStore::Save();
  }
  for (auto& b : leagueButtons) {
    if (Button* button = b.get()) button->onClick().RemoveAllListeners();
  }
}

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
  };
  api.Request(force);
}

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
  std::string plain = text;
  if (AppGlobals::PlatformAPI) {
    if (auto decoded = AppGlobals::PlatformAPI->eud(text)) plain = *decoded;
  }
  std::optional<WeeklyRankingData> parsed = WeeklyRankingData::Parse(plain);
  if (!parsed) {
    Log::Warning("rank: the weekly ranking reply is not JSON; the list is kept");
    return;
  }
  request_over = true;
  _weeklyRankingData = std::move(parsed);
  const auto& groups = _weeklyRankingData->rankListInfos;
  if (groups.empty() || static_cast<int>(groups.size()) < currentShowLeagueLevel) return;
  if (_weeklyRankingData->expireTime) {
    expireSeconds = std::atoll(_weeklyRankingData->expireTime->c_str());
    isShowRewardExpireTime = expireSeconds > 0;
  }
  const int own = OwnLeague();
  if (_weeklyRankingData->myItem) {
    const RankUserInfo& me = *_weeklyRankingData->myItem;
    PrefsStore::SetInt(kCurrentLeagueLevel, me.LeagueLevel);
    PrefsStore::Save();
  }
  UpdateSelfArea();
  ShowLeague(own);
  const bool received = rank_rules::CheckUserIsGetRankReward(*_weeklyRankingData);
  // Received here but the server did not hear of it: it is told again.
  if (received && rank_rules::RewardReceiveUnsent() && _weeklyRankingData->myLastInfo &&
      !_weeklyRankingData->myLastInfo->IsReceive) {
    rank_rules::SendRewardReceived(gameObject());
  }
  if (!received) {
    Ref<RankListController> self(this);
    DelayScheduler::Schedule(
        2.5f,
        [self] {
          if (RankListController* c = self.get()) c->CheckLastWeekReward();
        },
        self);
  }
}

void RankListController::ShowLeague(int league) {
  if (!_weeklyRankingData || league < 1 ||
      league > static_cast<int>(_weeklyRankingData->rankListInfos.size())) {
    return;
  }
  currentShowLeagueLevel = league;
  for (auto& row : rankItems) {
    if (SceneObject* r = row.get()) r->SetActive(false);
  }
  models = _weeklyRankingData->rankListInfos[static_cast<size_t>(league - 1)].FriendItems;
  itemIndex = 0;
  contentPosY = 0;
  lastRankListDic = rank_rules::UpdateRankSnapshot(league, models, SyncData::GetServerTimestamp());
  if (SceneObject* c = content.get()) RectTransform::Of(*c)->SetAnchoredPosition({0, 0});
  SetLeagueTitle(league);
  SetStrip(league);
  LoadNextPage();
}

int RankListController::ActiveRows() const {
  int n = 0;
  for (const auto& row : rankItems) {
    if (SceneObject* r = row.get(); r && r->activeSelf()) ++n;
  }
  return n;
}

void RankListController::LoadNextPage() {
  SceneObject* c = content.get();
  const float y = c ? RectTransform::Of(*c)->anchoredPosition().y : 0;
  const float page = (kRowHeight + kRowGap) * rank_rules::kPageRows - 2 * kRowHeight;
  auto due = rank_rules::NextPage(itemIndex, y, page, static_cast<int>(models.size()));
  if (!due) return;
  for (int i = due->first; i < due->second; ++i) {
    // A player without a star this week has no row.
    if (models[static_cast<size_t>(i)].Stars >= 1) FillRow(i);
  }
  ++itemIndex;
  if (c) {
    RectTransform::Of(*c)->SetSizeDelta(
        {0, static_cast<float>(due->second) * (kRowHeight + kRowGap) + 40});
  }
}

void RankListController::FillRow(int i) {
  if (i < 0 || i >= static_cast<int>(rankItems.size())) return;
  SceneObject* row = rankItems[static_cast<size_t>(i)].get();
  if (!row) return;
  const RankUserInfo& player = models[static_cast<size_t>(i)];
  row->SetActive(true);
  const std::string myId = _weeklyRankingData && _weeklyRankingData->myItem
                               ? _weeklyRankingData->myItem->Id
                               : std::string();
  const int place = i + 1;
  auto text = [row](const char* name, const std::string& value) {
    if (SceneObject* o = row->FindPath(name)) {
      if (Text* t = o->GetComponent<Text>()) t->SetText(value);
    }
  };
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
  // Against the day's snapshot; a player new to it rises from below the list.
  auto known = lastRankListDic.find(player.Id);
  const int change =
      known != lastRankListDic.end() ? known->second - i : static_cast<int>(models.size()) + 1;
  if (SceneObject* o = row->FindPath("Change")) {
    Text* t = o->GetComponent<Text>();
    o->SetActive(change != 0);
    if (t && change != 0) {
      t->SetText((change > 0 ? "+" : "-") + std::to_string(std::abs(change)));
      t->SetColor(change > 0 ? Color::FromBytes(0x19, 0x75, 0x08)
                             : Color::FromBytes(0x8A, 0x03, 0x20));
    }
  }
  if (SceneObject* bg = row->FindPath("Mine")) bg->SetActive(!myId.empty() && player.Id == myId);
}

void RankListController::SetLeagueTitle(int league) {
  league = std::clamp(league, 1, 5);
  SetText(titleText, std::string(LeagueName(league)) + " League");
  if (Image* i = leagueIcon.get()) i->SetSpritePath(LeagueIconPath(league));
}

void RankListController::SetStrip(int league) {
  for (int k = 0; k < 5; ++k) {
    Button* b = leagueButtons[static_cast<size_t>(k)].get();
    if (!b) continue;
    if (SceneObject* mark = b->gameObject()->FindPath("Chosen")) mark->SetActive(k + 1 == league);
  }
  // The own area shows only in the player's own league.
  if (SceneObject* area = selfArea.get()) area->SetActive(league == OwnLeague() || !request_over);
}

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
      if (t->text() != value) t->SetText(value);
    }
    // The week ended while the screen is open: the next week's groups are asked for.
    if (left <= 0 && request_over) {
      isShowRewardExpireTime = false;
      RequestWeeklyRank(true);
    }
  }
  // Pages follow the list's scrolling.
  if (SceneObject* c = content.get(); c && !models.empty()) {
    const float y = RectTransform::Of(*c)->anchoredPosition().y;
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
  t->SetSupportRichText(false);
  return t;
}

SceneObject* MakeRow(SceneObject* content, int index, float width) {
  Image* card = UiKit::Panel(content, "Row" + std::to_string(index + 1),
                             {width, RankListController::kRowHeight}, "Sprites/card");
  SceneObject* row = card->gameObject();
  RectTransform* rect = RectTransform::Of(*row);
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetAnchoredPosition({0, -static_cast<float>(index) * (RankListController::kRowHeight +
                                                              RankListController::kRowGap)});
  Image* mine = UiKit::Panel(row, "Mine", {width, RankListController::kRowHeight}, "Sprites/card");
  mine->SetColor(Color::FromBytes(0xFF, 0xE9, 0x9E));
  mine->gameObject()->SetActive(false);
  const float left = -width / 2;
  UiKit::Picture(row, "Medal", "Leagues/Medal/1", {84, 84}, {left + 70, 0});
  Label(row, "Place", TextStyle::kHeading, {110, 80}, {left + 70, 0});
  Label(row, "Name", TextStyle::kHeading, {380, 80}, {left + 340, 0}, TextAnchor::kMiddleLeft);
  Text* change = Label(row, "Change", TextStyle::kCaption, {110, 60}, {left + 600, 0});
  change->SetColor(Style::kTextMuted);
  Text* stars = Label(row, "Stars", TextStyle::kHeading, {130, 80}, {left + 720, 0});
  stars->SetColor(Style::kTextDark);
  Text* reward = Label(row, "Reward", TextStyle::kCaption, {110, 60}, {left + 830, 0});
  reward->SetColor(Color::FromBytes(0xE0, 0x98, 0x1C));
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
        for (int i = 0; i < rank_rules::kMaxRows; ++i) {
          c->rankItems.emplace_back(MakeRow(content, i, width - 20));
        }
        c->loading = team_ui::Loading(block);

        Image* self =
            UiKit::Panel(frame.AddBlock("Self", 150), "Card", {width, 140}, "Sprites/card");
        SceneObject* area = self->gameObject();
        c->selfArea = area;
        c->selfIcon =
            UiKit::Picture(area, "League", LeagueIconPath(1), {100, 100}, {-width / 2 + 70, 0});
        c->selfName = Label(area, "Name", TextStyle::kHeading, {330, 70}, {-width / 2 + 300, 22},
                            TextAnchor::kMiddleLeft);
        c->selfPromotion = Label(area, "Promotion", TextStyle::kCaption, {330, 50},
                                 {-width / 2 + 300, -35}, TextAnchor::kMiddleLeft);
        Text* stars = Label(area, "Stars", TextStyle::kHeading, {200, 70}, {180, 0});
        c->selfStars = stars;
        c->selfRank = Label(area, "Rank", TextStyle::kTitle, {200, 90}, {width / 2 - 110, 0});
        frame.AddSpace(Style::kSpaceM);
        std::vector<Button*> buttons = frame.AddButtonRow(
            {{"Leagues", ButtonKind::kSecondary}, {"Help", ButtonKind::kSecondary}});
        buttons[0]->gameObject()->SetName("ChooseLeagueButton");
        buttons[1]->gameObject()->SetName("HelpButton");
        dialog.chooseButton = buttons[0];
        dialog.helpButton = buttons[1];
      });
}

}  // namespace qv
