/*
 * Runs the two dialogs that interrupt or end a constellation level: one offers more time or
 * confirms a pause, the other reports a failed level. ShowDialog packs the caller's callbacks into
 * a context, SetContext wires the buttons to them, and a click runs one callback and closes the
 * dialog. Both keep an answered_ flag, so a showing gives at most one answer however many clicks
 * or escapes arrive. The level itself is changed only through those callbacks, while coins and
 * hearts are changed here directly.
 */
#include "events/constellation/constellation_dialogs_level.h"

#include <string>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/constellation/constellation_energy.h"
#include "events/constellation/constellation_level.h"
#include "platform/platform_bridge.h"
#include "services/ads/ad_service.h"
#include "services/analytics/behavior_log.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// The count is read at the moment of the call, so the place of the call matters. After
// ConsumeHeart the log carries the reduced number, before it the old one.
void LogHearts(const char* event) {
  BehaviorLog::recordUserBehavior(event, std::to_string(ConstellationEnergy::Instance().Hearts()));
}

// The 15 seconds are only text here and in the \"+15S\" label of the template. The time itself is
// added by the caller's OnAddTimeEvent, so a new amount has to be changed in all of these places.
constexpr const char* kOutOfTimeText = "Add 15 seconds and finish the level?";
// The heart named here is taken in OnQuitClicked. Closing the pause or pressing Continue costs
// nothing.
constexpr const char* kPauseText = "Quitting the level costs a heart.";

// Accepts null, so a template without one of the buttons still works.
void Show(Button* b, bool shown) {
  if (b) b->gameObject()->SetActive(shown);
}

}  // namespace

// --- continue ---

void ConstellationContinueDialog::ShowDialog(DialogAction cancel, DialogAction addTime,
                                             DialogAction onContinue, bool isPause) {
  // Any of the three callbacks may be empty, because Run tests an action before calling it.
  // isPause picks between the two faces of the dialog and thereby which callbacks can be reached:
  // the pause uses cancel and continue, the time-out uses cancel and add time.
  auto context = std::make_shared<ConstellationContinueDialogContext>();
  context->OnCancleEvent = std::move(cancel);
  context->OnAddTimeEvent = std::move(addTime);
  context->OnContinueEvent = std::move(onContinue);
  context->IsPause = isPause;
  DialogManager::ShowDialog(DialogNames::ConstellationContinueDialog, context,
                            DialogShowMode::kReplaceCurrent);
}

// Turns the one template into either the pause or the out-of-time dialog: it sets the height, the
// texts and the visible buttons, then the click handlers, and last the ad events. The base call
// comes first because IsPause and the handlers depend on the context it receives.
void ConstellationContinueDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT::SetContext(context);
  const bool pause = IsPause();
  // With no platform object the test short-circuits to false, and the ordinary layout with the
  // video offer is used.
  isHill = AppGlobals::PlatformAPI && AppGlobals::PlatformAPI->IsHill();
  RectTransform* panel = normalPanel ? RectTransform::Of(*normalPanel) : nullptr;
  if (isHill) {
    Show(adButton.get(), false);
    // The video offer is hidden on this platform, so the out-of-time body gets its own height.
    if (!pause && panel) panel->SetHeight(kHillHeight);
  } else {
    if (!pause) {
      Show(adButton.get(), true);
      RefreshVideoButton();
    }
    if (!pause && panel) panel->SetHeight(kOutOfTimeHeight);
  }
  // The pause shows two buttons only: a body that fits them.
  if (pause && panel) panel->SetHeight(kPauseHeight);
  if (Text* t = title.get()) t->SetText(pause ? "Are you sure?" : "OUT OF TIME!");
  if (Text* t = message.get()) t->SetText(pause ? kPauseText : kOutOfTimeText);
  if (SceneObject* layout = pauseLayout.get()) layout->SetActive(pause);
  Show(cancleButton.get(), !pause);
  Show(refillButton.get(), !pause);
  // This has the last word on the video button. Of the four cases only out of time and not isHill
  // shows it, which is the same condition that guards the ad listeners below.
  Show(adButton.get(), !pause && !isHill);
  // The handlers capture a Ref and test it on each click, so a click that arrives after the dialog
  // is gone does nothing, where a raw this would dangle.
  const Ref<ConstellationContinueDialog> self(this);
  const auto bind = [self](Button* b, void (ConstellationContinueDialog::*op)()) {
    if (!b) return;
    // Old listeners go first, so that setting a context again leaves one handler per button and a
    // click is not handled twice.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self, op] {
      if (self) (self.get()->*op)();
    });
  };
  bind(refillButton.get(), &ConstellationContinueDialog::OnRefillClicked);
  bind(adButton.get(), &ConstellationContinueDialog::OnVideoClicked);
  bind(quitButton.get(), &ConstellationContinueDialog::OnQuitClicked);
  bind(cancleButton.get(), &ConstellationContinueDialog::OnCancelClicked);
  bind(closeButton.get(), &ConstellationContinueDialog::OnCloseClicked);
  if (!pause && !isHill) {
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::CONSTELLATION_RELIVE_VIDEO_REWARDED, this,
                         &ConstellationContinueDialog::OnVideoRewarded);
    bus.AddEventListener(EventNames::CONSTELLATION_RELIVE_VIDEO_LOADED, this,
                         &ConstellationContinueDialog::OnVideoLoaded);
    bus.AddEventListener(EventNames::CONSTELLATION_RELIVE_VIDEO_CLOSED, this,
                         &ConstellationContinueDialog::OnVideoClosed);
    // Tells Dispose that there are listeners to remove. In a pause, or where the video offer is
    // hidden, nothing was added and the flag stays false.
    listening_ = true;
  }
  LogHearts(pause ? "Constellation_pause_show" : "Constellation_failure_show");
}

// Runs when the dialog is shown and again when a video has loaded, so a button that starts
// disabled becomes usable without reopening the dialog.
void ConstellationContinueDialog::RefreshVideoButton() {
  if (Button* b = adButton.get()) {
    b->SetInteractable(AdService::IsAdLoadedWhenShow(AdPosition::ConstellationRevive));
  }
}

void ConstellationContinueDialog::Run(const DialogAction& action) const {
  if (action) action();
}

// Buys the extra time with coins. The order is check, mark as answered, charge, run the callback,
// close, so a second click cannot charge twice.
void ConstellationContinueDialog::OnRefillClicked() {
  if (answered_ || !selfContext) return;
  LogHearts("Constellation_continue_coin");
  // A balance equal to the price is enough and ends at zero. With less, the shop opens and the
  // method returns before answered_ is set, so the player can buy coins and press the button
  // again.
  if (UserItems::GetCredits() < ConstellationEnergy::AddTimeCost) {
    DialogManager::ShowDialog(DialogNames::Shop,
                              std::make_shared<ShopDialogContext>(ShopLinkType::Null, nullptr),
                              DialogShowMode::kToast);
    return;
  }
  answered_ = true;
  UserItems::AddCredits(-ConstellationEnergy::AddTimeCost, true, true);
  Run(selfContext->OnAddTimeEvent);
  DialogBase::Close(true, true);
}

// Only starts the video. The reward is paid out in OnVideoClosed, so nothing is granted at this
// point.
void ConstellationContinueDialog::OnVideoClicked() {
  if (answered_ || isClickVideoBtn) return;
  // Asks again at the click, because the button's state dates from the last refresh and the ad may
  // have gone since.
  if (!AdService::IsAdLoadedWhenShow(AdPosition::ConstellationRevive)) return;
  // Stays set until the closed event arrives, which keeps a second click from requesting another
  // ad meanwhile.
  isClickVideoBtn = true;
  AdService::ShowAd(AdPosition::ConstellationRevive);
  LogHearts("Constellation_continue_ad");
}

// Only notes the reward. The level must not resume while the video still covers the screen, so the
// answer waits for the closed event.
void ConstellationContinueDialog::OnVideoRewarded(AppEventBase& /*event*/) { isRewarded = true; }
void ConstellationContinueDialog::OnVideoLoaded(AppEventBase& /*event*/) { RefreshVideoButton(); }

// Settles the video offer. A rewarded video adds one heart, runs OnAddTimeEvent and closes the
// dialog. One closed without a reward changes nothing except the click flag, so the player can try
// again or choose another button.
void ConstellationContinueDialog::OnVideoClosed(AppEventBase& /*event*/) {
  if (isRewarded && !answered_ && selfContext) {
    isRewarded = false;
    answered_ = true;
    ConstellationEnergy::Instance().AddHearts(1);
    Run(selfContext->OnAddTimeEvent);
    DialogBase::Close(true, true);
  }
  isClickVideoBtn = false;
}

// Gives up after the time ran out. OnCancleEvent runs before the heart is taken, so a callback
// that reads the hearts sees the old count: with 3 hearts it reads 3, and the log line at the end
// records 2.
void ConstellationContinueDialog::OnCancelClicked() {
  if (answered_ || !selfContext) return;
  answered_ = true;
  Run(selfContext->OnCancleEvent);
  ConstellationEnergy::Instance().ConsumeHeart();
  DialogBase::Close(true, true);
  LogHearts("Constellation_failure_giveup");
}

// Takes the same steps as OnCancelClicked, but from the pause, and differs only in the event name
// it logs.
void ConstellationContinueDialog::OnQuitClicked() {
  if (answered_ || !selfContext) return;
  answered_ = true;
  Run(selfContext->OnCancleEvent);
  ConstellationEnergy::Instance().ConsumeHeart();
  DialogBase::Close(true, true);
  LogHearts("Constellation_pause_quit");
}

// The close cross means opposite things in the two faces: in a pause it plays on for free, after a
// time-out it counts as giving up and costs a heart. The pause's Continue button also ends up
// here.
void ConstellationContinueDialog::OnCloseClicked() {
  if (answered_ || !selfContext) return;
  answered_ = true;
  if (IsPause()) {
    Run(selfContext->OnContinueEvent);
    LogHearts("Constellation_pause_close");
  } else {
    Run(selfContext->OnCancleEvent);
    ConstellationEnergy::Instance().ConsumeHeart();
    LogHearts("Constellation_failure_close");
  }
  DialogBase::Close(true, true);
}

// Asking whether escape is ignored is itself the answer: the first call acts like the close cross,
// resuming a pause or giving up at the cost of a heart, and closes the dialog. Later calls find
// answered_ set and only return true. Call it for a real key press, not as a harmless query.
bool ConstellationContinueDialog::IgnoreEscape() const {
  // The override has to be const to match the base, yet it must set answered_ and close the
  // dialog, hence the cast.
  auto* self = const_cast<ConstellationContinueDialog*>(this);
  if (!self->answered_ && self->selfContext) {
    self->answered_ = true;
    if (IsPause()) {
      Run(selfContext->OnContinueEvent);
    } else {
      Run(selfContext->OnCancleEvent);
      ConstellationEnergy::Instance().ConsumeHeart();
    }
    self->DialogBase::Close(true, true);
  }
  return true;
}

// Undoes what SetContext set up, and the base class is disposed of last. The event removals must
// name the same object and methods as the additions, so a listener added there needs its
// counterpart here.
void ConstellationContinueDialog::Dispose() {
  for (Button* b : {refillButton.get(), adButton.get(), quitButton.get(), cancleButton.get(),
                    closeButton.get()}) {
    if (b) b->onClick().RemoveAllListeners();
  }
  if (listening_) {
    AppEventDispatcher& bus = AppGlobals::EventDispatcher();
    bus.RemoveEventListener(EventNames::CONSTELLATION_RELIVE_VIDEO_REWARDED, this,
                            &ConstellationContinueDialog::OnVideoRewarded);
    bus.RemoveEventListener(EventNames::CONSTELLATION_RELIVE_VIDEO_LOADED, this,
                            &ConstellationContinueDialog::OnVideoLoaded);
    bus.RemoveEventListener(EventNames::CONSTELLATION_RELIVE_VIDEO_CLOSED, this,
                            &ConstellationContinueDialog::OnVideoClosed);
    listening_ = false;
  }
  DialogBaseT::Dispose();
}

// Builds the widgets once for both faces and stores them in the dialog's fields. Texts and
// visibility set here are only starting values, since SetContext overwrites them at each showing.
void ConstellationContinueDialog::RegisterTemplate() {
  RegisterDialog<ConstellationContinueDialog>(
      DialogNames::ConstellationContinueDialog, DialogOptions::Modal(" "),
      [](DialogFrame& frame, ConstellationContinueDialog& dialog) {
        dialog.title = Ref<Text>(frame.title());
        dialog.closeButton = Ref<Button>(frame.closeButton());
        if (SceneObject* body = frame.body()) {
          dialog.normalPanel = Ref<SceneObject>(body);
        }
        Text* note = frame.AddText(kOutOfTimeText, TextStyle::kBody);
        // The object names set in this builder give the nodes stable names that do not depend on
        // the visible labels.
        note->gameObject()->SetName("Message");
        dialog.message = Ref<Text>(note);
        // Each offer: the seconds on the left, what they cost on the right.
        const auto offer = [&frame](const char* name, ButtonKind kind, const std::string& price,
                                    const char* icon) {
          // The button's own label stays empty because the seconds and the price are added below
          // as two separate texts.
          Button* b = frame.AddButton("", kind);
          b->gameObject()->SetName(name);
          RectTransform* rt = RectTransform::Of(*b->gameObject());
          // Only the width changes. The height is read back, so it stays as the frame chose it.
          rt->SetSizeDelta({kButtonWidth, rt->sizeDelta().y});
          Text* seconds =
              UiKit::Label(b->gameObject(), "Seconds", "+15S", TextStyle::kButton, {200, 80});
          RectTransform::Of(*seconds->gameObject())->SetAnchoredPosition({-120, 0});
          Text* cost = UiKit::Label(b->gameObject(), "Price", price, TextStyle::kButton, {160, 80});
          RectTransform::Of(*cost->gameObject())->SetAnchoredPosition({110, 0});
          // With a price, the icon stands at 200, to the right of the price text at 110. The video
          // offer has an empty price, so its icon moves into the price's place at 110.
          Image* pic = UiKit::Picture(b->gameObject(), "Icon", icon, {64, 64},
                                      {price.empty() ? 110.f : 200.f, 0});
          // The icon takes no raycasts, which leaves taps on it to the button beneath.
          pic->SetRaycastTarget(false);
          return b;
        };
        Button* refill = offer("Refill", ButtonKind::kPrimary,
                               std::to_string(ConstellationEnergy::AddTimeCost), "Sprites/coin");
        Button* video = offer("Video", ButtonKind::kSecondary, "", "Sprites/icon_video");
        Button* giveUp = frame.AddButton("Give up", ButtonKind::kAccent);
        giveUp->gameObject()->SetName("GiveUp");
        RectTransform* grt = RectTransform::Of(*giveUp->gameObject());
        grt->SetSizeDelta({kButtonWidth, grt->sizeDelta().y});
        dialog.refillButton = Ref<Button>(refill);
        dialog.adButton = Ref<Button>(video);
        dialog.cancleButton = Ref<Button>(giveUp);
        // The pause's answers share the place of the three above (only one set shows).
        SceneObject* layout = UiKit::Node("PauseLayout", frame.body(), {frame.contentWidth(), 140});
        RectTransform* lrt = RectTransform::Of(*layout);
        lrt->SetAnchors({0.5f, 1}, {0.5f, 1});
        // The anchor is the top centre of the body, so the negative offset moves the row down from
        // the top edge.
        lrt->SetAnchoredPosition({0, -kPauseLayoutTop});
        Button* quit = UiKit::SecondaryButton(layout, "Quit", "Quit");
        RectTransform::Of(*quit)->SetAnchoredPosition({-210, 0});
        Button* goOn = UiKit::PrimaryButton(layout, "Continue", "Continue");
        RectTransform::Of(*goOn)->SetAnchoredPosition({210, 0});
        dialog.quitButton = Ref<Button>(quit);
        // Playing on is what the close cross does in the pause.
        goOn->onClick().AddListener([ref = Ref<ConstellationContinueDialog>(&dialog)] {
          if (ref) ref->OnCloseClicked();
        });
        dialog.pauseLayout = Ref<SceneObject>(layout);
      });
}

// --- fail ---

void ConstellationFailDialog::ShowDialog(DialogAction back, DialogAction play) {
  // Either callback may be empty. Answer then just closes the dialog.
  auto context = std::make_shared<ConstellationFailDialogContext>();
  context->OnBackEvent = std::move(back);
  context->OnPlayEvent = std::move(play);
  DialogManager::ShowDialog(kFailDialog, context, DialogShowMode::kReplaceCurrent);
}

// Remembers the button's designed scale while it is still intact. SetContext sets the scale to
// zero, so reading it later would make the growth animation end at zero.
void ConstellationFailDialog::Awake() {
  DialogBaseT::Awake();
  if (Button* b = playButton.get()) originBtnScale = b->transform().localScale();
}

// Wires the two buttons and plays the losing of the stars, with the play button appearing at the
// end.
void ConstellationFailDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT::SetContext(context);
  Button* play = playButton.get();
  // Shrunk to nothing in x and y, so the button cannot be seen until the tween at the end of the
  // sequence brings it back.
  if (play) play->transform().SetLocalScale({0, 0, 1});
  const Ref<ConstellationFailDialog> self(this);
  if (play) {
    play->onClick().RemoveAllListeners();
    play->onClick().AddListener([self] {
      if (self) self->Answer(true);
    });
  }
  if (Button* back = backButton.get()) {
    back->onClick().RemoveAllListeners();
    back->onClick().AddListener([self] {
      if (self) self->Answer(false);
    });
  }
  // Stops a sequence left from an earlier context, so its callbacks do not mix with the new ones.
  sequence_.Kill();
  sequence_ = Sequence::Create();
  const int stars = static_cast<int>(starList.size());
  for (int i = 0; i < stars; ++i) {
    const Ref<ConstellationGameStar> star = starList[static_cast<size_t>(i)];
    // Stars go one after another: with three, at 1.0, 1.3 and 1.6 seconds. Each callback holds a
    // Ref of its own and skips a star that no longer exists.
    sequence_.InsertCallback(1 + 0.3f * static_cast<float>(i), [star] {
      if (star) star->LoseStar();
    });
  }
  if (play) {
    // Starts one second after the last star: with three stars at 1 + 0.6 + 1 = 2.6 seconds, ending
    // at 2.9. With an empty list the formula gives 1.7, so the button still appears.
    sequence_.Insert(1 + 0.3f * static_cast<float>(stars - 1) + 1,
                     DOScale(play->transform(), originBtnScale, 0.3f));
  }
  LinkTo(sequence_, object());
}

// The single exit for both buttons and for escape. The first answer wins and later ones are
// dropped.
void ConstellationFailDialog::Answer(bool play) {
  if (answered_ || !selfContext) return;
  answered_ = true;
  // The action is copied out of the context first, then run, and only then is the dialog closed.
  const DialogAction action = play ? selfContext->OnPlayEvent : selfContext->OnBackEvent;
  if (action) action();
  Close(true, true);
}

// Escape counts as pressing Back: the call itself gives that answer, and answered_ makes repeated
// calls harmless. It returns true in either case.
bool ConstellationFailDialog::IgnoreEscape() const {
  const_cast<ConstellationFailDialog*>(this)->Answer(false);
  return true;
}

// Killing the sequence here keeps the remaining star callbacks and the button's tween from running
// on after the dialog has ended.
void ConstellationFailDialog::Dispose() {
  if (Button* b = playButton.get()) b->onClick().RemoveAllListeners();
  if (Button* b = backButton.get()) b->onClick().RemoveAllListeners();
  sequence_.Kill();
  DialogBaseT::Dispose();
}

void ConstellationFailDialog::RegisterTemplate() {
  RegisterDialog<ConstellationFailDialog>(
      kFailDialog, DialogOptions::Modal("Level failed", false),
      [](DialogFrame& frame, ConstellationFailDialog& dialog) {
        SceneObject* stars = frame.AddBlock("Stars", 180);
        for (int i = 0; i < 3; ++i) {
          // Centres the three on the block: i = 0, 1, 2 gives x = -190, 0, 190. Each empty slot is
          // created before the star at the same place, so the full star is drawn over it.
          const float x = (static_cast<float>(i) - 1) * 190;
          UiKit::Picture(stars, "Slot" + std::to_string(i), "Sprites/star_empty", {150, 150},
                         {x, 0})
              ->SetRaycastTarget(false);
          Image* img =
              UiKit::Picture(stars, "Star" + std::to_string(i), "Sprites/star", {150, 150}, {x, 0});
          img->SetRaycastTarget(false);
          auto* star = img->gameObject()->AddComponent<ConstellationGameStar>();
          star->selfRect = Ref<SceneObject>(img->gameObject());
          star->starImg = Ref<Image>(img);
          // The order of this list is the order in which SetContext takes the stars away, here
          // from left to right.
          dialog.starList.emplace_back(star);
        }
        frame.AddText("The time ran out before the grid was full.", TextStyle::kBody);
        auto buttons = frame.AddButtonRow(
            {{"Back", ButtonKind::kSecondary}, {"Play again", ButtonKind::kPrimary}});
        // The buttons come back in the order of the list above, so index 0 is Back and index 1 is
        // Play. Reordering the row means changing these indices too.
        buttons[0]->gameObject()->SetName("Back");
        buttons[1]->gameObject()->SetName("Play");
        dialog.backButton = Ref<Button>(buttons[0]);
        dialog.playButton = Ref<Button>(buttons[1]);
      });
}

}  // namespace qv
