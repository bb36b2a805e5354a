/*
 * Shows the drift bottle dialogs and builds their widgets in code. Each dialog has a static
 * ShowDialog that hands a context to DialogManager, a RegisterTemplate that builds the frame and
 * keeps references to its widgets, and a SetContext that wires and fills them. A pick runs from
 * the info dialog to the receive dialog and on to the open dialog, or back to the info dialog
 * through callbacks in the context; a successful send also ends in the receive dialog.
 * DriftBottleManager holds the shared state: stars, pick limits, history and current event.
 * Replies, tweens and delays arrive later, so their callbacks hold a Ref and test it first.
 */
#include <algorithm>
#include <cmath>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/scenes/scenes_controller.h"
#include "core/storage/prefs_store.h"
#include "core/time/count_down_center.h"
#include "core/time/delay_scheduler.h"
#include "core/time/time_util.h"
#include "core/util/app_globals.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "guides/activity_scheduler.h"
#include "levels/level_controller.h"
#include "levels/main_page_controller.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/analytics/behavior_log.h"
#include "services/images/web_raw_image.h"
#include "services/server/activity_detail.h"
#include "services/server/level_api.h"
#include "services/server/sync_data.h"
#include "social/bottle_ui.h"
#include "social/drift_bottle_manager.h"
#include "social/team_ui.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

// The drift bottle dialogs: info, send, receive, open and the received list.

namespace qv {
namespace {

constexpr int kPickPrice = DriftBottleManager::kPickPrice;
// Key of the one countdown for pick limits. StartLimitCountDown, TryPick and OnDisable must use
// the same key, or a stop would miss the running countdown.
constexpr const char* kLimitCountDown = "pick_limit_cd";
// Used for the track, the fill and maxSize alike, so a fill of 1 covers the track exactly.
constexpr float kBarWidth = 760;

// Skips a reference that is empty, so dialogs can fill optional labels without testing each one.
void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

void Show(const Ref<SceneObject>& object, bool on) {
  if (SceneObject* o = object.get()) o->SetActive(on);
}

// Binds a button to an action on its dialog. The old listeners go first because SetContext does
// the wiring: with a second context on the same dialog, one click would otherwise run the action
// twice. The listener keeps a Ref instead of the raw pointer and does nothing once that reads
// null.
template <class D, class F>
void Wire(D* dialog, Button* button, F action) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([self = Ref<D>(dialog), action] {
    if (D* d = self.get()) action(*d);
  });
}

// Plain text: a player's message must not be read as markup by the text renderer.
Text* PlainLabel(SceneObject* parent, const char* name, TextStyle style, Vector2 size, Vector2 at) {
  Text* t = UiKit::PlacedLabel(parent, name, style, size, at);
  t->SetSupportRichText(false);
  return t;
}

// Turns a raw server reply into text through the platform bridge. A missing bridge, a failed
// decode and an empty result all give an empty string, which HandleMessage treats as a pick
// without a message.
std::string Decoded(const std::string& reply) {
  std::optional<std::string> text;
  if (auto& bridge = AppGlobals::PlatformAPI) text = bridge->eud(reply);
  if (!text || text->empty()) {
    Log::Warning("Drift bottle reply cannot be decoded");
    return {};
  }
  return *text;
}

// Drops thrown up from the water where the bottle will surface; world units (100 canvas units).
ParticleSystem* Splash(SceneObject* parent, Vector2 at) {
  SceneObject* o = UiKit::Node("Splash", parent, {0, 0});
  RectTransform::Of(*o)->SetAnchoredPosition(at);
  ParticleSystem* p = o->AddComponent<ParticleSystem>();
  // Nothing plays by itself: PlayRipple calls Play once per ripple. With no loop and a rate of 0,
  // the burst of 22 at time 0 is the whole splash.
  p->SetPlayOnAwake(false);
  p->SetLoop(false);
  p->SetDuration(0.2f);
  p->SetStartLifetime({0.5f, 0.9f});
  p->SetStartSpeed({2.5f, 4.5f});
  p->SetStartSize({0.14f, 0.3f});
  p->SetStartColor(Color::white(), Style::kSecondaryLight);
  p->SetColorOverLifetime(Color::white(), Color::white().WithAlpha(0));
  p->SetGravityModifier(0.9f);
  p->SetRateOverTime(0);
  p->AddBurst(0, 22);
  p->SetShape(ParticleShape::kCone);
  p->SetShapeAngle(35);
  p->SetShapeRadius(0.8f);
  p->SetSpritePath("Sprites/circle");
  p->SetSortingOrder(UiKit::kDialogSortingOrder + 5);
  return p;
}

// The event's picture from the web over the plain water; hidden until it has loaded.
WebRawImage* EventBackground(SceneObject* parent, Vector2 size) {
  SceneObject* o = UiKit::Node("EventBackground", parent, size);
  WebRawImage* web = o->AddComponent<WebRawImage>();
  // The picture is decoration and must not take clicks meant for the widgets around it.
  web->SetRaycastTarget(false);
  o->SetActive(false);
  return web;
}

void OpenShop() {
  DialogManager::ShowDialog(DialogNames::Shop,
                            std::make_shared<ShopDialogContext>(4, 7, "drift_bottle"),
                            DialogShowMode::kStack);
}

}  // namespace

namespace bottle_ui {

// Formats the time left as hours, minutes and seconds. Hours are not split into days: with 93784
// seconds left, h is 26, m is (93784 - 93600) / 60 = 3 and s is 4, giving "Ends in: 26:03:04". A
// null event and one whose end second has been reached both read "Finished".
std::string LeftTimeText(const ActivityDetail* event) {
  if (!event) return "Finished";
  const int64_t r = event->endTime - SyncData::GetServerTimestamp();
  if (r < 1) return "Finished";
  const int64_t h = r / 3600, m = (r - h * 3600) / 60, s = r - h * 3600 - m * 60;
  return "Ends in: " + TimeUtil::TwoDigits(h) + ":" + TimeUtil::TwoDigits(m) + ":" +
         TimeUtil::TwoDigits(s);
}

// Picks the way into the level by where the player is. With a main page alive, the level-clear
// dialog is forced shut before the page starts the game; without one, the level controller moves
// to the current level directly.
void GoPlay() {
  if (MainPageController* main = MainPageController::instance()) {
    DialogManager::ForceClose(DialogNames::LevelClear);
    main->GoGame();
  } else {
    LevelController::Instance().GotoCurrentLevel();
  }
}

// The scheduler is asked for the current collection activity, which may be of another subtype, so
// the subtype is checked too. The result is null when the running collection is not a drift bottle
// one.
std::shared_ptr<ActivityDetail> CurrentActivity() {
  auto activity =
      ActivityScheduler::GetCurrentActivity(ActivityScheduler::ActivityKind::Collection);
  if (activity && activity->GetSubType() == ActivitySubType::DriftBottle) return activity;
  return nullptr;
}

void ShareBottle(const DriftBottleMessage& message) {
  if (auto& bridge = AppGlobals::PlatformAPI) bridge->ShareBottle(message.id, 1);
  BehaviorLog::recordUserBehavior("driftBottle_share", std::string_view{});
}

}  // namespace bottle_ui

// --- info -----------------------------------------------------------------------------------

void DriftBottleInfoDialog::ShowDialog(std::shared_ptr<ActivityDetail> activity) {
  auto context = std::make_shared<DriftBottleInfoDialogContext>();
  context->eventDetail = std::move(activity);
  DialogManager::ShowDialog(bottle_names::Info, context, DialogShowMode::kToast);
}

void DriftBottleInfoDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DriftBottleInfoDialogContext>::SetContext(context);
  // The manager gets the event before anything else is drawn, as the receive dialog later reads it
  // back from there through eventDetail() and not from its own context.
  if (selfContext) DriftBottleManager::Instance().SetEventDetail(selfContext->eventDetail);
  Wire(this, pickBtn.get(), [](DriftBottleInfoDialog& d) { d.OnPickClick(); });
  Wire(this, sendBtn.get(), [](DriftBottleInfoDialog& d) { d.OnSendClickEvent(); });
  Wire(this, myBottleBtn.get(), [](DriftBottleInfoDialog&) { MyBottleDialog::ShowDialog(); });
  SetText(pickPriceTxt, std::to_string(kPickPrice));
  DriftBottleManager& manager = DriftBottleManager::Instance();
  // From the second event on: the event's background and, once it shows, the event's bottle.
  WebRawImage* web = webBgImg.get();
  if (web && manager.IsCanToChangWebImage() && selfContext && selfContext->eventDetail &&
      !selfContext->eventDetail->picture.empty()) {
    // The start time is copied into the callback, so the late reply does not depend on which
    // context the dialog holds by then.
    const int64_t start = selfContext->eventDetail->startTime;
    web->SetWebSprite(selfContext->eventDetail->picture, [self = Ref<DriftBottleInfoDialog>(this),
                                                          start](bool ok) {
      // Loading can end after the dialog is gone, hence the test of self. On a failed load the
      // plain water and the default bottle stay as they are.
      if (!self || !ok) return;
      if (WebRawImage* w = self->webBgImg.get()) w->gameObject()->SetActive(true);
      const std::string sprite = BottleAssetManager::Instance().SpriteForEvent(start);
      if (Image* bottle = self->bottleObj.get(); bottle && !sprite.empty()) {
        bottle->SetSpritePath(sprite);
      }
    });
  }
  // The label must follow the same IsFull test as OnSendClickEvent, which uses this one button
  // either to write a message or to go and play.
  SetText(sendBtnTxt, manager.IsFull() ? "SEND" : "PLAY");
  RefreshProgress();
  StartLimitCountDown();
  RefreshPickState();
  // Called by hand once so that the time left is filled in at once, without waiting for the next
  // tick.
  FixedUpdate();
}

// Draws the star count as text, bar and sentence. With a capacity of 20 and 5 stars the fill is
// 0.25, the bar is 190 wide, and the texts say "5/20" and 15 stars more.
void DriftBottleInfoDialog::RefreshProgress() {
  DriftBottleManager& m = DriftBottleManager::Instance();
  // The floor of 1 keeps the division for the fill valid when the manager reports a capacity of 0.
  const int capacity = std::max(1, m.maxCapacity());
  SetText(progressTxt, std::to_string(m.Stars) + "/" + std::to_string(m.maxCapacity()));
  if (RectTransform* bar = proRectTransform ? RectTransform::Of(*proRectTransform) : nullptr) {
    const float fill = std::clamp(static_cast<float>(m.Stars) / capacity, 0.f, 1.f);
    // Only the width changes. The template anchors the bar and sets its pivot at the left edge, so
    // it grows to the right.
    bar->SetSizeDelta({fill * maxSize, bar->sizeDelta().y});
    // A sliced bar narrower than its rounded ends would show as a dot.
    proRectTransform->SetActive(fill * maxSize >= 44);
  }
  SetText(contentTxt, m.IsFull() ? std::string("Enough stars. Send a bottle now!")
                                 : "You need to collect " + std::to_string(capacity - m.Stars) +
                                       " stars more to send a bottle.");
  if (Image* img = progressImg.get())
    img->SetColor(m.IsFull() ? Style::kCoinGold : Style::kSecondary);
}

// Works out how long picking stays blocked and starts the countdown for it. State 2 waits for the
// end of the day, state 1 for an hour after the stored pick time. Any other state returns early
// and leaves limitSeconds as it was.
void DriftBottleInfoDialog::StartLimitCountDown() {
  DriftBottleManager& m = DriftBottleManager::Instance();
  const int state = m.PickLimitState();
  const int64_t now = SyncData::GetServerTimestamp();
  int seconds = 0;
  if (state == 2) {
    const DateTime local = TimeUtil::UnixTimeStampToDateTime(static_cast<double>(now));
    const int passed = local.Hour() * 3600 + local.Minute() * 60 + local.Second();
    // Seconds to the next midnight: at 22:30:00, passed is 81000 and 5400 remain.
    seconds = 86400 - passed;
  } else if (state == 1) {
    // If the stored time lies 600 seconds back, 3000 seconds remain.
    seconds = static_cast<int>(DriftBottleManager::LastLimitPickTimeOfHour() + 3600 - now);
  } else {
    return;
  }
  // Set before the countdown starts because TryPick puts this value into its message right after
  // this method returns.
  limitSeconds = seconds;
  if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
    center->StartCountDown(seconds, kLimitCountDown,
                           CountdownCallback(this, &DriftBottleInfoDialog::OnLimitTick));
    center->Update();
  }
}

// Keeps limitSeconds current and sends out the sentence with the new time. The wording repeats the
// one TryPick opens its message dialog with, so change both together.
void DriftBottleInfoDialog::OnLimitTick(int seconds) {
  limitSeconds = seconds;
  AppGlobals::EventDispatcher().DispatchEventWith(
      EventNames::MESSAGE_UPDATE,
      "Please come back in " + TimeUtil::TimeFormatInHrsMinSec(seconds) + " later");
}

// The countdown lives in the shared center and not in this dialog, so it has to be stopped by key
// when the dialog is disabled.
void DriftBottleInfoDialog::OnDisable() {
  if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
    center->StopCountDown(kLimitCountDown);
  }
}

// Chooses what the pick button shows: the free count, the price, or just its label while a limit
// holds. Runs when the dialog opens and again through the receive dialog's callback after a pick
// has been charged.
void DriftBottleInfoDialog::RefreshPickState() {
  DriftBottleManager& m = DriftBottleManager::Instance();
  const int day = DriftBottleManager::Today();
  // Stored before the limit check returns, because TryPick and PickAgain read this field to decide
  // how the next pick is paid.
  isHasFreeChance = DriftBottleManager::IsHasFreePickChance(day);
  // Despite its name, coinCountGp is the note about free picks, so it goes with the free chance
  // and not with the coin price.
  Show(coinCountGp, isHasFreeChance);
  if (m.PickLimitState() >= 1) {
    Show(pickFreeGp, false);
    Show(pickCoinsGp, false);
    return;
  }
  SetText(freeCountTxt, std::to_string(DriftBottleManager::GetFreePickOfDayResidue(day)) + " free");
  Show(pickFreeGp, isHasFreeChance);
  Show(pickCoinsGp, !isHasFreeChance);
}

void DriftBottleInfoDialog::FixedUpdate() {
  SetText(countDownTxt,
          bottle_ui::LeftTimeText(selfContext ? selfContext->eventDetail.get() : nullptr));
}

// Logs presses of this dialog's button only. A pick-again comes back through TryPick and is logged
// by the receive dialog, so logging inside TryPick would count it twice.
void DriftBottleInfoDialog::OnPickClick() {
  TryPick();
  BehaviorLog::recordUserBehavior("driftBottle_pick", std::string_view{});
}

// Every pick, the first and each pick-again, goes through the hour and day limits and is
// recorded in them.
void DriftBottleInfoDialog::TryPick() {
  // Three outcomes: a limit holds and the player is told how long to wait, the pick can be paid
  // and goes ahead, or the shop opens.
  DriftBottleManager& m = DriftBottleManager::Instance();
  if (m.PickLimitState() >= 1) {
    if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
      // The countdown is restarted here because the limit may have been reached after the dialog
      // opened. SetContext then started none, and limitSeconds would hold no valid waiting time
      // for the message.
      center->StopCountDown(kLimitCountDown);
    }
    StartLimitCountDown();
    MessageDialog::ShowDialog("Please come back in " +
                              TimeUtil::TimeFormatInHrsMinSec(limitSeconds) + " later");
    if (CountDownCenter* center = CountDownCenter::DefaultCenter()) center->Update();
  } else if (DriftBottleManager::CanPayPick(isHasFreeChance)) {
    // Nothing is charged yet. The receive dialog calls ChargePick once a result is in, so a pick
    // that ends in a network error costs neither a free chance nor coins.
    m.PickBottle();
    PickAgain();
  } else {
    OpenShop();
  }
}

// Opens the receive dialog with two ways back to this one: the first starts another pick, the
// second redraws the pick button. The free-chance flag is passed by value and describes this one
// pick, while the field here is refreshed after the charge.
void DriftBottleInfoDialog::PickAgain() {
  Ref<DriftBottleInfoDialog> self(this);
  ReceiveDriftBottleDialog::ShowDialog(
      isHasFreeChance,
      [self] {
        if (DriftBottleInfoDialog* d = self.get()) d->TryPick();
      },
      [self] {
        if (DriftBottleInfoDialog* d = self.get()) d->RefreshPickState();
      });
}

// With enough stars the button leads to the message form; otherwise it takes the player to a level
// to collect more.
void DriftBottleInfoDialog::OnSendClickEvent() {
  if (DriftBottleManager::Instance().IsFull()) {
    SendDriftBottleDialog::ShowDialog();
    Close(true, true);
    return;
  }
  // The flag makes a second click during the change of scene return at once, so GoPlay is not
  // started twice.
  if (isDoingTransition) return;
  isDoingTransition = true;
  if (MainPageController::instance()) Close(true, true);
  bottle_ui::GoPlay();
}

void DriftBottleInfoDialog::RegisterTemplate() {
  RegisterDialog<DriftBottleInfoDialog>(
      bottle_names::Info, DialogOptions::Modal("Drift Bottle"),
      [](DialogFrame& frame, DriftBottleInfoDialog& d) {
        Text* cd = frame.AddText("", TextStyle::kCaption, 50);
        cd->gameObject()->SetName("CountDown");
        d.countDownTxt = cd;
        SceneObject* art = frame.AddBlock("Art", 260);
        d.webBgImg = EventBackground(art, {820, 250});
        d.bottleObj =
            UiKit::Picture(art, "Bottle", "Sprites/Bottle/bottle_full", {192, 240}, {0, 0});
        SceneObject* bar = frame.AddBlock("Progress", 70);
        Image* track = UiKit::Panel(bar, "Track", {kBarWidth, 44}, "Sprites/panel");
        track->SetColor(Style::kOutline);
        SceneObject* fill = UiKit::Node("Fill", track->gameObject(), {kBarWidth, 44});
        RectTransform* frt = RectTransform::Of(*fill);
        frt->SetAnchors({0, 0.5f}, {0, 0.5f});
        frt->SetPivot({0, 0.5f});
        // Together with the anchors and pivot above, this lays the left edge of the fill on the
        // left edge of the track.
        frt->SetAnchoredPosition({0, 0});
        Image* fimg = fill->AddComponent<Image>();
        fimg->SetSpritePath("Sprites/panel");
        fimg->SetType(Image::Type::kSliced);
        fimg->SetRaycastTarget(false);
        d.progressImg = fimg;
        d.proRectTransform = fill;
        d.maxSize = kBarWidth;
        d.progressTxt =
            UiKit::PlacedLabel(bar, "ProgressText", TextStyle::kCount, {300, 60}, {0, 0});
        Text* content = frame.AddText("", TextStyle::kBody, 100);
        content->gameObject()->SetName("Content");
        d.contentTxt = content;
        Button* send = frame.AddButton("PLAY", ButtonKind::kPrimary);
        send->gameObject()->SetName("SendButton");
        d.sendBtn = send;
        d.sendBtnTxt = UiKit::ButtonLabel(*send);
        frame.AddSpace(Style::kSpaceS);
        Button* pick = frame.AddButton("Pick", ButtonKind::kAccent);
        pick->gameObject()->SetName("PickButton");
        d.pickBtn = pick;
        if (Text* label = UiKit::ButtonLabel(*pick)) {
          // The caption moves 75 to the left to make room for the group on the right, which is
          // centred at 85.
          RectTransform::Of(*label->gameObject())
              ->SetAnchoredPosition({-75, Style::kButtonDepth / 2});
        }
        // This group and the coin group below take the same place on the button. RefreshPickState
        // shows at most one of them at a time.
        SceneObject* free = UiKit::Node("Free", pick->gameObject(), {150, 60});
        RectTransform::Of(*free)->SetAnchoredPosition({85, Style::kButtonDepth / 2});
        d.freeCountTxt =
            UiKit::PlacedLabel(free, "FreeCount", TextStyle::kButton, {150, 60}, {0, 0});
        d.pickFreeGp = free;
        SceneObject* coins = UiKit::Node("Coins", pick->gameObject(), {150, 60});
        RectTransform::Of(*coins)->SetAnchoredPosition({85, Style::kButtonDepth / 2});
        UiKit::Picture(coins, "Coin", "Sprites/coin", {48, 48}, {-45, 0});
        d.pickPriceTxt = UiKit::PlacedLabel(coins, "Price", TextStyle::kButton, {90, 60}, {25, 0});
        d.pickCoinsGp = coins;
        // The number in this text is fixed and not read from the manager, so a change to the daily
        // free picks has to be made here as well.
        Text* note = frame.AddText("3 free picks every day", TextStyle::kCaption, 50);
        note->gameObject()->SetName("FreeNote");
        d.coinCountGp = note->gameObject();
        frame.AddSpace(Style::kSpaceS);
        Button* mine = frame.AddButton("My bottles", ButtonKind::kSecondary);
        mine->gameObject()->SetName("MyBottleButton");
        d.myBottleBtn = mine;
      });
}

// --- send -----------------------------------------------------------------------------------

void SendDriftBottleDialog::ShowDialog() {
  DialogManager::ShowDialog(bottle_names::Send, nullptr, DialogShowMode::kStack);
}

void SendDriftBottleDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  Wire(this, sendBtn.get(), [](SendDriftBottleDialog& d) { d.OnSendClickEvent(); });
}

// Sends the typed message and, on success, goes straight on to a bottle in return. Empty text is
// dropped with a log line and the form stays open.
void SendDriftBottleDialog::OnSendClickEvent() {
  InputField* field = inputField.get();
  const std::string text = field ? field->text() : std::string();
  if (text.empty()) {
    Log::Info(" Content is empty!");
    return;
  }
  BehaviorLog::recordUserBehavior("driftBottle_send", std::string_view{});
  ScenesController* scenes = ScenesController::Instance();
  // This covers the screen until the reply, so both handlers below must hide it; a new way out of
  // the request has to do the same.
  if (scenes) scenes->ShowLoadingPanel(true);
  Ref<SendDriftBottleDialog> self(this);
  // The request prefers the scheduler's shared host, so it is not tied to this dialog's object.
  // The dialog's own object serves only when there is no such host.
  Component* host = DelayScheduler::FallbackHost();
  BottleMessageSendApi api(host ? host->gameObject() : gameObject());
  api.OnSuccess = [self](const std::string&) {
    // Only closing depends on the dialog still being there. Hiding the panel, showing the bottle
    // and resetting the stars go ahead without it.
    if (SendDriftBottleDialog* d = self.get()) d->Close(true, true);
    if (ScenesController* s = ScenesController::Instance()) s->HideLoadingPanel();
    ReceiveDriftBottleDialog::ShowDialog();
    // Stars are spent here and not when the request starts, so a failed send leaves them for
    // another try.
    DriftBottleManager::Instance().ResetStars();
  };
  // The dialog is left open on failure, so the player's text is still in the field and can be sent
  // again.
  api.OnError = [](const std::string& why, int) {
    Log::Info("Drift bottle send failed: " + why);
    if (ScenesController* s = ScenesController::Instance()) s->HideLoadingPanel();
    team_ui::Toast("Send failed, please try again!");
  };
  api.Request(UserSession::GetLoginUserInfo().get(), text);
}

void SendDriftBottleDialog::RegisterTemplate() {
  RegisterDialog<SendDriftBottleDialog>(
      bottle_names::Send, DialogOptions::Modal("Write a message"),
      [](DialogFrame& frame, SendDriftBottleDialog& d) {
        frame.AddText("Your note floats out to another player.", TextStyle::kCaption, 60);
        SceneObject* block = frame.AddBlock("Message", 360);
        InputField* field = team_ui::MakeInput(block, "InputField", "Write something kind...",
                                               {800, 340}, {0, 0}, true);
        field->SetCharacterLimit(200);
        if (SceneObject* t = field->gameObject()->FindPath("Text")) {
          // Rich text is off so that tags typed by the player appear as typed instead of changing
          // the look of the field.
          if (Text* text = t->GetComponent<Text>()) text->SetSupportRichText(false);
        }
        d.inputField = field;
        frame.AddSpace(Style::kSpaceM);
        Button* send = frame.AddButton("Send", ButtonKind::kPrimary);
        send->gameObject()->SetName("SendButton");
        d.sendBtn = send;
      });
}

// --- receive --------------------------------------------------------------------------------

void ReceiveDriftBottleDialog::ShowDialog() {
  auto context = std::make_shared<DriftBottleDialogContext>();
  context->isForce = true;
  DialogManager::ShowDialog(bottle_names::Receive, context, DialogShowMode::kToast);
}

void ReceiveDriftBottleDialog::ShowDialog(bool isHasFreeChance, DialogAction pickAgain,
                                          DialogAction refreshPickState) {
  auto context = std::make_shared<DriftBottleDialogContext>();
  context->isHasFreeChance = isHasFreeChance;
  context->pickAgain = std::move(pickAgain);
  context->refreshPickState = std::move(refreshPickState);
  DialogManager::ShowDialog(bottle_names::Receive, context, DialogShowMode::kToast);
}

// Resets the sea to its waiting look, wires the buttons, then starts the ripples and the request
// side by side. The two meet in NextRipple, which waits for requestComplete.
void ReceiveDriftBottleDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DriftBottleDialogContext>::SetContext(context);
  if (!selfContext) return;
  for (const Ref<Button>& b : buttons) {
    if (Button* button = b.get()) {
      // Buttons start at scale zero so that ShowResult can pop the chosen one up to full size.
      button->transform().SetLocalScale({0, 0, 0});
      button->gameObject()->SetActive(false);
    }
  }
  // The waiting title stands while the ripples play, so the sea is never without words.
  for (size_t i = 0; i < titles.size(); ++i) {
    if (Text* text = titles[i].get()) text->gameObject()->SetActive(i == 0);
  }
  if (Image* bottle = bottleImg.get()) bottle->gameObject()->SetActive(false);
  // From the second event on the bottle that surfaces is one of the events' own, on its sea.
  if (DriftBottleManager::Instance().IsCanToChangWebImage()) {
    if (selfContext->messageType != 2) {
      const std::string sprite = BottleAssetManager::Instance().GetRandomBottleSprite();
      // An empty name means there is no event picture to use, and the default sprite stays.
      // BottleAnimation reads this field when the bottle rises.
      if (!sprite.empty()) bottleSprite = sprite;
    }
    const auto& event = DriftBottleManager::Instance().eventDetail();
    if (WebRawImage* web = webBgImg.get(); web && event && !event->picture.empty()) {
      web->SetWebSprite(event->picture, [self = Ref<ReceiveDriftBottleDialog>(this)](bool ok) {
        if (!self || !ok) return;
        if (WebRawImage* w = self->webBgImg.get()) w->gameObject()->SetActive(true);
      });
    }
  }
  Wire(this, buttons.size() > 0 ? buttons[0].get() : nullptr,
       [](ReceiveDriftBottleDialog& d) { d.OnOpenClickEvent(); });
  // Both pick-again buttons, free and paid, share one handler; they differ only in what they show.
  for (size_t i = 1; i < buttons.size(); ++i) {
    Wire(this, buttons[i].get(), [](ReceiveDriftBottleDialog& d) { d.OnPickClickEvent(); });
  }
  NextRipple();
  RequestDriftBottle();
}

// Decides whether this pick asks the server. A forced pick does so in every case, another one when
// the random value is below 0.8: 0.35 sends a request, while 0.85 becomes a starfish with no
// request at all.
void ReceiveDriftBottleDialog::RequestDriftBottle() {
  Ref<ReceiveDriftBottleDialog> self(this);
  if (selfContext->isForce || Random::Global().Value01() < 0.8f) {
    BottleMessageGetApi api(gameObject());
    api.OnSuccess = [self](const std::string& reply) {
      if (!self) return;
      // A reply that cannot be decoded gives an empty string here and so ends as a starfish, not
      // as a network error.
      const std::string text = Decoded(reply);
      self->HandleMessage(&text, 1);
    };
    api.OnError = [self](const std::string&, int) {
      if (self) self->OnRequestError();
    };
    api.Request(UserSession::GetLoginUserInfo().get(), DriftBottleManager::LoadLastMessageId());
    return;
  }
  // Without a request the result still comes after 1.5 to 4.5 seconds, during which the ripples go
  // on. The null reply and kind 2 make it a starfish.
  DelayScheduler::Schedule(
      Random::Global().Range(1.5f, 4.5f),
      [self] {
        if (self) self->HandleMessage(nullptr, 2);
      },
      Ref<Component>(this));
}

// Charges the pick and settles what was found. It only stores the outcome in the context and
// raises requestComplete; the animation notices that at the end of a ripple. A starfish is charged
// for as well.
void ReceiveDriftBottleDialog::HandleMessage(const std::string* reply, int kind) {
  requestComplete = true;
  DriftBottleManager& m = DriftBottleManager::Instance();
  DriftBottleManager::ChargePick(selfContext->isForce, selfContext->isHasFreeChance);
  // Must follow the charge, so that the info dialog redraws its button from the state after this
  // pick.
  if (selfContext->refreshPickState) selfContext->refreshPickState();
  std::shared_ptr<DriftBottleMessage> message;
  bool isNew = false;
  if (reply && !reply->empty()) {
    message = DriftBottleMessage::Parse(std::string_view(*reply));
    // Only a server reply whose message the manager does not know yet counts as a find. A message
    // received before turns into a starfish and is not recorded again.
    isNew = kind == 1 && m.IsNewMessage(*message);
  }
  selfContext->message = message;
  // The value is also the index of the title that ShowResult displays: 1 for a found bottle, 2 for
  // a starfish.
  selfContext->messageType = isNew ? 1 : 2;
  if (isNew) {
    m.RecordNewMessage(message);
    BehaviorLog::recordUserBehavior("driftBottle_receive", std::string_view{});
  }
}

// Closes without calling HandleMessage, so nothing is charged and no message is recorded.
void ReceiveDriftBottleDialog::OnRequestError() {
  requestComplete = true;
  Close(true, true);
  MessageDialog::ShowDialog("Network error,please try again!");
}

// Runs at the start and after each ripple, and chooses between another ripple and the rising
// bottle. The needed number is drawn anew each time: after 3 ripples a draw of 4 adds one more,
// and after 4 a draw of 3 lets the bottle rise. However high the count, it waits for the request.
void ReceiveDriftBottleDialog::NextRipple() {
  const int needed = Random::Global().Range(2, 5);
  if (requestComplete && pickCount >= needed) {
    SetText(pickPriceTxt, std::to_string(kPickPrice));
    BottleAnimation();
    return;
  }
  PlayRipple();
}

void ReceiveDriftBottleDialog::PlayRipple() {
  ++pickCount;
  if (ParticleSystem* splash = particleSystem.get()) splash->Play();
  // seq_ holds one sequence at a time, so the old one is stopped before its handle is replaced.
  seq_.Kill();
  seq_ = Sequence::Create();
  // The ring spreads and fades on the water while the splash falls back.
  if (Image* ring = rippleImg.get()) {
    Transform& t = ring->transform();
    ring->gameObject()->SetActive(true);
    seq_.AppendCallback([&t, ring] {
      // The previous ripple left the ring at scale 1.2 and fully faded, so each one starts by
      // making it small and opaque again.
      t.SetLocalScale({0.3f, 0.3f, 1});
      ring->SetColor(Color{1, 1, 1, 1});
    });
    seq_.Append(DOScale(t, 1.2f, kRippleSeconds));
    seq_.Join(DOFade(*ring, 0, kRippleSeconds));
  } else {
    // Without a ring the pause still has to last as long as a ripple, or NextRipple would be
    // called with no wait in between while the request is pending.
    seq_.AppendInterval(kRippleSeconds);
  }
  Ref<ReceiveDriftBottleDialog> self(this);
  seq_.AppendCallback([self] {
    if (self) self->NextRipple();
  });
  LinkTo(seq_, *this);
}

// Raises the bottle or the starfish and then shows the result. With no image to move, the result
// is shown at once so the dialog does not get stuck waiting.
void ReceiveDriftBottleDialog::BottleAnimation() {
  Image* bottle = bottleImg.get();
  if (!bottle) {
    ShowResult();
    return;
  }
  RectTransform* rt = RectTransform::Of(*bottle->gameObject());
  // The resting place is read once, before the first move. Read again during a rise, it would be a
  // point below the water and the bottle would settle too low.
  if (!bottleHomeKnown_) {
    bottleHome_ = rt->anchoredPosition();
    bottleHomeKnown_ = true;
  }
  const bool starfish = selfContext->messageType == 2;
  bottle->SetSpritePath(starfish ? starfishSprite : bottleSprite);
  // Sized to its picture, kept to the sea's scale.
  rt->SetSizeDelta(starfish ? Vector2{170, 170} : Vector2{160, 200});
  bottle->gameObject()->SetActive(true);
  // It comes up from below the water line, tilted, and settles upright with a little overshoot.
  const Vector2 at = bottleHome_;
  // Starts one full height below its place: 200 for a bottle, 170 for a starfish. The size must
  // therefore be set before this line.
  rt->SetAnchoredPosition({at.x, at.y - rt->sizeDelta().y});
  rt->SetLocalEulerAngles({0, 0, 10});
  seq_.Kill();
  seq_ = Sequence::Create();
  seq_.Append(DOAnchorPos(*rt, at, 1.2f).SetEase(Ease::kOutBack));
  seq_.Join(DOLocalRotate(*rt, {0, 0, 0}, 1.2f));
  if (Image* ring = rippleImg.get()) {
    ring->gameObject()->SetActive(true);
    ring->transform().SetLocalScale({0, 0, 1});
    ring->SetColor(Color{1, 1, 1, 0});
    // The ring starts 0.2 seconds in and takes 1 second, so it ends at 1.2 together with the rise.
    seq_.Insert(0.2f, DOScale(ring->transform(), 1.f, 1.f));
    seq_.Insert(0.2f, DOFade(*ring, 1, 1.f));
  }
  Ref<ReceiveDriftBottleDialog> self(this);
  seq_.AppendCallback([self] {
    if (self) self->ShowResult();
  });
  seq_.SetTimeScale(kRiseTimeScale);
  LinkTo(seq_, *this);
}

// Shows the title and the one button that fit the result. The clamp keeps the type within the
// three titles.
void ReceiveDriftBottleDialog::ShowResult() {
  const int type = std::clamp(selfContext->messageType, 0, 2);
  for (size_t i = 0; i < titles.size(); ++i) {
    if (Text* t = titles[i].get()) t->gameObject()->SetActive(static_cast<int>(i) == type);
  }
  size_t button = 0;
  if (type == 2) {
    // The manager is asked afresh instead of using the flag in the context, because that flag
    // dates from before this pick was charged.
    button = DriftBottleManager::IsHasFreePickChance(DriftBottleManager::Today()) ? 1 : 2;
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    Button* b = buttons[i].get();
    if (!b) continue;
    b->gameObject()->SetActive(i == button);
    // Grows from the zero scale that SetContext gave the button.
    if (i == button) DOScale(b->transform(), 1.f, 0.5f).SetEase(Ease::kOutBack);
  }
}

// Passes its own context on, so the open dialog shows the same message object. Marking it read
// here means the list of received bottles will not flag it as new.
void ReceiveDriftBottleDialog::OnOpenClickEvent() {
  if (!selfContext || !selfContext->message) return;
  OpenDriftBottleDialog::ShowDialog(selfContext);
  DriftBottleManager::ReadMessage(*selfContext->message);
  Close(true, true);
  BehaviorLog::recordUserBehavior("driftBottle_open", std::string_view{});
}

// Closes this dialog and starts another pick through the info dialog. The payment test here is a
// first check; TryPick tests the limits and the payment again with its current state.
void ReceiveDriftBottleDialog::OnPickClickEvent() {
  if (!selfContext) return;
  if (DriftBottleManager::CanPayPick(selfContext->isHasFreeChance)) {
    // Copied out before closing, so the call below does not depend on the context outliving the
    // dialog. After a forced bottle it is empty and the dialog just closes.
    DialogAction again = selfContext->pickAgain;
    Close(true, true);
    if (again) again();
  } else {
    OpenShop();
  }
  BehaviorLog::recordUserBehavior("driftBottle_pick", std::string_view{});
}

// Stops the running ripple or rise, whose steps touch images that belong to this dialog.
void ReceiveDriftBottleDialog::OnDestroy() { seq_.Kill(); }

void ReceiveDriftBottleDialog::RegisterTemplate() {
  RegisterDialog<ReceiveDriftBottleDialog>(
      bottle_names::Receive, DialogOptions::Modal(""),
      [](DialogFrame& frame, ReceiveDriftBottleDialog& d) {
        SceneObject* titles = frame.AddBlock("Titles", 110);
        // The order is fixed by messageType, which ShowResult uses as an index: waiting, found,
        // nothing.
        const char* texts[] = {"Fishing...", "You found a bottle!", "Just a starfish"};
        const char* names[] = {"Waiting", "Found", "Nothing"};
        for (int i = 0; i < 3; ++i) {
          // Narrow enough to stay clear of the close cross; a long title shrinks to fit.
          Text* t = UiKit::PlacedLabel(titles, names[i], TextStyle::kTitle, {620, 100}, {0, 0});
          t->SetResizeTextForBestFit(true);
          t->SetText(texts[i]);
          d.titles.emplace_back(t);
        }
        SceneObject* sea = frame.AddBlock("Sea", 420);
        Image* water = UiKit::Panel(sea, "Water", {820, 400}, "Sprites/panel");
        water->SetColor(Style::kSecondary);
        d.webBgImg = EventBackground(sea, {820, 400});
        Image* ring = UiKit::Picture(sea, "Ripple", "Sprites/Bottle/ripple", {400, 175}, {0, -80});
        d.rippleImg = ring;
        Image* bottle =
            UiKit::Picture(sea, "Bottle", "Sprites/Bottle/bottle_full", {160, 200}, {0, 0});
        d.bottleImg = bottle;
        // Placed at the same point as the ripple ring, so drops and ring come from one spot on the
        // water.
        d.particleSystem = Splash(sea, {0, -80});
        SceneObject* row = frame.AddBlock("Buttons", Style::kButtonHeightMedium + 20);
        const char* labels[] = {"Open", "Pick again", "Pick again"};
        const char* bnames[] = {"OpenButton", "PickFreeButton", "PickCoinsButton"};
        // The order matters: ShowResult and SetContext address these by index, with 0 for open, 1
        // for a free pick and 2 for a paid one. They share one row, where ShowResult turns on a
        // single button.
        for (int i = 0; i < 3; ++i) {
          Button* b = UiKit::MakeButton(row, bnames[i], labels[i],
                                        i == 0 ? ButtonKind::kPrimary : ButtonKind::kAccent);
          d.buttons.emplace_back(b);
        }
        Button* coins = d.buttons[2].get();
        if (Text* label = UiKit::ButtonLabel(*coins)) {
          RectTransform::Of(*label->gameObject())
              ->SetAnchoredPosition({-50, Style::kButtonDepth / 2});
        }
        UiKit::Picture(coins->gameObject(), "Coin", "Sprites/coin", {44, 44},
                       {95, Style::kButtonDepth / 2});
        // Left blank here; NextRipple writes the price just before the bottle rises.
        d.pickPriceTxt = UiKit::PlacedLabel(coins->gameObject(), "Price", TextStyle::kButton,
                                            {80, 50}, {150, Style::kButtonDepth / 2});
      });
}

// --- open -----------------------------------------------------------------------------------

void OpenDriftBottleDialog::ShowDialog(std::shared_ptr<DriftBottleDialogContext> context) {
  DialogManager::ShowDialog(bottle_names::Open, std::move(context), DialogShowMode::kStack);
}

void OpenDriftBottleDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DriftBottleDialogContext>::SetContext(context);
  Wire(this, shareBtn.get(), [](OpenDriftBottleDialog& d) {
    // The context is read at the time of the click and tested again, as the wiring is done even
    // when there is no message to show.
    if (d.selfContext && d.selfContext->message) bottle_ui::ShareBottle(*d.selfContext->message);
  });
  if (!selfContext || !selfContext->message) return;
  const DriftBottleMessage& m = *selfContext->message;
  // The region is optional in a message; without one the label is blanked, so no earlier text
  // remains.
  SetText(regionTxt, m.region.value_or(""));
  SetText(dateTxt, TimeUtil::TimeFormatInMonthDay(m.timeStamp));
  SetText(messageTxt, m.message);
}

void OpenDriftBottleDialog::RegisterTemplate() {
  RegisterDialog<OpenDriftBottleDialog>(
      bottle_names::Open, DialogOptions::Modal("A message from the sea"),
      [](DialogFrame& frame, OpenDriftBottleDialog& d) {
        SceneObject* head = frame.AddBlock("Head", 60);
        d.regionTxt = PlainLabel(head, "Region", TextStyle::kCaption, {380, 56}, {-200, 0});
        d.regionTxt->SetAlignment(TextAnchor::kMiddleLeft);
        // Region and date are 380 wide and centred at -200 and 200, so they cover -390 to -10 and
        // 10 to 390 and cannot overlap.
        d.dateTxt = PlainLabel(head, "Date", TextStyle::kCaption, {380, 56}, {200, 0});
        d.dateTxt->SetAlignment(TextAnchor::kMiddleRight);
        SceneObject* note = frame.AddBlock("Note", 420);
        Image* paper = UiKit::Panel(note, "Paper", {820, 400}, "Sprites/card");
        paper->SetColor(Style::kCoinGoldLight);
        d.messageTxt = PlainLabel(note, "Message", TextStyle::kBody, {760, 360}, {0, 0});
        d.messageTxt->SetAlignment(TextAnchor::kUpperLeft);
        frame.AddSpace(Style::kSpaceM);
        Button* share = frame.AddButton("Share", ButtonKind::kSecondary);
        share->gameObject()->SetName("ShareButton");
        d.shareBtn = share;
      });
}

// --- received list --------------------------------------------------------------------------

void MyBottleDialog::ShowDialog() {
  DialogManager::ShowDialog(bottle_names::MyBottles, nullptr, DialogShowMode::kStack);
}

// Rebuilds the whole list from the manager's history. Old rows are cleared first, or opening it
// again on the same object would add a second set.
void MyBottleDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  SceneObject* list = content.get();
  if (!list) return;
  team_ui::ClearRows(list);
  std::vector<std::shared_ptr<DriftBottleMessage>> messages =
      DriftBottleManager::Instance().HistoryMessages();
  // Reverses a local vector, so the manager's order is untouched. The last entry in the history
  // becomes the top row.
  std::reverse(messages.begin(), messages.end());
  Show(notMessageContent, messages.empty());
  int index = 0;
  for (const auto& message : messages) {
    SceneObject* row = UiKit::Node("Bottle" + std::to_string(index++), list, {860, 170});
    Image* card = row->AddComponent<Image>();
    card->SetSpritePath("Sprites/card");
    card->SetType(Image::Type::kSliced);
    UiKit::Picture(row, "Icon", "Sprites/Bottle/bottle_full", {88, 110}, {-365, 0});
    auto* cell = row->AddComponent<MyBottleCell>();
    // The text spans -295 to 205, between the right edge of the icon at -321 and the left edge of
    // the share button at 245. A wider text needs the other two moved.
    Text* text = PlainLabel(row, "Message", TextStyle::kBody, {500, 150}, {-45, 0});
    text->SetAlignment(TextAnchor::kMiddleLeft);
    text->SetResizeTextForBestFit(true);
    cell->messageTxt = text;
    SceneObject* mark = UiKit::Node("NewMark", row, {36, 36});
    RectTransform* mrt = RectTransform::Of(*mark);
    // Anchored to the top left corner of the row; the offset then moves the dot 24 in and 24 down.
    mrt->SetAnchors({0, 1}, {0, 1});
    mrt->SetAnchoredPosition({24, -24});
    Image* dot = mark->AddComponent<Image>();
    dot->SetSpritePath("Sprites/red_dot");
    dot->SetRaycastTarget(false);
    cell->newMark = mark;
    Button* share = UiKit::MakeButton(row, "ShareButton", "Share", ButtonKind::kSecondary,
                                      {170, Style::kButtonHeightSmall});
    RectTransform::Of(*share->gameObject())->SetAnchoredPosition({330, 0});
    Ref<MyBottleCell> c(cell);
    share->onClick().AddListener([c] {
      if (c) c->OnShareClick();
    });
    // Bind comes after the label and the mark are stored in the cell, because empty references are
    // skipped silently and the row would stay blank.
    cell->Bind(message);
  }
  // Done once after the loop, when all rows are in the list.
  team_ui::LayoutRows(list, 12);
}

void MyBottleDialog::RegisterTemplate() {
  RegisterDialog<MyBottleDialog>(
      bottle_names::MyBottles, DialogOptions::Modal("My bottles"),
      [](DialogFrame& frame, MyBottleDialog& d) {
        SceneObject* block = frame.AddBlock("List", 1000);
        SceneObject* list = team_ui::ScrollList(block, "Scroll", {880, 1000}, {0, 0});
        // Rows go into the scroll view's inner content node. The note for an empty list is made in
        // the outer block, so clearing the rows does not remove it.
        d.content = list->FindPath("Viewport/Content");
        Text* empty = UiKit::PlacedLabel(block, "Empty", TextStyle::kBody, {800, 100}, {0, 0});
        empty->SetText("No bottles yet. Pick one from the sea!");
        empty->SetColor(Style::kTextMuted);
        d.notMessageContent = empty->gameObject();
      });
}

void MyBottleCell::Bind(std::shared_ptr<DriftBottleMessage> message) {
  dataSource = std::move(message);
  if (!dataSource) return;
  SetText(messageTxt, dataSource->message);
  // The state is read before the message is marked as read below; the other way round, the mark
  // would not appear even once.
  const bool unread = !DriftBottleManager::IsReadMessage(*dataSource);
  Show(newMark, unread);
  // The mark shows the first time only.
  if (unread) DriftBottleManager::ReadMessage(*dataSource);
}

void MyBottleCell::OnShareClick() {
  if (dataSource) bottle_ui::ShareBottle(*dataSource);
}

// Registers the builders under the names that the ShowDialog methods use, so it belongs before the
// first of those calls. A new bottle dialog needs its line here too.
void bottle_ui::RegisterDialogs() {
  DriftBottleInfoDialog::RegisterTemplate();
  SendDriftBottleDialog::RegisterTemplate();
  ReceiveDriftBottleDialog::RegisterTemplate();
  OpenDriftBottleDialog::RegisterTemplate();
  MyBottleDialog::RegisterTemplate();
  DriftBottleGuideDialog::RegisterTemplate();
}

}  // namespace qv
