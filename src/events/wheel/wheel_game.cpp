/*
 * Runs one wheel game from scene load to exit, switching turns between the player and the robot.
 * Initialize hides the seats and subscribes to the game events; DidLoad fills the board and starts
 * a timed sequence that opens the first round. NextRound then hands the turn over, and a timed-out
 * player turn passes to the robot by way of TimeOut. Most methods share the operation mode, the
 * round index, the letter table and the saved countdown time. GameFinish records the result and
 * opens the closing dialog, whose exit action is ExitGame.
 */
#include "events/wheel/wheel_game.h"

#include <algorithm>

#include "core/player/user_items.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/misc_util.h"
#include "economy/small_economy_dialogs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/wheel/puzzle_panel.h"
#include "events/wheel/robot_panel.h"
#include "events/wheel/round_countdown.h"
#include "events/wheel/wheel_ai.h"
#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_keyboard.h"
#include "events/wheel/wheel_operators.h"
#include "events/wheel/wheel_reel.h"
#include "levels/level_controller.h"
#include "services/analytics/behavior_log.h"
#include "services/analytics/conversion_event_trigger.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_contexts_events.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/fx/star_animation.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// Scale and alpha share one target, so 1 shows a group and 0 hides it. The hint checks in
// ShowOperationButtons and HideOperationButtons read the alpha that this fade moves.
void ScaleFade(CanvasGroup& g, float to) {
  DOScale(g.transform(), to, WheelGameController::kButtonTween);
  DOFade(g, to, WheelGameController::kButtonTween);
}

}  // namespace

// Puts the controller into its starting state before a context or a board exists. Lists and the
// letter table are rebuilt from scratch, so running it again leaves no stale entries, while the
// event subscriptions are guarded separately.
void WheelGameController::Initialize() {
  instance_ = Ref<WheelGameController>(this);
  // Holds the panels that DisablePlayPanels closes. The robot panel is left out on purpose of that
  // list's use: WillLoad and NextRoundInit disable it themselves.
  playPanels.clear();
  for (PlayPanel* p :
       std::initializer_list<PlayPanel*>{spinPanel.get(), vowelPanel.get(), keyboardPanel.get()}) {
    if (p) playPanels.emplace_back(p);
  }
  LetterStatusDic.clear();
  // True means the letter has not been used yet; IsLetterUnused and UsedLetters both read the flag
  // that way.
  for (const std::string& l : WheelManager::Alphabet) LetterStatusDic[l] = true;
  wheelLevelInfo = WheelManager::Instance().GetWheelLevelInfo();
  std::vector<Component*> seats;
  if (PlayerController* p = Player.get()) seats.push_back(p);
  for (const Ref<AIController>& a : AIList) {
    if (AIController* ai = a.get()) seats.push_back(ai);
  }
  for (Component* seat : seats) {
    // Seats start flat and transparent, and the sequence in DidLoad grows and fades them in. Z
    // stays 1 because only the two visible axes collapse.
    seat->transform().SetLocalScale({0, 0, 1});
    if (CanvasGroup* g = seat->gameObject()->GetComponent<CanvasGroup>()) g->SetAlpha(0);
  }
  const Ref<WheelGameController> self(this);
  for (const Ref<AIController>& a : AIList) {
    if (AIController* ai = a.get()) {
      // The board is assembled afresh on each call, so the robot sees the letters and empty cells
      // as they are at that moment. The weak self reference gives an empty board once the
      // controller is gone.
      ai->boardSource = [self] {
        WheelAiBoard board;
        if (!self) return board;
        if (GamePanel* p = self->gamePanel.get()) board.emptyCount = p->GetEmptyCount();
        board.level = self->wheelLevelInfo;
        for (const std::string& l : WheelManager::Alphabet) {
          board.letterStatus.emplace_back(l, self->IsLetterUnused(l));
        }
        return board;
      };
    }
  }
  HideOperationButtons(true);
  if (GameCountDownController* c = countDown.get()) c->transform().SetLocalScale({0, 0, 1});
  SetCoinsAndPause(false);
  // Guards against a second Initialize adding the listeners twice, which would handle each event
  // twice.
  if (!subscribed_) {
    subscribed_ = true;
    // The order matters: Deinitialize removes these handles by index, 0 for the spin result up to
    // 4 for the vowel click. A listener inserted here needs the same shift there.
    listeners_ = {
        WheelGameEvents::SpinResult().AddListener([self](const SpinItem& s) {
          if (self) self->OnSpinResult(s);
        }),
        WheelGameEvents::StartSpin().AddListener([self] {
          if (self) self->StopGameCountDown();
        }),
        WheelGameEvents::GameFinish().AddListener([self](bool won) {
          if (self) self->GameFinish(won);
        }),
        WheelGameEvents::ClickNormalLetter().AddListener([self](const std::string&, int) {
          if (self) self->SetCoinsAndPause(false);
        }),
        WheelGameEvents::ClickVowelLetter().AddListener([self](const std::string&) {
          if (self) self->SetCoinsAndPause(false);
        }),
    };
  }
}

// Does nothing unless subscribed, so it can be called explicitly and again from OnDestroy; without
// that check listeners_ could be indexed while still empty.
void WheelGameController::Deinitialize() {
  if (!subscribed_) return;
  subscribed_ = false;
  WheelGameEvents::SpinResult().RemoveListener(listeners_[0]);
  WheelGameEvents::StartSpin().RemoveListener(listeners_[1]);
  WheelGameEvents::GameFinish().RemoveListener(listeners_[2]);
  WheelGameEvents::ClickNormalLetter().RemoveListener(listeners_[3]);
  WheelGameEvents::ClickVowelLetter().RemoveListener(listeners_[4]);
}

void WheelGameController::OnDestroy() {
  // The opening sequence is stopped before the listeners go, so none of its steps starts a round
  // during teardown.
  startSeq_.Kill();
  Deinitialize();
  BaseController::OnDestroy();
}

void WheelGameController::SetContext(const std::shared_ptr<SceneContext>& ctx) {
  IpadAdaptedControllerBaseT<WheelGameContext>::SetContext(ctx);
  // The base class has to store the context first, since selfContext is read from it. Only the
  // first AI seat is filled, from robot1; a null context leaves the seats as they were.
  context = selfContext;
  if (!context) return;
  if (PlayerController* p = Player.get(); p && context->user) p->Setup(*context->user);
  if (!AIList.empty() && context->robot1) {
    if (AIController* ai = AIList.front().get()) ai->Setup(*context->robot1);
  }
}

void WheelGameController::WillLoad() {
  for (PlayPanel* p :
       std::initializer_list<PlayPanel*>{vowelPanel.get(), keyboardPanel.get(), robotPanel.get()}) {
    if (p) p->Disable();
  }
  BehaviorLog::recordUserBehavior("wheel_game_start", std::string_view{});
}

void WheelGameController::DidLoad() {
  // Only a stored total of exactly 1 counts as the first level; a missing key reads as 0 and
  // therefore shows no guides.
  isFirstLevel = PrefsStore::GetInt(WheelManager::kTotalLevelKey, 0) == 1;
  const Ref<WheelGameController> self(this);
  if (Button* coins = coinsButton.get()) {
    // Cleared first so that loading again does not stack a second handler and open the shop twice
    // for one tap.
    coins->onClick().RemoveAllListeners();
    coins->onClick().AddListener([self] {
      if (!self) return;
      // Saves the countdown value in pauseTime; the callback given to the shop context restarts
      // the clock from it through ResumeCountDown.
      self->StopGameCountDown();
      DialogManager::ShowDialog(DialogNames::Shop,
                                std::make_shared<ShopDialogContext>(6, 9,
                                                                    [self] {
                                                                      if (self)
                                                                        self->ResumeCountDown();
                                                                    }),
                                DialogShowMode::kToast);
    });
  }
  if (GamePanel* panel = gamePanel.get()) {
    // The sequence is created inside the panel's callback, so its timing counts from there. The
    // first round and the countdown's growth begin at 1 s, the seats follow at 1.5 s and are full
    // size at 1.8 s.
    panel->SetLevelInfo(wheelLevelInfo, [self] {
      if (!self) return;
      self->startSeq_ = Sequence::Create();
      self->startSeq_.AppendInterval(1);
      self->startSeq_.AppendCallback([self] {
        if (!self) return;
        self->NextRound(false, true);
        if (GameCountDownController* c = self->countDown.get()) DOScale(c->transform(), 1, 0.3f);
      });
      self->startSeq_.AppendInterval(0.5f);
      self->startSeq_.AppendCallback([self] {
        if (!self) return;
        std::vector<Component*> seats;
        if (PlayerController* p = self->Player.get()) seats.push_back(p);
        for (const Ref<AIController>& a : self->AIList) {
          if (AIController* ai = a.get()) seats.push_back(ai);
        }
        for (Component* seat : seats) {
          DOScale(seat->transform(), 1, 0.3f).SetEase(Ease::kOutBack);
          if (CanvasGroup* g = seat->gameObject()->GetComponent<CanvasGroup>()) DOFade(*g, 1, 0.3f);
        }
      });
      // Ties the sequence to this controller, in addition to the weak references tested in its
      // steps.
      LinkTo(self->startSeq_, *self);
    });
  }
  SoundHelper::PlaySound(SoundNames::WheelEnter, 1);
}

void WheelGameController::Update() {
  // The label is rewritten only when the credits differ from the last value shown, which spares
  // building a string every frame.
  if (Button* coins = coinsButton.get(); coins && UserItems::GetCredits() != shownCoins_) {
    shownCoins_ = UserItems::GetCredits();
    if (Text* label = UiKit::ButtonLabel(*coins)) label->SetText(std::to_string(shownCoins_));
  }
  timeNetwork += Time::deltaTime();
  if (timeNetwork < kNetworkCheck) return;
  // Here hasNetwork records that the error dialog has been raised; while it is set, the connection
  // test is skipped and the dialog is not opened again.
  if (!hasNetwork && !MiscUtil::CheckNetwork()) {
    hasNetwork = true;
    NetworkErrorDialog::ShowDialog(true);
    Time::SetTimeScale(0);
  }
  timeNetwork = 0;
}

// ---- rounds ----

void WheelGameController::SetCoinsAndPause(bool shown) {
  if (Button* b = coinsButton.get()) b->gameObject()->SetActive(shown);
  if (Button* b = pauseButton.get()) b->gameObject()->SetActive(shown);
}

// The argument governs the player's frame light alone; the AI frame lights are switched off for
// either value.
void WheelGameController::SetLights(bool player) {
  if (PlayerController* p = Player.get()) {
    if (SceneObject* l = p->frameLight.get()) l->SetActive(player);
  }
  for (const Ref<AIController>& a : AIList) {
    if (AIController* ai = a.get()) {
      if (SceneObject* l = ai->frameLight.get()) l->SetActive(false);
    }
  }
}

// Closes the running turn and opens the next one, for the robot or the player. The hideButtons
// argument matters only for a robot turn, since a player turn always shows the buttons.
void WheelGameController::NextRound(bool toRobot, bool hideButtons) {
  // Callers reach this method through delayed callbacks, such as the pass banner in TimeOut, so a
  // game that ended meanwhile must not get another turn.
  if (isGameOver) return;
  if (GamePanel* p = gamePanel.get()) p->NextRound();
  StopGameCountDown();
  DisablePlayPanels();
  if (toRobot) {
    if (hideButtons) HideOperationButtons(true);
    // Set before the robot starts working, because OnEscape ignores the key for as long as the
    // mode is Pass.
    operationMode = WheelOperationMode::Pass;
    AIStartWork(true);
    SoundHelper::PlaySound(SoundNames::WheelNextRound, 1);
    SetCoinsAndPause(false);
    return;
  }
  operationMode = WheelOperationMode::Normal;
  // Counts player turns only, as the robot branch has returned by now. The guides depend on it:
  // the guess guide needs 1 and the solve guide needs 2.
  ++roundIndex;
  ShowOperationButtons();
  SetLights(true);
  SetCoinsAndPause(true);
  // When a guide opens, the clock is left stopped and the guide's dispose action starts it, so
  // reading the tip costs no thinking time.
  if (!ShouleShowGuessGuide() && !ShouleShowSolveGuide()) StartThinkCountDown();
}

// Opens a player turn without telling the board panel and without testing isGameOver, unlike
// NextRound. It also disables the robot panel, leaves the spin panel alone and makes the three
// main buttons interactable itself. Only the solve guide can hold back the clock here.
void WheelGameController::NextRoundInit() {
  SoundHelper::PlaySound(SoundNames::WheelNextRound, 1);
  operationMode = WheelOperationMode::Normal;
  ++roundIndex;
  for (PlayPanel* p :
       std::initializer_list<PlayPanel*>{vowelPanel.get(), keyboardPanel.get(), robotPanel.get()}) {
    if (p) p->Disable();
  }
  SetLights(true);
  if (Button* b = spinBtn.get()) b->SetInteractable(true);
  if (Button* b = guessBtn.get()) b->SetInteractable(true);
  if (Button* b = solveBtn.get()) b->SetInteractable(true);
  ShowOperationButtons();
  SetCoinsAndPause(true);
  if (!ShouleShowSolveGuide()) StartThinkCountDown();
}

bool WheelGameController::ShouleShowGuessGuide() {
  if (!isFirstLevel || roundIndex != 1 || PrefsStore::GetBool("boggleGuide_guess", false))
    return false;
  OpenGuide(guessBtnObj.get(), "Guess the letters in this word.", "boggleGuide_guess", true);
  return true;
}

// Same test as the guess guide, but for the second player turn and with its own saved key. The tip
// contains the whole phrase, or an empty one when no level info is set.
bool WheelGameController::ShouleShowSolveGuide() {
  if (!isFirstLevel || roundIndex != 2 || PrefsStore::GetBool("boggleGuide_solve", false))
    return false;
  const std::string phrase = wheelLevelInfo ? wheelLevelInfo->Text : "";
  OpenGuide(solveBtnObj.get(), "Spell the right words \"" + phrase + "\"", "boggleGuide_solve",
            false);
  return true;
}

// Shows a tip at the target after a short delay and returns at once. Callers skip the thinking
// countdown when it is used, relying on OnDisposeAction to start it.
void WheelGameController::OpenGuide(SceneObject* target, const std::string& tip, const char* key,
                                    bool guess) {
  const Ref<WheelGameController> self(this);
  const Ref<SceneObject> t(target);
  DelayScheduler::Schedule(
      0.1f,
      [self, t, tip, guess] {
        if (!self) return;
        std::optional<Vector3> pos;
        // Above the button, across the middle of the screen so the bubble is never cut off.
        if (guess && t)
          pos = Vector3{0, t->transform().position().y + 3, t->transform().position().z};
        auto ctx = std::make_shared<GuideTutorialDialogContext>(nullptr, t.get(), tip, true, 0.5f,
                                                                pos, true);
        ctx->playOpenSound = false;
        ctx->ExternalAreaNoClick = true;
        ctx->OnDisposeAction = [self] {
          if (self) self->StartThinkCountDown();
        };
        DialogManager::ShowDialog(DialogNames::GuideTutorialDialog, ctx, DialogShowMode::kStack);
      },
      Ref<Component>(this));
  // Saved when the guide is scheduled, not when it is closed, so leaving the game in between still
  // counts it as seen.
  PrefsStore::SetBool(key, true);
  PrefsStore::Save();
}

// ---- countdown ----

void WheelGameController::StartCountDown(int seconds) {
  const Ref<WheelGameController> self(this);
  if (GameCountDownController* c = countDown.get()) {
    c->StartCountDown(seconds, [self] {
      if (self) self->TimeOut();
    });
  }
}

void WheelGameController::ResumeCountDown() { StartCountDown(pauseTime); }

void WheelGameController::StopGameCountDown() {
  if (GameCountDownController* c = countDown.get()) {
    // Only a running clock updates pauseTime. A second stop, for instance one from NextRound after
    // the spin has already stopped it, therefore keeps the earlier value instead of overwriting
    // it.
    if (c->isCountDown) pauseTime = c->StopCountDown();
  }
}

// Ends the player's turn when the clock runs out. Input is locked and the board's pending entry
// cancelled first; the tip, then the pass banner, then the robot's turn follow in a chain of
// callbacks.
void WheelGameController::TimeOut() {
  DisablePlayPanels();
  HideOperationButtons(true);
  SetCoinsAndPause(false);
  if (GamePanel* p = gamePanel.get()) p->Cancel();
  const Ref<WheelGameController> self(this);
  auto after = [self] {
    if (!self) return;
    KeyboardPanel* k = self->keyboardPanel.get();
    if (!k) {
      self->NextRound(true, false);
      return;
    }
    k->ShowPassBanner();
    k->HidePassBanner(
        [self] {
          // The buttons were already hidden at the start of TimeOut, hence false for hideButtons.
          if (self) self->NextRound(true, false);
        },
        2.5f);
  };
  if (TipController* tips = TipController::Instance()) {
    tips->ShowTip("Out of time!", after);
  } else {
    after();
  }
}

// ---- buttons and panels ----

void WheelGameController::ShowOperationButtons() {
  if (Button* b = spinBtn.get()) b->SetInteractable(true);
  for (const Ref<CanvasGroup>& g : gameButtons) {
    if (CanvasGroup* group = g.get()) {
      // Input is switched on at once rather than at the end of the fade; HideOperationButtons
      // likewise blocks it immediately, so a fading button takes no taps.
      group->SetInteractable(true);
      group->SetBlocksRaycasts(true);
      ScaleFade(*group, 1);
    }
  }
  // A hint button that is practically visible is left alone: at alpha 0.95 nothing happens, at 0.5
  // it is enabled and faded to 1.
  if (CanvasGroup* h = hintBtnCanvasGroup.get(); h && h->alpha() < 0.9f) {
    h->SetInteractable(true);
    h->SetBlocksRaycasts(true);
    ScaleFade(*h, 1);
  }
}

void WheelGameController::HideOperationButtons(bool withHint) {
  for (const Ref<CanvasGroup>& g : gameButtons) {
    if (CanvasGroup* group = g.get()) {
      group->SetInteractable(false);
      group->SetBlocksRaycasts(false);
      ScaleFade(*group, 0);
    }
  }
  // Passing false for withHint keeps the hint usable while the other buttons go away.
  if (CanvasGroup* h = hintBtnCanvasGroup.get(); withHint && h && h->alpha() > 0.1f) {
    h->SetInteractable(false);
    h->SetBlocksRaycasts(false);
    ScaleFade(*h, 0);
  }
}

void WheelGameController::DisablePlayPanels() {
  for (const Ref<PlayPanel>& p : playPanels) {
    if (PlayPanel* panel = p.get()) panel->Disable();
  }
}

void WheelGameController::DisablePlayPanel() {
  DisablePlayPanels();
  ShowOperationButtons();
}

void WheelGameController::ShowPlayPanel(PlayPanel* panel, std::shared_ptr<WheelPanelContext> ctx) {
  // Showing the same panel again skips the Disable, so it just receives the new context. A null
  // panel closes the previous one and leaves none recorded.
  if (PlayPanel* shown = displayPanel.get(); shown && shown != panel) shown->Disable();
  displayPanel = Ref<PlayPanel>(panel);
  if (panel) panel->Show(ctx);
}

void WheelGameController::CheckAnswer() {
  if (GamePanel* p = gamePanel.get()) p->CheckAnswer();
}

void WheelGameController::SolveComplete(bool done) {
  if (KeyboardPanel* k = keyboardPanel.get()) k->SolveComplete(done);
}

bool WheelGameController::IsLetterUnused(const std::string& letter) const {
  auto it = LetterStatusDic.find(letter);
  // A letter that is not in the table counts as used, so the robot is not offered it as free.
  return it != LetterStatusDic.end() && it->second;
}

std::vector<std::string> WheelGameController::UsedLetters() const {
  std::vector<std::string> out;
  for (const auto& [letter, unused] : LetterStatusDic) {
    if (!unused) out.push_back(letter);
  }
  return out;
}

Vector3 WheelGameController::SeatStarPosition(const Component* seat) {
  if (!seat) return {};
  SceneObject* stars = seat->gameObject()->FindChild("StarRect");
  // Falls back to the seat's own position when it has no StarRect child.
  return stars ? stars->transform().position() : seat->transform().position();
}

void WheelGameController::FlyStarsToPlayer(LetterItem& cell, int count,
                                           std::function<void()> done) {
  PlayerController* p = Player.get();
  SceneObject* canvas = canvasRect.get();
  const Vector3 from = cell.transform().position();
  // Without a player seat the stars end where they began, and the callback below adds no score.
  const Vector3 to = p ? SeatStarPosition(p) : from;
  const Ref<PlayerController> seat(p);
  StarAnimation::Show(
      canvas ? &canvas->transform() : &transform(), count, from, to,
      [seat] {
        // Adds one star per call instead of the whole count up front, so the seat's total follows
        // the animation.
        if (seat) seat->AddStarCount(1, true);
      },
      std::move(done));
}

// ---- end ----

void WheelGameController::GameFinish(bool playerWon) {
  SoundHelper::PlaySound(playerWon ? SoundNames::WheelWin : SoundNames::WheelRobotWin, 1);
  StopGameCountDown();
  WheelManager& manager = WheelManager::Instance();
  manager.SaveRecordWin(playerWon ? 1 : 0);
  manager.LevelFinish(playerWon ? 1 : 0);
  int stars = 0;
  if (playerWon) {
    if (PlayerController* p = Player.get()) stars = p->StarCount();
  } else if (!AIList.empty()) {
    if (AIController* ai = AIList.front().get()) stars = ai->StarCount();
  }
  robotWon_ = !playerWon;
  auto ctx = std::make_shared<SolvedTransitionDialogContext>();
  ctx->IsWin = playerWon;
  ctx->Answer = wheelLevelInfo ? wheelLevelInfo->Text : "";
  ctx->StarCount = stars;
  if (context) {
    ctx->UserInfo = context->user;
    ctx->RobotInfo = context->robot1;
  }
  const Ref<WheelGameController> self(this);
  ctx->OnInit = [self](Transform* parent) -> GamePanel* {
    if (!self) return nullptr;
    GamePanel* panel = self->gamePanel.get();
    // The board itself moves under the dialog's parent rather than being copied, so the closing
    // dialog displays the very cells that were played.
    if (panel && parent) panel->gameObject()->SetParent(parent->gameObject(), true);
    if (Button* h = self->hintBtn.get()) h->gameObject()->SetActive(false);
    // The result screen shows the phrase on its own plate; a lost board lights its red lamps.
    if (panel) {
      if (SceneObject* guide = panel->guideRect.get()) guide->SetActive(false);
      if (self->robotWon_) panel->ShowRedLight(true, 2.5f);
    }
    return panel;
  };
  ctx->OnExitGame = [self] {
    if (self) self->ExitGame();
  };
  DialogManager::ShowDialog("SolvedTransitionDialog", ctx, DialogShowMode::kStack);
  // A win on level 12 with 2 hints is logged as "win@12@2"; without level info the id is 0.
  BehaviorLog::recordUserBehavior(
      "wheel_finish", std::string(playerWon ? "win" : "lose") + "@" +
                          std::to_string(wheelLevelInfo ? wheelLevelInfo->Id : 0) + "@" +
                          std::to_string(hintCount));
}

// Returns to where the game was opened from, matching part of the scene name. "Main" is tested
// first, so a name holding both words leads to the current level.
void WheelGameController::ExitGame() {
  const std::string from = context ? context->fromScene : "";
  if (from.find("Main") != std::string::npos) {
    LevelController::Instance().GotoCurrentLevel();
  } else if (from.find("Home") != std::string::npos) {
    SceneNavigator::GotoHomeScene(TransitionKind::Blind, true, false, "wheel");
  }
}

void WheelGameController::OnPauseClick() {
  auto ctx = std::make_shared<WheelPauseDialogContext>();
  const Ref<WheelGameController> self(this);
  ctx->onExitAction = [self] {
    if (self) self->ExitGame();
  };
  DialogManager::ShowDialog("WheelPauseDialog", ctx, DialogShowMode::kStack);
}

// Escape is ignored during the robot's turn. Otherwise an open dialog gets the first chance to
// handle it, and the pause dialog opens only if none did.
void WheelGameController::OnEscape() {
  if (operationMode == WheelOperationMode::Pass) return;
  if (DialogManager::ProcessEscapeRequest()) return;
  OnPauseClick();
}

}  // namespace qv
