// The login and logout buttons, the logout confirmation and the Facebook guide dialogs, with the
// cloud sync on the master object as start-up places it (against the stand-in server).
#include "game/login_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/util/port.h"
#include "game/synchronize_scr.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/ports.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/ui_templates.h"
#include "ui/widgets/m_button.h"

namespace qv {
namespace {

using test::PumpFrames;
using test::PumpFramesUntil;

class IdentityBridge : public PlatformBridge {
 public:
  std::optional<std::string> eudd(std::string_view payload) override {
    return std::string(payload);
  }
};

class LoginUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(dir_.path());
    PrefsStore::DeleteAll();
    UserSession::ForgetCache();
    // Domain is a static that outlives the fixture, so its value is kept before it is overwritten
    // and TearDown puts it back.
    saved_domain_ = AppGlobals::Domain;
    AppGlobals::Domain = server_.base_url() + "/";
    AppGlobals::PlatformAPI = std::make_shared<IdentityBridge>();
    UiTemplates::RegisterAll();
    RegisterAccountDialogs();
    SceneObject::Create("master")->AddComponent<SynchronizeScr>();
    server_.Reply("POST", "/con/udu", {200, R"({"code":0,"data":{}})"});
  }
  void TearDown() override {
    DialogManager::Clear();
    PrefsStore::DeleteAll();
    UserSession::ForgetCache();
    AppGlobals::PlatformAPI.reset();
    AppGlobals::Domain = saved_domain_;
    DataFolder::Set("");
    Engine::Reset();
  }

  // Writes the session directly and dispatches no event itself, so a test that needs LOGIN_SUCCESS
  // sends it on its own.
  void LogIn(LoginType type) {
    auto info = std::make_shared<LoginUserInfo>();
    info->Id = "u8";
    info->AuthType = type;
    UserSession::SaveUserInfo(info);
  }

  // Both buttons on one page, as the home page holds them.
  void MakeButtons() {
    SceneObject* page = SceneObject::Create("page");
    login_ = LoginButton::Create(page);
    logout_ = LogOutButton::Create(page);
    PumpFrames(2);
  }
  bool LoginShown() const { return login_->gameObject()->activeSelf(); }
  bool LogoutShown() const { return logout_->gameObject()->activeSelf(); }

  test::TempFolder dir_;
  test::StandInServer server_;
  std::string saved_domain_;
  LoginButton* login_ = nullptr;
  LogOutButton* logout_ = nullptr;
  // Starts at a value logout does not report, so the 0 expected later shows that the port was
  // really called.
  int team_ = -1;
  // Declared after team_, so it is destroyed first and the lambda's target outlives it.
  ScopedPort<void(int)> team_store_{services::ports().joinedTeamStore,
                                    [this](int id) { team_ = id; }};
};

TEST_F(LoginUiTest, OneButtonShowsAndTheEventsSwapThem) {
  struct Case {
    LoginType login;
    bool login_shown;
  };
  for (Case c : {Case{LoginType::None, true}, Case{LoginType::Guest, true},
                 Case{LoginType::Facebook, false}}) {
    SCOPED_TRACE(static_cast<int>(c.login));
    // The None case never calls LogIn, so each round has to begin from a logged-out session.
    UserSession::Logout(nullptr);
    if (c.login != LoginType::None) LogIn(c.login);
    MakeButtons();
    EXPECT_EQ(LoginShown(), c.login_shown);
    EXPECT_EQ(LogoutShown(), !c.login_shown);
    // Removes both buttons with their page; login_ and logout_ dangle until the next MakeButtons
    // sets them again.
    SceneObject::DestroyImmediate(login_->gameObject()->parent());
  }
  // The last round left a Facebook session, so this page starts with the logout button showing.
  MakeButtons();
  // In both events the flag is the login button's visibility: false hides it and shows logout,
  // true brings it back.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::LOGIN_SUCCESS_SETACTIVE, false);
  EXPECT_FALSE(LoginShown());
  EXPECT_TRUE(LogoutShown());
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::LOGOUT_SETACTIVE, true);
  EXPECT_TRUE(LoginShown());
}

TEST_F(LoginUiTest, ConfirmedLogoutUploadsFirstThenSwapsTheButtons) {
  LogIn(LoginType::Facebook);
  MakeButtons();
  ASSERT_TRUE(LogoutShown());
  logout_->LogOut();
  ASSERT_TRUE(PumpFramesUntil(
      [&] { return DialogManager::IsDialogShowing(DialogNames::LogoutConfirmDialog); }));
  auto* dialog = dynamic_cast<LogoutConfirmDialog*>(DialogManager::GetTopDialog());
  ASSERT_NE(dialog, nullptr);
  dialog->OnYesClick();
  // Session, buttons and team are checked without pumping a frame, so Yes must change them at
  // once; only the request needs frames to reach the server.
  EXPECT_FALSE(UserSession::IsLoggedIn());
  EXPECT_FALSE(LogoutShown());
  EXPECT_TRUE(LoginShown());
  EXPECT_EQ(team_, 0);
  ASSERT_TRUE(PumpFramesUntil([&] { return server_.RequestCount() == 1; }));
  const test::StandInRequest upload = server_.Requests()[0];
  EXPECT_EQ(upload.path, "/con/udu");
  EXPECT_EQ(upload.Param("userid"), "u8") << "sent while the account was still known";
}

TEST_F(LoginUiTest, TheConnectGuideClosesOnALoginMadeElsewhere) {
  ASSERT_NE(DialogManager::ShowDialog(DialogNames::FbConnectGuideDialog), nullptr);
  LogIn(LoginType::Facebook);
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::LOGIN_SUCCESS,
                                                  UserSession::GetLoginUserInfo());
  EXPECT_TRUE(PumpFramesUntil(
      [&] { return !DialogManager::IsDialogShowing(DialogNames::FbConnectGuideDialog); }));
}

}  // namespace
}  // namespace qv
