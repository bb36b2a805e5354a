/*
 * Joins the whac-a-mole board to a battle against robots and builds the scene for it. SetContext
 * hands the matched players to the server, and Initialize runs a countdown that lays out the first
 * level and opens the server. The player's hits go through OnCorrectHit and OnWrongHit to the
 * server, while RobotOperation plays a robot's hit on the board. OnlineRefresh counts down to the
 * next round and GameEnd stops the board. All countdowns share countDownTween and one image, so a
 * new one replaces the one before.
 */
#include "battles/online_whac_a_mole.h"

#include <string>
#include <utility>

#include "battles/battle_performer.h"
#include "battles/battle_player_info.h"
#include "battles/mole_online_odds.h"
#include "battles/online_batter_server.h"
#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/scenes/scene_context.h"
#include "core/scenes/scene_navigator.h"
#include "core/util/app_globals.h"
#include "core/util/misc_util.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "services/account/feature_config.h"
#include "ui/dialogs/dialog_contexts_minigames.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

// ---- OnlineMoleOperatingZone ----

void OnlineMoleOperatingZone::OperationWrongMoleLogic(Mole* mole, bool byUser) {
  // A robot's miss changes only the mole it hit. The player's own miss also blocks every mole and
  // lets the other wrong ones taunt, while the server stays open and the robots go on with the
  // round.
  mole->SetHammerAlpha(byUser);
  mole->ChangeStateTo(MoleState::Failed);
  if (!byUser) return;
  for (const Ref<Mole>& m : allMoles) {
    if (!m) continue;
    m->IsInteractable = false;
    if (m.get() != mole && !m->AnswerInfo.IsAnswer) m->PerformTauntAction();
  }
}

// ---- OnlineWhacAMoleController ----

void OnlineWhacAMoleController::Initialize() {
  WhacAMoleController::Initialize();
  if (!listeningDisappear_) {
    // The flag keeps a repeated Initialize from registering the listener twice, and tells
    // Deinitialize whether there is one to remove.
    listeningDisappear_ = AppGlobals::EventDispatcher().AddEventListener(
        EventNames::MISC_ITEM_DISAPPEAR, this, &OnlineWhacAMoleController::OnItemDisappear);
  }
  // The battle has no round clock: only a correct hit ends a round.
  if (FrameTimer* timer = frameTimer.get())
    timer->onTimeUpdated.Remove(this, &ClubRoundController::OnTimerTick);
  // The robots are scheduled again once the digits are over, so the countdown doesn't use up their
  // think times and they start together with the player.
  CountDown([self = Ref<OnlineWhacAMoleController>(this)] {
    if (!self) return;
    self->RefreshLevel(true);
    if (OnlineBatterServer* server = self->onlineBatterServer.get()) {
      server->serverState = BattleServerState::Open;
      server->RefreshRobot();
    }
  });
}

void OnlineWhacAMoleController::Deinitialize() {
  WhacAMoleController::Deinitialize();
  // Stops a countdown still running, so it doesn't go on to start a level on a board that has been
  // taken down.
  countDownTween.Kill();
  if (listeningDisappear_) {
    listeningDisappear_ = false;
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::MISC_ITEM_DISAPPEAR, this,
                                                      &OnlineWhacAMoleController::OnItemDisappear);
  }
}

void OnlineWhacAMoleController::SetContext(const std::shared_ptr<SceneContext>& context) {
  WhacAMoleController::SetContext(context);
  auto online = std::dynamic_pointer_cast<MoleOnlineSceneContext>(context);
  OnlineBatterServer* server = onlineBatterServer.get();
  if (!server) return;
  // A battle needs the player and at least one opponent. A context of another type fails the cast
  // and ends up here too, before the server has built any participants.
  if (!online || !online->playerInfos || online->playerInfos->size() < 2) {
    Log::Error("mole battle: opened without matched players; leaving for home");
    SceneNavigator::GotoHomeScene(true, true);
    return;
  }
  server->Initiate(*online->playerInfos, kChances, kTargetCount);
}

void OnlineWhacAMoleController::DidLoad() {
  // After a load error only the message is shown. Otherwise the guide text is hidden, as it is
  // again before each later round in OnlineRefresh.
  if (!loadError.empty()) {
    ShowLoadError();
    return;
  }
  if (Text* t = guideText.get()) t->gameObject()->SetActive(false);
}

void OnlineWhacAMoleController::OnEscape() { ShowBattlePauseDialog(); }

void OnlineWhacAMoleController::OnCorrectHit() {
  WhacAMoleController::OnCorrectHit();
  // The server locks the round at once, and the next round waits until the hit has been shown.
  if (OnlineBatterServer* server = onlineBatterServer.get()) server->UserOperation(true);
}

void OnlineWhacAMoleController::OnWrongHit() {
  WhacAMoleController::OnWrongHit();
  // The miss counts against the player without locking the round.
  if (OnlineBatterServer* server = onlineBatterServer.get()) server->UserOperation(false);
}

void OnlineWhacAMoleController::RobotOperation(bool correct) {
  // The zone takes the result as a number, 1 for a right hit and 0 for a wrong one.
  if (MoleOperatingZone* zone = operatingZone.get()) zone->RobotOperation(correct ? 1 : 0);
}

void OnlineWhacAMoleController::OnlineRefresh(std::function<void()> onComplete) {
  // The board is made ready and the last round's text and mask are cleared before the digits
  // appear, so the countdown runs over a clean board.
  if (MoleOperatingZone* zone = operatingZone.get()) zone->MoleReady();
  if (Text* t = guideText.get()) t->gameObject()->SetActive(false);
  if (SceneObject* mask = maskImage.get()) mask->SetActive(false);
  RefreshHearts();
  CountDown([self = Ref<OnlineWhacAMoleController>(this), onComplete = std::move(onComplete)] {
    // Called before the check on self, so whoever waits for the refresh hears of it even if the
    // controller is gone. It also runs before the new level is laid out.
    if (onComplete) onComplete();
    if (!self) return;
    // Raised first, because RefreshLevel should build the round that is about to start.
    self->roundLevel += 1;
    self->RefreshLevel(true);
  });
}

void OnlineWhacAMoleController::GameEnd() {
  countDownTween.Kill();
  // The countdown may have stopped in the middle of a digit, and its fade-out belongs to the
  // completion callback, so the image is hidden here directly.
  if (Image* img = countDownImg.get()) img->SetAlpha(0);
  if (MoleOperatingZone* zone = operatingZone.get()) zone->GameEnd();
}

void OnlineWhacAMoleController::CountDown(std::function<void()> onComplete) {
  Image* img = countDownImg.get();
  countDownTween.Kill();
  // Without the image or all three digits the countdown is skipped, but the callback still runs;
  // otherwise the round would never start and the server would stay shut.
  if (!img || countDownSprite.size() < 3) {
    if (onComplete) onComplete();
    return;
  }
  // Shared through a pointer, because the callback below runs once per loop and has to remember
  // the digit. It goes 2, 1, 0, which shows the sprites for 3, 2 and 1.
  auto index = std::make_shared<int>(2);
  img->SetAlpha(1);
  Transform& t = img->transform();
  Sequence digit = Sequence::Create();
  digit.AppendCallback([self = Ref<Image>(img), index, sprites = countDownSprite] {
    Image* image = self.get();
    if (!image || *index < 0) return;
    image->SetSpritePath(sprites[static_cast<size_t>(*index)]);
    *index -= 1;
    // Each loop starts again from invisible and double size, and the two tweens below bring the
    // digit to full alpha and normal size.
    image->SetAlpha(0);
    image->transform().SetLocalScale({2, 2, 1});
  });
  // Fade and shrink run together for 0.5 s and the digit then stands for another 0.5 s, so three
  // loops take 3 s.
  digit.Append(DOFade(*img, 1, 0.5f));
  digit.Join(DOScale(t, 1.0f, 0.5f));
  digit.AppendInterval(0.5f);
  digit.SetLoops(3);
  digit.OnComplete([self = Ref<Image>(img), onComplete = std::move(onComplete)] {
    // The last digit fades on its own while the callback already runs, so the round doesn't wait
    // the extra 0.5 s.
    if (Image* image = self.get()) DOFade(*image, 0, 0.5f);
    if (onComplete) onComplete();
  });
  // Kept so that GameEnd, Deinitialize or the next CountDown can kill it.
  countDownTween = digit;
  LinkTo(countDownTween, *img->gameObject());
}

int OnlineWhacAMoleController::LeaveCost() const {
  const OnlineBatterServer* server = onlineBatterServer.get();
  const int matched = server && server->userBattleInfo ? server->userBattleInfo->MatchedCount : 0;
  // Each hit lowers the cost by 5: one hit short of the target it is 1 * 5 + 20 = 25. Without a
  // server or a player the hits count as 0, which gives the highest cost.
  return (kTargetCount - matched) * 5 + 20;
}

void OnlineWhacAMoleController::ShowBattlePauseDialog() {
  // Pressing escape again while a dialog is up does nothing, so the pause dialog neither stacks
  // nor replaces another one.
  if (DialogManager::IsHasDialogShowing()) return;
  auto context = std::make_shared<ModePauseDialogContext>(PlayMode::Mole);
  context->IsInTryMode = false;
  context->isFromGame = selfContext && selfContext->IsFromGame;
  context->subCoins = LeaveCost();
  DialogManager::ShowDialog(DialogNames::ModePause, context, DialogShowMode::kReplaceCurrent);
}

void OnlineWhacAMoleController::FixedUpdate() {
  if (!FeatureConfig::ShouldShowMoleOnline()) return;
  // Time is added up in fixed steps and the network is looked at once per interval rather than on
  // every step.
  if (timeNetwork >= kNetworkCheckSeconds) {
    // hasNetwork turns true when a check finds no connection. From then on the check is skipped
    // here, so the error dialog opens once.
    if (!hasNetwork && !MiscUtil::CheckNetwork()) {
      hasNetwork = true;
      // The robots act on real time, so the time scale of 0 below wouldn't stop them; closing the
      // server does.
      if (OnlineBatterServer* server = onlineBatterServer.get()) server->CloseServer();
      NetworkErrorDialog::ShowDialog(true);
      Time::SetTimeScale(0);
    }
    timeNetwork = 0;
  }
  timeNetwork += Time::fixedDeltaTime();
}

// ---- the scene ----

namespace {

// How far a marker can travel. The track is 20 wider and the marker starts 10 from its left end,
// so a full run leaves 10 at the right.
constexpr float kTrackLength = 480;

BattlePlayer* BuildTrack(SceneObject* panel, int order, float y) {
  SceneObject* row = UiKit::Node("Player" + std::to_string(order), panel, {1000, 60});
  RectTransform::Of(*row)->SetAnchoredPosition({0, y});
  // Order 0 is the player and the rest are robots, the same order in which Initiate lists the
  // participants.
  BattlePlayer* slot = order == 0 ? row->AddComponent<BattlePlayer>()
                                  : static_cast<BattlePlayer*>(row->AddComponent<BattleRobot>());
  SceneObject* headNode = UiKit::Node("Head", row, {52, 52});
  RectTransform::Of(*headNode)->SetAnchoredPosition({-465, 0});
  RawImage* head = headNode->AddComponent<RawImage>();
  slot->headImg = Ref<RawImage>(head);
  Text* name = UiKit::PlacedLabel(row, "Name", TextStyle::kCaption, {200, 50}, {-320, 0});
  name->SetResizeTextForBestFit(true);
  name->SetResizeTextMinSize(18);
  // Names come from users, so any markup in them is shown as plain characters.
  name->SetSupportRichText(false);
  name->SetColor(Style::kTextLight);
  slot->nameTxt = Ref<Text>(name);

  SceneObject* track = UiKit::Node("Track", row, {kTrackLength + 20, 20});
  RectTransform::Of(*track)->SetAnchoredPosition({70, 0});
  Image* bar = track->AddComponent<Image>();
  bar->SetSpritePath("Sprites/progress_bg");
  bar->SetType(Image::Type::kSliced);
  SceneObject* marker = UiKit::Node("Marker", track, {34, 34});
  RectTransform* markerRect = RectTransform::Of(*marker);
  // Anchored to the left end of the track, so the marker's x position is its distance from the
  // start.
  markerRect->SetAnchors({0, 0.5f}, {0, 0.5f});
  markerRect->SetAnchoredPosition({10, 0});
  Image* dot = marker->AddComponent<Image>();
  dot->SetSpritePath("Sprites/circle");
  slot->robotItem = Ref<SceneObject>(marker);
  slot->matchProImg = Ref<Image>(dot);
  slot->matchProColors = {Style::kAccent, Style::kSecondaryLight, Color(0.5f, 0.5f, 0.55f, 1)};
  slot->maxProSize = kTrackLength;

  Text* progress = UiKit::PlacedLabel(row, "Progress", TextStyle::kHeading, {90, 56}, {355, 0});
  progress->SetColor(Style::kTextLight);
  slot->proTxt = Ref<Text>(progress);
  Image* hearts = UiKit::Picture(row, "Hearts", "Sprites/rounded", {80, 18}, {455, 0});
  hearts->SetType(Image::Type::kFilled);
  hearts->SetFillMethod(FillMethod::kHorizontal);
  hearts->SetColor(Style::kDanger);
  slot->heartProImg = Ref<Image>(hearts);
  return slot;
}

BattleRankItem* BuildRankRow(SceneObject* list, int k) {
  SceneObject* row = UiKit::Node("Row" + std::to_string(k), list, {560, 56});
  // Rows stand at 90, 30, -30 and -90; at a height of 56 that leaves 4 between them.
  RectTransform::Of(*row)->SetAnchoredPosition({0, 90.f - 60.f * static_cast<float>(k)});
  BattleRankItem* item = row->AddComponent<BattleRankItem>();
  Image* bg = row->AddComponent<Image>();
  bg->SetSpritePath("Sprites/rounded");
  bg->SetType(Image::Type::kSliced);
  item->rankBgImg = Ref<Image>(bg);
  item->rankBgColors[0] = Style::kAccent;
  item->rankBgColors[1] = Color(1, 1, 1, 0.18f);
  item->txtColors[0] = Style::kTextLight;
  item->txtColors[1] = Style::kTextLight;
  item->rankTxt =
      Ref<Text>(UiKit::PlacedLabel(row, "Rank", TextStyle::kHeading, {70, 50}, {-230, 0}));
  item->nameTxt = Ref<Text>(UiKit::PlacedLabel(row, "Name", TextStyle::kBody, {400, 50}, {40, 0}));
  return item;
}

}  // namespace

void OnlineWhacAMoleController::RegisterScene() {
  SceneManager::RegisterScene(kSceneName, [] {
    ClubSceneParts parts = BuildClubScene(kSceneName, "");
    SceneObject* root = SceneObject::Create("OnlineWhacAMoleController");
    auto* c = root->AddComponent<OnlineWhacAMoleController>();
    // The two factories put the online zone and online moles where the shared scene code would
    // need a zone and a mole, so the rest of the board is built as usual.
    AttachScene(
        c, parts, [](SceneObject* board) { return board->AddComponent<OnlineMoleOperatingZone>(); },
        [](SceneObject* slot) {
          Mole* mole = slot->AddComponent<OnlineMole>();
          mole->isOnlineMode = true;
          return mole;
        });

    // The battle shows no score, best score or round clock.
    for (const char* hidden : {"ScoreLabel", "Score", "BestLabel", "Best"}) {
      if (SceneObject* o = parts.page->FindPath("Hud/" + std::string(hidden))) o->SetActive(false);
    }
    if (parts.progress) parts.progress->gameObject()->SetActive(false);

    SceneObject* battle = UiKit::Node("Battle", parts.page, {1040, 280});
    RectTransform::Of(*battle)->SetAnchoredPosition({0, 545});
    Image* panelBg = battle->AddComponent<Image>();
    panelBg->SetSpritePath("Sprites/rounded");
    panelBg->SetType(Image::Type::kSliced);
    panelBg->SetColor(Color(0, 0, 0, 0.22f));
    auto* performer = battle->AddComponent<BattlePerformer>();
    for (int i = 0; i < 4; ++i) {
      // Tracks stand at 99, 33, -33 and -99, the player's on top. They have to be added in this
      // order, as the slots are told apart by their index.
      BattlePlayer* slot = BuildTrack(battle, i, 99.f - 66.f * static_cast<float>(i));
      performer->battlePlayers.emplace_back(slot);
    }

    // The player's own hits toward the target, in the HUD where the score would be.
    SceneObject* hud = parts.page->FindChild("Hud");
    SceneObject* userPro = UiKit::Node("UserProgress", hud ? hud : battle, {440, 36});
    RectTransform::Of(*userPro)->SetAnchoredPosition({-230, -20});
    Image* userTrack = userPro->AddComponent<Image>();
    userTrack->SetSpritePath("Sprites/progress_bg");
    userTrack->SetType(Image::Type::kSliced);
    Image* userFill = UiKit::Picture(userPro, "Fill", "Sprites/rounded", {0, 28});
    RectTransform* fillRect = RectTransform::Of(*userFill->gameObject());
    fillRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    // With anchor and pivot at the left edge, the bar grows to the right when its width is raised
    // from 0.
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetAnchoredPosition({6, 0});
    userFill->SetColor(Style::kPrimary);
    UiKit::PlacedLabel(userPro, "Label", TextStyle::kCaption, {440, 40}, {0, 52})
        ->SetText("Hit 10 odd words first!");
    performer->userMatchPro = Ref<SceneObject>(userFill->gameObject());
    // The full width: 6 at the left plus 428 leaves 6 at the right of the 440 wide track.
    performer->maxSize = 428;

    SceneObject* rank = UiKit::Node("Rank", battle, {600, 260});
    // The offset counts from the battle panel, its parent, so moving the panel moves the ranking
    // with it.
    RectTransform::Of(*rank)->SetAnchoredPosition({0, -1315});
    for (int k = 0; k < 4; ++k) performer->battleRanks.emplace_back(BuildRankRow(rank, k));

    Image* trophy =
        UiKit::Picture(parts.page, "Trophy", "Sprites/shop_crown", {360, 300}, {0, 100});
    trophy->gameObject()->SetActive(false);
    // The picture lies over the board, so it must not catch taps meant for what is below.
    trophy->SetRaycastTarget(false);
    performer->trophyImg = Ref<Image>(trophy);

    Image* countDown =
        UiKit::Picture(parts.page, "CountDown", "Sprites/num_3", {220, 300}, {0, 60});
    // Hidden by alpha and left active, because CountDown changes only the alpha and never
    // activates the object.
    countDown->SetAlpha(0);
    countDown->SetRaycastTarget(false);
    c->countDownImg = Ref<Image>(countDown);
    // In rising order, since CountDown reads the list from index 2 down to 0.
    c->countDownSprite = {"Sprites/num_1", "Sprites/num_2", "Sprites/num_3"};

    auto* server = root->AddComponent<OnlineBatterServer>();
    // These links close the circle: the controller reports hits to the server, the server hands
    // them to the performer, and the performer can reach the controller's board. If one is
    // missing, the null checks skip that step without a message.
    server->battlePerformer = Ref<BattlePerformer>(performer);
    performer->moleController = Ref<OnlineWhacAMoleController>(c);
    c->onlineBatterServer = Ref<OnlineBatterServer>(server);
  });
}

}  // namespace qv
