/*
 * Finds opponents for a Whac-a-Mole or Boggle battle and hands the players to the battle scene.
 * SetContext() starts it all: it logs in if needed, sets up the user's place and asks the server
 * for opponents. Each settled head leads to CheckDownLoad(), which calls Matched() once no player
 * is left waiting; its closing animation ends in EnterBattleScene(). Cancelling or failing goes
 * through LeaveMatch() instead. The flags matched_ and left_ mark these two outcomes and make late
 * replies and clicks do nothing.
 */
#include "battles/mole_online_match_dialog.h"

#include <memory>
#include <utility>

#include "battles/match_item.h"
#include "battles/match_player_info.h"
#include "battles/portraits.h"
#include "battles/thinking_group.h"
#include "core/scenes/scene_context.h"
#include "core/scenes/scene_navigator.h"
#include "core/time/delay_scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "minigames/club_records.h"
#include "services/account/user_session.h"
#include "services/analytics/behavior_log.h"
#include "services/server/level_api.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// The first and last texts are equal, so the single dot stays for two steps when the cycle wraps.
// SearchUpdate() counts modulo 4, which must match the number of entries.
constexpr const char* kSearchTexts[] = {"Matching.", "Matching..", "Matching...", "Matching."};

void Report(PlayMode mode, const char* suffix) {
  BehaviorLog::recordUserBehavior(std::string(PlayModeName(mode)) + suffix, std::string_view{},
                                  std::string_view{});
}

// One place: a card with the head (or the searching dots over an empty head) and the name.
MatchItem* MakePlace(SceneObject* parent, int index, Vector2 at, Vector2 card, float head) {
  SceneObject* place = UiKit::Node("Place" + std::to_string(index), parent, card);
  RectTransform::Of(*place)->SetAnchoredPosition(at);
  auto* item = place->AddComponent<MatchItem>();
  item->canvasGroup = place->AddComponent<CanvasGroup>();
  UiKit::Panel(place, "Card", card, "Sprites/panel");
  // Puts the head's top edge 40 below the card's: a 440 high card with a 240 head gives 220 - 40 -
  // 120 = 60.
  const float headY = card.y / 2 - 40 - head / 2;
  Image* frame =
      UiKit::Picture(place, "HeadFrame", "Sprites/rounded", {head + 16, head + 16}, {0, headY});
  frame->SetType(ImageType::kSliced);
  frame->SetColor(index == 0 ? Style::kPrimary : Style::kAccent);
  SceneObject* headObject = UiKit::Node("Head", place, {head, head});
  RectTransform::Of(*headObject)->SetAnchoredPosition({0, headY});
  auto* raw = headObject->AddComponent<RawImage>();
  raw->SetRaycastTarget(false);
  item->headImg = raw;
  item->defaultIm2 = portraits::Default();

  SceneObject* loading = UiKit::Node("Loading", place, {head, head});
  RectTransform::Of(*loading)->SetAnchoredPosition({0, headY});
  Image* back = UiKit::Picture(loading, "Back", "Sprites/rounded", {head, head});
  back->SetType(ImageType::kSliced);
  back->SetColor(Style::kSurfaceAlt);
  SceneObject* dots = UiKit::Node("Dots", loading, {head, 40});
  for (int i = 0; i < 3; ++i) {
    Image* dot = UiKit::Picture(dots, "Dot" + std::to_string(i), "Sprites/circle", {28, 28},
                                {static_cast<float>(i - 1) * 48, 0});
    Color c = Style::kTextMuted;
    // The dim resting state of a dot; the search animation raises it to full and back.
    c.a = 0.4f;
    dot->SetColor(c);
    item->matchDots.push_back(dot);
  }
  item->loadingGroup = loading;

  Text* name = UiKit::PlacedLabel(place, "Name", TextStyle::kHeading, {card.x - 32, 64},
                                  {0, -card.y / 2 + 56}, index == 0 ? 48 : 40);
  // Names come from outside, so markup in them is shown as plain text.
  name->SetSupportRichText(false);
  name->SetResizeTextForBestFit(true);
  // Stays hidden until MatchItem::ReadyPlay() fills it in.
  name->gameObject()->SetActive(false);
  item->nameTxt = name;
  return item;
}

// The holder marks where the letter ends up and the text inside starts at the `laidOut` offset.
// Matched() then only has to move the text to {0, 0}.
Text* Letter(SceneObject* vs, const char* letter, Vector2 slot, Vector2 laidOut) {
  SceneObject* holder = UiKit::Node(std::string("Slot") + letter, vs, {160, 200});
  RectTransform::Of(*holder)->SetAnchoredPosition(slot);
  Text* text = UiKit::PlacedLabel(holder, letter, TextStyle::kTitle, {160, 200}, laidOut, 180);
  text->SetText(letter);
  text->SetColor(Style::kCoinGold);
  return text;
}

}  // namespace

// cancelAction runs whenever the match is left without going home, so after a failure as well as
// after a cancel.
void MoleOnlineMatchDialog::ShowDialog(bool isBackHome, PlayMode mode,
                                       std::function<void()> cancelAction) {
  auto context = std::make_shared<MoleOnlineMatchDialogContext>();
  context->IsBackHome = isBackHome;
  context->PlayMode = mode;
  context->CancleAction = std::move(cancelAction);
  DialogManager::ShowDialog(kName, context, DialogShowMode::kStack);
}

void MoleOnlineMatchDialog::RegisterTemplate() {
  RegisterDialog<MoleOnlineMatchDialog>(
      kName, DialogOptions::Bare(), [](DialogFrame& frame, MoleOnlineMatchDialog& dialog) {
        SceneObject* root = frame.root();
        SceneObject* bg = UiKit::Node("Background", root);
        UiKit::Stretch(bg);
        Image* bgImage = bg->AddComponent<Image>();
        bgImage->SetSpritePath("Sprites/match_bg_mole");
        dialog.gameBg = bgImage;
        // SetModeView() picks by index: 0 for Whac-a-Mole, 1 for Boggle.
        dialog.bgs = {"Sprites/match_bg_mole", "Sprites/match_bg_boggle"};

        auto title = [root](const char* name, const char* caption) {
          Text* t = UiKit::PlacedLabel(root, name, TextStyle::kTitle, {960, 120}, {0, 760}, 80);
          t->SetText(caption);
          t->SetColor(Style::kTextLight);
          return t->gameObject();
        };
        dialog.moleTitle = title("MoleTitle", "Whac-a-Mole Battle");
        dialog.boggleTitle = title("BoggleTitle", "Word Battle");

        SceneObject* places = UiKit::Node("Places", root, {1080, 1200});
        // Index 0 must be the user's place; SetUserInfo() and the enter animation rely on it.
        dialog.matchItems.push_back(MakePlace(places, 0, {0, 390}, {420, 440}, 240));
        for (int i = 1; i <= kOpponents; ++i) {
          dialog.matchItems.push_back(
              MakePlace(places, i, {static_cast<float>(i - 2) * 350, -300}, {280, 380}, 190));
        }
        SceneObject* vs = UiKit::Node("VS", root, {400, 240});
        RectTransform::Of(*vs)->SetAnchoredPosition({0, 45});
        dialog.V = Letter(vs, "V", {-55, 0}, {-420, 260});
        dialog.S = Letter(vs, "S", {55, 0}, {420, -260});

        Text* search =
            UiKit::PlacedLabel(root, "SearchText", TextStyle::kHeading, {800, 80}, {0, -600});
        search->SetColor(Style::kTextLight);
        search->SetText(kSearchTexts[0]);
        dialog.searchTxt = search;

        Button* cancel = UiKit::SecondaryButton(root, "CancelButton", "Cancel");
        RectTransform::Of(*cancel)->SetAnchoredPosition({0, -760});
        dialog.cancelButton = cancel;
        // cancelBtn is the group that fades the button out, while cancelButton is the button that
        // takes the click.
        dialog.cancelBtn = cancel->gameObject()->AddComponent<CanvasGroup>();
      });
}

void MoleOnlineMatchDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<MoleOnlineMatchDialogContext>::SetContext(context);
  // Some later reads, such as the report at the end of this method, use selfContext without a
  // check.
  if (!selfContext) selfContext = std::make_shared<MoleOnlineMatchDialogContext>();
  matchPlayerInfos.clear();
  SoundHelper::PlayFdeInGameBGM("wheel_match_bgm", 1);
  SetModeView();
  BindButton(cancelButton, this, &MoleOnlineMatchDialog::OnClickCancel);
  if (Button* b = cancelButton.get()) {
    b->transform().SetLocalScale(Vector3::one());
    b->gameObject()->SetActive(true);
  }
  searchRoutine.Stop();
  searchRoutine = StartTask(SearchUpdate());
  // Comes before any player is set up, because the match animation needs the positions recorded
  // here.
  Init();
  if (UserSession::IsLoggedIn()) {
    SetUserInfo();
    RequestOpponents();
  } else {
    // The login's answer and the timer may come after the dialog is gone, so both go through a Ref
    // that is checked first.
    Ref<MoleOnlineMatchDialog> self(this);
    LoginGate gate(
        nullptr, gameObject(),
        [self] {
          if (auto* d = self.get()) d->AutoGuestLoginCallBack(true);
        },
        [self] {
          if (auto* d = self.get()) d->AutoGuestLoginCallBack(false);
        });
    // Scheduled before Login() so that even an immediate answer finds a timer to stop.
    loginTimer = DelayScheduler::Schedule(
        kLoginTimeoutSeconds,
        [self] {
          if (auto* d = self.get()) d->AutoGuestLoginCallBack(false);
        },
        Ref<Component>(this));
    gate.Login();
  }
  Report(selfContext->PlayMode, "_click");
}

void MoleOnlineMatchDialog::AutoGuestLoginCallBack(bool ok) {
  // The first of the login's answer and the timer decides; a later one comes too late.
  if (guestLoginCallBacked) return;
  guestLoginCallBacked = true;
  loginTimer.Stop();
  if (ok) {
    SetUserInfo();
    RequestOpponents();
  } else {
    MatchFailed();
  }
}

void MoleOnlineMatchDialog::SetModeView() {
  const bool boggle = selfContext && selfContext->PlayMode == PlayMode::Boggle;
  if (SceneObject* t = moleTitle.get()) t->SetActive(!boggle);
  if (SceneObject* t = boggleTitle.get()) t->SetActive(boggle);
  if (Image* bg = gameBg.get(); bg && bgs.size() > 1) bg->SetSpritePath(bgs[boggle ? 1 : 0]);
}

// Hides the two letters and gathers the places in the centre. It must run while the places still
// stand where the template put them, since it records those positions before moving them.
void MoleOnlineMatchDialog::Init() {
  for (Text* letter : {V.get(), S.get()}) {
    if (!letter) continue;
    Color c = letter->color();
    c.a = 0;
    letter->SetColor(c);
  }
  matchItemPos.clear();
  for (auto& ref : matchItems) {
    MatchItem* item = ref.get();
    if (!item) continue;
    RectTransform* rt = RectTransform::Of(*item);
    matchItemPos[item] = rt->anchoredPosition();
    rt->SetAnchoredPosition({0, 0});
  }
}

Vector2 MoleOnlineMatchDialog::LaidOutPosition(const MatchItem* item) const {
  auto it = matchItemPos.find(item);
  // A place that was not recorded gets {0, 0}, the centre.
  return it == matchItemPos.end() ? Vector2{} : it->second;
}

// The returned sequence is empty; the places move by tweens of their own.
Sequence MoleOnlineMatchDialog::GetShowAnimation() {
  PlayEnterAnimation();
  return Sequence();
}

void MoleOnlineMatchDialog::PlayEnterAnimation() {
  for (size_t i = 0; i < matchItems.size(); ++i) {
    MatchItem* item = matchItems[i].get();
    if (!item) continue;
    const Vector2 home = LaidOutPosition(item);
    // Goes only 85% of the way, so the place at (-350, -300) stops at (-297.5, -255). Matched()
    // covers the rest as a final snap.
    DOAnchorPos(*RectTransform::Of(*item), {home.x * 0.85f, home.y * 0.85f}, 0.5f);
    // The user's place does not search, so only the opponents fade in with running dots.
    if (i > 0) item->Show();
  }
}

// Never ends by itself; it runs until searchRoutine is stopped or the dialog's tasks are.
Task MoleOnlineMatchDialog::SearchUpdate() {
  for (int step = 0;; step = (step + 1) % 4) {
    if (Text* t = searchTxt.get()) t->SetText(kSearchTexts[step]);
    co_await WaitSeconds(0.5f);
  }
}

void MoleOnlineMatchDialog::SetUserInfo() {
  auto user = std::make_shared<MatchPlayerInfo>();
  user->isUser = true;
  if (auto login = UserSession::GetLoginUserInfo()) {
    user->playerName = login->Name.value_or("");
    user->headUrl = login->Picture.value_or("");
  }
  // The user goes to the front and the opponents are added behind, so the battle scene receives
  // the user first.
  matchPlayerInfos.insert(matchPlayerInfos.begin(), user);
  if (matchItems.empty() || !matchItems[0]) return;
  Ref<MoleOnlineMatchDialog> self(this);
  // Without a picture address the callback runs inside this call. CheckDownLoad() then finds only
  // the user in the list and keeps waiting.
  matchItems[0]->SetupHead(user, [self, user](bool ok) {
    user->isReadyState = ok ? 1 : -1;
    MoleOnlineMatchDialog* d = self.get();
    if (!d) return;
    d->CheckDownLoad();
    // MatchItem shows the name by itself only when the picture loaded, so this call covers a
    // failed one.
    if (MatchItem* first = d->matchItems[0].get()) first->ReadyPlay();
  });
}

void MoleOnlineMatchDialog::RequestOpponents() {
  Ref<MoleOnlineMatchDialog> self(this);
  RandomUserListApi api(gameObject());
  api.OnSuccess = [self](const std::string& reply) {
    if (auto* d = self.get()) d->OnOpponentsReceived(reply);
  };
  api.OnError = [self](const std::string& message, int code) {
    Log::Warning("battle match: the random user list failed (" + message + ", " +
                 std::to_string(code) + ")");
    if (auto* d = self.get()) d->MatchFailed();
  };
  auto login = UserSession::GetLoginUserInfo();
  api.Request(login.get(), kOpponents);
}

void MoleOnlineMatchDialog::OnOpponentsReceived(const std::string& text) {
  // The reply may arrive after the user has cancelled.
  if (left_ || matched_) return;
  std::vector<std::shared_ptr<MatchPlayerInfo>> opponents = ParseMatchPlayers(text);
  // Every place needs its player: with fewer or more the match could never settle.
  if (opponents.size() != static_cast<size_t>(kOpponents)) {
    Log::Warning("battle match: the server sent " + std::to_string(opponents.size()) +
                 " opponents instead of " + std::to_string(kOpponents));
    MatchFailed();
    return;
  }
  // All opponents join the list before any head is set up. Otherwise a head that settles at once
  // could complete the match with players still to be added.
  for (auto& o : opponents) matchPlayerInfos.push_back(std::move(o));
  SetRobotInfo();
}

void MoleOnlineMatchDialog::SetRobotInfo() {
  Ref<MoleOnlineMatchDialog> self(this);
  // Counts back from the end, so a list of the user and the opponents gives 1. The subtraction is
  // unsigned, so the list must already hold kOpponents entries.
  const size_t first = matchPlayerInfos.size() - kOpponents;
  for (int i = 1; i <= kOpponents; ++i) {
    std::shared_ptr<MatchPlayerInfo> player = matchPlayerInfos[first + i - 1];
    MatchItem* place = static_cast<size_t>(i) < matchItems.size() ? matchItems[i].get() : nullptr;
    if (!place) continue;
    // A place whose picture failed keeps its dots running until Matched() calls ReadyPlay() on all
    // places.
    place->SetupHead(player, [self, player](bool ok) {
      player->isReadyState = ok ? 1 : -1;
      if (auto* d = self.get()) d->CheckDownLoad();
    });
  }
}

void MoleOnlineMatchDialog::CheckDownLoad() {
  // Fewer than two players means the opponents have not arrived yet.
  if (matched_ || left_ || matchPlayerInfos.size() < 2) return;
  for (const auto& p : matchPlayerInfos) {
    // Only 0 holds the match back; -1, a failed picture, counts as settled.
    if (p->isReadyState == 0) return;
  }
  Matched();
}

void MoleOnlineMatchDialog::Matched() {
  // Set first, so that a cancel click or another settled head during the animation changes
  // nothing.
  matched_ = true;
  searchRoutine.Stop();
  loginTimer.Stop();
  for (auto& ref : matchItems) {
    if (MatchItem* item = ref.get()) item->ReadyPlay();
  }
  if (Text* t = searchTxt.get()) {
    t->SetText("Read to play!");
    t->gameObject()->SetActive(false);
  }
  if (CanvasGroup* group = cancelBtn.get()) {
    group->SetInteractable(false);
    DOFade(*group, 0, 0.5f);
  }
  Sequence seq = Sequence::Create();
  for (auto& ref : matchItems) {
    MatchItem* item = ref.get();
    if (!item) continue;
    RectTransform* rt = RectTransform::Of(*item);
    // A quick match lands while the places still spread out; that move must not win.
    DOKill(*rt);
    seq.Insert(0, DOAnchorPos(*rt, LaidOutPosition(item), 0.15f));
  }
  for (Text* letter : {V.get(), S.get()}) {
    if (!letter) continue;
    seq.Insert(0, DOFade(*letter, 1, 0.2f));
    seq.Insert(
        0, DOAnchorPos(*RectTransform::Of(*letter), {0, 0}, 1).SetEase(Ease::kOutElastic, -3.f));
  }
  // Holds the finished picture for a second after the letters have landed, before the scene
  // changes.
  seq.AppendInterval(1);
  Ref<MoleOnlineMatchDialog> self(this);
  seq.OnComplete([self] {
    if (auto* d = self.get()) d->EnterBattleScene();
  });
  LinkTo(seq, *this);
  matchSequence = seq;
}

void MoleOnlineMatchDialog::EnterBattleScene() {
  // Hands over a list of its own, though the player objects in it are shared.
  auto players = std::make_shared<MatchPlayerList>(matchPlayerInfos);
  const bool boggle = selfContext && selfContext->PlayMode == PlayMode::Boggle;
  const char* scene = boggle ? BoggleSceneContext::kBuildName : MoleOnlineSceneContext::kBuildName;
  if (!SceneManager::HasScene(scene)) {
    Log::Error(std::string("battle match: the battle scene \"") + scene +
               "\" is not registered; the match is left");
    // Works although matched_ is set, as LeaveMatch() looks only at left_.
    LeaveMatch();
    return;
  }
  if (boggle) {
    SceneNavigator::GotoBoggleSceneOnline(std::make_shared<BoggleSceneContext>(players));
  } else {
    SceneNavigator::GotoMoleGame(std::make_shared<MoleOnlineSceneContext>(players));
  }
}

void MoleOnlineMatchDialog::MatchFailed() {
  // After a cancel, a late error must not show the failure tip.
  if (left_) return;
  if (TipController* tips = TipController::Instance()) tips->ShowTip(kFailedText);
  LeaveMatch();
}

void MoleOnlineMatchDialog::LeaveMatch() {
  if (left_) return;
  // Set before anything else, so a second call made while leaving returns at once.
  left_ = true;
  searchRoutine.Stop();
  loginTimer.Stop();
  const bool boggle = selfContext && selfContext->PlayMode == PlayMode::Boggle;
  if (selfContext && selfContext->IsBackHome) {
    SceneNavigator::GotoHomeScene(true, !boggle, boggle ? "boggle" : "");
    return;
  }
  // The caller's action runs before the dialog closes, and is not run at all on the way home.
  if (selfContext && selfContext->CancleAction) selfContext->CancleAction();
  Close(true, true);
}

void MoleOnlineMatchDialog::OnClickCancel() {
  if (left_ || matched_) return;
  // Read before leaving, so the report needs nothing from the dialog afterwards.
  const PlayMode mode = selfContext ? selfContext->PlayMode : PlayMode::None;
  LeaveMatch();
  Report(mode, "_cancelMatch");
}

void MoleOnlineMatchDialog::OnDestroy() {
  searchRoutine.Stop();
  loginTimer.Stop();
  // Stops the closing animation, whose completion would enter the battle scene.
  matchSequence.Kill();
  StopAllTasks();
}

}  // namespace qv
