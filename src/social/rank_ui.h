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

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "social/weekly_records.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_social.h"

namespace qv {

class Button;
class Image;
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
}  // namespace rank_rules

class RankListController : public Component {
 public:
  // Set by the template.
  Ref<SceneObject> content;
  std::vector<Ref<SceneObject>> rankItems;
  Ref<Text> expireTimeText;
  Ref<Text> titleText;
  Ref<Image> leagueIcon;
  Ref<SceneObject> loading;
  std::array<Ref<Button>, 5> leagueButtons;
  Ref<Text> selfName, selfStars, selfRank, selfPromotion;
  Ref<Image> selfIcon;
  Ref<SceneObject> selfArea;

  std::optional<WeeklyRankingData> _weeklyRankingData;
  int currentShowLeagueLevel = -1;
  std::vector<RankUserInfo> models;
  int itemIndex = 0;
  float contentPosY = 0;
  std::map<std::string, int> lastRankListDic;
  bool request_over = false;
  bool isShowRewardExpireTime = false;
  long long expireSeconds = 0;

  static constexpr float kRowHeight = 116;
  static constexpr float kRowGap = 8;

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void RequestWeeklyRank(bool force);
  void OnApiSuccess(const std::string& text);
  void ShowLeague(int league);
  void LoadNextPage();
  void SetLeagueTitle(int league);
  void UpdateSelfArea();
  void CheckLastWeekReward();
  int OwnLeague() const;
  int ActiveRows() const;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void FillRow(int position);
  void SetStrip(int league);
  bool bound_ = false;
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
  Ref<Text> messageText;
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// The league picture of league 1 to 5 (others: Iron).
std::string LeagueIconPath(int league);
void RegisterRankDialogs();

}  // namespace qv
