/*
 * Shows how a battle ended, takes and pays the coins, and asks a player who is out whether to go
 * on. The result dialog's SetContext picks one of two paths. A decided battle fills the rows, then
 * StartSettlement moves coins from row to row (Mole) or hands out rewards by rank (Boggle) before
 * the buttons appear. A player who is out early pays at once, and the final list arrives later
 * through OnRobotFinish. Rows count coins up or down for show, apart from the real credit changes.
 * Dispose removes the listeners and button bindings.
 */
#include "battles/battle_result_dialog.h"

#include <algorithm>
#include <utility>

#include "battles/mole_online_match_dialog.h"
#include "battles/portraits.h"
#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_navigator.h"
#include "core/util/app_globals.h"
#include "economy/bank_config.h"
#include "economy/pig_bank.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "guides/battle_event_tasks.h"
#include "minigames/club_records.h"
#include "services/analytics/behavior_log.h"
#include "services/images/picture_manager.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/fx/money_fly_animation.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

namespace {

std::string ModeName(PlayMode mode) { return mode == PlayMode::Boggle ? "Boggle" : "Mole"; }

void SetShown(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* s = o.get()) s->SetActive(shown);
}

}  // namespace

// ---- TaskRewardItem / TaskProgressView ----

void TaskRewardItem::SetInfo(const TargetInfo& target) {
  _taskInfo = target;
  // Claims are looked up by the target number, so a reward claimed later needs another SetInfo
  // before its flag shows.
  const bool claimed = BattleEventTasks::Instance().IsClaimed(target.target);
  if (Image* b = box.get()) b->gameObject()->SetActive(!claimed);
  if (Image* f = claimedFlag.get()) f->gameObject()->SetActive(claimed);
}

int TaskProgressView::Target() const { return _activityInfo ? _activityInfo->taskTarget() : 10; }

// Maps progress to a width between minSize and maxSize: 5 of 10 lands halfway. Progress past the
// target is cut to a full bar, and the floor of 1 on the target prevents a division by zero.
float TaskProgressView::WidthFor(float progress) const {
  const float target = static_cast<float>(std::max(1, Target()));
  return std::min(progress, target) / target * static_cast<float>(maxSize - minSize) +
         static_cast<float>(minSize);
}

void TaskProgressView::SetData(std::shared_ptr<ActivityDetail> activity, int progress) {
  _activityInfo = std::move(activity);
  currentProgress = progress;
  const int target = std::max(1, Target());
  if (Text* t = progressText.get())
    t->SetText("Wins: " + std::to_string(progress) + "/" + std::to_string(target));
  if (RectTransform* mask = progressMask ? RectTransform::Of(*progressMask) : nullptr)
    mask->SetSizeDelta({WidthFor(static_cast<float>(progress)), mask->sizeDelta().y});
  const std::vector<TargetInfo> targets =
      _activityInfo ? _activityInfo->targets : std::vector<TargetInfo>{};
  for (size_t i = 0; i < rewardItems.size(); ++i) {
    TaskRewardItem* item = rewardItems[i].get();
    if (!item) continue;
    item->gameObject()->SetActive(i < targets.size());
    if (i >= targets.size()) continue;
    // Places the reward along an 800 wide span centred on 0: for a target of 10, a reward at 5
    // wins sits at x = 0 and one at 10 wins at x = 400.
    RectTransform::Of(*item->gameObject())
        ->SetAnchoredPosition(
            {800.f / static_cast<float>(target) * static_cast<float>(targets[i].target) - 400.f,
             40});
    item->SetInfo(targets[i]);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    Image* line = lines[i].get();
    if (!line) continue;
    const bool shown = static_cast<int>(i) < target - 1;
    line->gameObject()->SetActive(shown);
    if (shown)
      RectTransform::Of(*line->gameObject())
          ->SetAnchoredPosition(
              {800.f / static_cast<float>(target) * static_cast<float>(i + 1) - 400.f, 0});
  }
}

// Animates one more win without touching currentProgress, so SetData must have been given the
// count before this win. A full bar skips the tween but still calls back, since the result dialog
// waits for that before it shows its buttons.
void TaskProgressView::ProgressAdd(PlayMode /*mode*/, std::function<void()> callback) {
  sequence.Kill();
  const int target = Target();
  if (currentProgress >= target) {
    if (callback) callback();
    return;
  }
  sequence = Sequence::Create();
  const int from = currentProgress;
  // Runs on unscaled time, so a slowed or paused game clock doesn't hold it back.
  sequence.Append(FromTo<float>(
                      [self = Ref<TaskProgressView>(this), target](float v) {
                        if (!self) return;
                        if (RectTransform* mask = self->progressMask
                                                      ? RectTransform::Of(*self->progressMask)
                                                      : nullptr)
                          mask->SetSizeDelta({self->WidthFor(v), mask->sizeDelta().y});
                        // The cast cuts off the fraction, so from 3 the label reads 3 until the
                        // tween reaches 4.
                        if (Text* t = self->progressText.get())
                          t->SetText("Wins: " + std::to_string(static_cast<int>(v)) + "/" +
                                     std::to_string(target));
                      },
                      static_cast<float>(from), static_cast<float>(from + 1), 0.6f)
                      .SetUpdate(UpdateType::kUnscaled));
  sequence.AppendCallback([callback] {
    if (callback) callback();
  });
  LinkTo(sequence, *this);
}

TaskProgressView* TaskProgressView::Build(SceneObject* parent) {
  TaskProgressView* view = parent->AddComponent<TaskProgressView>();
  Text* taskText = UiKit::PlacedLabel(parent, "Text", TextStyle::kBody, {600, 50}, {0, -50});
  view->progressText = Ref<Text>(taskText);
  SceneObject* bar = UiKit::Node("Bar", parent, {810, 30});
  Image* track = bar->AddComponent<Image>();
  track->SetSpritePath("Sprites/progress_bg");
  track->SetType(Image::Type::kSliced);
  Image* fill = UiKit::Picture(bar, "Fill", "Sprites/progress_fill", {8, 30});
  fill->SetType(Image::Type::kSliced);
  // Anchor and pivot sit on the left edge, so setting the width grows the fill to the right
  // instead of from its middle.
  RectTransform* fillRect = RectTransform::Of(*fill->gameObject());
  fillRect->SetAnchors({0, 0.5f}, {0, 0.5f});
  fillRect->SetPivot({0, 0.5f});
  fillRect->SetAnchoredPosition({0, 0});
  fill->SetColor(Style::kPrimary);
  view->progressMask = Ref<SceneObject>(fill->gameObject());
  for (int i = 0; i < 9; ++i) {
    Image* line = UiKit::Picture(bar, "Line" + std::to_string(i), "Sprites/rounded", {4, 30});
    line->SetColor(Style::kSurface);
    view->lines.emplace_back(line);
  }
  for (int i = 0; i < 3; ++i) {
    SceneObject* reward = UiKit::Node("Reward" + std::to_string(i), parent, {60, 60});
    TaskRewardItem* r = reward->AddComponent<TaskRewardItem>();
    Image* box = UiKit::Picture(reward, "Box", "Sprites/gift_box", {60, 60});
    Image* flag = UiKit::Picture(reward, "Claimed", "Sprites/circle", {40, 40});
    flag->SetColor(Style::kSuccess);
    r->box = Ref<Image>(box);
    r->claimedFlag = Ref<Image>(flag);
    view->rewardItems.emplace_back(r);
  }
  return view;
}

// ---- ResultRankItem ----

void ResultRankItem::SetData(std::shared_ptr<BattlePlayerInfo> info, bool /*gameOver*/,
                             bool isFirst, PlayMode mode) {
  // Resets the row as well as filling it, so it can be called again on the same row, as
  // ShowUserOut and OnRobotFinish do. The mode is stored first because RefreshModeView reads it.
  // Without a player record the resets still happen, while the old name and head stay.
  playMode = mode;
  PlayerInfo = std::move(info);
  receivedCount = 0;
  RefreshModeView();
  SetShown(kingHat, isFirst);
  if (Text* t = rewardCoinText.get()) t->SetText("");
  SetShown(rewardTransform, false);
  if (Text* t = ScoreText.get()) t->SetText("SCORE: 0");
  const MatchPlayerInfo* player = PlayerInfo ? PlayerInfo->MatchPlayerInfo.get() : nullptr;
  if (!player) return;
  if (Text* t = nameText.get()) t->SetText(player->playerName);
  if (RawImage* head = headPortrait.get()) {
    head->SetTexture(portraits::Default());
    if (!player->headUrl.empty()) {
      PictureManager::Load(head, player->headUrl,
                           [h = Ref<RawImage>(head)](std::shared_ptr<Texture> picture) {
                             if (h && picture) h->SetTexture(std::move(picture));
                           });
    }
  }
  // The user's count starts from the real credits, another player's from a random number. It is a
  // snapshot: later counts show initCoins plus or minus n, so SetData has to run before a payment
  // if that payment is to be counted down.
  initCoins = player->isUser ? UserItems::GetCredits() : Random::Global().Range(50, 1000);
  if (Text* t = coinText.get()) t->SetText(std::to_string(initCoins));
  if (Image* b = bg.get()) b->SetColor(player->isUser ? Style::kAccentLight : Style::kSurfaceAlt);
}

// Mole rows show the bar, Boggle rows the score; any other mode leaves both as they are.
void ResultRankItem::RefreshModeView() {
  if (playMode != PlayMode::Mole && playMode != PlayMode::Boggle) return;
  SetShown(progressContainer, playMode == PlayMode::Mole);
  if (Text* t = ScoreText.get()) t->gameObject()->SetActive(playMode == PlayMode::Boggle);
}

namespace {

void SetBarWidth(SceneObject* fill, float width) {
  if (!fill) return;
  RectTransform* rt = RectTransform::Of(*fill);
  rt->SetSizeDelta({width, rt->sizeDelta().y});
}

}  // namespace

// Returns the tween without linking it; the callers here append it to the dialog's sequence. A
// Mole bar with sizes 8 and 264 and half the target matched ends at 256 * 0.5 + 8 = 136.
Tween ResultRankItem::ShowProgress() {
  if (playMode == PlayMode::Mole) {
    const float finish = PlayerInfo ? PlayerInfo->FinishPro() : 0;
    return FromTo<float>(
        [self = Ref<ResultRankItem>(this)](float v) {
          if (self)
            SetBarWidth(self->progressMask.get(),
                        static_cast<float>(self->maxSize - self->minSize) * v +
                            static_cast<float>(self->minSize));
        },
        0.f, finish, 0.6f);
  }
  const int score = PlayerInfo ? PlayerInfo->score : 0;
  // Takes 0.1 s per point up to 0.6 s: a score of 3 counts up in 0.3 s, 6 and more in 0.6 s.
  return FromTo<float>(
      [self = Ref<ResultRankItem>(this)](float v) {
        if (self)
          if (Text* t = self->ScoreText.get())
            t->SetText("SCORE: " + std::to_string(static_cast<int>(v)));
      },
      0.f, static_cast<float>(score), std::min(static_cast<float>(score) * 0.1f, 0.6f));
}

// Jumps to the end state that ShowProgress tweens to; the two have to keep the same width formula.
void ResultRankItem::SetProgress() {
  if (playMode == PlayMode::Mole) {
    const float finish = PlayerInfo ? PlayerInfo->FinishPro() : 0;
    SetBarWidth(progressMask.get(),
                static_cast<float>(maxSize - minSize) * finish + static_cast<float>(minSize));
    return;
  }
  if (Text* t = ScoreText.get())
    t->SetText("SCORE: " + std::to_string(PlayerInfo ? PlayerInfo->score : 0));
}

// The Boggle reward: the badge pops for 0.5 s, then the number counts for 0.5 s, the 1 s that
// StartSettlement leaves room for. The tween is for show; the amount itself leaves the row as an
// event at the end.
void ResultRankItem::AddCoinAction(int rankIndex) {
  const int reward = RankReward(rankIndex);
  // An earlier run is stopped first so that two tweens don't write the same labels.
  receiveCoinSeq.Kill();
  SceneObject* badge = rewardTransform.get();
  if (badge) {
    badge->SetActive(true);
    badge->transform().SetLocalScale({0, 0, 1});
  }
  receiveCoinSeq = Sequence::Create();
  if (badge) receiveCoinSeq.Append(DOScale(badge->transform(), 1.f, 0.5f));
  receiveCoinSeq.Append(FromTo<float>(
      [self = Ref<ResultRankItem>(this)](float v) {
        if (!self) return;
        const int n = static_cast<int>(v);
        if (Text* t = self->rewardCoinText.get()) t->SetText("+" + std::to_string(n));
        if (Text* t = self->coinText.get()) t->SetText(std::to_string(self->initCoins + n));
      },
      0.f, static_cast<float>(reward), 0.5f));
  receiveCoinSeq.AppendCallback([self = Ref<ResultRankItem>(this), reward] {
    // Other rows and empty rewards stop here, so the user's coins alone are sent to the pig bank.
    if (!self || !self->PlayerInfo || !self->PlayerInfo->IsUser() || reward <= 0) return;
    SceneObject* from = self->coinImg ? self->coinImg.get() : self->gameObject();
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::ADD_COIN_TO_PIGBANK, reward,
                                                    from->transform().position());
  });
  LinkTo(receiveCoinSeq, *this);
}

namespace {

// The badge pops in over the given time.
void PopBadge(Sequence& seq, SceneObject* badge, float seconds) {
  if (!badge) return;
  badge->SetActive(true);
  badge->transform().SetLocalScale({0, 0, 1});
  // Joined, so what the caller adds next decides the timing: DoReceiveAction joins its count to
  // run beside the pop, SendCoinAction appends its count to run after it.
  seq.Join(DOScale(badge->transform(), 1.f, seconds));
}

}  // namespace

// One losing row pays the winner. The user can't pay more than they own: with a fee of 100 and
// credits of 30, 30 is taken, shown and passed on. Another player's row pays the full fee, as no
// credits are kept for it here. The user's credits change before the tweens start, so the payment
// doesn't depend on the animation.
void ResultRankItem::SendCoinAction(ResultRankItem* winnerRow) {
  int reward = GetSettlementCoins();
  if (PlayerInfo && PlayerInfo->IsUser()) {
    reward = std::min(reward, UserItems::GetCredits());
    if (reward > 0) UserItems::AddCredits(-reward, true, true);
  }
  sendCoinSeq.Kill();
  SceneObject* from = flyCoinContainer ? flyCoinContainer.get() : gameObject();
  SceneObject* to =
      winnerRow && winnerRow->flyCoinContainer ? winnerRow->flyCoinContainer.get() : nullptr;
  SceneObject* badge = rewardTransform.get();
  // No flight without a place to fly to or with nothing to pay; the badge and the count below
  // still run.
  if (to && reward > 0) {
    MoneyFlyAnimation::Show(&gameObject()->parent()->transform(), 10, from->transform().position(),
                            to->transform().position(), nullptr,
                            [self = Ref<ResultRankItem>(this)] {
                              // The badge shrinks once the flight calls back; by then the row or
                              // the badge may be gone.
                              SceneObject* b = self ? self->rewardTransform.get() : nullptr;
                              if (!b) return;
                              Sequence out = Sequence::Create();
                              out.AppendInterval(0.3f);
                              out.Append(DOScale(b->transform(), 0.f, 0.4f));
                              LinkTo(out, *self);
                            });
  }
  sendCoinSeq = Sequence::Create();
  PopBadge(sendCoinSeq, badge, 0.5f);
  sendCoinSeq.Append(FromTo<float>(
      [self = Ref<ResultRankItem>(this)](float v) {
        if (!self) return;
        const int n = static_cast<int>(v);
        if (Text* t = self->rewardCoinText.get()) t->SetText("-" + std::to_string(n));
        if (Text* t = self->coinText.get()) t->SetText(std::to_string(self->initCoins - n));
      },
      0.f, static_cast<float>(reward), 0.5f));
  sendCoinSeq.Join(DOShakeScale(transform(), 0.5f, 0.3f, 10, 90, true));
  // At 0.3 s, while this row's badge is still popping, the winner starts to count. The amount
  // handed over is the capped reward, so the winner gets what was really paid.
  sendCoinSeq.InsertCallback(0.3f, [winner = Ref<ResultRankItem>(winnerRow), reward] {
    if (winner) winner->DoReceiveAction(reward);
  });
  LinkTo(sendCoinSeq, *this);
}

// Called once for each paying row, adding to what came before. Three payments of 100 count 0 to
// 100, 100 to 200 and 200 to 300.
void ResultRankItem::DoReceiveAction(int amount) {
  // Taken before the add: the new tween starts at the full earlier sum, even if the killed one had
  // got no further than 80 of 100.
  const int base = receivedCount;
  receiveCoinSeq.Kill();
  receivedCount += amount;
  // The real credits move at once, outside the tween, so killing the tween costs the user nothing.
  if (PlayerInfo && PlayerInfo->IsUser() && amount > 0) UserItems::AddCredits(amount, true, true);
  receiveCoinSeq = Sequence::Create();
  PopBadge(receiveCoinSeq, rewardTransform.get(), 0.3f);
  receiveCoinSeq.Join(FromTo<float>(
      [self = Ref<ResultRankItem>(this), base](float v) {
        if (!self) return;
        const int n = base + static_cast<int>(v);
        if (Text* t = self->rewardCoinText.get()) t->SetText("+" + std::to_string(n));
        if (Text* t = self->coinText.get()) t->SetText(std::to_string(self->initCoins + n));
      },
      0.f, static_cast<float>(amount), 0.5f));
  LinkTo(receiveCoinSeq, *this);
}

// Display only: writes the final number and pops the badge, while no credits move. ShowUserOut
// takes the user's payment itself.
void ResultRankItem::DisplaySettlementCoins(int amount, bool plus) {
  if (Text* t = rewardCoinText.get()) t->SetText((plus ? "+" : "-") + std::to_string(amount));
  Sequence pop = Sequence::Create();
  PopBadge(pop, rewardTransform.get(), 0.5f);
  LinkTo(pop, *this);
}

// ---- MoleOnlineResultDialog ----

void MoleOnlineResultDialog::ShowDialog(std::shared_ptr<MoleOnlineResultDialogContext> context) {
  // A request while the dialog is up is dropped with its context; a final list for an open dialog
  // comes by event instead.
  if (DialogManager::IsDialogShowing(kName)) return;
  DialogManager::ShowDialog(kName, std::move(context), DialogShowMode::kStack);
}

void MoleOnlineResultDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBaseT<MoleOnlineResultDialogContext>::SetContext(context);
  MoleOnlineResultDialogContext* c = selfContext.get();
  if (!c) return;
  BindButton(restartButton, this, &MoleOnlineResultDialog::OnRestartClicked);
  // Both buttons start at zero scale and grow in when the coins are settled or, for a player who
  // is out, after their own row has played.
  if (Button* b = restartButton.get()) b->gameObject()->transform().SetLocalScale({0, 0, 1});
  if (Button* b = backButton.get()) b->gameObject()->transform().SetLocalScale({0, 0, 1});
  const auto& players = c->battlePlayers;
  // Winning means first place, so the list must arrive sorted best first. Row i shows place i + 1
  // on the same ground.
  isWin = !players.empty() && players[0]->IsUser();
  BattleEventTasks& tasks = BattleEventTasks::Instance();
  tasks.GetCurrentBoggleInfo();
  const bool boggle = c->PlayMode == PlayMode::Boggle;
  if (TaskProgressView* view = taskProgressView.get()) {
    view->gameObject()->SetActive(boggle && tasks.currentActivityDetail);
    if (boggle && tasks.currentActivityDetail)
      view->SetData(tasks.currentActivityDetail, tasks.currentProgress);
  }
  // Read before EventFinish is told of this battle, hence the + 1: with 9 of 10 wins so far, this
  // win makes 10 and the button says Done.
  isDone = boggle && isWin && tasks.currentActivityDetail &&
           tasks.currentProgress + 1 >= tasks.TaskTarget();
  if (Text* t = restartButtonText.get()) t->SetText(isDone ? "Done" : "Play");
  if (Text* t = titleTxt.get()) t->SetText(isWin ? "YOU WIN!" : "YOU LOSE");

  for (size_t i = 0; i < rankItems.size(); ++i) {
    ResultRankItem* row = rankItems[i].get();
    if (!row) continue;
    row->gameObject()->SetActive(i < players.size());
    if (i < players.size()) row->SetData(players[i], c->gameOver, i == 0, c->PlayMode);
  }
  SetShown(winner, false);
  if (Text* t = waitTips.get()) t->gameObject()->SetActive(!c->gameOver);
  // A new sequence has to exist before the branch below, as both paths append to this member.
  sequence.Kill();
  sequence = Sequence::Create();
  sequence.AppendInterval(0.8f);
  if (c->gameOver) {
    AppendDecidedForm();
  } else {
    ShowUserOut();
  }
  LinkTo(sequence, *this);

  // Falls back to place 0 when the list has no user. The logged text is place, matched count and
  // score, such as "1_7_0".
  int userIndex = 0;
  for (size_t i = 0; i < players.size(); ++i) {
    if (players[i]->IsUser()) userIndex = static_cast<int>(i);
  }
  const BattlePlayerInfo* user =
      players.empty() ? nullptr : players[static_cast<size_t>(userIndex)].get();
  BehaviorLog::recordUserBehavior(ModeName(c->PlayMode) + "_result_show",
                                  std::to_string(userIndex) + "_" +
                                      std::to_string(user ? user->MatchedCount : 0) + "_" +
                                      std::to_string(user ? user->score : 0),
                                  std::string_view{});
  if (boggle) {
    tasks.EventFinish(isWin);
    // The flag keeps a repeated SetContext from adding the listener twice and tells Dispose
    // whether there is one to remove.
    if (!listening_) {
      listening_ = AppGlobals::EventDispatcher().AddEventListener(
          EventNames::ADD_COIN_TO_PIGBANK, this, &MoleOnlineResultDialog::OnAddCoinToPigBank);
    }
  }
  if (PigBank* pig = pigBank.get()) pig->gameObject()->SetActive(boggle);
}

// Bars fill one after the other, with growing pauses of 0, 0.2, 0.4 and 0.6 s after them. The
// winner badge follows, then the settlement. Relies on SetContext having checked selfContext and
// made a fresh sequence.
void MoleOnlineResultDialog::AppendDecidedForm() {
  const auto& players = selfContext->battlePlayers;
  for (size_t i = 0; i < rankItems.size() && i < players.size(); ++i) {
    if (ResultRankItem* row = rankItems[i].get()) sequence.Append(row->ShowProgress());
    sequence.AppendInterval(static_cast<float>(i) * 0.2f);
  }
  sequence.AppendCallback([self = Ref<MoleOnlineResultDialog>(this)] {
    if (!self) return;
    if (SceneObject* w = self->winner.get()) {
      w->SetActive(true);
      w->transform().SetLocalScale({0, 0, 1});
      LinkTo(DOScale(w->transform(), 1.f, 0.3f), *self);
    }
  });
  sequence.AppendInterval(0.3f);
  sequence.AppendCallback([self = Ref<MoleOnlineResultDialog>(this)] {
    if (self) self->StartSettlement();
  });
}

void MoleOnlineResultDialog::ShowUserOut() {
  MoleOnlineResultDialogContext* c = selfContext.get();
  if (!listeningFinish_) {
    listeningFinish_ = AppGlobals::EventDispatcher().AddEventListener(
        EventNames::MOLE_ONLINE_ROBOT_FINISH, this, &MoleOnlineResultDialog::OnRobotFinish);
  }
  // Set again because SetContext titles by first place, and in an unfinished list the user can
  // still stand first.
  if (Text* t = titleTxt.get()) t->SetText("YOU LOSE");
  for (size_t i = 1; i < rankItems.size(); ++i) {
    if (rankItems[i]) rankItems[i]->gameObject()->SetActive(false);
  }
  std::shared_ptr<BattlePlayerInfo> user;
  for (const auto& p : c->battlePlayers) {
    if (p->IsUser()) user = p;
  }
  ResultRankItem* row = rankItems.empty() ? nullptr : rankItems[0].get();
  if (!row || !user) return;
  row->gameObject()->SetActive(true);
  // Runs before the payment below, so the row's starting balance is the one the user had before
  // paying. The place is not decided yet, so no crown is shown.
  row->SetData(user, false, false, c->PlayMode);
  sequence.Append(row->ShowProgress());
  sequence.AppendInterval(0.2f);
  sequence.AppendCallback([r = Ref<ResultRankItem>(row)] {
    if (r) r->DisplayLoseCoins();
  });
  for (Button* b : {restartButton.get(), backButton.get()}) {
    if (b)
      sequence.Append(DOScale(b->gameObject()->transform(), 1.f, 0.6f).SetEase(Ease::kOutBack));
  }
  BindButton(backButton, this, &MoleOnlineResultDialog::GoHome);
  // The player pays at once, never below nothing.
  const int paid = std::min(row->GetSettlementCoins(), UserItems::GetCredits());
  if (paid > 0) UserItems::AddCredits(-paid, true, true);
}

// The final list replaces what the rows hold, with end values set straight away instead of
// tweened. No credits move here; the user's payment belongs to ShowUserOut.
void MoleOnlineResultDialog::OnRobotFinish(AppListEvent<std::shared_ptr<BattlePlayerInfo>>& event) {
  const auto& players = event.data();
  if (Text* t = waitTips.get()) t->gameObject()->SetActive(false);
  const PlayMode mode = selfContext ? selfContext->PlayMode : PlayMode::Mole;
  for (size_t i = 0; i < rankItems.size() && i < players.size(); ++i) {
    ResultRankItem* row = rankItems[i].get();
    if (!row) continue;
    row->SetData(players[i], false, i == 0, mode);
    row->SetProgress();
    if (i == 0) {
      // The winner is shown the fee of each loser: 4 players at a fee of 100 give +300. The list
      // can't be empty inside the loop, so size() - 1 doesn't wrap.
      row->DisplaySettlementCoins(row->GetSettlementCoins() * static_cast<int>(players.size() - 1),
                                  true);
    } else {
      row->DisplayLoseCoins();
    }
  }
}

void MoleOnlineResultDialog::StartSettlement() {
  MoleOnlineResultDialogContext* c = selfContext.get();
  if (!c) return;
  Sequence settle = Sequence::Create();
  // The smaller of the two sizes, so both arrays can be indexed below. With one row or none
  // neither loop runs, and the buttons still come.
  const size_t rows = std::min(rankItems.size(), c->battlePlayers.size());
  if (c->PlayMode == PlayMode::Mole) {
    // Every loser pays the winner, the last row first.
    for (size_t k = 1; k < rows; ++k) {
      // With 4 rows, row 3 pays at 1 s, row 2 at 2 s and row 1 at 3 s. A full second apart, the
      // winner's 0.5 s count ends before the next payment comes.
      settle.InsertCallback(static_cast<float>(rows - k),
                            [row = rankItems[k], first = rankItems[0]] {
                              if (row) row->SendCoinAction(first.get());
                            });
      settle.AppendInterval(0.5f);
    }
  }
  // The last place gets nothing: 4 rows reward places 0 to 2 at 1, 2 and 3 s. Written as k + 1 <
  // rows because rows is unsigned and rows - 1 would wrap for an empty list.
  for (size_t k = 0; c->PlayMode == PlayMode::Boggle && k + 1 < rows; ++k) {
    settle.InsertCallback(static_cast<float>(k) + 1.f, [row = rankItems[k], k] {
      if (row) row->AddCoinAction(static_cast<int>(k));
    });
    settle.AppendInterval(0.5f);
  }
  // The last reward's count (1 s) lands before the buttons come.
  settle.AppendInterval(1.1f);
  settle.AppendCallback([self = Ref<MoleOnlineResultDialog>(this)] {
    if (!self) return;
    // A Boggle win first adds its step to the task bar, and the buttons wait for that.
    if (self->isWin && self->taskProgressView && self->selfContext &&
        self->selfContext->PlayMode == PlayMode::Boggle) {
      self->taskProgressView->ProgressAdd(PlayMode::Boggle, [self] {
        if (self) self->ShowButtons();
      });
    } else {
      self->ShowButtons();
    }
  });
  LinkTo(settle, *this);
}

// On the decided path Home gets its handler here, not in SetContext, so a tap can't cut the
// settlement short.
void MoleOnlineResultDialog::ShowButtons() {
  BindButton(backButton, this, &MoleOnlineResultDialog::GoHome);
  for (Button* b : {backButton.get(), restartButton.get()}) {
    if (b) LinkTo(DOScale(b->gameObject()->transform(), 1.f, 0.6f).SetEase(Ease::kOutBack), *this);
  }
}

void MoleOnlineResultDialog::OnAddCoinToPigBank(AppEvent<int, Vector3>& event) {
  AddPigBankCoin(event.Value().Item1, event.Value().Item2);
}

// The coins are stored in the callback given to the pig, not here, and without a pig nothing is
// stored. The callback stores them even if the dialog has gone by then; the dialog's own tally and
// the pig's upgrade are skipped when their object is gone.
void MoleOnlineResultDialog::AddPigBankCoin(int coins, Vector3 position) {
  PigBank* pig = pigBank.get();
  if (!pig) return;
  pig->Show(
      position, coins,
      [self = Ref<MoleOnlineResultDialog>(this), pig = Ref<PigBank>(pig), coins] {
        BankConfig::AddBankCoins(coins, true);
        if (self) self->pigCoinsAdded += coins;
        if (pig) pig->UpgradePig(nullptr);
      },
      -150);
}

void MoleOnlineResultDialog::OnRestartClicked() {
  if (IsClosing()) return;
  // Copied out first, as the mode is still needed for the log after the dialog is closed.
  const PlayMode mode = selfContext ? selfContext->PlayMode : PlayMode::Boggle;
  if (isDone) {
    GoHome();
  } else {
    MoleOnlineMatchDialog::ShowDialog(true, mode, nullptr);
    Close(true, true);
  }
  BehaviorLog::recordUserBehavior(ModeName(mode) + "_result_again", std::string_view{},
                                  std::string_view{});
}

void MoleOnlineResultDialog::GoHome() {
  if (IsClosing()) return;
  const PlayMode mode = selfContext ? selfContext->PlayMode : PlayMode::Boggle;
  const bool boggle = mode == PlayMode::Boggle;
  SceneNavigator::GotoHomeScene(true, !boggle, boggle ? "boggle" : "");
  Close(true, true);
  BehaviorLog::recordUserBehavior(ModeName(mode) + "_result_home", std::string_view{},
                                  std::string_view{});
}

// The flags are cleared as the listeners go, so a second call doesn't remove them again. The base
// comes last, after what uses this dialog's members has been stopped.
void MoleOnlineResultDialog::Dispose() {
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::ADD_COIN_TO_PIGBANK, this,
                                                      &MoleOnlineResultDialog::OnAddCoinToPigBank);
    listening_ = false;
  }
  if (listeningFinish_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::MOLE_ONLINE_ROBOT_FINISH, this,
                                                      &MoleOnlineResultDialog::OnRobotFinish);
    listeningFinish_ = false;
  }
  UnbindButton(backButton);
  UnbindButton(restartButton);
  for (auto& row : rankItems) {
    if (row) row->Dispose();
  }
  sequence.Kill();
  IpadAdaptedDialogBaseT<MoleOnlineResultDialogContext>::Dispose();
}

void MoleOnlineResultDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Modal("", false);
  options.width = 980;
  RegisterDialog<
      MoleOnlineResultDialog>(kName, options, [](DialogFrame& frame, MoleOnlineResultDialog& d) {
    Text* title = frame.AddText("YOU WIN!", TextStyle::kTitle, 110);
    title->gameObject()->SetName("Title");
    title->SetFontSize(Style::kFontTitle + 16);
    d.titleTxt = Ref<Text>(title);
    SceneObject* rows = frame.AddBlock("Rows", 4 * 150);
    const float w = frame.contentWidth();
    for (int i = 0; i < 4; ++i) {
      SceneObject* row = UiKit::Node("Row" + std::to_string(i), rows, {w, 136});
      // Rows sit at y = 225, 75, -75 and -225; at 136 high on a step of 150, 14 stay free between
      // them.
      RectTransform::Of(*row)->SetAnchoredPosition({0, 225.f - 150.f * static_cast<float>(i)});
      Image* bg = row->AddComponent<Image>();
      bg->SetSpritePath("Sprites/rounded");
      bg->SetType(Image::Type::kSliced);
      bg->SetColor(Style::kSurfaceAlt);
      ResultRankItem* item = row->AddComponent<ResultRankItem>();
      item->bg = Ref<Image>(bg);
      Text* rank =
          UiKit::PlacedLabel(row, "Rank", TextStyle::kHeading, {70, 100}, {-w / 2 + 50, 0});
      rank->SetText(std::to_string(i + 1));
      Image* head = UiKit::Picture(row, "Head", "Sprites/circle", {108, 108}, {-w / 2 + 150, 0});
      head->SetColor(i == 0 ? Style::kAccent : Style::kPrimaryLight);
      SceneObject* portrait = UiKit::Node("Portrait", head->gameObject(), {96, 96});
      item->headPortrait = Ref<RawImage>(portrait->AddComponent<RawImage>());
      Image* crown =
          UiKit::Picture(row, "Crown", "Sprites/shop_crown", {60, 60}, {-w / 2 + 150, 62});
      item->kingHat = Ref<SceneObject>(crown->gameObject());
      Text* name =
          UiKit::PlacedLabel(row, "Name", TextStyle::kHeading, {270, 60}, {-w / 2 + 360, 24});
      name->SetResizeTextForBestFit(true);
      name->SetResizeTextMinSize(24);
      name->SetResizeTextMaxSize(Style::kFontHeading);
      name->SetAlignment(TextAnchor::kMiddleLeft);
      // A player name is shown as plain text; with rich text on, tags inside a name would be read
      // as styling.
      name->SetSupportRichText(false);
      item->nameText = Ref<Text>(name);
      Text* score =
          UiKit::PlacedLabel(row, "Score", TextStyle::kBody, {270, 50}, {-w / 2 + 360, -30});
      score->SetAlignment(TextAnchor::kMiddleLeft);
      item->ScoreText = Ref<Text>(score);
      SceneObject* progress = UiKit::Node("Progress", row, {270, 26});
      RectTransform::Of(*progress)->SetAnchoredPosition({-w / 2 + 360, -30});
      Image* track = progress->AddComponent<Image>();
      track->SetSpritePath("Sprites/progress_bg");
      track->SetType(Image::Type::kSliced);
      Image* fill = UiKit::Picture(progress, "Fill", "Sprites/progress_fill", {8, 20});
      fill->SetType(Image::Type::kSliced);
      RectTransform* fillRect = RectTransform::Of(*fill->gameObject());
      fillRect->SetAnchors({0, 0.5f}, {0, 0.5f});
      fillRect->SetPivot({0, 0.5f});
      // An inset of 3 in the 270 wide track: a full fill of 264 ends at 267 and leaves 3 on the
      // right as well.
      fillRect->SetAnchoredPosition({3, 0});
      fill->SetColor(Style::kPrimary);
      item->progressContainer = Ref<SceneObject>(progress);
      item->progressMask = Ref<SceneObject>(fill->gameObject());
      item->minSize = 8;
      item->maxSize = 264;
      progress->SetActive(false);
      Image* coin = UiKit::Picture(row, "CoinIcon", "Sprites/coin", {56, 56}, {w / 2 - 215, 0});
      item->coinImg = Ref<SceneObject>(coin->gameObject());
      // The same icon serves as the start of a pig bank deposit and as either end of the coin
      // flight.
      item->flyCoinContainer = Ref<SceneObject>(coin->gameObject());
      Text* coins =
          UiKit::PlacedLabel(row, "Coins", TextStyle::kCount, {150, 60}, {w / 2 - 105, 0});
      coins->SetAlignment(TextAnchor::kMiddleLeft);
      item->coinText = Ref<Text>(coins);
      SceneObject* badge = UiKit::Node("Reward", row, {120, 64});
      RectTransform::Of(*badge)->SetAnchoredPosition({w / 2 - 310, 0});
      Image* pill = badge->AddComponent<Image>();
      pill->SetSpritePath("Sprites/rounded");
      pill->SetType(Image::Type::kSliced);
      pill->SetColor(Style::kPrimary);
      Text* reward = UiKit::Label(badge, "Text", "", TextStyle::kButton, {120, 64});
      item->rewardCoinText = Ref<Text>(reward);
      item->rewardTransform = Ref<SceneObject>(badge);
      badge->SetActive(false);
      d.rankItems.emplace_back(item);
    }
    // Lies over the lower rows, which ShowUserOut hides while this text is shown.
    Text* wait = UiKit::PlacedLabel(rows, "WaitTips", TextStyle::kBody, {w, 60}, {0, -90});
    wait->SetText("Out of hearts: this battle is over for you.");
    wait->gameObject()->SetActive(false);
    d.waitTips = Ref<Text>(wait);
    Image* winnerBadge =
        UiKit::Picture(rows, "Winner", "Sprites/star", {90, 90}, {w / 2 - 30, 270});
    d.winner = Ref<SceneObject>(winnerBadge->gameObject());

    SceneObject* task = frame.AddBlock("TaskProgress", 150);
    TaskProgressView* view = TaskProgressView::Build(task);
    d.taskProgressView = Ref<TaskProgressView>(view);

    SceneObject* pigHolder = frame.AddBlock("PigHolder", 270);
    PigBank* pig = PigBank::Build(pigHolder, PigBankScene::MiniGame);
    RectTransform::Of(*pig->gameObject())->SetAnchoredPosition({-260, 0});
    d.pigBank = Ref<PigBank>(pig);

    std::vector<Button*> b =
        frame.AddButtonRow({{"Home", ButtonKind::kSecondary}, {"Play", ButtonKind::kPrimary}});
    b[0]->gameObject()->SetName("Back");
    b[1]->gameObject()->SetName("Restart");
    d.backButton = Ref<Button>(b[0]);
    d.restartButton = Ref<Button>(b[1]);
    d.restartButtonText = Ref<Text>(UiKit::ButtonLabel(*b[1]));
  });
}

// ---- MoleOnlineQuitDialog ----

void MoleOnlineQuitDialog::ShowDialog() {
  if (DialogManager::IsDialogShowing(kName)) return;
  DialogManager::ShowDialog(kName, nullptr, DialogShowMode::kStack);
}

void MoleOnlineQuitDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  BindButton(yesBtn, this, &MoleOnlineQuitDialog::OnYes);
}

void MoleOnlineQuitDialog::Dispose() {
  UnbindButton(yesBtn);
  DialogBaseT<DialogContextBase>::Dispose();
}

void MoleOnlineQuitDialog::OnYes() {
  if (IsClosing()) return;
  SceneNavigator::GotoHomeScene(true, false, "");
  Close(true, true);
}

void MoleOnlineQuitDialog::RegisterTemplate() {
  RegisterDialog<MoleOnlineQuitDialog>(
      kName, DialogOptions::Modal("Leave the battle?"),
      [](DialogFrame& frame, MoleOnlineQuitDialog& d) {
        frame.AddText("If you leave now, the battle is lost.", TextStyle::kBody, 120);
        std::vector<Button*> b = frame.AddButtonRow({{"Leave", ButtonKind::kPrimary}});
        b[0]->gameObject()->SetName("Yes");
        d.yesBtn = Ref<Button>(b[0]);
      });
}

// ---- MoleOnlineDiedDialog ----

void MoleOnlineDiedDialog::ShowDialog(std::shared_ptr<MoleOnlineDiedDialogContext> context) {
  if (DialogManager::IsDialogShowing(kName)) return;
  DialogManager::ShowDialog(kName, std::move(context), DialogShowMode::kStack);
}

void MoleOnlineDiedDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<MoleOnlineDiedDialogContext>::SetContext(context);
  BindButton(resumeButton, this, &MoleOnlineDiedDialog::OnResumeClick);
  BindButton(noThanksButton, this, &MoleOnlineDiedDialog::OnNoThanksClick);
  if (Text* t = resumePriceTxt.get()) t->SetText(std::to_string(kResumePrice));
  if (Text* t = matchCountTxt.get())
    t->SetText(std::to_string(selfContext ? selfContext->matchCount : 0));
  if (Image* circle = circleImg.get()) {
    circle->SetFillAmount(1);
    // The circle is the timer: it empties from 1 to 0 in 5 s and then gives up for the user
    // through FinishOnce. Without a circle there is no timeout.
    circleTween = FromTo<float>(
                      [c = Ref<Image>(circle)](float v) {
                        if (c) c->SetFillAmount(v);
                      },
                      1.f, 0.f, 5.f)
                      .OnComplete([self = Ref<MoleOnlineDiedDialog>(this)] {
                        if (self) self->FinishOnce();
                      });
    LinkTo(circleTween, *this);
  }
}

bool MoleOnlineDiedDialog::IgnoreEscape() const {
  // A question with a side effect: asking it counts as giving up. The cast is needed because the
  // method is const while FinishOnce sets isTranslate.
  const_cast<MoleOnlineDiedDialog*>(this)->FinishOnce();
  return true;
}

void MoleOnlineDiedDialog::Dispose() {
  // Stopped before the base is disposed, so the timer can't report a finish for a dialog that is
  // going away.
  circleTween.Kill();
  UnbindButton(resumeButton);
  UnbindButton(noThanksButton);
  DialogBaseT<MoleOnlineDiedDialogContext>::Dispose();
}

void MoleOnlineDiedDialog::OnResumeClick() {
  if (IsClosing()) return;
  // Too few credits open the shop instead; nothing is taken and this dialog stays.
  if (UserItems::GetCredits() < kResumePrice) {
    DialogManager::ShowDialog("ShopDialog", std::make_shared<ShopDialogContext>(4, 7, ""),
                              DialogShowMode::kStack);
    return;
  }
  UserItems::AddCredits(-kResumePrice, true, true);
  // The countdown must end before Close, or it could still report the battle as finished after the
  // user has paid to go on.
  circleTween.Kill();
  // Copied before Close, so the call after it doesn't depend on the context still being there.
  DialogAction resume = selfContext ? selfContext->resumeCallback : nullptr;
  Close(true, true);
  if (resume) resume();
}

// The timer and IgnoreEscape both lead here and may both fire. Setting isTranslate before the
// callback runs lets the first one through and also stops a callback that leads back here.
void MoleOnlineDiedDialog::FinishOnce() {
  if (isTranslate) return;
  isTranslate = true;
  circleTween.Kill();
  if (selfContext && selfContext->finishCallback) selfContext->finishCallback();
}

void MoleOnlineDiedDialog::RegisterTemplate() {
  RegisterDialog<MoleOnlineDiedDialog>(
      kName, DialogOptions::Modal("You are out!", false),
      [](DialogFrame& frame, MoleOnlineDiedDialog& d) {
        SceneObject* block = frame.AddBlock("Circle", 220);
        Image* circle = UiKit::Picture(block, "Timer", "Sprites/circle", {200, 200});
        circle->SetColor(Style::kAccent);
        // The filled type with a radial method makes SetFillAmount show as a shrinking sector,
        // which is how the countdown is seen.
        circle->SetType(Image::Type::kFilled);
        circle->SetFillMethod(FillMethod::kRadial360);
        d.circleImg = Ref<Image>(circle);
        Text* count = frame.AddText("0", TextStyle::kTitle, 90);
        count->gameObject()->SetName("MatchCount");
        d.matchCountTxt = Ref<Text>(count);
        Text* price = frame.AddText("100", TextStyle::kHeading, 80);
        price->gameObject()->SetName("Price");
        d.resumePriceTxt = Ref<Text>(price);
        std::vector<Button*> b = frame.AddButtonRow(
            {{"No Thanks", ButtonKind::kSecondary}, {"Go on", ButtonKind::kPrimary}});
        b[0]->gameObject()->SetName("NoThanks");
        b[1]->gameObject()->SetName("Resume");
        d.noThanksButton = Ref<Button>(b[0]);
        d.resumeButton = Ref<Button>(b[1]);
      });
}

}  // namespace qv
