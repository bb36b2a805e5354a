#pragma once
// The weekly rank screen "UserRankDialog" and its dialogs: the league chooser, last week's
// reward, the promotion, the league help and the short "Ranking Up" note. The screen's
// controller asks the game server for the week's groups and shows one league's rows, ten at a
// time over pre-made rows, with the player's own area and the week's countdown.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/app_event_dispatcher.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "social/weekly_records.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_social.h"

namespace qv {

class Button;
class Image;
class LoginUserInfo;
class RawImage;
class SceneObject;
class Text;

// The rules of the screen that read and write only the preferences.
namespace rank_rules {
constexpr int kPageRows = 10;
constexpr int kMaxRows = 100;
// Rows to build for the next page (from, to), or nullopt when none is due: the first page
// always, each next one when the list was scrolled past the pages built so far.
std::optional<std::pair<int, int>> NextPage(int itemIndex, float contentY, float pageHeight,
                                            int modelCount);
// Takes a snapshot of a league's order at most once a day; id to its place (from 0) in it.
std::map<std::string, int> UpdateRankSnapshot(int league, const std::vector<RankUserInfo>& rows,
                                              long long serverNow);
// Whether last week's reward was already received, remembering the week it was asked for.
bool CheckUserIsGetRankReward(const WeeklyRankingData& data);
// Whether last week's reward dialog is due for this data (a result with stars, not received).
bool IsLastWeekRewardDue(const WeeklyRankingData& data);
// Coins of a reward dialog that opened but did not hand them out yet (a run that ended first).
int PendingRewardCoins();
void SetPendingRewardCoins(int coins);
// Hands out pending coins once; the number handed out.
int GrantPendingReward();
// Marks last week's reward received here and on the server; a call that fails is sent again
// by the next reward check (sent from the kept host, else from `fallback`).
void SendRewardReceived(SceneObject* fallback);
// Whether the server has not confirmed a received reward yet.
bool RewardReceiveUnsent();

// Row pitch of the list in content units.
constexpr float kRowPitch = 124;

// The number a reply's text field holds; 0 when it holds none.
int ParseInt(const std::string& text);
void SetText(const Ref<Text>& text, const std::string& value);

// The list is built all at once (the own row shown at its old place) after a climb inside the
// top 100; otherwise page by page.
bool BuildsFullList(int current, int last);

// What the own row plays on opening, from this week's ranking and the one seen last time.
enum class RankCelebration { kNone, kClimb, kPopIn, kCountDown };
RankCelebration ChooseCelebration(int current, int last);

// What a row view of the full list shows before a climb: the model at `model` with `place`.
struct RowFill {
  int model = 0;
  int place = 0;
  bool own = false;
};
// Row view `slot` of the list built all at once, with the own player now at `ownPosition`
// (from 0) and last seen at place `last`; `rows` models in all.
RowFill FullListRow(int slot, int ownPosition, int last, int rows);
// The view the own row starts its climb from (its old place, kept inside the list).
int ClimbStartSlot(int ownPosition, int last, int rows);
// Steps of a climb from view `from` up to place `rank` (from 1): one per row passed.
int ClimbSteps(int from, int rank);
// Waits between the numbers of the own area's count-down over `raise` places.
std::vector<float> CountDownWaits(int raise);

// Whether the log-in guide is due for a guest in `league` now; when it is, it is marked offered
// for that league (kept across restarts). A Facebook log-in marks every league.
bool TakeLoginGuide(int league, bool loggedIn, bool facebook, int ranking);
}  // namespace rank_rules

// Own-row animations.
enum class RankAnimation { GoUp = 0, GoDown = 1, Join = 2, Out = 3 };

class RankListController : public Component {
 public:
  // Set by the template.
  Ref<SceneObject> content;
  std::vector<Ref<SceneObject>> rankItems;
  Ref<Text> expireTimeText;
  Ref<Text> titleText;
  Ref<Image> leagueIcon;
  Ref<SceneObject> loading;
  // Shown over the empty list when the server could not be asked.
  Ref<SceneObject> offline;
  std::array<Ref<Button>, 5> leagueButtons;
  Ref<Text> selfName, selfStars, selfRank, selfPromotion, selfTimeLeft;
  Ref<Image> selfIcon;
  Ref<RawImage> selfHead;
  Ref<SceneObject> selfArea, selfLight;

  std::optional<WeeklyRankingData> _weeklyRankingData;
  int currentShowLeagueLevel = -1;
  std::vector<RankUserInfo> models;
  int itemIndex = 0;
  float contentPosY = 0;
  std::map<std::string, int> lastRankListDic;
  bool request_over = false;
  bool isShowRewardExpireTime = false;
  long long expireSeconds = 0;
  // The list is the screen itself here, so the climb's note shows unless told otherwise.
  bool isTabPageInRankList = true;
  bool isEnteredTabRanking = false;
  std::string myId;
  // Row views in use, in build order, and the one showing the player.
  std::vector<Ref<SceneObject>> items;
  Ref<SceneObject> myItem;
  Ref<SceneObject> myItemCopy;
  Sequence rankSequence;
  static constexpr int doAnimItemCount = 10;

  static constexpr const char* kOfflineText =
      "The league could not be loaded.\nCheck your connection and open it again.";
  static constexpr float kRowHeight = 116;
  static constexpr float kRowGap = 8;
  // A Facebook log-in from the list pays once per run, as the settings page's does.
  static constexpr int kFacebookLoginCoins = 200;
  static constexpr const char* kLoginRewardClaimedTip = "Ever claimed login rewards!";

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  // A run that ends on the list keeps the place seen, as closing it does.
  void OnApplicationQuit() override { KeepLastRank(); }
  void OnApplicationPause(bool paused) override {
    if (paused) KeepLastRank();
  }
  void KeepLastRank();
  void RequestWeeklyRank(bool force);
  void OnApiSuccess(const std::string& text);
  void ShowLeague(int league);
  void LoadNextPage();
  void SetLeagueTitle(int league);
  void UpdateSelfArea();
  void CheckLastWeekReward();
  int OwnLeague() const;
  int ActiveRows() const;
  // Plays an own-row animation (GoUp climbs to `rank`, Join pops the row in).
  void PartRank(RankAnimation animation, int rank = 0);
  void PlayEntranceAnimation();
  void PlayRankRaise(int last, int rank);
  void CheckLoginGuide();
  bool climbing() const;
  void Update() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void OnRefresh(AppEventBase& event);
  void OnLoginSuccess(AppEvent<std::shared_ptr<LoginUserInfo>>& event);
  void OnLogout(AppEvent<bool>& event);
  void ResetRows();
  void BuildFullList(int last);
  void FillRow(int position);
  void FillRowWith(int slot, const RankUserInfo& player, int place, bool own, int change);
  void ShowRowPortrait(int slot, const std::string& url);
  void RenumberRows();
  int ChangeOf(int model) const;
  float MaxScroll() const;
  void PlayRankChange(int current, int last);
  void AniGoUp(int rank);
  void AniJoin();
  void EndCelebration();
  SceneObject* MakeSelfRowCopy(float scale);
  void SetStrip(int league);
  bool bound_ = false;
  bool builtAllAtOnce_ = false;
  bool joinPending_ = false;
  int applied_ = 0;
  std::vector<Tween> entrance_;
  Sequence light_;
  std::vector<std::string> rowUrls_;
};

class UserRankDialog : public DialogBase {
 public:
  Ref<RankListController> controller;
  Ref<Button> closeButton, helpButton, chooseButton;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  Sequence GetShowAnimation() override { return Sequence(); }
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class ChooseLeagueDialog : public DialogBaseT<ChooseLeagueDialogContext> {
 public:
  std::array<Ref<Button>, 5> leagueButtons;
  std::array<Ref<SceneObject>, 5> hooks;
  Ref<Image> progress;
  Ref<Button> closeButton;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  Sequence GetShowAnimation() override { return Sequence(); }
  static void RegisterTemplate();
  // Length of the path's bar for the own league.
  static float ProgressOf(int league);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class RankRewardDialog : public DialogBaseT<RankRewardDialogContext> {
 public:
  Ref<Text> titleText, starsText, placeText, coinsText;
  Ref<Image> medal;
  Ref<Button> collectButton, closeButton;
  int coins = 0;
  bool handedOut = false;
  LeagueChange change = LeagueChange::Invariant;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void OnCollectClicked();
  void Dispose() override;
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class GetNewLeagueDialog : public DialogBaseT<GetNewLeagueDialogContext> {
 public:
  Ref<Image> icon, medal;
  Ref<Text> nameText;
  Ref<Button> closeButton;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void OnCloseClicked();
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class LeagueHelpDialog : public DialogBase {
 public:
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class RankingUpDialog : public DialogBaseT<RankingUpDialogContext> {
 public:
  static constexpr const char* kName = "RankingUpDialog";
  Ref<Text> messageText;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// The league picture of league 1 to 5 (others: Iron).
std::string LeagueIconPath(int league);
void RegisterRankDialogs();

}  // namespace qv
