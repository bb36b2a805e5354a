/*
 * Builds the settings dialog and runs its switches, links, account button and cloud sync entry.
 * RegisterTemplate creates the widgets and stores them in the dialog's refs, SetContext attaches
 * the listeners and draws the current state, and Dispose detaches them again. The switches keep no
 * state of their own: a toggle writes GameOptions, then the matching Show method reads the option
 * back and redraws. Login results arrive through the LOGIN_SUCCESS event. InstallSettings
 * registers the templates, and BuildPreferButton adds a separate button to a page that opens the
 * prefer dialog.
 */
#include "game/setting_dialog.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/events/event_names.h"
#include "core/player/game_options.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "engine/input/clipboard.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/dev_flags.h"
#include "game/help_dialog.h"
#include "game/login_ui.h"
#include "game/synchronize_scr.h"
#include "levels/level_controller.h"
#include "levels/opinion_dialogs.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/analytics/behavior_log.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/test_config_dialog.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

// RegisterTemplate sizes its blocks from these same constants, so a changed row height moves the
// rows and the card together: three rows make a card of 3 * 132 = 396.
constexpr float kRowHeight = 132;
constexpr Vector2 kSwitchSize{200, 96};
constexpr float kKnobSize = 72;
constexpr float kGridButtonHeight = 112;

// Two spellings of the same state: on/off ends the names passed to Record, True/False is the value
// passed to Report.
const char* OnOff(bool on) { return on ? "on" : "off"; }
const char* TrueFalse(bool on) { return on ? "True" : "False"; }

// Sends nothing while no platform bridge is set, so callers need no check of their own.
void Report(std::string_view action, std::string_view value = {}) {
  if (auto& bridge = AppGlobals::PlatformAPI) {
    bridge->ReportEvent(SettingDialog::kReportPage, action, value);
  }
}

void Record(const std::string& name) { BehaviorLog::recordUserBehavior(name, std::string_view{}); }

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

// An empty ref is skipped, so a dialog built without one of its buttons still opens. Whatever is
// routed here must also be in the list in Dispose, which removes the listeners.
void Route(const Ref<Button>& button, SettingDialog* dialog, void (SettingDialog::*op)()) {
  if (Button* b = button.get()) b->onClick().AddListener(dialog, op);
}

// Hands the new row's parts to RegisterTemplate, which copies them into the dialog's refs. The ON
// label is not among them: ShowSwitch looks it up under the button by its name, "On".
struct Switch {
  Button* button = nullptr;
  Image* knob = nullptr;
  SceneObject* offMark = nullptr;
};

// One option row on the card: its name on the left, an on/off switch on the right.
Switch AddSwitchRow(SceneObject* card, int row, const char* name, const char* label,
                    const char* buttonName, float width) {
  // Rows hang from the card's top edge by their own top edge, so row 2 starts at y = -2 * 132 =
  // -264.
  SceneObject* line = UiKit::Node(name, card, {width, kRowHeight});
  RectTransform* lrt = RectTransform::Of(*line);
  lrt->SetAnchors({0.5f, 1}, {0.5f, 1});
  lrt->SetPivot({0.5f, 1});
  lrt->SetAnchoredPosition({0, -row * kRowHeight});
  // The label's width and shift work together: it starts kSpaceL inside the row's left edge and
  // ends kSpaceL before the switch. Changing one without the other breaks these gaps.
  Text* text = UiKit::Label(line, "Label", label, TextStyle::kHeading,
                            {width - kSwitchSize.x - 3 * Style::kSpaceL, kRowHeight});
  text->SetAlignment(TextAnchor::kMiddleLeft);
  RectTransform::Of(*text->gameObject())
      ->SetAnchoredPosition({-(kSwitchSize.x + Style::kSpaceL) / 2, 0});

  Switch s;
  SceneObject* track = UiKit::Node(buttonName, line, kSwitchSize);
  RectTransform::Of(*track)->SetAnchoredPosition(
      {width / 2 - Style::kSpaceL - kSwitchSize.x / 2, 0});
  Image* bg = track->AddComponent<Image>();
  bg->SetSpritePath("Sprites/btn_primary");
  bg->SetType(Image::Type::kSliced);
  // ShowSwitch finds the track image through this button's object, so the Image and the Button
  // must stay on the same node.
  s.button = track->AddComponent<Button>();
  s.button->SetTargetGraphic(bg);
  SceneObject* knob = UiKit::Node("Knob", track, {kKnobSize, kKnobSize});
  s.knob = knob->AddComponent<Image>();
  s.knob->SetSpritePath("Sprites/circle");
  s.knob->SetColor(Style::kSurface);
  // The knob and both labels ignore raycasts, which leaves the track to receive a press anywhere
  // on the switch.
  s.knob->SetRaycastTarget(false);
  const Vector2 mark{kSwitchSize.x - kKnobSize - Style::kSpaceS, kSwitchSize.y};
  // The child name "On" is a key that ShowSwitch searches for; renaming it would leave the ON
  // label showing in both states.
  Text* on = UiKit::Label(track, "On", "ON", TextStyle::kButton, mark);
  on->SetFontSize(Style::kFontCaption);
  on->SetRaycastTarget(false);
  Text* off = UiKit::Label(track, "Off", "OFF", TextStyle::kButton, mark);
  off->SetFontSize(Style::kFontCaption);
  off->SetRaycastTarget(false);
  s.offMark = off->gameObject();
  // Row 0 gets no line, since its top is the card's own edge; three rows therefore have two lines.
  if (row > 0) {
    // A hairline between rows.
    SceneObject* rule = UiKit::Node("Rule", line, {width - 2 * Style::kSpaceL, 3});
    RectTransform* rrt = RectTransform::Of(*rule);
    rrt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rrt->SetAnchoredPosition({0, 0});
    Image* ruleImage = rule->AddComponent<Image>();
    ruleImage->SetColor(Style::kOutline);
    ruleImage->SetRaycastTarget(false);
  }
  return s;
}

// The switch look: green track with the knob on the right while on, grey with it on the left.
void ShowSwitch(const Ref<Button>& button, const Ref<Image>& knob, const Ref<SceneObject>& offMark,
                bool on, const SettingDialog& dialog) {
  if (Button* b = button.get()) {
    if (Image* track = b->gameObject()->GetComponent<Image>()) {
      track->SetSpritePath(on ? dialog.smallBtnEnable : dialog.smallBtnDisable);
    }
    if (SceneObject* onMark = b->gameObject()->FindChild("On")) onMark->SetActive(on);
  }
  // The knob stops kSpaceS short of the track's end: half the free width is (200 - 72) / 2 = 64,
  // less that margin. On uses +travel, off uses -travel.
  const float travel = (kSwitchSize.x - kKnobSize) / 2 - Style::kSpaceS;
  // Each label moves to the side the knob has left: ON to the left of centre, OFF to the right.
  const float labelShift = kKnobSize / 2 + Style::kSpaceXS;
  if (Image* k = knob.get()) {
    RectTransform::Of(*k->gameObject())->SetAnchoredPosition({on ? travel : -travel, 0});
  }
  if (Button* b = button.get()) {
    if (SceneObject* onMark = b->gameObject()->FindChild("On")) {
      RectTransform::Of(*onMark)->SetAnchoredPosition({-labelShift, Style::kButtonDepth / 2});
    }
  }
  if (SceneObject* o = offMark.get()) {
    RectTransform::Of(*o)->SetAnchoredPosition({labelShift, Style::kButtonDepth / 2});
  }
  SetShown(offMark, !on);
}

// Places a button in a two-column grid filled left to right, then down. Index 3 gives column 1 and
// row 1: the right-hand button, one button height plus one gap below the top. Two buttons and the
// gap between them fill the width exactly.
Button* GridButton(SceneObject* grid, const char* name, const char* label, int index, float width) {
  const float w = (width - Style::kSpaceM) / 2;
  Button* button =
      UiKit::MakeButton(grid, name, label, ButtonKind::kSecondary, {w, kGridButtonHeight});
  RectTransform* rt = RectTransform::Of(*button->gameObject());
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  const int column = index % 2;
  const int row = index / 2;
  rt->SetAnchoredPosition({(column == 0 ? -1.f : 1.f) * (w + Style::kSpaceM) / 2,
                           -row * (kGridButtonHeight + Style::kSpaceM)});
  return button;
}

// A tap target over a text, so the text itself can be pressed.
Button* PressableText(Text& text) {
  // The text has to be a raycast target to receive presses. The transition is turned off so that
  // the title and version don't change their look when pressed.
  text.SetRaycastTarget(true);
  Button* button = text.gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(&text);
  button->SetTransition(SelectableTransition::kNone);
  return button;
}

std::string VersionText() {
  // Without a platform bridge the version name built into the game is used.
  std::string name = AppGlobals::PlatformAPI ? AppGlobals::PlatformAPI->GetVersionName()
                                             : std::string(PlatformBridge::kBuildVersionName);
  std::string text = SettingDialog::kVersionFormat;
  // The format must contain "{0}": if find came back with npos, replace would throw
  // std::out_of_range. ShareText relies on the same rule. Only the first placeholder is filled.
  text.replace(text.find("{0}"), 3, name);
  return text;
}

}  // namespace

// The base class takes the context first; Dispose mirrors this and calls its base last. The Show
// methods run here, so each opening reflects the options as they are now and not as they were when
// the template was built.
void SettingDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  Route(musicButton, this, &SettingDialog::ToggleMusic);
  Route(soundButton, this, &SettingDialog::ToggleSound);
  Route(contactButton, this, &SettingDialog::OnContactClick);
  Route(feedbackButton, this, &SettingDialog::OnFeedbackClick);
  Route(shareButton, this, &SettingDialog::OnShareClick);
  Route(rateButton, this, &SettingDialog::OnRateClick);
  Route(closeButton, this, &SettingDialog::OnCloseClick);
  Route(notificationButton, this, &SettingDialog::ToggleNotification);
  Route(dataSyncButton, this, &SettingDialog::OnDataSyncClick);
  Route(howPlayButton, this, &SettingDialog::OnHowPlayClick);
  ShowSound();
  ShowMusic();
  if (Text* t = version.get()) t->SetText(VersionText());
  ShowNotification();
  // The reward badge is offered only while no Facebook login is active.
  SetShown(firstLoginCoins, !UserSession::IsLoggedIn(LoginType::Facebook));
  Report("show");
  AppGlobals::EventDispatcher().AddEventListener(EventNames::LOGIN_SUCCESS, this,
                                                 &SettingDialog::OnLoginSuccess);
  Route(titleBtn, this, &SettingDialog::OnTitlePressed);
  Route(versionBtn, this, &SettingDialog::OnVersionPressed);
}

void SettingDialog::Dispose() {
  // This list has to match the buttons routed in SetContext. RemoveAllListeners clears every
  // listener on the button, including any that other code has added.
  for (const Ref<Button>& b :
       {musicButton, soundButton, notificationButton, contactButton, feedbackButton, shareButton,
        rateButton, howPlayButton, closeButton, dataSyncButton, titleBtn, versionBtn}) {
    if (Button* button = b.get()) button->onClick().RemoveAllListeners();
  }
  // Must name the same event, object and method as the AddEventListener call in SetContext, so
  // that a later login no longer reaches a disposed dialog.
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::LOGIN_SUCCESS, this,
                                                    &SettingDialog::OnLoginSuccess);
  // Stops the press timer as well, so a half-finished press sequence doesn't carry over.
  EndTestWindow();
  Report("close");
  DialogBaseT<DialogContextBase>::Dispose();
}

void SettingDialog::ShowSound() {
  ShowSwitch(soundButton, soundStateImage, closeSoundImage, GameOptions::Instance().IsSoundOn(),
             *this);
}

// Does more than draw: it also mutes or unmutes the background music to match the option. As
// SetContext calls it too, opening the dialog brings the playing music in line with the saved
// setting.
void SettingDialog::ShowMusic() {
  const bool on = GameOptions::Instance().IsBgMusicOn();
  SoundHelper::MuteBackgroundMusic(!on);
  ShowSwitch(musicButton, musicStateImage, closeMusicImage, on, *this);
}

void SettingDialog::ShowNotification() {
  const bool on = GameOptions::Instance().IsNotificationOn();
  ShowSwitch(notificationButton, notificationStateImage, closeNotificationImage, on, *this);
  // RegisterTemplate points notificationCloseImage and closeNotificationImage at the same OFF
  // label, so this call must use the same condition as ShowSwitch.
  SetShown(notificationCloseImage, !on);
}

// The option is written before ShowMusic reads it, and the reports read it back afterwards, so
// they carry the new state. With music on, a tap mutes it, reports "False" and records
// "Setting_music_off". The sound and notification toggles follow the same order.
void SettingDialog::ToggleMusic() {
  GameOptions& options = GameOptions::Instance();
  options.SetIsBgMusicOn(!options.IsBgMusicOn());
  ShowMusic();
  Report("music", TrueFalse(options.IsBgMusicOn()));
  Record(std::string("Setting_music_") + OnOff(options.IsBgMusicOn()));
}

void SettingDialog::ToggleSound() {
  GameOptions& options = GameOptions::Instance();
  options.SetIsSoundOn(!options.IsSoundOn());
  ShowSound();
  Report("sound", TrueFalse(options.IsSoundOn()));
  Record(std::string("Setting_sound_") + OnOff(options.IsSoundOn()));
}

void SettingDialog::ToggleNotification() {
  GameOptions& options = GameOptions::Instance();
  options.SetIsNotificationOn(!options.IsNotificationOn());
  ShowNotification();
  Report("notify", TrueFalse(options.IsNotificationOn()));
  Record(std::string("setting_Notify_") + OnOff(options.IsNotificationOn()));
}

void SettingDialog::OnContactClick() {
  DialogManager::ShowDialog(DialogNames::HelpDialog, nullptr, DialogShowMode::kStack);
  Report("contactus");
  Record("contactus");
}

// The feedback dialog takes its prompt from the context, so the prompt is set before the dialog is
// shown. The settings dialog isn't closed by this.
void SettingDialog::OnFeedbackClick() {
  auto context = std::make_shared<PreferDialogContext>();
  context->Prompt = kFeedbackPrompt;
  DialogManager::ShowDialog(DialogNames::FeedbackDialog, context, DialogShowMode::kStack);
  Report("feedback");
  Record("Setting_feedback");
}

std::string SettingDialog::ShareText(int level) {
  std::string text = kShareFormat;
  text.replace(text.find("{0}"), 3, std::to_string(level));
  return text;
}

void SettingDialog::OnShareClick() {
  // The text goes on the clipboard as plain data; the tip never repeats it.
  const std::string text = ShareText(LevelController::Instance().MaxAvailableLevel());
  const auto& bridge = AppGlobals::PlatformAPI;
  // With a bridge, its result is final: a failed copy shows the failure tip and the engine
  // clipboard isn't tried. The share sheet is opened in either case.
  const bool copied = bridge ? bridge->CopyToClipboard(text) : Clipboard::SetText(text);
  if (TipController* tips = TipController::Instance()) {
    tips->ShowTip(copied ? kSharedTip : kShareFailedTip);
  }
  // A phone also offers its share sheet.
  if (bridge) bridge->ShareGame();
  Report("share");
  Record("Setting_share");
}

void SettingDialog::OnRateClick() {
  DialogManager::ShowDialog(DialogNames::RateUs, std::make_shared<RateUsDialogContext>("home"),
                            DialogShowMode::kStack);
  Report("rateus");
  Record("Setting_rateus");
}

void SettingDialog::OnCloseClick() {
  Close(true, true);
  Record("Setting_close");
}

void SettingDialog::OnHowPlayClick() {
  DialogManager::ShowDialog(DialogNames::HowPlayDialog, nullptr, DialogShowMode::kStack);
  Report("howtoplay");
}

// There are three outcomes. Without a formal login, the login starts and this dialog stays open;
// without a sync object, a message explains that and the dialog also stays; otherwise the download
// starts and the dialog closes.
void SettingDialog::OnDataSyncClick() {
  Report("datasync");
  if (!UserSession::IsFormalLoggedIn()) {
    // The copy is kept under the Facebook account: log in first, the download follows; a login
    // that cannot happen says why.
    if (LoginButton* login = loginButton.get()) login->DataSyncLogin();
    return;
  }
  SynchronizeScr* sync = SynchronizeScr::Instance();
  if (!sync) {
    MessageDialog::ShowDialog(kSyncUnavailable);
    return;
  }
  sync->GetServerData();
  Close(true, true);
}

// The event's own payload is ignored and the user is read from the session. If the session has
// none, nothing is granted, shown or reported.
void SettingDialog::OnLoginSuccess(AppEvent<std::shared_ptr<LoginUserInfo>>&) {
  std::shared_ptr<LoginUserInfo> user = UserSession::GetLoginUserInfo();
  if (!user) return;
  const bool first = user->IsFirstLogin;
  if (first) {
    SetShown(firstLoginCoins, false);
    // Uses the same constant as the badge's label in RegisterTemplate, so the amount shown and the
    // amount paid can't drift apart. A returning user gets only a tip.
    AddCreditsAction::AddCredits(kFirstLoginCoins, false, nullptr, nullptr, false);
  } else if (TipController* tips = TipController::Instance()) {
    tips->ShowTip(kClaimedTip);
  }
  // Offering or fetching the cloud copy after the login is the cloud sync's own answer to the
  // same event; doing it here as well would start a second download.
  Report("login_success", TrueFalse(first));
}

// Counts presses on the title and the version text towards opening the test dialog. The opening
// press isn't counted, so the sequence takes at least 1 + 2 * kTestPresses presses, all before the
// timer runs out. The two counters may fill in any order, and extra presses on one don't make up
// for the other.
void SettingDialog::OnTestPress(bool title) {
  if (!testSeq.running()) {
    // The first press only opens the window.
    Ref<SettingDialog> self(this);
    // When the time is up, both counts return to zero and the next press opens a new window. The
    // callback goes through a Ref and checks it, because the dialog may be gone by then.
    testSeq = DelayScheduler::Schedule(
        kTestWindowSeconds,
        [self] {
          if (SettingDialog* d = self.get()) {
            d->titleBtnClickCount = 0;
            d->versionBtnClickCount = 0;
          }
        },
        this);
    return;
  }
  ++(title ? titleBtnClickCount : versionBtnClickCount);
  if (titleBtnClickCount >= kTestPresses && versionBtnClickCount >= kTestPresses) {
    // Stopping the timer and clearing the counts first means the next press starts a new sequence.
    // The settings dialog closes whether or not dev keys are enabled; only the test dialog depends
    // on that flag.
    EndTestWindow();
    Close(true, true);
    if (DevFlags::devKeys()) {
      DialogManager::ShowDialog(TestConfigDialog::kName, nullptr, DialogShowMode::kToast);
    }
  }
}

// Dispose calls this even if no press ever came, so it has to work on a testSeq that was never
// scheduled.
void SettingDialog::EndTestWindow() {
  testSeq.Stop();
  titleBtnClickCount = 0;
  versionBtnClickCount = 0;
}

void SettingDialog::RegisterTemplate() {
  // The builder only creates widgets and fills the dialog's refs; no click listener is added here,
  // as SetContext does that. A ref left unset here is skipped later by Route, SetShown and
  // Dispose.
  RegisterDialog<SettingDialog>(
      kName, DialogOptions::Modal("Settings", false),
      [](DialogFrame& frame, SettingDialog& dialog) {
        const float width = frame.contentWidth();
        // A frame without a title leaves titleBtn empty.
        if (Text* title = frame.title()) dialog.titleBtn = PressableText(*title);
        dialog.closeButton = UiKit::CloseButton(frame.body());

        SceneObject* card = frame.AddBlock("Options", 3 * kRowHeight);
        Image* cardBg = UiKit::Panel(card, "Card", {width, 3 * kRowHeight}, "Sprites/card");
        UiKit::Stretch(cardBg->gameObject());
        cardBg->SetRaycastTarget(false);
        Switch music = AddSwitchRow(card, 0, "MusicRow", "Music", "MusicButton", width);
        dialog.musicButton = music.button;
        dialog.musicStateImage = music.knob;
        dialog.closeMusicImage = music.offMark;
        Switch sound = AddSwitchRow(card, 1, "SoundRow", "Sound", "SoundButton", width);
        dialog.soundButton = sound.button;
        dialog.soundStateImage = sound.knob;
        dialog.closeSoundImage = sound.offMark;
        Switch notify =
            AddSwitchRow(card, 2, "NotificationRow", "Notifications", "NotificationButton", width);
        dialog.notificationButton = notify.button;
        dialog.notificationStateImage = notify.knob;
        dialog.closeNotificationImage = notify.offMark;
        dialog.notificationCloseImage = notify.offMark;
        frame.AddSpace(Style::kSpaceXL);

        // Room for six buttons in two columns: three rows and the two gaps between them. A seventh
        // button would need a fourth row and a larger height here.
        const float gridHeight = 3 * kGridButtonHeight + 2 * Style::kSpaceM;
        SceneObject* grid = frame.AddBlock("Links", gridHeight);
        dialog.howPlayButton = GridButton(grid, "HowPlayButton", "How to play", 0, width);
        dialog.rateButton = GridButton(grid, "RateButton", "Rate us", 1, width);
        dialog.shareButton = GridButton(grid, "ShareButton", "Share", 2, width);
        dialog.feedbackButton = GridButton(grid, "FeedbackButton", "Feedback", 3, width);
        dialog.contactButton = GridButton(grid, "ContactButton", "Help", 4, width);
        dialog.dataSyncButton = GridButton(grid, "DataSyncButton", "Cloud sync", 5, width);
        frame.AddSpace(Style::kSpaceXL);

        SceneObject* account = frame.AddBlock("Account", Style::kButtonHeightMedium);
        // The dialog keeps this component because OnDataSyncClick starts the login through it. The
        // reward badge below is its child, so it moves and hides along with the button.
        LoginButton* login = LoginButton::Create(account);
        dialog.loginButton = login;
        // Logging out sits in the login's place; the two show one at a time.
        LogOutButton::Create(account);
        // The login reward on the button's corner.
        SceneObject* badge = UiKit::Node("FirstLoginCoins", login->gameObject(), {200, 72});
        RectTransform* brt = RectTransform::Of(*badge);
        brt->SetAnchors({1, 1}, {1, 1});
        brt->SetAnchoredPosition({-40, 0});
        Image* badgeBg = badge->AddComponent<Image>();
        badgeBg->SetSpritePath("Sprites/rounded");
        badgeBg->SetType(Image::Type::kSliced);
        badgeBg->SetColor(Style::kCoinGoldLight);
        badgeBg->SetRaycastTarget(false);
        SceneObject* coin = UiKit::Node("Coin", badge, {52, 52});
        RectTransform::Of(*coin)->SetAnchoredPosition({-60, 0});
        Image* coinImage = coin->AddComponent<Image>();
        coinImage->SetSpritePath("Sprites/coin");
        coinImage->SetRaycastTarget(false);
        Text* amount = UiKit::Label(badge, "Amount", "+" + std::to_string(kFirstLoginCoins),
                                    TextStyle::kCount, {120, 64});
        RectTransform::Of(*amount->gameObject())->SetAnchoredPosition({24, 0});
        amount->SetRaycastTarget(false);
        dialog.firstLoginCoins = badge;
        frame.AddSpace(Style::kSpaceL);

        // Created empty, since SetContext writes the version text on each opening.
        Text* versionText = frame.AddText("", TextStyle::kCaption, 56);
        versionText->gameObject()->SetName("Version");
        dialog.version = versionText;
        dialog.versionBtn = PressableText(*versionText);
      });
}

// Has to run before any of these dialogs is requested by name, including the help and test dialogs
// that the settings dialog opens.
void InstallSettings() {
  SettingDialog::RegisterTemplate();
  HelpDialog::RegisterTemplates();
  TestConfigDialog::RegisterTemplate();
  RegisterOpinionDialogs();
}

// Returns the button without a click action; the caller adds one, as BuildPreferButton does. It is
// anchored to the page's top left corner, hence the positive x and negative y.
Button* MakePreferButton(SceneObject* page) {
  constexpr float kSide = 120;
  SceneObject* object = UiKit::Node("PreferButton", page, {kSide, kSide});
  RectTransform* rt = RectTransform::Of(*object);
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetAnchoredPosition({380, -120});
  Image* image = object->AddComponent<Image>();
  image->SetSpritePath("Sprites/btn_round");
  Button* button = object->AddComponent<Button>();
  button->SetTargetGraphic(image);
  Text* glyph = UiKit::Label(object, "Glyph", "\u2665", TextStyle::kButton, {kSide, kSide});
  // The size and the resize limit are set to the same value, 120 * 0.5 = 60, so automatic resizing
  // can't make the glyph larger than intended.
  glyph->SetFontSize(static_cast<int>(kSide * 0.5f));
  glyph->SetResizeTextMaxSize(static_cast<int>(kSide * 0.5f));
  RectTransform::Of(*glyph->gameObject())->SetAnchoredPosition({0, Style::kButtonDepth / 2});
  return button;
}

void BuildPreferButton(SceneObject* page) {
  // The listener captures nothing, so it doesn't depend on the page or on any dialog staying
  // alive.
  MakePreferButton(page)->onClick().AddListener([] {
    DialogManager::ShowDialog(DialogNames::PreferDialog, nullptr, DialogShowMode::kToast);
  });
}

}  // namespace qv
