/*
 * Builds and runs the result screen of a wheel match. ShowDialog packs the outcome into a context,
 * and SetContext fills the widgets from it and schedules ShowBattleView, which swaps the game
 * board for the two players, pays out a win and then refreshes the mission. OnMissionShown finally
 * brings in the continue button. There are two ways out: continuing closes the dialog and lets
 * Dispose open the next match, while the back button, the escape handling and a completed mission
 * go through ExitGame to the caller.
 */
#include "events/wheel/wheel_solved_transition.h"

#include <cmath>

#include "core/time/delay_scheduler.h"
#include "core/util/misc_util.h"
#include "economy/bank_config.h"
#include "economy/pig_bank.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/ports.h"
#include "events/wheel/wheel_mission_progress.h"
#include "events/wheel/wheel_missions.h"
#include "events/wheel/wheel_records.h"
#include "services/account/user_session.h"
#include "services/analytics/behavior_log.h"
#include "services/server/level_api.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

constexpr float kCanvasHeight = 1920;
constexpr float kBattleDelay = 3.5f;
// Resting places used twice: the template puts the title and back button here, SetContext moves
// them off, and ShowBattleView brings them back.
const Vector2 kTitlePos{0, 700};
const Vector2 kBackPos{-400, 820};

void SetShown(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* s = o.get()) s->SetActive(on);
}

void Scale(const TransformRef<RectTransform>& rt, float s) {
  if (RectTransform* r = rt.get()) r->SetLocalScale({s, s, 1});
}

SolvedTransitionDialog::Side BuildSide(SceneObject* battle, const char* name, float x) {
  SolvedTransitionDialog::Side side;
  SceneObject* root = UiKit::Node(name, battle, {420, 560});
  RectTransform* rt = RectTransform::Of(*root);
  rt->SetAnchoredPosition({x, 0});
  side.rect = rt;
  Image* light = UiKit::Picture(root, "Light", "Sprites/circle", {400, 400}, {0, 90});
  light->SetColor(Style::kCoinGoldLight.WithAlpha(0.45f));
  side.light = Ref<SceneObject>(light->gameObject());
  Image* header = UiKit::Picture(root, "Header", "Sprites/circle", {240, 240}, {0, 90});
  header->SetColor(Style::kSecondaryLight);
  side.header = header;
  side.initial = UiKit::PlacedLabel(header->gameObject(), "Initial", TextStyle::kButton, {240, 240},
                                    {0, 0}, Style::kFontDisplay);
  side.name = UiKit::PlacedLabel(root, "Name", TextStyle::kOnDark, {420, 70}, {0, -80},
                                 Style::kFontHeading);
  SceneObject* star = UiKit::Node("Star", root, {300, 90});
  RectTransform::Of(*star)->SetAnchoredPosition({0, -160});
  UiKit::Picture(star, "Icon", "Sprites/star", {80, 80}, {-70, 0});
  side.starTxt =
      UiKit::PlacedLabel(star, "Text", TextStyle::kOnDark, {180, 90}, {50, 0}, Style::kFontHeading);
  side.starRect = Ref<SceneObject>(star);
  Image* badge = UiKit::Panel(root, "Winner", {260, 80}, "Sprites/rounded");
  badge->SetColor(Style::kCoinGold);
  badge->SetRaycastTarget(false);
  UiKit::PlacedLabel(badge->gameObject(), "Text", TextStyle::kCount, {240, 70}, {0, 0})
      ->SetText("WINNER");
  RectTransform::Of(*badge->gameObject())->SetAnchoredPosition({0, 250});
  side.winner = Ref<SceneObject>(badge->gameObject());
  SceneObject* coin = UiKit::Node("Coin", root, {300, 90});
  RectTransform::Of(*coin)->SetAnchoredPosition({0, -250});
  UiKit::Picture(coin, "Icon", "Sprites/coin", {80, 80}, {-70, 0});
  side.coinTxt =
      UiKit::PlacedLabel(coin, "Text", TextStyle::kOnDark, {180, 90}, {50, 0}, Style::kFontHeading);
  side.coinRect = Ref<SceneObject>(coin);
  return side;
}

// Missing info or an empty name shows "You" on either side, so the initial below has a character
// to take. A head picture replaces both the circle and the initial; without one the template's
// look stays.
void Fill(SolvedTransitionDialog::Side& side, const WheelPlayerInfo* info) {
  const std::string name = info && !info->userName.empty() ? info->userName : "You";
  if (Text* t = side.name.get()) t->SetText(name);
  if (Text* t = side.initial.get()) t->SetText(name.substr(0, 1));
  if (info && !info->headPicture.empty()) {
    if (Image* h = side.header.get()) {
      h->SetSpritePath(info->headPicture);
      h->SetColor(Style::kSurface);
      if (Text* t = side.initial.get()) t->SetText("");
    }
  }
}

}  // namespace

void SolvedTransitionDialog::ShowDialog(bool isWin, const std::string& answer, int starCount,
                                        std::shared_ptr<WheelPlayerInfo> userInfo,
                                        std::shared_ptr<WheelPlayerInfo> robotInfo,
                                        std::function<GamePanel*(Transform*)> onInit,
                                        DialogAction onClose, DialogAction onExitGame) {
  auto c = std::make_shared<SolvedTransitionDialogContext>();
  c->IsWin = isWin;
  c->Answer = answer;
  c->StarCount = starCount;
  c->UserInfo = std::move(userInfo);
  c->RobotInfo = std::move(robotInfo);
  c->OnInit = std::move(onInit);
  c->OnClose = std::move(onClose);
  c->OnExitGame = std::move(onExitGame);
  DialogManager::ShowDialog(kName, c, DialogShowMode::kStack);
}

Sequence SolvedTransitionDialog::GetShowAnimation() {
  // Shrinking these to nothing hides them until ShowBattleView and OnMissionShown scale them up,
  // so only the background and title fade in here.
  Scale(battleRect, 0);
  Scale(continueRect, 0);
  if (WheelMissionProgress* m = missionProgress.get()) m->transform().SetLocalScale({0, 0, 1});
  Sequence s = Sequence::Create();
  if (Image* b = bg.get()) {
    b->SetAlpha(0);
    s.Insert(0, DOFade(*b, 1, 0.5f));
  }
  if (Text* t = title.get()) {
    t->SetAlpha(0);
    s.Insert(0, DOFade(*t, 1, 0.5f));
  }
  return s;
}

void SolvedTransitionDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  // The base call comes first because the lines after it read selfContext.
  IpadAdaptedDialogBaseT<SolvedTransitionDialogContext>::SetContext(context);
  const SolvedTransitionDialogContext* c = selfContext.get();
  if (!c) return;
  wheelMission = WheelMissionManager::Instance().Mission;
  robotCoins = c->RobotInfo ? c->RobotInfo->coins : 0;
  if (WheelMissionProgress* m = missionProgress.get()) m->Init(wheelMission, true);
  if (Text* t = title.get()) {
    t->SetText(c->IsWin ? "YOU WIN!" : "YOU LOSE");
    t->SetColor(c->IsWin ? Style::kCoinGold : Style::kDanger);
  }
  // The title starts half a screen up, the back button below the screen.
  if (RectTransform* t = titleRect.get())
    t->SetAnchoredPosition(kTitlePos + Vector2{0, kCanvasHeight / 2});
  if (RectTransform* b = backRect.get()) b->SetAnchoredPosition({kBackPos.x, -kCanvasHeight});
  // The caller supplies the game panel: it gets the board as parent and returns what it put there.
  if (c->OnInit && gameBoard) gamePanel = c->OnInit(gameBoard.get());
  if (RectTransform* board = gameBoard.get()) {
    LinkTo(DOScale(*board, 1.02f, 3).SetEase(Ease::kLinear), *this);
  }
  if (Image* light = lightRect.get()) {
    light->gameObject()->SetActive(c->IsWin);
    light->transform().SetLocalScale({0.5f, 0.5f, 1});
    if (c->IsWin) LinkTo(DOScale(light->transform(), 3.5f, 0.5f), *this);
  }
  SetShown(redLamps, !c->IsWin);
  if (Text* t = answerTxt.get()) t->SetText(c->Answer);
  Fill(left, c->UserInfo.get());
  Fill(right, c->RobotInfo.get());
  // The winner's side stands at full size and the other at LoserScale. Both badges and star counts
  // start hidden; the winner's stars are switched on further down, and the badge waits for
  // WinnerAnimation. Coins appear only on the left, and only for a win.
  Scale(left.rect, c->IsWin ? 1 : LoserScale);
  Scale(right.rect, c->IsWin ? LoserScale : 1);
  SetShown(left.starRect, false);
  SetShown(left.coinRect, c->IsWin);
  SetShown(left.light, c->IsWin);
  SetShown(left.winner, false);
  if (Text* t = left.coinTxt.get()) t->SetText("+" + std::to_string(moneyCount));
  SetShown(right.starRect, false);
  SetShown(right.coinRect, false);
  SetShown(right.light, !c->IsWin);
  SetShown(right.winner, false);
  if (Text* t = right.coinTxt.get()) t->SetText("+" + std::to_string(robotCoins));
  Side& winnerSide = c->IsWin ? left : right;
  SetShown(winnerSide.starRect, true);
  if (Text* t = winnerSide.starTxt.get()) t->SetText(std::to_string(c->StarCount));
  if (Button* b = continueBtn.get()) {
    // Clearing first keeps a second SetContext from adding the handler again, which would run it
    // twice for one tap.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &SolvedTransitionDialog::OnClickContinue);
    // Stays off until OnMissionShown, so the player cannot leave for a new match while the reward
    // and mission are still playing.
    b->SetInteractable(false);
  }
  if (Button* b = backBtn.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &SolvedTransitionDialog::OnBackClick);
  }
  const Ref<SolvedTransitionDialog> self(this);
  // The board stays in view for 3.5 seconds, which leaves time for its 3-second zoom to end before
  // ShowBattleView slides it away. The Ref covers a dialog destroyed in the meantime.
  DelayScheduler::Schedule(
      kBattleDelay,
      [self] {
        if (SolvedTransitionDialog* d = self.get()) d->ShowBattleView();
      },
      Ref<Component>(this));
  // The star count is sent only for a win, and only when login info exists.
  if (c->IsWin && UserSession::GetLoginUserInfo()) {
    EventDataUploadApi api(gameObject());
    api.Request(c->StarCount);
  }
}

void SolvedTransitionDialog::ShowBattleView() {
  const SolvedTransitionDialogContext* c = selfContext.get();
  if (!c) return;
  SoundHelper::PlayFdeInGameBGM("wheel_win_bgm", 1);
  // The entrance tweens run together for half a second. After a win the coin pause and countdown
  // add 0.8 and 2.4 seconds, so the mission refresh starts at about 3.7 seconds; after a loss it
  // follows the entrance directly.
  Sequence s = Sequence::Create();
  if (RectTransform* board = gameBoard.get())
    s.Append(DOAnchorPos(*board, {0, kCanvasHeight}, 0.5f));
  if (RectTransform* t = titleRect.get()) s.Join(DOAnchorPos(*t, kTitlePos, 0.5f));
  if (RectTransform* b = battleRect.get()) s.Join(DOScale(*b, 1, 0.5f));
  if (WheelMissionProgress* m = missionProgress.get()) s.Join(DOScale(m->transform(), 1, 0.5f));
  if (RectTransform* b = backRect.get()) s.Join(DOAnchorPos(*b, kBackPos, 0.5f));
  const Ref<SolvedTransitionDialog> self(this);
  const bool won = c->IsWin;
  s.AppendCallback([self, won] {
    SolvedTransitionDialog* d = self.get();
    if (!d) return;
    Side& side = won ? d->left : d->right;
    d->WinnerAnimation(side.winner.get(), nullptr);
    // From here on IgnoreEscape can leave the game; before this point it does nothing.
    d->canEscape = true;
    if (!won) return;
    PigBank* pig = d->pigBank.get();
    // The coins are banked outside the check on self, so the player gets them even if the dialog
    // is gone when the pig's animation ends. Only the pig's upgrade needs the dialog.
    auto done = [self] {
      BankConfig::AddBankCoins(kWinCoins, true);
      if (SolvedTransitionDialog* dd = self.get()) {
        if (PigBank* p = dd->pigBank.get()) p->UpgradePig(nullptr);
      }
    };
    // With no pig to animate, the coins are credited at once.
    if (!pig) {
      done();
      return;
    }
    SceneObject* from = d->left.coinRect.get();
    pig->gameObject()->SetActive(true);
    pig->Show(from ? from->transform().position() : Vector3{}, kWinCoins, done, -150);
  });
  if (won) {
    s.AppendInterval(0.8f);
    if (Text* coins = left.coinTxt.get()) {
      const Ref<Text> label(coins);
      // Counts the label down from kWinCoins to 0 while the coins go to the pig. The floor keeps
      // whole numbers on screen, and the callback after it replaces the final "+ 0" with a bare
      // "0".
      s.Append(DOFloat(
          *this, [] { return static_cast<float>(kWinCoins); },
          [label](float v) {
            if (Text* t = label.get())
              t->SetText("+ " + std::to_string(static_cast<int>(std::floor(v))));
          },
          0, 2.4f));
      s.AppendCallback([label] {
        if (Text* t = label.get()) t->SetText("0");
      });
    }
  }
  s.AppendCallback([self] {
    SolvedTransitionDialog* d = self.get();
    if (!d) return;
    // Both branches end in OnMissionShown, since it is what enables the continue button; without a
    // mission widget it runs at once with no stage reached.
    if (WheelMissionProgress* m = d->missionProgress.get()) {
      m->Refresh([self](bool reached) {
        if (SolvedTransitionDialog* dd = self.get()) dd->OnMissionShown(reached);
      });
    } else {
      d->OnMissionShown(false);
    }
  });
  LinkTo(s, *this);
  sequence_ = s;
}

// Drops the badge into its place from 300 above: one that rests at y = 250 starts at 550. The
// place is read from the badge itself, so call this only while it is at rest. A null badge still
// runs onComplete, so a caller waiting on it can go on.
void SolvedTransitionDialog::WinnerAnimation(SceneObject* badge, std::function<void()> onComplete) {
  if (!badge) {
    if (onComplete) onComplete();
    return;
  }
  badge->SetActive(true);
  RectTransform* rt = RectTransform::Of(*badge);
  const Vector2 home = rt->anchoredPosition();
  rt->SetAnchoredPosition(home + Vector2{0, 300});
  Tween drop = DOAnchorPos(*rt, home, 0.2f).SetEase(Ease::kOutQuad);
  if (onComplete) drop.OnComplete(std::move(onComplete));
  LinkTo(drop, *this);
}

void SolvedTransitionDialog::OnMissionShown(bool stageReached) {
  if (Button* b = continueBtn.get()) b->SetInteractable(true);
  // A complete mission turns the button into a way out, and the label has to agree with the same
  // test in OnClickContinue.
  if (wheelMission && wheelMission->IsComplete()) {
    if (Text* t = playButtonTxt.get()) t->SetText("BACK");
  }
  if (RectTransform* r = continueRect.get()) {
    // A stage just reached holds the button back for 2 seconds instead of 0.5, which gives the
    // mission display more time alone.
    LinkTo(DOScale(*r, 1, 0.5f).SetDelay(stageReached ? 2.0f : 0.5f), *this);
  }
}

void SolvedTransitionDialog::OnClickContinue() {
  // Ignores further taps once a close has begun, so Close is not called twice.
  if (isContinue) return;
  if (wheelMission && wheelMission->IsComplete()) {
    ExitGame();
    return;
  }
  // The flag is still unset here, so after the network error the player can tap again.
  if (!MiscUtil::CheckNetwork()) {
    NetworkErrorDialog::ShowDialog(true);
    return;
  }
  // Must be set before Close, because Dispose reads it to decide whether to open the next match.
  isContinue = true;
  Close(true, true);
}

void SolvedTransitionDialog::OnBackClick() { ExitGame(); }

// Only passes the request to the caller's OnExitGame; nothing here closes the dialog, and without
// a callback nothing happens.
void SolvedTransitionDialog::ExitGame() {
  if (selfContext && selfContext->OnExitGame) selfContext->OnExitGame();
}

// A query with a side effect: once canEscape is set, asking also exits the game. The answer is
// true in both cases, so leaving depends on the ExitGame call alone. The cast is needed because
// ExitGame is not const.
bool SolvedTransitionDialog::IgnoreEscape() const {
  if (canEscape) const_cast<SolvedTransitionDialog*>(this)->ExitGame();
  return true;
}

void SolvedTransitionDialog::Dispose() {
  // Copied before the base Dispose runs, so the callback stays usable even if the context is
  // released there.
  DialogAction onClose = selfContext ? selfContext->OnClose : nullptr;
  IpadAdaptedDialogBaseT<SolvedTransitionDialogContext>::Dispose();
  // The two exits exclude each other: when the player continues, a new match opens and onClose is
  // not called.
  if (isContinue) {
    events::ports().openWheelMatch(true, "Home");
    BehaviorLog::recordUserBehavior("wheelFortune_playAgain", "", "");
  } else if (onClose) {
    onClose();
  }
}

void SolvedTransitionDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Bare();
  // The view brings its own full-size, nearly opaque background, which also catches taps, so the
  // frame's dimming is off.
  options.dim = false;
  RegisterDialog<SolvedTransitionDialog>(
      kName, options, [](DialogFrame& frame, SolvedTransitionDialog& dialog) {
        SceneObject* view = frame.body();
        UiKit::Stretch(view);
        Image* bg = view->AddComponent<Image>();
        bg->SetColor(Color::FromBytes(0x1B, 0x16, 0x3A, 0xF2));
        bg->SetRaycastTarget(true);
        dialog.bg = bg;

        Text* title = UiKit::Label(view, "Title", "", TextStyle::kOnDark, {1000, 160});
        title->SetFontSize(Style::kFontDisplay);
        title->SetResizeTextMaxSize(Style::kFontDisplay);
        title->SetFontStyle(FontStyle::kBold);
        dialog.title = title;
        dialog.titleRect = RectTransform::Of(*title->gameObject());
        RectTransform::Of(*title->gameObject())->SetAnchoredPosition(kTitlePos);

        SceneObject* board = UiKit::Node("GameBoard", view, {1000, 560});
        RectTransform::Of(*board)->SetAnchoredPosition({0, 150});
        dialog.gameBoard = RectTransform::Of(*board);
        Image* light = UiKit::Picture(board, "Light", "Sprites/circle", {400, 400});
        light->SetColor(Style::kCoinGoldLight.WithAlpha(0.35f));
        dialog.lightRect = light;
        SceneObject* lamps = UiKit::Node("Lamps", board, {1000, 560});
        // Six columns from x = -450 to 450 in steps of 180, each with a lamp above and below, make
        // twelve. At 300 from the centre, lamps 40 wide just touch the edges of the 560-high
        // board.
        for (int i = 0; i < 6; ++i) {
          const float x = -450.f + 180.f * static_cast<float>(i);
          for (float y : {300.f, -300.f}) {
            Image* lamp = UiKit::Picture(lamps, "Lamp", "Sprites/circle", {40, 40}, {x, y});
            lamp->SetColor(Style::kDanger);
          }
        }
        dialog.redLamps = Ref<SceneObject>(lamps);

        SceneObject* answer = UiKit::Node("Answer", view, {1000, 120});
        RectTransform::Of(*answer)->SetAnchoredPosition({0, 520});
        Image* plate = answer->AddComponent<Image>();
        plate->SetSpritePath("Sprites/counter_bg");
        plate->SetRaycastTarget(false);
        dialog.answerTxt = UiKit::PlacedLabel(answer, "Text", TextStyle::kOnDark, {960, 110},
                                              {0, 0}, Style::kFontHeading);

        SceneObject* battle = UiKit::Node("Battle", view, {1000, 600});
        RectTransform::Of(*battle)->SetAnchoredPosition({0, 120});
        dialog.battleRect = RectTransform::Of(*battle);
        // Each side is 420 wide, so centres at -250 and 250 leave a gap of 80 between them, from
        // -40 to 40.
        dialog.left = BuildSide(battle, "Left", -250);
        dialog.right = BuildSide(battle, "Right", 250);
        UiKit::PlacedLabel(battle, "Vs", TextStyle::kOnDark, {160, 120}, {0, 90}, Style::kFontTitle)
            ->SetText("VS");

        PigBank* pig = PigBank::Build(view, PigBankScene::LevelFinish);
        RectTransform::Of(*pig)->SetAnchoredPosition({0, -330});
        // Stays inactive until ShowBattleView needs it, which happens only after a win.
        pig->gameObject()->SetActive(false);
        dialog.pigBank = Ref<PigBank>(pig);

        WheelMissionProgress* mission = WheelMissionProgress::Build(view, 900);
        RectTransform::Of(*mission)->SetAnchoredPosition({0, -600});
        if (Text* goal = mission->missionGoalTxt.get()) goal->SetColor(Style::kTextLight);
        dialog.missionProgress = Ref<WheelMissionProgress>(mission);

        SceneObject* cont = UiKit::Node("Continue", view, {560, 160});
        RectTransform::Of(*cont)->SetAnchoredPosition({0, -810});
        Button* button = UiKit::MakeButton(cont, "Button", "CONTINUE", ButtonKind::kPrimary,
                                           {Style::kButtonWidthLarge, Style::kButtonHeightLarge});
        dialog.continueRect = RectTransform::Of(*cont);
        dialog.continueBtn = button;
        // Kept separately because OnMissionShown changes this text to "BACK" when the mission is
        // complete.
        dialog.playButtonTxt = UiKit::ButtonLabel(*button);

        Button* back = UiKit::MakeButton(view, "Back", "Home", ButtonKind::kSecondary,
                                         {Style::kButtonWidthSmall, Style::kButtonHeightSmall});
        RectTransform::Of(*back->gameObject())->SetAnchoredPosition(kBackPos);
        dialog.backRect = RectTransform::Of(*back->gameObject());
        dialog.backBtn = back;
      });
}

}  // namespace qv
