#pragma once
// The dialogs that close an online battle. "MoleOnlineResultDialog" ranks the participants and
// settles: in the Boggle battle the first three rows earn 30, 20 and 10 coins, and the user's
// share flies into the piggy bank (the coin balance does not change); it also counts the battle for
// the battle event's win task and shows that task's bar. "MoleOnlineDiedDialog" (pay 100 coins to
// go on) and "MoleOnlineQuitDialog" (confirm leaving) serve the online whac-a-mole battle.
//
// Paths:
// MoleOnlineResultDialog/View/{Title,Rows/Row<i>,TaskProgress,PigHolder/PigBank,Buttons/Back,
// Buttons/Restart}; each row Row<i>/{Head,Name,Coins,Score,Reward,Crown}; the task bar
// TaskProgress/{Text,Bar/Fill,Reward<i>}. The restart button reads "Play" (a new match) or "Done"
// (home) once this win completes the event's task.
#include <memory>
#include <string>
#include <vector>

#include "battles/battle_player_info.h"
#include "core/events/app_event.h"
#include "core/player/play_mode.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "services/server/activity_detail.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_battles.h"

namespace qv {

class Button;
class Image;
class PigBank;
class RawImage;
class RectTransform;
class Text;

class TaskRewardItem : public Component {
 public:
  Ref<Image> claimedFlag;
  Ref<Image> box;
  TargetInfo _taskInfo;
  void SetInfo(const TargetInfo& target);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class TaskProgressView : public Component {
 public:
  Ref<Text> progressText;
  Ref<SceneObject> progressMask;  // its rect is the bar
  std::vector<Ref<Image>> lines;
  std::vector<Ref<TaskRewardItem>> rewardItems;
  int maxSize = 810;
  int minSize = 8;
  Sequence sequence;
  int currentProgress = 0;
  std::shared_ptr<ActivityDetail> _activityInfo;

  // The bar (Text, Bar/Fill, Bar/Line<i>, Reward<i>) under `parent`, 810 wide.
  static TaskProgressView* Build(SceneObject* parent);
  void SetData(std::shared_ptr<ActivityDetail> activity, int progress);
  void ProgressAdd(PlayMode mode, std::function<void()> callback);
  void OnDestroy() override { sequence.Kill(); }
  int Target() const;
  float WidthFor(float progress) const;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class ResultRankItem : public Component {
 public:
  Ref<Text> nameText;
  Ref<Text> coinText;
  Ref<Text> ScoreText;
  Ref<Text> rewardCoinText;
  Ref<SceneObject> rewardTransform;
  Ref<SceneObject> kingHat;
  Ref<Image> bg;
  Ref<SceneObject> coinImg;
  Ref<RawImage> headPortrait;
  // The whac-a-mole battle's finish bar (its fill's width runs from minSize to maxSize).
  Ref<SceneObject> progressContainer;
  Ref<SceneObject> progressMask;
  int minSize = 8;
  int maxSize = 591;
  // Where flying coins leave from and land.
  Ref<SceneObject> flyCoinContainer;
  int initCoins = 0;
  int receivedCount = 0;
  std::shared_ptr<BattlePlayerInfo> PlayerInfo;
  PlayMode playMode = PlayMode::Boggle;
  Sequence sendCoinSeq;
  Sequence receiveCoinSeq;

  void SetData(std::shared_ptr<BattlePlayerInfo> info, bool gameOver, bool isFirst, PlayMode mode);
  Tween ShowProgress();
  void SetProgress();
  int GetSettlementCoins() const { return playMode == PlayMode::Boggle ? 10 : 50; }
  // Rank 0, 1, 2 earn 30, 20, 10; later ranks nothing.
  static int RankReward(int rankIndex) {
    return rankIndex >= 0 && rankIndex <= 2 ? 30 - 10 * rankIndex : 0;
  }
  void AddCoinAction(int rankIndex);
  void RefreshModeView();
  // A losing row of the whac-a-mole battle pays the winner's row (the player at most what the
  // player has).
  void SendCoinAction(ResultRankItem* winner);
  void DoReceiveAction(int amount);
  void DisplaySettlementCoins(int amount, bool plus);
  void DisplayLoseCoins() { DisplaySettlementCoins(GetSettlementCoins(), false); }
  void Dispose() {
    sendCoinSeq.Kill();
    receiveCoinSeq.Kill();
  }
  void OnDestroy() override { Dispose(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class MoleOnlineResultDialog : public IpadAdaptedDialogBaseT<MoleOnlineResultDialogContext> {
 public:
  static constexpr const char* kName = "MoleOnlineResultDialog";

  Ref<Text> titleTxt;
  Ref<Text> waitTips;
  Ref<Button> backButton;
  Ref<Button> restartButton;
  Ref<Text> restartButtonText;
  std::vector<Ref<ResultRankItem>> rankItems;
  Ref<SceneObject> winner;
  Ref<TaskProgressView> taskProgressView;
  Ref<PigBank> pigBank;
  Sequence sequence;
  bool isWin = false;
  bool isDone = false;
  int pigCoinsAdded = 0;

  static void ShowDialog(std::shared_ptr<MoleOnlineResultDialogContext> context);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  void Dispose() override;
  void OnRestartClicked();
  void GoHome();
  void ShowButtons();
  void OnAddCoinToPigBank(AppEvent<int, Vector3>& event);
  // The player was put out: this form waits for the others and then shows the winner.
  void OnRobotFinish(AppListEvent<std::shared_ptr<BattlePlayerInfo>>& event);
  void AddPigBankCoin(int coins, Vector3 position);

  static void RegisterTemplate();

 private:
  void StartSettlement();
  void AppendDecidedForm();
  void ShowUserOut();
  bool listening_ = false;
  bool listeningFinish_ = false;
};

class MoleOnlineQuitDialog : public DialogBaseT<DialogContextBase> {
 public:
  static constexpr const char* kName = "MoleOnlineQuitDialog";
  Ref<Button> yesBtn;
  static void ShowDialog();
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnYes();
  static void RegisterTemplate();
};

class MoleOnlineDiedDialog : public DialogBaseT<MoleOnlineDiedDialogContext> {
 public:
  static constexpr const char* kName = "MoleOnlineDiedDialog";
  static constexpr int kResumePrice = 100;
  Ref<Text> matchCountTxt;
  Ref<Text> resumePriceTxt;
  Ref<Image> circleImg;
  Ref<Button> resumeButton;
  Ref<Button> noThanksButton;
  bool isTranslate = false;
  Tween circleTween;

  static void ShowDialog(std::shared_ptr<MoleOnlineDiedDialogContext> context);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override;
  void Dispose() override;
  void OnResumeClick();
  void OnNoThanksClick() { FinishOnce(); }
  void FinishOnce();
  static void RegisterTemplate();
};

}  // namespace qv
