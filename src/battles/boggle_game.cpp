/*
 * Runs the Boggle scene from its construction to the opening of the battle clock. RegisterScene
 * stores a builder that lays out the enter page, board, battle display and countdown, and ties
 * them to the controller through its Ref fields. Matched players arrive as a BOGGLE_MATCHED event,
 * which SetContext also sends when the scene was entered with a list. From there StartBattle
 * prepares board and display, OnlineCountDown counts down, and StartGame opens the clock, after a
 * first-time tip if one is due. FixedUpdate drives the network check alongside all of this.
 */
#include "battles/boggle_game.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battles/boggle_board.h"
#include "battles/boggle_dialogs.h"
#include "battles/boggle_display.h"
#include "battles/boggle_report.h"
#include "battles/mole_online_match_dialog.h"
#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "core/util/misc_util.h"
#include "engine/fx/line_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "levels/main_new_scene.h"
#include "services/account/feature_config.h"
#include "services/images/web_raw_image.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/word_preview.h"

namespace qv {

namespace {

// Old listeners are removed first, so binding the same button again replaces its action instead of
// running both on one press. A button that is not there is passed over.
template <class F>
void Bind(const Ref<Button>& button, F action) {
  if (Button* b = button.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(std::move(action));
  }
}

void Show(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* s = o.get()) s->SetActive(shown);
}

}  // namespace

int BoggleGame::GiftProgress() { return PrefsStore::GetInt(kRewardProgressKey, 0); }

void BoggleGame::Initialize() {
  BoggleDictionary::Instance().ReadDicLetters();
  Show(enterContainer, true);
  Show(gamecontainer, false);
  RefreshEnterPage();
  Bind(howplay, [] { BoggleHowPlayDialog::ShowDialog(); });
  BindButton(enterButton, this, &BoggleGame::OnEnterClicked);
  Bind(backButton, [] { SceneNavigator::GotoHomeScene(true, false, "boggle"); });
  BindButton(rewardButton, this, &BoggleGame::OnRewardClicked);
  // The flag keeps a repeated Initialize from adding a second listener, which would start the
  // battle twice for one match. Deinitialize clears it, so a later Initialize can listen again.
  if (!listening_) {
    listening_ = AppGlobals::EventDispatcher().AddEventListener(EventNames::BOGGLE_MATCHED, this,
                                                                &BoggleGame::OnMatched);
  }
  SoundHelper::ChangeBackgroundMusic(SoundNames::Boggle_Game_BGM);
  BoggleReport::Event("boggle_start", "");
}

void BoggleGame::Deinitialize() {
  BoggleDictionary::Instance().Deinitialize();
  for (const Ref<Button>* b : {&howplay, &enterButton, &backButton, &rewardButton})
    UnbindButton(*b);
  if (listening_) {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::BOGGLE_MATCHED, this,
                                                      &BoggleGame::OnMatched);
    listening_ = false;
  }
  // The gift pulse loops without end and the countdown may be part way through, so both are
  // stopped here before the scene's objects go.
  seq.Kill();
  countDownSeq.Kill();
}

void BoggleGame::SetContext(const std::shared_ptr<SceneContext>& context) {
  IpadAdaptedControllerBaseT<BoggleSceneContext>::SetContext(context);
  // Players in the context take the same road as players matched while the scene is open: an event
  // on the shared dispatcher that ends in OnMatched. The listener from Initialize must therefore
  // be in place by now, or the battle does not start. Without players the enter page simply stays
  // up.
  if (selfContext && selfContext->playerInfos) {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::BOGGLE_MATCHED,
                                                    *selfContext->playerInfos);
  }
}

// More than 9 means the gift is full, the same point at which OnRewardClicked pays out. The
// literal has to move along with kGiftSteps.
void BoggleGame::OnEnable() { SetRewardButtonPulse(GiftProgress() > 9); }
void BoggleGame::OnDisable() { SetRewardButtonPulse(false); }

// Stopping the tween can leave the button anywhere between scale 1 and 1.3, so the scale is put
// back to 1 both when the pulse ends and before a new one starts. Calling this twice with true
// leaves one pulse running, not two.
void BoggleGame::SetRewardButtonPulse(bool on) {
  seq.Kill();
  Button* b = rewardButton.get();
  if (!b) return;
  b->gameObject()->transform().SetLocalScale({1, 1, 1});
  if (!on) return;
  seq = Sequence::Create();
  seq.Append(DOScale(b->gameObject()->transform(), 1.3f, 0.5f));
  // Endless back-and-forth: half a second up to 1.3, half a second back to 1, until the sequence
  // is killed.
  seq.SetLoops(-1, LoopType::kYoyo);
  LinkTo(seq, *this);
}

void BoggleGame::RefreshEnterPage() {
  if (Text* t = playerWinCountText.get())
    t->SetText("Wins: " + std::to_string(PrefsStore::GetInt(kWinCountKey, 0)));
  const int p = GiftProgress();
  // The cast makes this a float division; with integers each step below ten would give 0. Progress
  // 4 gives a share of 0.4 and a bar 240 wide, while 0 still shows the minimum of 8. Progress 12
  // is held at a share of 1, so the bar stops at 600, though the text below reads "12/10".
  const float share = std::clamp(static_cast<float>(p) / kGiftSteps, 0.f, 1.f);
  if (RectTransform* fill = rewardProgress ? RectTransform::Of(*rewardProgress) : nullptr)
    fill->SetSizeDelta({std::max(8.f, 600 * share), fill->sizeDelta().y});
  if (Text* t = rewardProgressText.get())
    t->SetText(std::to_string(p) + "/" + std::to_string(kGiftSteps));
  if (Button* b = rewardButton.get()) b->SetInteractable(share >= 1);
}

void BoggleGame::OnRewardClicked() {
  // Progress is read again from storage rather than trusting the button's state, so a click that
  // comes through with too few steps gives nothing.
  if (GiftProgress() < kGiftSteps) return;
  SetRewardButtonPulse(false);
  // The progress is cleared and saved before the coins and the hint are added, so a stop in
  // between cannot leave a full gift to be claimed again. It goes to 0 and not down by ten, so
  // steps beyond the tenth are not carried over. RefreshEnterPage then reads the 0 and disables
  // the button.
  PrefsStore::SetInt(kRewardProgressKey, 0);
  PrefsStore::Save();
  UserItems::AddCredits(40, true, true);
  UserItems::AddHints(1, true, true);
  if (TipController* tips = TipController::Instance()) tips->ShowTip("+40 coins and a hint!");
  RefreshEnterPage();
}

void BoggleGame::OnEnterClicked() { EnterMatch(); }

// Opens the match dialog and reports the click; no battle starts here. That waits for a
// BOGGLE_MATCHED event to reach OnMatched.
void BoggleGame::EnterMatch() {
  MoleOnlineMatchDialog::ShowDialog(false, PlayMode::Boggle, nullptr);
  const std::string snapshot = UserItems::GetHomeClickInfo();
  BoggleReport::RealTime("ent_clk_True", snapshot);
  BoggleReport::Event("boggle_ent_clk_True", snapshot);
}

void BoggleGame::OnMatched(AppListEvent<std::shared_ptr<MatchPlayerInfo>>& event) {
  StartBattle(event.data());
}

// Prepares a battle behind the dark backdrop while the clock is still closed. Setting matched
// changes what the back key does in OnEscape, and the visible backdrop makes that key do nothing
// until the countdown is over.
void BoggleGame::StartBattle(const std::vector<std::shared_ptr<MatchPlayerInfo>>& players) {
  matched = true;
  if (Image* backdrop = countDownContainer.get()) {
    backdrop->gameObject()->SetActive(true);
    backdrop->SetAlpha(0.7f);
  }
  if (Text* digit = countDownImg.get()) digit->SetText("");
  BoggleBoard* board = boggleBoard.get();
  // The letters have to be set before the players, because InitPlayerInfo below is given the
  // board's allScore, which must belong to this board and not to the one before.
  if (board) board->SetBoardLetters();
  if (BoggleTopDisplayArea* display = boggleTopDisplayArea.get()) {
    display->Reset();
    display->InitPlayerInfo(players, board ? board->allScore : 0);
  }
  // Leaves the board in view for 1.3 s before the first digit. The callback holds a Ref and tests
  // it, since the scene may be left during the wait.
  DelayScheduler::Schedule(
      1.3f,
      [self = Ref<BoggleGame>(this)] {
        if (self) self->OnlineCountDown();
      },
      Ref<Component>(this));
  Show(enterContainer, false);
  Show(gamecontainer, true);
}

void BoggleGame::OnlineCountDown() {
  Image* backdrop = countDownContainer.get();
  Text* digit = countDownImg.get();
  // Without a backdrop or digit there is nothing to animate, so the clock opens at once, and the
  // first-time tip is skipped as well.
  if (!backdrop || !digit) {
    StartGame();
    return;
  }
  backdrop->gameObject()->SetActive(true);
  backdrop->SetAlpha(0.7f);
  digit->SetAlpha(1);
  countDownSeq.Kill();
  countDownSeq = Sequence::Create();
  Transform& t = digit->gameObject()->transform();
  // Each number takes one second: 0.5 s to fade in while shrinking from double size, then 0.5 s at
  // rest, so the whole count lasts 3 s. The callback copies n, because it runs long after the loop
  // has ended.
  for (int n = 3; n >= 1; --n) {
    countDownSeq.AppendCallback([d = Ref<Text>(digit), n] {
      if (!d) return;
      d->SetText(std::to_string(n));
      // Alpha and scale are reset for each number, as the tweens before it left them at 1 and the
      // next fade and shrink would otherwise have nothing to show.
      d->SetAlpha(0);
      d->gameObject()->transform().SetLocalScale({2, 2, 1});
      SoundHelper::CountDown(n);
    });
    countDownSeq.Append(DOFade(*digit, 1, 0.5f));
    countDownSeq.Join(DOScale(t, 1.f, 0.5f));
    countDownSeq.AppendInterval(0.5f);
  }
  // Hiding the backdrop also lets the back key work again. Exactly one side opens the clock: this
  // callback when no tip is due, or the tip's own callback when ShouleShowGuide returns true.
  countDownSeq.AppendCallback([self = Ref<BoggleGame>(this)] {
    if (!self) return;
    if (BoggleBoard* board = self->boggleBoard.get()) board->ShowStartAnim();
    if (Image* b = self->countDownContainer.get()) b->gameObject()->SetActive(false);
    if (Text* d = self->countDownImg.get()) d->SetText("");
    if (!self->ShouleShowGuide()) self->StartGame();
  });
  LinkTo(countDownSeq, *this);
}

// Asks whether the tip is due and, if so, also schedules it. A true result means the caller must
// not start the game, since the dialog's callback will. The tip is due while there are no wins, no
// gift progress and no stored guide flag; any one of these rules it out.
bool BoggleGame::ShouleShowGuide() {
  if (PrefsStore::GetInt(kWinCountKey, 0) != 0 || GiftProgress() != 0 ||
      PrefsStore::GetBool(kGuideKey, false))
    return false;
  DelayScheduler::Schedule(
      0.1f,
      [self = Ref<BoggleGame>(this)] {
        if (!self) return;
        auto context = std::make_shared<GuideTutorialDialogContext>(
            GuideAttachableRef{}, nullptr, "Make as many words as you can during the limited time.",
            false, 0.5f);
        context->playOpenSound = false;
        context->Callback = [self] {
          if (self) self->StartGame();
        };
        DialogManager::ShowDialog("GuideTutorialDialog", context, DialogShowMode::kStack);
        // Stored once the dialog has been asked for, not when it was scheduled, so a player who
        // leaves within the 0.1 s delay gets the tip next time.
        PrefsStore::SetBool(kGuideKey, true);
        PrefsStore::Save();
      },
      Ref<Component>(this));
  return true;
}

void BoggleGame::StartGame() {
  if (BoggleTopDisplayArea* display = boggleTopDisplayArea.get()) display->OpenServer();
}

// Handlers are tried in order: an open dialog gets the key first, then a visible countdown
// swallows it. After that the enter page goes straight home, while a matched battle asks through a
// dialog before leaving.
void BoggleGame::OnEscape() {
  if (DialogManager::ProcessEscapeRequest()) return;
  if (Image* backdrop = countDownContainer.get(); backdrop && backdrop->gameObject()->activeSelf())
    return;
  if (!matched) {
    SceneNavigator::GotoHomeScene(true, false, "boggle");
    return;
  }
  DialogManager::ShowDialog("BoggleGoBackDialog", nullptr, DialogShowMode::kStack);
}

void BoggleGame::FixedUpdate() { WatchNetwork(Time::fixedDeltaTime()); }

void BoggleGame::WatchNetwork(float dt) {
  if (!FeatureConfig::ShouldShowNewBoggle()) return;
  // Physics steps are added up until 2 s have passed; at a step of 0.02 s that is about a hundred
  // steps per check. While the feature is off nothing is added, so turning it on does not cause an
  // immediate check.
  timeNetwork += dt;
  if (timeNetwork < 2) return;
  timeNetwork = 0;
  // Despite its name, hasNetwork is true once a loss has been found. It then stops further checks,
  // so the error dialog is opened a single time for this controller.
  if (hasNetwork || MiscUtil::CheckNetwork()) return;
  hasNetwork = true;
  if (BoggleTopDisplayArea* display = boggleTopDisplayArea.get()) display->isOpening = false;
  NetworkErrorDialog::ShowDialog(true);
  // The time scale is global and not tied to this scene, so whatever closes the error dialog has
  // to restore it or the next scene would stand still too.
  Time::SetTimeScale(0);
}

// ---- the scene ----

namespace {

Text* Caption(SceneObject* parent, const std::string& name, const std::string& text,
              TextStyle style, Vector2 size, Vector2 at, int fontSize = 0) {
  Text* t = UiKit::PlacedLabel(parent, name, style, size, at, fontSize);
  t->SetText(text);
  return t;
}

Button* PlacedButton(SceneObject* parent, const std::string& name, const std::string& label,
                     ButtonKind kind, Vector2 size, Vector2 at) {
  Button* b = UiKit::MakeButton(parent, name, label, kind, size);
  RectTransform::Of(*b->gameObject())->SetAnchoredPosition(at);
  return b;
}

void BuildEnterPage(SceneObject* page, BoggleGame* c) {
  SceneObject* enter = UiKit::Node("Enter", page);
  UiKit::Stretch(enter);
  c->enterContainer = Ref<SceneObject>(enter);
  Image* card = UiKit::Panel(enter, "Card", {900, 1200}, "Sprites/dialog_bg");
  RectTransform::Of(*card->gameObject())->SetAnchoredPosition({0, 40});
  Caption(enter, "Title", "Boggle Battle", TextStyle::kTitle, {800, 120}, {0, 520},
          Style::kFontTitle + 20);
  Caption(enter, "Rule", "Find more words than three rivals in 60 seconds.", TextStyle::kBody,
          {760, 120}, {0, 390});
  c->playerWinCountText =
      Ref<Text>(Caption(enter, "Wins", "Wins: 0", TextStyle::kHeading, {600, 90}, {0, 250}));
  SceneObject* gift = UiKit::Node("Gift", enter, {760, 200});
  RectTransform::Of(*gift)->SetAnchoredPosition({0, 60});
  Image* track = UiKit::Picture(gift, "Track", "Sprites/progress_bg", {600, 44}, {-60, 0});
  track->SetType(Image::Type::kSliced);
  Image* fill = UiKit::Picture(track->gameObject(), "Fill", "Sprites/progress_fill", {8, 44});
  fill->SetType(Image::Type::kSliced);
  RectTransform* fillRect = RectTransform::Of(*fill->gameObject());
  // Anchors and pivot sit at the middle of the left edge, so a change of width makes the bar grow
  // to the right only. As both anchors are the same point, the size delta set in RefreshEnterPage
  // is the actual width.
  fillRect->SetAnchors({0, 0.5f}, {0, 0.5f});
  fillRect->SetPivot({0, 0.5f});
  fillRect->SetAnchoredPosition({0, 0});
  fill->SetColor(Style::kAccent);
  c->rewardProgress = Ref<SceneObject>(fill->gameObject());
  c->rewardProgressText =
      Ref<Text>(Caption(gift, "Progress", "0/10", TextStyle::kCount, {200, 60}, {-60, -60}));
  Button* reward = UiKit::MakeButton(gift, "RewardButton", "", ButtonKind::kAccent, {130, 130});
  RectTransform::Of(*reward->gameObject())->SetAnchoredPosition({310, 0});
  UiKit::Picture(reward->gameObject(), "Icon", "Sprites/gift_box", {96, 96});
  c->rewardButton = Ref<Button>(reward);
  c->enterButton = Ref<Button>(PlacedButton(enter, "PlayButton", "Play", ButtonKind::kPrimary,
                                            {520, Style::kButtonHeightMedium}, {0, -150}));
  c->howplay =
      Ref<Button>(PlacedButton(enter, "HowPlayButton", "How to play", ButtonKind::kSecondary,
                               {520, Style::kButtonHeightMedium}, {0, -290}));
  c->backButton = Ref<Button>(PlacedButton(enter, "BackButton", "Home", ButtonKind::kSecondary,
                                           {520, Style::kButtonHeightMedium}, {0, -430}));
}

// The board must be built already, since it is dereferenced here. Display and board each receive a
// Ref to the other, because the board's swipes and the display's clock and scores depend on one
// another.
void BuildTop(SceneObject* game, BoggleGame* c, BoggleBoard* board) {
  SceneObject* top = UiKit::Node("Top", game, {1040, 760});
  RectTransform::Of(*top)->SetAnchoredPosition({0, 560});
  BoggleTopDisplayArea* display = top->AddComponent<BoggleTopDisplayArea>();
  display->boggleBoard = Ref<BoggleBoard>(board);
  c->boggleTopDisplayArea = Ref<BoggleTopDisplayArea>(display);
  board->boggleTopDisplayArea = Ref<BoggleTopDisplayArea>(display);

  SceneObject* players = UiKit::Node("Players", top, {1040, 230});
  RectTransform::Of(*players)->SetAnchoredPosition({0, 250});
  BoggleUserArea* area = players->AddComponent<BoggleUserArea>();
  display->battlePerformer = Ref<BoggleUserArea>(area);
  const Color heads[] = {Style::kAccent, Style::kPrimary, Color::FromBytes(0x5B, 0x8D, 0xEF),
                         Color::FromBytes(0xB0, 0x6C, 0xE0)};
  for (int i = 0; i < 4; ++i) {
    // Centres fall at -390, -130, 130 and 390; slots 245 wide leave a gap of 15. The word columns
    // further down use the same formula, so column i stands right under player i.
    const float x = -390.f + 260.f * static_cast<float>(i);
    SceneObject* slot = UiKit::Node("Player" + std::to_string(i), players, {245, 230});
    RectTransform::Of(*slot)->SetAnchoredPosition({x, 0});
    Image* card = slot->AddComponent<Image>();
    card->SetSpritePath("Sprites/rounded");
    card->SetType(Image::Type::kSliced);
    card->SetColor(i == 0 ? Color(1, 0.97f, 0.86f, 0.95f) : Color(1, 1, 1, 0.9f));
    BoggleBattlePlayerItem* item = slot->AddComponent<BoggleBattlePlayerItem>();
    Image* head = UiKit::Picture(slot, "Head", "Sprites/circle", {96, 96}, {0, 55});
    head->SetColor(heads[i]);
    SceneObject* web = UiKit::Node("Picture", head->gameObject(), {96, 96});
    item->headImg = Ref<WebRawImage>(web->AddComponent<WebRawImage>());
    // The web picture starts hidden, so the coloured circle behind it serves as the head until a
    // picture is shown.
    web->SetActive(false);
    Text* name = Caption(slot, "Name", "--", TextStyle::kBody, {235, 50}, {0, -20});
    // Names come from accounts, so markup in them is shown as plain characters instead of changing
    // the label's look.
    name->SetSupportRichText(false);
    item->nameText = Ref<Text>(name);
    item->scoreText =
        Ref<Text>(Caption(slot, "Score", "0", TextStyle::kTitle, {235, 70}, {0, -75}));
    // The position in this list is the participant's index, as it is for foundWordsText below, so
    // both loops must keep the same order.
    area->battlePlayers.emplace_back(item);
  }

  display->remainTimeText = Ref<Text>(
      Caption(top, "RemainTime", "60", TextStyle::kOnDark, {200, 80}, {0, 100}, Style::kFontTitle));
  SceneObject* bar = UiKit::Node("Bar", top, {BoggleTopDisplayArea::kBarWidth, 30});
  RectTransform::Of(*bar)->SetAnchoredPosition({0, 40});
  Image* track = bar->AddComponent<Image>();
  track->SetSpritePath("Sprites/progress_bg");
  track->SetType(Image::Type::kSliced);
  Image* fill =
      UiKit::Picture(bar, "Fill", "Sprites/progress_fill", {BoggleTopDisplayArea::kBarWidth, 30});
  fill->SetType(Image::Type::kSliced);
  RectTransform* fillRect = RectTransform::Of(*fill->gameObject());
  fillRect->SetAnchors({0, 0.5f}, {0, 0.5f});
  fillRect->SetPivot({0, 0.5f});
  fillRect->SetAnchoredPosition({0, 0});
  fill->SetColor(Style::kAccent);
  display->progressMask = Ref<SceneObject>(fill->gameObject());

  SceneObject* columns = UiKit::Node("Columns", top, {1040, 250});
  RectTransform::Of(*columns)->SetAnchoredPosition({0, -130});
  for (int i = 0; i < 4; ++i) {
    const float x = -390.f + 260.f * static_cast<float>(i);
    SceneObject* column = UiKit::Node("Column" + std::to_string(i), columns, {245, 250});
    RectTransform::Of(*column)->SetAnchoredPosition({x, 0});
    Image* bg = column->AddComponent<Image>();
    bg->SetSpritePath("Sprites/rounded");
    bg->SetType(Image::Type::kSliced);
    bg->SetColor(Color(0, 0, 0, 0.25f));
    // The text box is 2000 high in a column of 250, so the mask is needed to keep a long word list
    // from running over the board. The text hangs from the top edge, with its first word
    // uppermost.
    column->AddComponent<RectMask2D>();
    Text* words = UiKit::PlacedLabel(column, "Words", TextStyle::kOnDark, {225, 2000}, {0, 0}, 34);
    RectTransform* wordsRect = RectTransform::Of(*words->gameObject());
    wordsRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    wordsRect->SetPivot({0.5f, 1});
    wordsRect->SetAnchoredPosition({0, -8});
    words->SetAlignment(TextAnchor::kUpperCenter);
    words->SetLineSpacing(1.0f);
    display->foundWordsText.emplace_back(words);
  }
}

void BuildBoard(SceneObject* game, BoggleGame* c) {
  SceneObject* boardObject = UiKit::Node("Board", game, {880, 880});
  RectTransform::Of(*boardObject)->SetAnchoredPosition({0, -250});
  Image* boardBg = boardObject->AddComponent<Image>();
  boardBg->SetSpritePath("Sprites/rounded");
  boardBg->SetType(Image::Type::kSliced);
  boardBg->SetColor(Color(0.16f, 0.13f, 0.32f, 0.55f));
  boardBg->SetRaycastTarget(false);
  BoggleBoard* board = boardObject->AddComponent<BoggleBoard>();
  c->boggleBoard = Ref<BoggleBoard>(board);
  for (int i = 0; i < 16; ++i) {
    // Tiles are stored row by row from the top left, four to a row. Tile 6 gets row 1, column 2
    // and lies at x = -330 + 440 = 110, y = 330 - 220 = 110. Tiles of 210 on a step of 220 leave a
    // gap of 10.
    const int r = i / 4, col = i % 4;
    SceneObject* tile = UiKit::Node("Tile" + std::to_string(i), boardObject, {210, 210});
    RectTransform::Of(*tile)->SetAnchoredPosition(
        {-330.f + 220.f * static_cast<float>(col), 330.f - 220.f * static_cast<float>(r)});
    // The hit area is a little smaller than the tile so a diagonal swipe does not clip a corner
    // of the tile beside it.
    SceneObject* hit = UiKit::Node("Hit", tile, {150, 150});
    SceneObject* view = UiKit::Node("View", tile, {200, 200});
    Image* bg = view->AddComponent<Image>();
    bg->SetSpritePath("Sprites/rounded");
    bg->SetType(Image::Type::kSliced);
    // Background and letter ignore presses; otherwise the full 200 square would react and the
    // smaller hit area would lose its purpose.
    bg->SetRaycastTarget(false);
    Text* letter = UiKit::Label(view, "Letter", "A", TextStyle::kTitle, {200, 200});
    letter->SetRaycastTarget(false);
    // Last, so it is the topmost and takes the presses for the tile.
    hit->transform().SetAsLastSibling();
    Image* hitImage = hit->AddComponent<Image>();
    // Fully transparent, so the player does not see it, but the image still has to be there to
    // receive the press.
    hitImage->SetColor(Color(1, 1, 1, 0));
    letter->SetFontSize(110);
    letter->SetResizeTextMaxSize(110);
    BoardLetterBox* box = tile->AddComponent<BoardLetterBox>();
    box->id = {r, col};
    box->view = Ref<SceneObject>(view);
    box->bgImage = Ref<Image>(bg);
    box->alphaText = Ref<Text>(letter);
    board->_boardLetterBoxes.emplace_back(box);
  }
  SceneObject* buttons = UiKit::Node("Buttons", game, {1000, 130});
  RectTransform::Of(*buttons)->SetAnchoredPosition({0, -800});
  board->hintBtn = Ref<Button>(PlacedButton(buttons, "HintButton", "Hint", ButtonKind::kAccent,
                                            {290, Style::kButtonHeightMedium}, {-320, 0}));
  board->passBtn = Ref<Button>(PlacedButton(buttons, "PassButton", "Pass", ButtonKind::kSecondary,
                                            {290, Style::kButtonHeightMedium}, {0, 0}));
  board->gobackBtn =
      Ref<Button>(PlacedButton(buttons, "GoBackButton", "Leave", ButtonKind::kSecondary,
                               {290, Style::kButtonHeightMedium}, {320, 0}));

  SceneObject* previewObject = UiKit::Node("WordPreview", game, {900, 110});
  RectTransform::Of(*previewObject)->SetAnchoredPosition({0, 248});
  CanvasGroup* group = previewObject->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  // The preview lies over the top edge of the board area, so it must let touches through even
  // while it is visible.
  group->SetBlocksRaycasts(false);
  Image* pill = UiKit::Picture(previewObject, "Item", "Sprites/word_preview", {100, 110});
  WordPreviewItem* item = pill->gameObject()->AddComponent<WordPreviewItem>();
  item->backgroundImage = Ref<Image>(pill);
  Text* label = UiKit::Label(pill->gameObject(), "Label", "", TextStyle::kButton, {900, 110});
  label->SetFontSize(Style::kFontTitle);
  label->SetResizeTextMaxSize(Style::kFontTitle);
  item->letterLabel = Ref<Text>(label);
  WordPreview* preview = previewObject->AddComponent<WordPreview>();
  preview->canvasGroup = Ref<CanvasGroup>(group);
  preview->previewItem = Ref<WordPreviewItem>(item);
  board->preview = Ref<WordPreview>(preview);

  SceneObject* lineObject = SceneObject::Create("SwipeLine", game);
  LineRenderer* line = lineObject->AddComponent<LineRenderer>();
  line->SetWidth(0.3f);
  line->SetSortingOrder(1);
  // With no points the line draws nothing until a swipe adds some.
  line->SetPositionCount(0);
  board->lineRender = Ref<LineRenderer>(line);
}

}  // namespace

void BoggleGame::RegisterScene() {
  SceneManager::RegisterScene(kSceneName, [] {
    SceneObject* canvas = MainNewScene::BuildBackdrop();
    SceneObject* page = UiKit::Node("Boggle", canvas);
    UiKit::Stretch(page);
    // The controller sits on its own object outside the canvas pages, so hiding the enter page or
    // the game does not stop its physics steps or its network check.
    SceneObject* root = SceneObject::Create("BoggleGame");
    BoggleGame* c = root->AddComponent<BoggleGame>();
    BuildEnterPage(page, c);
    SceneObject* game = UiKit::Node("Game", page);
    UiKit::Stretch(game);
    c->gamecontainer = Ref<SceneObject>(game);
    // The order matters: BuildBoard fills boggleBoard, which BuildTop then needs. The game node is
    // switched off only after both have hung their parts under it.
    BuildBoard(game, c);
    BuildTop(game, c, c->boggleBoard.get());
    game->SetActive(false);

    // Created after the enter page and the game under the same parent, so it is drawn over both.
    // It starts hidden, and StartBattle turns it on.
    SceneObject* countDown = UiKit::Node("CountDown", page);
    UiKit::Stretch(countDown);
    Image* backdrop = countDown->AddComponent<Image>();
    backdrop->SetColor(Color(0, 0, 0, 0.7f));
    Text* digit = UiKit::Label(countDown, "Digit", "", TextStyle::kOnDark, {500, 400});
    digit->SetFontSize(300);
    digit->SetResizeTextMaxSize(300);
    c->countDownContainer = Ref<Image>(backdrop);
    c->countDownImg = Ref<Text>(digit);
    countDown->SetActive(false);
  });
}

}  // namespace qv
