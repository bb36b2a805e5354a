/*
 * Takes a Facebook login or logout from the tap to the moment the rest of the UI has heard of it.
 * LoginButton and LoginFBGuideDialog each create a UserLogin, set its two callbacks and then call
 * Login; a success goes out through AnnounceLogin. The buttons follow events instead of knowing
 * each other: the flag in the two SETACTIVE events says whether the login button should show.
 * Logging out passes through a confirmation dialog that calls back into LogOutAction. Callbacks
 * that may run late hold a Ref and test it before touching their owner.
 */
#include "game/login_ui.h"

#include "core/events/app_event.h"
#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/sync_dialogs.h"
#include "platform/platform_bridge.h"
#include "services/account/login_providers.h"
#include "services/account/user_session.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"
#include "ui/widgets/m_button.h"

namespace qv {
namespace {

using FlagEvent = AppEvent<bool>;

constexpr const char* kGuidePrefKey = "log_in_guide";
constexpr const char* kGuideDone = "true/true/true/true/true";

void Report(std::string_view category, std::string_view action) {
  // Without a platform bridge the report is dropped.
  if (auto& bridge = AppGlobals::PlatformAPI) bridge->ReportEvent(category, action, "");
}

void SetInteractable(const Ref<MButton>& b, bool on) {
  if (MButton* button = b.get()) button->SetInteractable(on);
}

// An animated button with the kit's look.
MButton* MakeMButton(SceneObject* parent, const char* name, const char* label) {
  const Vector2 size{Style::kButtonWidthLarge, Style::kButtonHeightMedium};
  SceneObject* object = UiKit::Node(name, parent, size);
  auto* image = object->AddComponent<Image>();
  image->SetSpritePath("Sprites/btn_accent");
  image->SetType(Image::Type::kSliced);
  auto* button = object->AddComponent<MButton>();
  button->SetTargetGraphic(image);
  // The label is narrower than the button by a margin on both sides and shorter by the button's
  // depth. The next line shifts it by half that depth, which leaves the whole difference at one
  // edge: with a depth of 10, the label loses 10 in height and moves by 5, so the text is centred
  // on the button's face.
  Text* text = UiKit::Label(object, "Label", label, TextStyle::kButton,
                            {size.x - 2 * Style::kSpaceM, size.y - Style::kButtonDepth});
  RectTransform::Of(*text->gameObject())->SetAnchoredPosition({0, Style::kButtonDepth / 2});
  return button;
}

void AnnounceLogin(const std::shared_ptr<LoginUserInfo>& record) {
  AppEventDispatcher& events = AppGlobals::EventDispatcher();
  // The record goes out before the visibility flag, so listeners to LOGIN_SUCCESS have run by the
  // time the buttons switch. The flag is false because it speaks of the login button, which is no
  // longer wanted.
  events.DispatchEventWith(EventNames::LOGIN_SUCCESS, record);
  events.DispatchEventWith(EventNames::LOGIN_SUCCESS_SETACTIVE, false);
}

}  // namespace

// --- LoginButton ---------------------------------------------------------------------------------

LoginButton* LoginButton::Create(SceneObject* parent) {
  MButton* button = MakeMButton(parent, "LoginButton", "Connect Facebook");
  LoginButton* login = button->gameObject()->AddComponent<LoginButton>();
  login->loginBtn = button;
  return login;
}

void LoginButton::Start() {
  // Events only report changes, so the first state has to be read from the session.
  gameObject()->SetActive(!UserSession::IsLoggedIn(LoginType::Facebook));
  if (MButton* b = loginBtn.get()) b->onClick().AddListener(this, &LoginButton::Login);
  AppEventDispatcher& events = AppGlobals::EventDispatcher();
  // One handler is enough for both events, since both carry the visibility wanted for this button:
  // false after a login, true after a logout.
  events.AddEventListener(EventNames::LOGIN_SUCCESS_SETACTIVE, this, &LoginButton::OnVisibility);
  events.AddEventListener(EventNames::LOGOUT_SETACTIVE, this, &LoginButton::OnVisibility);
}

// Removes the same pairs that Start added; otherwise the dispatcher would go on calling a
// destroyed object. The listeners are not removed when the button is merely hidden, which is how a
// later logout can bring it back.
void LoginButton::OnDestroy() {
  AppEventDispatcher& events = AppGlobals::EventDispatcher();
  events.RemoveEventListener(EventNames::LOGIN_SUCCESS_SETACTIVE, this, &LoginButton::OnVisibility);
  events.RemoveEventListener(EventNames::LOGOUT_SETACTIVE, this, &LoginButton::OnVisibility);
}

void LoginButton::OnVisibility(FlagEvent& event) { gameObject()->SetActive(event.data()); }

void LoginButton::Login() {
  // OnFail picks its wording by this flag, so a plain login has to clear what an earlier sync may
  // have set.
  AppGlobals::IsLoginFromSync = false;
  // Disabled before the animation starts, so a second tap cannot begin a second login. OnSuccess
  // and OnFail enable it again.
  SetInteractable(loginBtn, false);
  Ref<LoginButton> self(this);
  if (MButton* b = loginBtn.get()) {
    // The login starts from the animation's callback, by which time the button may be gone; hence
    // the Ref. Without a button to animate it starts directly.
    b->PlayClickAnimation([self] {
      if (LoginButton* l = self.get()) l->StartLogin();
    });
  } else {
    StartLogin();
  }
}

// The way in for a cloud sync that needs a login first. It skips the click animation, and the flag
// makes a failure speak of the sync.
void LoginButton::DataSyncLogin() {
  AppGlobals::IsLoginFromSync = true;
  SetInteractable(loginBtn, false);
  StartLogin();
}

void LoginButton::StartLogin() {
  UserLogin* login = UserLogin::Instantiate(gameObject());
  Ref<LoginButton> self(this);
  // Both callbacks are in place before Login is called, so no answer can arrive without a
  // receiver.
  login->OnLoginSuccess = [self](std::shared_ptr<LoginUserInfo> record) {
    if (LoginButton* l = self.get()) l->OnSuccess(record);
  };
  login->OnLoginFail = [self](const std::string& message) {
    if (LoginButton* l = self.get()) l->OnFail(message);
  };
  login->Login(LoginType::Facebook, true);
  // Counts the attempt, whatever comes of it; a success is reported separately.
  Report("rank", "login");
}

void LoginButton::OnSuccess(const std::shared_ptr<LoginUserInfo>& record) {
  // Enabled again although the button is about to be hidden, because the same object is shown once
  // more after a logout.
  SetInteractable(loginBtn, true);
  gameObject()->SetActive(false);
  AnnounceLogin(record);
  Report("rank", "login_success");
}

// Maps a failure reason to the text for the player; an empty result means the player cancelled and
// no dialog is due. The sync flag matters for two of the cases: kNotInited with forSync true gives
// kNoFacebookForSync, while kNoResult gives kNoProfile either way.
std::string LoginButton::FailureMessage(const std::string& reason, bool forSync) {
  if (reason == FacebookLogin::kCancelled) return {};
  if (reason == FacebookLogin::kNotInited) return forSync ? kNoFacebookForSync : kNoFacebook;
  if (reason == FacebookLogin::kNoResult) return kNoProfile;
  // Whatever else came back is the server's side of the login.
  return forSync ? kNoAnswerForSync : kNoAnswer;
}

void LoginButton::OnFail(const std::string& message) {
  // Copied first, as the flag is reset below before the message is chosen. The reset comes after
  // the dispatch, so listeners to LOGIN_FAIL can still read whether a sync had asked for the
  // login.
  const bool forSync = AppGlobals::IsLoginFromSync;
  SetInteractable(loginBtn, true);
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::LOGIN_FAIL, message);
  AppGlobals::IsLoginFromSync = false;
  // A failure stays on screen until the player has read it; backing out only needs a word.
  const std::string text = FailureMessage(message, forSync);
  if (!text.empty()) {
    MessageDialog::ShowDialog(text);
  } else if (TipController* tips = TipController::Instance()) {
    // Reached only for a cancelled login; without a tip controller nothing is shown.
    tips->ShowTip(kCancelledTip);
  }
}

// --- LogOutButton --------------------------------------------------------------------------------

LogOutButton* LogOutButton::Create(SceneObject* parent) {
  MButton* button = MakeMButton(parent, "LogOutButton", "Log out");
  LogOutButton* logout = button->gameObject()->AddComponent<LogOutButton>();
  logout->logoutBtn = button;
  return logout;
}

void LogOutButton::Start() {
  // The opposite of LoginButton::Start, so at the start one of the two buttons shows and the other
  // does not.
  gameObject()->SetActive(UserSession::IsLoggedIn(LoginType::Facebook));
  if (MButton* b = logoutBtn.get()) b->onClick().AddListener(this, &LogOutButton::LogOut);
  AppGlobals::EventDispatcher().AddEventListener(EventNames::LOGIN_SUCCESS_SETACTIVE, this,
                                                 &LogOutButton::OnLoginResult);
}

void LogOutButton::OnDestroy() {
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::LOGIN_SUCCESS_SETACTIVE, this,
                                                    &LogOutButton::OnLoginResult);
}

// The flag is ignored on purpose: it describes the login button and is false after a login, so
// applying it here would hide this button just when it is needed.
void LogOutButton::OnLoginResult(FlagEvent&) { gameObject()->SetActive(true); }

void LogOutButton::LogOut() {
  Ref<LogOutButton> self(this);
  // Shared by both branches below. It may run after an animation, so it checks that the button
  // still exists. The context carries the button, which is how the dialog finds its way back to
  // LogOutAction.
  auto open = [self] {
    LogOutButton* button = self.get();
    if (!button) return;
    auto context = std::make_shared<LogoutConfirmDialogContext>();
    context->button = button;
    DialogManager::ShowDialog(DialogNames::LogoutConfirmDialog, context, DialogShowMode::kStack);
  };
  if (MButton* b = logoutBtn.get()) {
    b->PlayClickAnimation(open);
  } else {
    open();
  }
}

void LogOutButton::LogOutAction() {
  // A false result ends the logout here: the button stays, the stored team is kept and no event
  // goes out. Anything that should happen only on a real logout belongs below this line.
  if (!SynchronizeScr::LogoutAfterUpload(gameObject())) return;
  // Hidden by hand because this button does not listen to LOGOUT_SETACTIVE; the event sent below,
  // with true, shows the login button.
  gameObject()->SetActive(false);
  LoginGate::StoreJoinedTeam(0);
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::LOGOUT_SETACTIVE, true);
  Report("settings_dialog", "logout");
}

// --- LogoutConfirmDialog -------------------------------------------------------------------------

void LogoutConfirmDialog::OnYesClick() {
  // Taken out of the context before Close, so the logout does not depend on what the closing
  // dialog still holds. Without a context the Ref is empty and the dialog just closes.
  Ref<LogOutButton> button = selfContext ? selfContext->button : Ref<LogOutButton>();
  Close(true, true);
  if (LogOutButton* b = button.get()) b->LogOutAction();
}

void LogoutConfirmDialog::RegisterTemplate() {
  RegisterDialog<LogoutConfirmDialog>(
      DialogNames::LogoutConfirmDialog, DialogOptions::Modal("Log out"),
      [](DialogFrame& frame, LogoutConfirmDialog& dialog) {
        frame.AddText("Log out of Facebook? Your progress is saved to the cloud first.");
        auto buttons =
            frame.AddButtonRow({{"No", ButtonKind::kSecondary}, {"Yes", ButtonKind::kPrimary}});
        // The indexes follow the order in the row above: 0 is "No" and 1 is "Yes". Swapping the
        // labels means swapping these, and the listeners below, as well.
        dialog.noButton = buttons[0];
        dialog.yesButton = buttons[1];
        dialog.closeButton = frame.closeButton();
        buttons[0]->onClick().AddListener(&dialog, &LogoutConfirmDialog::OnNoClick);
        buttons[1]->onClick().AddListener(&dialog, &LogoutConfirmDialog::OnYesClick);
        if (Button* cross = frame.closeButton()) {
          // The cross counts as a "No", so leaving the dialog that way does not log out.
          cross->onClick().AddListener(&dialog, &LogoutConfirmDialog::OnNoClick);
        }
      });
}

// --- LoginFBGuideDialog --------------------------------------------------------------------------

void LoginFBGuideDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<LoginFBGuideDialogContext>::SetContext(context);
  // Without a context or a picture the image stays as the template built it.
  if (selfContext && selfContext->Tex) {
    if (RawImage* image = headImage.get()) {
      // The cast drops only the const that SetTexture does not accept; the texture is shared with
      // the context, not copied.
      image->SetTexture(std::const_pointer_cast<Texture>(selfContext->Tex));
    }
  }
  AppGlobals::EventDispatcher().AddEventListener(EventNames::LOGIN_SUCCESS_SETACTIVE, this,
                                                 &LoginFBGuideDialog::OnLoginResult);
}

void LoginFBGuideDialog::Dispose() {
  // Pairs with the listener added in SetContext and comes before the base class's clean-up, so no
  // login event can reach a dialog that is being taken down.
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::LOGIN_SUCCESS_SETACTIVE, this,
                                                    &LoginFBGuideDialog::OnLoginResult);
  DialogBaseT<LoginFBGuideDialogContext>::Dispose();
}

void LoginFBGuideDialog::Remember() { PrefsStore::SetString(kGuidePrefKey, kGuideDone); }

void LoginFBGuideDialog::OnLoginResult(FlagEvent& event) {
  if (!event.data()) return;
  Remember();
  Close(true, true);
}

void LoginFBGuideDialog::OnYesButtonClicked() {
  // Blocks a second tap while the login runs. A failure enables the button again so the player can
  // retry, and a success closes the dialog.
  if (Button* b = yesButton.get()) b->SetInteractable(false);
  UserLogin* login = UserLogin::Instantiate(gameObject());
  Ref<LoginFBGuideDialog> self(this);
  login->OnLoginSuccess = [self](std::shared_ptr<LoginUserInfo> record) {
    LoginFBGuideDialog* d = self.get();
    if (!d) return;
    d->Remember();
    AnnounceLogin(record);
    Report("rank", "login_success");
    d->Close(true, true);
  };
  login->OnLoginFail = [self](const std::string& message) {
    if (LoginFBGuideDialog* d = self.get()) {
      if (Button* b = d->yesButton.get()) b->SetInteractable(true);
    }
    // Outside the check above, so listeners hear of the failure even when the dialog has gone in
    // the meantime.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::LOGIN_FAIL, message);
  };
  login->Login(LoginType::Facebook, true);
  Report("rank", "login");
}

void LoginFBGuideDialog::RegisterTemplate() {
  RegisterDialog<LoginFBGuideDialog>(
      DialogNames::LoginFBGuideDialog, DialogOptions::Modal("Play with friends"),
      [](DialogFrame& frame, LoginFBGuideDialog& dialog) {
        SceneObject* head = frame.AddBlock("Head", 200);
        RawImage* image = UiKit::Node("HeadImage", head, {180, 180})->AddComponent<RawImage>();
        dialog.headImage = image;
        frame.AddText("Connect Facebook to keep your progress and play with friends.");
        Button* yes = frame.AddButton("Connect", ButtonKind::kPrimary);
        dialog.yesButton = yes;
        dialog.closeButton = frame.closeButton();
        yes->onClick().AddListener(&dialog, &LoginFBGuideDialog::OnYesButtonClicked);
        if (Button* cross = frame.closeButton()) {
          cross->onClick().AddListener(&dialog, &LoginFBGuideDialog::OnCloseClick);
        }
      });
}

// --- FbConnectGuideDialog ------------------------------------------------------------------------

void FbConnectGuideDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DialogContextBase>::SetContext(context);
  // Has no login button of its own: it waits for a login made elsewhere and closes on
  // LOGIN_SUCCESS, whatever record comes with it.
  AppGlobals::EventDispatcher().AddEventListener(EventNames::LOGIN_SUCCESS, this,
                                                 &FbConnectGuideDialog::OnLoginSuccess);
}

void FbConnectGuideDialog::Dispose() {
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::LOGIN_SUCCESS, this,
                                                    &FbConnectGuideDialog::OnLoginSuccess);
  DialogBaseT<DialogContextBase>::Dispose();
}

void FbConnectGuideDialog::OnLoginSuccess(LoginSuccessEvent&) { Close(true, true); }

void FbConnectGuideDialog::RegisterTemplate() {
  RegisterDialog<FbConnectGuideDialog>(
      DialogNames::FbConnectGuideDialog, DialogOptions::Modal("Connect Facebook"),
      [](DialogFrame& frame, FbConnectGuideDialog& dialog) {
        frame.AddText("Connect Facebook to see your friends here.");
        dialog.closeButton = frame.closeButton();
        if (Button* cross = frame.closeButton()) {
          cross->onClick().AddListener(&dialog, &FbConnectGuideDialog::OnCloseClick);
        }
      });
}

// The dialogs are opened by name, so this has to run before the first ShowDialog for one of them,
// such as the one in LogOutButton::LogOut. A new account dialog needs its line here.
void RegisterAccountDialogs() {
  ChooseSyncDialog::RegisterTemplate();
  SelectProgressDialog::RegisterTemplate();
  ProgressConfirmDialog::RegisterTemplate();
  LogoutConfirmDialog::RegisterTemplate();
  LoginFBGuideDialog::RegisterTemplate();
  FbConnectGuideDialog::RegisterTemplate();
}

}  // namespace qv
