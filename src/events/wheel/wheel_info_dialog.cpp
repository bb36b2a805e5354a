/*
 * Builds and drives the wheel event's dialog, from its title art and mission block to the play
 * button that opens the match. RegisterTemplate lays out the widgets once and fills the dialog's
 * references, and SetContext then turns one event, with or without a mission, into what is shown.
 * Here isEventEnd is decided, and OnPlayClick reads it to choose between closing and going on
 * towards OnEnter. The countdown is redrawn in FixedUpdate, while the star count follows a
 * listener that OnDestroy has to remove. References are tested before use, so an absent widget
 * skips its own step rather than stopping the rest.
 */
#include "events/wheel/wheel_info_dialog.h"

#include <cstdio>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/misc_util.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/ports.h"
#include "events/wheel/wheel_badge.h"
#include "events/wheel/wheel_data_manager.h"
#include "events/wheel/wheel_dialogs.h"
#include "events/wheel/wheel_mission_progress.h"
#include "events/wheel/wheel_missions.h"
#include "services/account/user_session.h"
#include "services/analytics/behavior_log.h"
#include "services/images/web_raw_image.h"
#include "services/server/activity_detail.h"
#include "services/server/sync_data.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

void SetShown(const Ref<SceneObject>& object, bool on) {
  if (SceneObject* o = object.get()) o->SetActive(on);
}

}  // namespace

// The logo stays hidden until its picture has loaded; only then does it replace bgObj. An event
// without a picture, or a failed download, therefore leaves the placeholder in view.
void WheelEventTitleStyle::Setup(const ActivityDetail* eventDetail) {
  WebRawImage* logo = logoImage.get();
  if (!logo) return;
  logo->gameObject()->SetActive(false);
  if (!eventDetail || eventDetail->picture.empty()) return;
  // The download may finish after the dialog has gone, so the callback holds a Ref and tests it
  // instead of using this.
  const Ref<WheelEventTitleStyle> self(this);
  logo->SetWebSprite(eventDetail->picture, [self](bool ok) {
    WheelEventTitleStyle* style = self.get();
    if (!ok || !style) return;
    if (SceneObject* bg = style->bgObj.get()) bg->SetActive(false);
    if (WebRawImage* l = style->logoImage.get()) {
      l->gameObject()->SetActive(true);
      l->SetNativeSize();
    }
  });
}

WheelAssetManager& WheelAssetManager::Instance() {
  static WheelAssetManager instance;
  return instance;
}

// Both shared pointers are moved into the context, so the dialog shares ownership of the event and
// mission for as long as that context lives.
void WheelEventInfoDialog::ShowDialog(std::shared_ptr<ActivityDetail> eventDetail,
                                      std::shared_ptr<WheelMission> mission, bool isGuide,
                                      const std::string& page) {
  DialogManager::ShowDialog(kName,
                            std::make_shared<WheelEventInfoDialogContext>(
                                std::move(eventDetail), std::move(mission), isGuide, page),
                            DialogShowMode::kStack);
}

void WheelEventInfoDialog::CheckNewEvent(const ActivityDetail* record) {
  if (!record) return;
  // A missing entry reads as 0, so the first event with a nonzero start time counts as new. The
  // same start time returns here, which keeps SetDetail from running again each time the dialog
  // opens.
  if (PrefsStore::GetInt(kStartTimeKey, 0) == static_cast<int>(record->startTime)) return;
  WheelManager::Instance().SetDetail(*record);
  PrefsStore::SetInt(kStartTimeKey, static_cast<int>(record->startTime));
  PrefsStore::Save();
}

std::string WheelEventInfoDialog::FormatLeft(int64_t seconds) {
  // Whole hours come off first, then whole minutes, and the rest is seconds. 90061 gives h = 25, m
  // = 61 / 60 = 1 and s = 1, hence "25:01:01"; hours aren't wrapped into days.
  const int64_t h = seconds / 3600;
  const int64_t m = (seconds - h * 3600) / 60;
  const int64_t s = seconds - h * 3600 - m * 60;
  char text[80];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(h),
                static_cast<long long>(m), static_cast<long long>(s));
  return text;
}

void WheelEventInfoDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  IpadAdaptedDialogBaseT<WheelEventInfoDialogContext>::SetContext(context);
  const WheelEventInfoDialogContext* c = selfContext.get();
  // The event may be null from here on: the title falls back to its default name and a mission
  // without an event is treated as over.
  const ActivityDetail* event = c ? c->EventDetail.get() : nullptr;
  CheckNewEvent(event);
  if (!UserSession::IsLoggedIn()) {
    LoginGate(nullptr, gameObject(), nullptr, nullptr).Login();
  }
  if (WheelEventTitleStyle* style = titleStyle.get()) style->Setup(event);
  if (Text* t = eventName.get())
    t->SetText(event && !event->name.empty() ? event->name : "Wheel of Words");
  if (Text* t = starsCount.get()) t->SetText(std::to_string(UserItems::GetStars()));
  const std::shared_ptr<WheelMission> m = c ? c->Mission : nullptr;
  // Description and mission occupy the same block, so exactly one of them is switched on.
  SetShown(desc, !m);
  SetShown(mission, m != nullptr);
  // Start from the running state, countdown visible and tip hidden; the mission branch below
  // overrides it when the event is over.
  isEventEnd = false;
  SetShown(nextTipsObj, false);
  SetShown(countDownObj, true);
  if (m) {
    const bool complete = m->IsComplete();
    // A finished mission ends the event even with hours left, and so does a missing event or less
    // than one second remaining. Without a mission this test isn't reached, and OnEnter does the
    // checking when the player presses play.
    if (complete || !event || event->LeftTime() < 1) {
      isEventEnd = true;
      if (Text* t = buttonTxt.get()) t->SetText("DONE");
      SetShown(countDownObj, false);
      SetShown(nextTipsObj, true);
      // Completion takes precedence in the log: a mission that is both complete and out of time is
      // recorded as "missionComplete".
      BehaviorLog::recordUserBehavior("wheel_end", complete ? "missionComplete" : "timeOut", "");
    }
    if (WheelMissionProgress* bar = missionProgress.get()) {
      bar->Init(m, false);
      bar->EnableClaims();
    }
    if (Text* t = missionProTxt.get()) t->SetText(std::to_string(m->progress));
    if (Text* t = missionGoal.get()) t->SetText(m->ToString());
  }
  if (Button* b = backButton.get()) {
    // Listeners are cleared before adding, here and for the two buttons below, so a second
    // SetContext doesn't make one click fire twice.
    b->onClick().RemoveAllListeners();
    const Ref<WheelEventInfoDialog> self(this);
    b->onClick().AddListener([self] {
      if (WheelEventInfoDialog* d = self.get()) d->Close(true, true);
    });
  }
  if (Button* b = playButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &WheelEventInfoDialog::OnPlayClick);
  }
  if (Button* b = helpButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(this, &WheelEventInfoDialog::OnHelpClick);
  }
  StartLights();
  // The flag keeps a repeated SetContext from registering twice, since OnDestroy removes the
  // listener a single time.
  if (!listening_) {
    UserItems::AddStarsListener({this, &WheelEventInfoDialog::OnStarsChanged});
    listening_ = true;
  }
  // Fill the label at once, so it doesn't show template text until the first FixedUpdate.
  ShowTime();
  if (c && c->IsGuide) {
    BehaviorLog::recordUserBehavior("wheel_auto_popup_show", c->Page, "");
    events::ports().recordActivityPopupTime();
  }
}

void WheelEventInfoDialog::OnStarsChanged(int, int newAmount) {
  if (Text* t = starsCount.get()) t->SetText(std::to_string(newAmount));
}

void WheelEventInfoDialog::StartLights() {
  // A sequence left from an earlier call would turn the same two lights, so it is stopped first.
  lights_.Kill();
  RectTransform* a = light1.get();
  RectTransform* b = light2.get();
  if (!a || !b) return;
  Sequence s = Sequence::Create();
  // Each row holds the two target angles and a duration. The lights swing in opposite directions,
  // one going to -30 while the other goes to 80, and a full round lasts 1.2 + 1.2 + 1.5 + 1.2 =
  // 5.1 seconds.
  const struct {
    float first, second, seconds;
  } steps[] = {{-30, 80, 1.2f}, {75, -10, 1.2f}, {-30, 80, 1.5f}, {75, -10, 1.2f}};
  for (const auto& step : steps) {
    s.Append(DOLocalRotate(*a, {0, 0, step.first}, step.seconds));
    // Append starts a new step after the previous one; Join makes the second light move during
    // that same step.
    s.Join(DOLocalRotate(*b, {0, 0, step.second}, step.seconds));
  }
  s.SetLoops(-1, LoopType::kRestart);
  s.SetUpdate(UpdateType::kUnscaled);
  // The loop has no end of its own, so it is linked to this dialog.
  LinkTo(s, *this);
  lights_ = s;
}

void WheelEventInfoDialog::ShowTime() {
  const WheelEventInfoDialogContext* c = selfContext.get();
  if (!c || !c->EventDetail) return;
  // Time is measured against the server's clock, so changing the device clock doesn't shift the
  // countdown. With 1 second left the label reads "Ends in 00:00:01", and at 0 it becomes
  // "Finished".
  const int64_t left = c->EventDetail->endTime - SyncData::GetServerTimestamp();
  if (Text* t = remainTime.get()) t->SetText(left < 1 ? "Finished" : "Ends in " + FormatLeft(left));
}

void WheelEventInfoDialog::FixedUpdate() { ShowTime(); }

void WheelEventInfoDialog::OnHelpClick() { WheelHowToPlayDialog::ShowDialog(); }

// The checks run in a fixed order: ended event, network, login. The pop-up click is logged only
// once the network check has passed, but before the login, so a cancelled login still counts as a
// click.
void WheelEventInfoDialog::OnPlayClick() {
  if (isEventEnd) {
    Close(true, true);
    return;
  }
  if (!MiscUtil::CheckNetwork()) {
    NetworkErrorDialog::ShowDialog(false);
    return;
  }
  const WheelEventInfoDialogContext* c = selfContext.get();
  if (c && c->IsGuide) BehaviorLog::recordUserBehavior("wheel_auto_popup_click", c->Page, "");
  if (UserSession::IsLoggedIn()) {
    OnEnter();
    return;
  }
  // Login finishes later, perhaps after the dialog has closed, so OnEnter is reached through a
  // tested Ref.
  const Ref<WheelEventInfoDialog> self(this);
  LoginGate(
      playButton.get(), gameObject(),
      [self] {
        if (WheelEventInfoDialog* d = self.get()) d->OnEnter();
      },
      nullptr)
      .Login();
}

// Both the event and the network are examined again here, because time may have passed in the
// login since OnPlayClick looked.
void WheelEventInfoDialog::OnEnter() {
  const WheelEventInfoDialogContext* c = selfContext.get();
  if (!c || !c->EventDetail || !c->EventDetail->IsOnGoing()) {
    Close(true, true);
    return;
  }
  if (MiscUtil::CheckNetwork()) {
    events::ports().openWheelMatch(false, MiscUtil::GetCurrentSceneName());
  } else {
    NetworkErrorDialog::ShowDialog(false);
  }
}

void WheelEventInfoDialog::Close(bool animated, bool sound) {
  const WheelEventInfoDialogContext* c = selfContext.get();
  // The finish mark is set only when the mission is complete and an event exists, and before the
  // base class closes the dialog. Closing by any route that skips this method would leave the
  // event unmarked.
  if (c && c->Mission && c->Mission->IsComplete() && c->EventDetail) {
    c->EventDetail->SetClickedFinish();
  }
  DialogBase::Close(animated, sound);
}

bool WheelEventInfoDialog::IgnoreEscape() const {
  // Asking this question closes the dialog as a side effect, so it mustn't be called as a mere
  // query. The cast is there because the override is const and Close isn't.
  const_cast<WheelEventInfoDialog*>(this)->Close(true, true);
  return true;
}

void WheelEventInfoDialog::Dispose() {
  for (const Ref<Button>& b : {playButton, backButton, helpButton}) {
    if (Button* button = b.get()) button->onClick().RemoveAllListeners();
  }
  IpadAdaptedDialogBaseT<WheelEventInfoDialogContext>::Dispose();
}

void WheelEventInfoDialog::OnDestroy() {
  // The same object and method pair as in SetContext is passed, so that the removal matches the
  // registration.
  if (listening_) UserItems::RemoveStarsListener({this, &WheelEventInfoDialog::OnStarsChanged});
  listening_ = false;
  IpadAdaptedDialogBaseT<WheelEventInfoDialogContext>::OnDestroy();
}

void WheelEventInfoDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Modal("Wheel of Words");
  RegisterDialog<
      WheelEventInfoDialog>(kName, options, [](DialogFrame& frame, WheelEventInfoDialog& dialog) {
    const float width = frame.contentWidth();
    dialog.backButton = frame.closeButton();
    dialog.eventName = frame.title();

    SceneObject* title = frame.AddBlock("Title", 300);
    WheelEventTitleStyle* style = title->AddComponent<WheelEventTitleStyle>();
    for (int i = 1; i <= 2; ++i) {
      // The two strips mirror each other at x = -190 and x = 190.
      Image* light = UiKit::Picture(title, "Light" + std::to_string(i), "Sprites/rounded",
                                    {36, 170}, {i == 1 ? -190.f : 190.f, -130});
      light->SetColor(Style::kCoinGold.WithAlpha(0.6f));
      RectTransform* lrt = RectTransform::Of(*light);
      // With the pivot at the middle of the bottom edge, StartLights swings each strip about its
      // foot instead of spinning it about its centre.
      lrt->SetPivot({0.5f, 0});
      (i == 1 ? dialog.light1 : dialog.light2) = lrt;
    }
    SceneObject* badge = BuildWheelBadge(title, "Placeholder", 270);
    // The badge serves as the placeholder that Setup hides once a logo arrives.
    style->bgObj = Ref<SceneObject>(badge);
    SceneObject* logo = UiKit::Node("Logo", title, {400, 260});
    WebRawImage* web = logo->AddComponent<WebRawImage>();
    web->SetRaycastTarget(false);
    logo->SetActive(false);
    style->logoImage = Ref<WebRawImage>(web);
    dialog.titleStyle = Ref<WheelEventTitleStyle>(style);

    IconCount stars = frame.AddIconCount("Sprites/star", 0);
    stars.root->SetName("Stars");
    dialog.starsCount = stars.count;

    // The time left and the next-event tip share a line; the description and the mission
    // share the block below it.
    SceneObject* timeLine = frame.AddBlock("TimeLine", 80);
    SceneObject* countDown = UiKit::Node("CountDown", timeLine, {width, 80});
    Text* time = UiKit::PlacedLabel(countDown, "Time", TextStyle::kHeading, {width, 80}, {0, 0});
    dialog.remainTime = time;
    dialog.countDownObj = Ref<SceneObject>(countDown);
    // This tip has the same size and position as the countdown, so the two would overlap if both
    // were active.
    Text* next = UiKit::PlacedLabel(timeLine, "NextTips", TextStyle::kBody, {width, 80}, {0, 0});
    next->SetText("A new event starts soon. See you there!");
    dialog.nextTipsObj = Ref<SceneObject>(next->gameObject());

    SceneObject* content = frame.AddBlock("Content", 340);
    Text* description = UiKit::PlacedLabel(content, "Desc", TextStyle::kBody, {width, 300}, {0, 0});
    description->SetText(
        "Spin the wheel, call letters and solve the phrase before the robot does!");
    dialog.desc = Ref<SceneObject>(description->gameObject());

    SceneObject* missionBlock = UiKit::Node("Mission", content, {width, 340});
    Text* goal = UiKit::PlacedLabel(missionBlock, "Goal", TextStyle::kBody, {width, 60}, {0, 140});
    dialog.missionGoal = goal;
    WheelMissionProgress* bar = WheelMissionProgress::Build(missionBlock, width);
    RectTransform::Of(*bar)->SetAnchoredPosition({0, -10});
    dialog.missionProgress = Ref<WheelMissionProgress>(bar);
    Text* count =
        UiKit::PlacedLabel(missionBlock, "Count", TextStyle::kCaption, {width, 50}, {0, -140});
    dialog.missionProTxt = count;
    dialog.mission = Ref<SceneObject>(missionBlock);

    std::vector<Button*> row = frame.AddButtonRow(
        {{"HelpButton", ButtonKind::kSecondary}, {"PlayButton", ButtonKind::kPrimary}});
    // The row's buttons are indexed in the order of the list above: 0 is help, 1 is play.
    if (Text* label = UiKit::ButtonLabel(*row[0])) label->SetText("How to Play");
    if (Text* label = UiKit::ButtonLabel(*row[1])) {
      label->SetText("PLAY");
      // Kept so that SetContext can change the label to "DONE".
      dialog.buttonTxt = label;
    }
    dialog.helpButton = row[0];
    dialog.playButton = row[1];
  });
}

}  // namespace qv
