/*
 * Runs the matchmaking dialog from its template to the start of the wheel game. SetContext fills
 * the player's seat and asks for an opponent, GetShowAnimation slides the banners in and starts
 * the strip, and a usable reply leads through DoMatchAnim, the portrait load and LoadFinish to
 * PreloadStartAnimation, which opens the game scene. The shared state is playerInfos: index 0 is
 * the player, index 1 the opponent, and its size tells later steps whether the opponent is known.
 * Delayed callbacks that use the dialog hold a Ref and check it first.
 */
#include "battles/wheel_match_dialog.h"

#include <utility>

#include "battles/match_spin_cell.h"
#include "battles/portraits.h"
#include "battles/wheel_match_spin.h"
#include "core/player/user_items.h"
#include "core/scenes/scene_context.h"
#include "core/scenes/scene_navigator.h"
#include "core/scenes/scenes_controller.h"
#include "core/time/delay_scheduler.h"
#include "core/util/string_util.h"
#include "engine/data/json_node.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "events/wheel_player_info.h"
#include "services/account/user_session.h"
#include "services/analytics/behavior_log.h"
#include "services/images/picture_manager.h"
#include "services/server/level_api.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/fx/animator_manager.h"
#include "ui/kit/button_binding.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

constexpr float kHead = 240;
constexpr Vector2 kBannerSize{360, 560};
constexpr float kHeadY = 110;

void Behavior(const char* name) {
  BehaviorLog::recordUserBehavior(name, std::string_view{}, std::string_view{});
}

// A missing object reads as {0, 0}. That value moves nothing, because Place and the tweens built
// from the stored homes skip missing objects too.
Vector2 At(const Ref<SceneObject>& object) {
  const SceneObject* o = object.get();
  return o ? RectTransform::Of(*o)->anchoredPosition() : Vector2{};
}

void Place(const Ref<SceneObject>& object, Vector2 at) {
  if (SceneObject* o = object.get()) RectTransform::Of(*o)->SetAnchoredPosition(at);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

// The banner of one seat: card, portrait frame, portrait, name and coins.
SceneObject* Banner(SceneObject* root, const char* name, Vector2 at, Color frameColour,
                    Ref<RawImage>& head, Ref<Text>& nameText, Ref<Text>& coins) {
  SceneObject* banner = UiKit::Node(name, root, kBannerSize);
  RectTransform::Of(*banner)->SetAnchoredPosition(at);
  UiKit::Panel(banner, "Card", kBannerSize, "Sprites/panel");
  // The frame is 256 units wide around a 240 portrait on the same centre, which leaves an 8-unit
  // coloured border on each side. It is created before the portrait so that it lies behind it.
  Image* frame =
      UiKit::Picture(banner, "HeadFrame", "Sprites/rounded", {kHead + 16, kHead + 16}, {0, kHeadY});
  frame->SetType(ImageType::kSliced);
  frame->SetColor(frameColour);
  SceneObject* headObject = UiKit::Node("Head", banner, {kHead, kHead});
  RectTransform::Of(*headObject)->SetAnchoredPosition({0, kHeadY});
  auto* raw = headObject->AddComponent<RawImage>();
  raw->SetRaycastTarget(false);
  head = raw;
  Text* n = UiKit::PlacedLabel(banner, "Name", TextStyle::kHeading, {kBannerSize.x - 40, 72},
                               {0, -80}, 48);
  // Names come from user accounts, so markup in them must show as plain characters. Best fit then
  // shrinks a long name into the 320 by 72 box.
  n->SetSupportRichText(false);
  n->SetResizeTextForBestFit(true);
  nameText = n;
  IconCount count = UiKit::MakeIconCount(banner, "Coins", "Sprites/coin", 0, 64);
  RectTransform::Of(*count.root)->SetAnchoredPosition({0, -190});
  coins = count.count;
  return banner;
}

SceneObject* Tag(SceneObject* root, const char* name, Vector2 at, Color colour) {
  SceneObject* tag = UiKit::Node(name, root, {220, 80});
  RectTransform::Of(*tag)->SetAnchoredPosition(at);
  Image* back = UiKit::Picture(tag, "Back", "Sprites/rounded", {220, 80});
  back->SetType(ImageType::kSliced);
  back->SetColor(colour);
  Text* t = UiKit::PlacedLabel(tag, "Text", TextStyle::kButton, {200, 70}, {0, 0}, 40);
  t->SetText("Ready!");
  return tag;
}

// A curve set on the AnimatorManager wins, but only with at least two keys, since a single key
// describes no movement. Otherwise the curve is built here.
AnimationCurve BannerCurve() {
  if (AnimatorManager* m = AnimatorManager::Instance(); m && m->matchPlayerCurve.length() > 1) {
    return m->matchPlayerCurve;
  }
  // A quick start that runs a little past the end and settles back.
  AnimationCurve curve;
  curve.AddKey(0, 0);
  // At 55% of the time the value is 1.06. On the player's 820-unit slide, from -1060 to -240, that
  // is about 49 units past the target before it settles at 1.
  curve.AddKey(0.55f, 1.06f);
  curve.AddKey(1, 1);
  return curve;
}

}  // namespace

void WheelMatchDialog::ShowDialog(bool isBackHome, std::string from) {
  auto context = std::make_shared<WheelMatchDialogContext>();
  context->IsBackHome = isBackHome;
  context->from = std::move(from);
  DialogManager::ShowDialog(kName, context, DialogShowMode::kStack);
}

void WheelMatchDialog::RegisterTemplate() {
  RegisterDialog<WheelMatchDialog>(
      kName, DialogOptions::Bare(), [](DialogFrame& frame, WheelMatchDialog& dialog) {
        SceneObject* root = frame.root();
        dialog.canvasGroup = root->AddComponent<CanvasGroup>();
        SceneObject* bg = UiKit::Node("Background", root);
        UiKit::Stretch(bg);
        bg->AddComponent<Image>()->SetSpritePath("Sprites/match_bg_wheel");
        Text* title =
            UiKit::PlacedLabel(root, "Title", TextStyle::kTitle, {960, 120}, {0, 760}, 80);
        title->SetText("Wheel Match");
        title->SetColor(Style::kTextLight);

        dialog.playerMessage = Banner(root, "PlayerMessage", {-360, 80}, Style::kPrimary,
                                      dialog.playerHead, dialog.playerName, dialog.playerCoinText);
        SceneObject* robot = Banner(root, "RobotoMessage", {360, 80}, Style::kAccent,
                                    dialog.robotoHead, dialog.robotoName, dialog.robotoCoinText);
        dialog.robotoMessage = robot;

        // The strip sits over the opponent's portrait until it stops on the found face.
        SceneObject* view = UiKit::Node("Spin", robot, {kHead, kHead});
        RectTransform::Of(*view)->SetAnchoredPosition({0, kHeadY});
        // The mask clips the moving strip to the 240 by 240 portrait window; without it
        // neighbouring faces would show above the card.
        view->AddComponent<RectMask2D>();
        auto* spin = view->AddComponent<WheelMatchSpin>();
        spin->viewport = view;
        SceneObject* content = UiKit::Node("Content", view, {kHead, kHead});
        spin->content = content;
        SceneObject* cell = UiKit::Node("CellTemplate", view, {kHead, kHead});
        auto* spinCell = cell->AddComponent<MatchSpinCell>();
        auto* cellHead = cell->AddComponent<RawImage>();
        cellHead->SetRaycastTarget(false);
        spinCell->headImage = cellHead;
        // The template cell stays inactive so that it is not drawn itself; the strip gets it as
        // cellPrefab.
        cell->SetActive(false);
        spin->cellPrefab = spinCell;
        // Added after the content so that it draws on top of the faces, and fully transparent to
        // begin with.
        Image* flash = UiKit::Picture(view, "Flash", "Sprites/rounded", {kHead, kHead});
        flash->SetType(ImageType::kSliced);
        flash->SetColor(Style::kSurface.WithAlpha(0));
        spin->maskImg = flash;
        spin->spinConfigs = portraits::Spin();
        dialog.wheelMatchSpin = spin;

        dialog.playerIcon = Tag(root, "PlayerIcon", {-360, 420}, Style::kPrimary);
        dialog.robotoIcon = Tag(root, "RobotoIcon", {360, 420}, Style::kAccent);

        Text* vs = UiKit::PlacedLabel(root, "VsText", TextStyle::kTitle, {200, 160}, {0, 80}, 120);
        vs->SetText("VS");
        vs->SetColor(Style::kCoinGold);
        dialog.vsText = vs->gameObject();

        SceneObject* reward = UiKit::Node("RewardContainer", root, {600, 120});
        RectTransform::Of(*reward)->SetAnchoredPosition({0, -330});
        dialog.rewardContainer = reward;
        dialog.rewardGroup = reward->AddComponent<CanvasGroup>();
        IconCount prize = UiKit::MakeIconCount(reward, "Reward", "Sprites/coin", 0, 80);
        dialog.coinText = prize.count;

        Button* cancel = UiKit::SecondaryButton(root, "CancelButton", "Cancel");
        RectTransform::Of(*cancel)->SetAnchoredPosition({0, -700});
        dialog.cancelButton = cancel;
        dialog.defaultTexture = portraits::Default();
      });
}

void WheelMatchDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<WheelMatchDialogContext>::SetContext(context);
  // PreloadStartAnimation reads selfContext->from without a check, so a dialog opened without a
  // context gets a default one here.
  if (!selfContext) selfContext = std::make_shared<WheelMatchDialogContext>();
  SoundHelper::PlayFdeInGameBGM("wheel_match_bgm", 1);
  playerInfos.clear();
  // The dialog stays invisible until the first callback of the show sequence, so the banners are
  // not seen at their resting places before PrepareShowAnimation moves them aside.
  if (CanvasGroup* group = canvasGroup.get()) group->SetAlpha(0);
  if (SceneObject* reward = rewardContainer.get()) reward->SetActive(false);
  robotCoins = WheelPlayerInfo::GetRandomCredits(100);
  SetText(playerCoinText, std::to_string(UserItems::GetCredits()));
  SetText(robotoCoinText, std::to_string(robotCoins));

  auto me = std::make_shared<WheelPlayerInfo>();
  me->coins = UserItems::GetCredits();
  if (std::shared_ptr<LoginUserInfo> user = UserSession::GetLoginUserInfo()) {
    const std::string picture = user->Picture.value_or("");
    if (playerHead && !picture.empty()) {
      // A cached portrait is set at once, on both the banner and the record. Otherwise the
      // download fills them in later, and the banner shows the default picture meanwhile.
      if (auto hit = PictureManager::GetRankingHeadProtrait(PictureManager::KeyOf(picture))) {
        playerHead->SetTexture(hit);
        me->headTexture = hit;
      } else {
        Ref<RawImage> head = playerHead;
        DownLoadTexture(picture, me, [head](std::shared_ptr<Texture> t) {
          if (RawImage* h = head.get()) h->SetTexture(std::move(t));
        });
      }
    }
    const std::string name = user->Name.value_or("");
    SetText(playerName, std::string(StringUtil::Trim(name)));
    me->userName = name;
  } else {
    SetText(playerName, "You");
  }
  // Covers a player without a login, one without a picture and one whose download is still
  // running; a later download result replaces the default.
  if (RawImage* head = playerHead.get(); head && !head->texture()) head->SetTexture(defaultTexture);
  // The player must take index 0 before the request goes out, because OnOpponentReceived judges by
  // the size of this list whether an opponent is already there.
  playerInfos.push_back(me);
  RequestOpponent();
  // Even an immediate reply cannot be overwritten by this text, since DoMatchAnim sets the name
  // only after kFoundDelaySeconds.
  SetText(robotoName, kSearchingText);
  BindButton(cancelButton, this, &WheelMatchDialog::OnClickCancel);
  if (Button* b = cancelButton.get()) {
    b->gameObject()->SetActive(true);
    b->transform().SetLocalScale(Vector3::one());
  }
}

void WheelMatchDialog::RequestOpponent() {
  Ref<WheelMatchDialog> self(this);
  RandomUserApi api(gameObject());
  api.OnError = [self](const std::string& message, int code) {
    Log::Warning("wheel match: the random user failed (" + message + ", " + std::to_string(code) +
                 ")");
    if (auto* d = self.get()) d->OnMatchError();
  };
  auto received = [self](const std::string& reply) {
    if (auto* d = self.get()) d->OnOpponentReceived(reply);
  };
  api.OnSuccess = received;
  // A restored cache entry and a fresh answer share one handler, so a single request may deliver
  // two replies; OnOpponentReceived keeps the first usable one.
  api.OnCacheRestore = received;
  std::shared_ptr<LoginUserInfo> user = UserSession::GetLoginUserInfo();
  api.Request(user.get(), "");
}

void WheelMatchDialog::OnMatchError() {
  MessageDialog::ShowDialog("Match failed, please try again!");
  Close(true, true);
}

void WheelMatchDialog::OnOpponentReceived(const std::string& reply) {
  // The opponent is settled either when index 1 is filled or while the found delay in seq is still
  // running. Both are checked because the record is added only at the end of that delay.
  if (playerInfos.size() > 1 || seq.IsActive()) return;
  const JsonNode root = JsonNode::Parse(reply);
  const JsonNode& data = root["data"];
  if (!data.IsObject() || !data.Has("userId")) {
    // The strip keeps spinning; the player may cancel.
    Log::Warning("wheel match: the reply names no user; still searching");
    return;
  }
  DoMatchAnim(data["name"].Value(), data["profileUrl"].Value());
}

// Holds the result back for three seconds so that the strip is seen spinning, then fills the
// opponent's seat and fetches the portrait. Name and picture are captured by value because the
// callback runs long after this call has returned.
void WheelMatchDialog::DoMatchAnim(std::string name, std::string picture) {
  Ref<WheelMatchDialog> self(this);
  seq.Kill();
  seq = Sequence::Create();
  seq.AppendInterval(kFoundDelaySeconds);
  seq.AppendCallback([self, name, picture] {
    WheelMatchDialog* d = self.get();
    if (!d) return;
    // PrepareShowAnimation made this portrait transparent; it becomes opaque now, beneath the
    // strip.
    if (RawImage* head = d->robotoHead.get()) head->SetColor(head->color().WithAlpha(1));
    const std::string shown(StringUtil::Trim(name));
    SetText(d->robotoName, shown);
    auto record = std::make_shared<WheelPlayerInfo>();
    record->userName = shown;
    // The record holds 100 coins less than the banner shows: with 850 on the banner, the game gets
    // 750.
    record->coins = d->robotCoins - 100;
    d->playerInfos.push_back(record);
    auto hit = picture.empty()
                   ? nullptr
                   : PictureManager::GetRankingHeadProtrait(PictureManager::KeyOf(picture));
    if (hit) {
      if (RawImage* head = d->robotoHead.get()) head->SetTexture(hit);
      record->headTexture = hit;
      d->LoadFinish(hit);
      return;
    }
    // An empty address also goes this way and comes back at once with the default picture.
    d->DownLoadTexture(picture, record, [self](std::shared_ptr<Texture> t) {
      if (auto* dd = self.get()) dd->LoadFinish(std::move(t));
    });
  });
  LinkTo(seq, *this);
}

void WheelMatchDialog::DownLoadTexture(const std::string& url,
                                       std::shared_ptr<WheelPlayerInfo> record,
                                       std::function<void(std::shared_ptr<Texture>)> done) {
  // The timer and the loader share this flag, and whichever comes first sets it, so done runs at
  // most once. It lives in a shared pointer because both callbacks outlast this call.
  auto settled = std::make_shared<bool>(false);
  Ref<WheelMatchDialog> self(this);
  DelayScheduler::Schedule(
      kPortraitTimeoutSeconds,
      [self, settled, done] {
        WheelMatchDialog* d = self.get();
        if (!d || *settled) return;
        *settled = true;
        WheelMatchSpin* spin = d->wheelMatchSpin.get();
        done(spin ? spin->GetRandomTexture() : d->defaultTexture);
      },
      Ref<Component>(this));
  // Setting the flag before calling done turns the timer already scheduled above into a no-op.
  if (url.empty()) {
    *settled = true;
    done(defaultTexture);
    return;
  }
  PictureManager::Load(this, url, [self, settled, record, done](std::shared_ptr<Texture> t) {
    WheelMatchDialog* d = self.get();
    if (!d || *settled) return;
    *settled = true;
    if (!t) {
      done(d->defaultTexture);
      return;
    }
    // Only a picture that really loaded is written to the record here. Replacements go to done
    // alone, and for the opponent LoadFinish stores them.
    record->headTexture = t;
    done(t);
  });
}

void WheelMatchDialog::LoadFinish(std::shared_ptr<Texture> picture) {
  if (RawImage* head = robotoHead.get()) head->SetTexture(picture);
  // Fills the gap left by a timeout or a failed load, so the game starts with the same face the
  // strip stops on. A picture already in the record is kept.
  if (playerInfos.size() > 1 && !playerInfos[1]->headTexture) playerInfos[1]->headTexture = picture;
  WheelMatchSpin* spin = wheelMatchSpin.get();
  Ref<WheelMatchDialog> self(this);
  auto start = [self] {
    if (auto* d = self.get()) d->PreloadStartAnimation();
  };
  // Without a strip there is no stop to wait for, so the start animation follows directly.
  if (!spin) {
    start();
    return;
  }
  spin->MatchFinish(cancelButton, std::move(picture), start);
}

std::shared_ptr<Texture> WheelMatchDialog::OpponentPortrait() const {
  return playerInfos.size() > 1 ? playerInfos[1]->headTexture : nullptr;
}

// Moves banners and tags to the homes stored by PrepareShowAnimation, so the show animation must
// have been built first. The banners back away from the centre, the player's from -240 to -360,
// while the "Ready!" tags come in from the sides, the player's from -1060 to -360.
void WheelMatchDialog::PreloadStartAnimation() {
  if (SceneObject* reward = rewardContainer.get()) reward->transform().SetLocalScale({0, 0, 1});
  Ref<WheelMatchDialog> self(this);
  seq.Kill();
  seq = Sequence::Create();
  auto move = [this](const Ref<SceneObject>& object, Vector2 home) {
    if (SceneObject* o = object.get())
      seq.Insert(0, DOAnchorPos(*RectTransform::Of(*o), home, 0.5f));
  };
  move(playerIcon, playerIconHome_);
  move(robotoIcon, robotoIconHome_);
  move(playerMessage, playerHome_);
  move(robotoMessage, robotoHome_);
  // The interval follows the 0.5 s moves, so the scene change comes about 0.8 s after the start.
  seq.AppendInterval(0.3f);
  seq.AppendCallback([self] {
    WheelMatchDialog* d = self.get();
    if (!d || d->playerInfos.size() < 2) return;
    auto context = std::make_shared<WheelGameContext>(d->selfContext->from, d->playerInfos[0],
                                                      d->playerInfos[1]);
    // Checked before navigating, so that an unregistered scene closes the dialog with a logged
    // error instead of leaving the player on a finished match.
    if (!SceneManager::HasScene(WheelGameContext::kBuildName)) {
      Log::Error(std::string("wheel match: the scene \"") + WheelGameContext::kBuildName +
                 "\" is not registered; the match is closed");
      d->Close(true, true);
      return;
    }
    SceneNavigator::GotoWheelGameScene(context, true, TransitionKind::Blind);
    Behavior("wheelFortune_startGame");
    // The scene transition covers the screen from here on, so GetHideAnimation is told to return
    // an empty sequence.
    d->onCloseDoHideAnim = false;
  });
  LinkTo(seq, *this);
}

// Stores the resting positions and then moves everything to its starting pose. The homes have to
// be read before the Place calls, while the objects still stand where the template put them;
// otherwise the shifted positions would become the homes.
void WheelMatchDialog::PrepareShowAnimation() {
  if (SceneObject* vs = vsText.get()) vs->transform().SetLocalScale({0, 0, 1});
  if (CanvasGroup* group = rewardGroup.get()) group->SetAlpha(0);
  SetText(coinText, "0");
  if (RawImage* head = robotoHead.get()) head->SetColor(head->color().WithAlpha(0));
  rewardHome_ = At(rewardContainer);
  playerHome_ = At(playerMessage);
  robotoHome_ = At(robotoMessage);
  playerIconHome_ = At(playerIcon);
  robotoIconHome_ = At(robotoIcon);
  // Each side is pushed outwards by kBannerSlide: the player's banner goes from -360 to -1060, the
  // opponent's from 360 to 1060.
  Place(playerMessage, {playerHome_.x - kBannerSlide, playerHome_.y});
  Place(playerIcon, {playerIconHome_.x - kBannerSlide, playerIconHome_.y});
  Place(robotoMessage, {robotoHome_.x + kBannerSlide, robotoHome_.y});
  Place(robotoIcon, {robotoIconHome_.x + kBannerSlide, robotoIconHome_.y});
  for (const Ref<SceneObject>& banner : {playerMessage, robotoMessage}) {
    if (SceneObject* b = banner.get()) b->transform().SetLocalScale({0.8f, 0.8f, 1});
  }
}

// Builds the entrance: visible at 0 s, sound at 0.15 s, banners growing to full size until 0.65 s,
// then sliding in until 1.75 s while "VS" pops up.
Sequence WheelMatchDialog::GetShowAnimation() {
  PrepareShowAnimation();
  Ref<WheelMatchDialog> self(this);
  dialogSeq.Kill();
  dialogSeq = Sequence::Create();
  dialogSeq.AppendCallback([self] {
    if (auto* d = self.get(); d && d->canvasGroup) d->canvasGroup->SetAlpha(1);
  });
  dialogSeq.AppendInterval(0.15f);
  dialogSeq.AppendCallback([] { SoundHelper::PlaySound("wheel_match_enter"); });
  SceneObject* player = playerMessage.get();
  SceneObject* roboto = robotoMessage.get();
  if (player && roboto) {
    dialogSeq.Append(DOScale(player->transform(), 1, 0.5f).SetEase(Ease::kOutBack));
    dialogSeq.Join(DOScale(roboto->transform(), 1, 0.5f).SetEase(Ease::kOutBack));
    const AnimationCurve curve = BannerCurve();
    // The slide ends 120 units nearer the centre than home, at -240 for the player and 240 for the
    // opponent. PreloadStartAnimation later takes that back.
    dialogSeq.Append(
        DOAnchorPosX(*RectTransform::Of(*player), playerHome_.x + 120, 1.1f).SetEase(curve));
    dialogSeq.Join(
        DOAnchorPosX(*RectTransform::Of(*roboto), robotoHome_.x - 120, 1.1f).SetEase(curve));
    if (SceneObject* vs = vsText.get()) {
      dialogSeq.Join(DOScale(vs->transform(), 1, 0.5f).SetEase(Ease::kOutBack));
    }
  }
  // Stopping the earlier timer keeps a second call from starting the strip twice. The delay of 1.7
  // s lets the strip start just before the banners come to rest.
  spinStart_.Stop();
  spinStart_ = DelayScheduler::Schedule(
      kSpinStartSeconds,
      [self] {
        if (auto* d = self.get(); d && d->wheelMatchSpin) d->wheelMatchSpin->StartSpin();
      },
      Ref<Component>(this));
  return dialogSeq;
}

Sequence WheelMatchDialog::GetHideAnimation() {
  if (!onCloseDoHideAnim) return Sequence();
  hideSeq.Kill();
  hideSeq = Sequence::Create();
  if (SceneObject* p = playerMessage.get()) {
    // The banners leave by 960 units from home, the player's to -1320, while the reward and "VS"
    // shrink. All of these start at time 0 and take 0.8 s.
    hideSeq.Insert(
        0, DOAnchorPosX(*RectTransform::Of(*p), playerHome_.x - 960, 0.8f).SetEase(Ease::kInBack));
  }
  if (SceneObject* r = robotoMessage.get()) {
    hideSeq.Insert(
        0, DOAnchorPosX(*RectTransform::Of(*r), robotoHome_.x + 960, 0.8f).SetEase(Ease::kInBack));
  }
  if (SceneObject* reward = rewardContainer.get()) {
    hideSeq.Insert(0, DOScale(reward->transform(), 0, 0.8f).SetEase(Ease::kInBack));
  }
  if (SceneObject* vs = vsText.get()) {
    hideSeq.Insert(0, DOScale(vs->transform(), 0, 0.8f).SetEase(Ease::kInBack));
  }
  // Appended rather than inserted, so the fade waits for the moves and the whole exit lasts 1.25
  // s.
  if (CanvasGroup* group = canvasGroup.get()) hideSeq.Append(DOFade(*group, 0, 0.45f));
  return hideSeq;
}

void WheelMatchDialog::OnClickCancel() {
  Close(true, true);
  Behavior("wheelFortune_cancelMatch");
}

// Stops the pending match steps and the strip's timer first, so that neither acts on a dialog
// being taken down. The context is read before the base class disposes of its part.
void WheelMatchDialog::Dispose() {
  seq.Kill();
  spinStart_.Stop();
  if (selfContext && selfContext->IsBackHome) {
    SceneNavigator::GotoHomeScene(TransitionKind::Blind, true, false, "");
  }
  DialogBaseT<WheelMatchDialogContext>::Dispose();
}

}  // namespace qv
