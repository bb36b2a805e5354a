// The settings dialog, the progress choice and the quit confirmation as start-up wires them, with a
// recording platform and the stand-in game server behind them.
#include "game/setting_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/game_options.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/input/clipboard.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/util/dev_flags.h"
#include "engine/util/port.h"
#include "game/game_wiring.h"
#include "game/guide_wiring.h"
#include "game/help_dialog.h"
#include "game/login_ui.h"
#include "game/sync_dialogs.h"
#include "game/synchronize_scr.h"
#include "game/wiring/wiring.h"
#include "levels/level_controller.h"
#include "levels/opinion_dialogs.h"
#include "platform/platform_bridge.h"
#include "platform/social_login.h"
#include "services/account/user_session.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/audio_fader.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/quit_dialog.h"
#include "ui/dialogs/test_config_dialog.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/dialogs/ui_templates.h"
#include "ui/ports.h"

namespace qv::test {
namespace {

class SettingsBridge : public PlatformBridge {
 public:
  std::vector<std::string> events;  // page/action/value
  bool clipboardWorks = true;
  int shares = 0;
  // With clipboardWorks off the base class is not called at all, so the clipboard keeps its
  // earlier content and the caller sees a failure.
  bool CopyToClipboard(std::string_view text) override {
    return clipboardWorks && PlatformBridge::CopyToClipboard(text);
  }
  void ShareGame() override { ++shares; }
  std::vector<bool> notificationSwitches;
  bool notificationOn = true;
  std::optional<std::string> eud(std::string_view payload) override {
    return Base64Decode(payload);
  }
  std::optional<std::string> eudd(std::string_view payload) override {
    return std::string(payload);
  }
  void ReportEvent(std::string_view page, std::string_view action,
                   std::string_view value) override {
    // An empty value still leaves the last slash, which is why tests look for strings such as
    // "settings_dialog/show/".
    events.push_back(std::string(page) + "/" + std::string(action) + "/" + std::string(value));
  }
  bool IsNotificationOn() override { return notificationOn; }
  // Only records the request; notificationOn stays as the test set it.
  void SetIsNotificationOn(bool on) override { notificationSwitches.push_back(on); }
  std::string GetVersionName() override { return "2.3.4"; }
  bool Has(const std::string& event) const {
    for (const auto& e : events) {
      if (e == event) return true;
    }
    return false;
  }
};

class SettingDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    PrefsStore::DeleteAll();
    UserSession::ForgetCache();
    LevelController::ResetInstance();
    DevFlags::SetDevKeys(false);
    saved_domain_ = AppGlobals::Domain;
    AppGlobals::Domain = server_.base_url() + "/";
    bridge_ = std::make_shared<SettingsBridge>();
    AppGlobals::PlatformAPI = bridge_;
    // Registered and wired as start-up does.
    InstallAllPorts();
    InstallGameWiring();
    InstallGuideWiring();
    UiTemplates::RegisterAll();
    RegisterAccountDialogs();
    InstallSettings();
    sync_ = SceneObject::Create("master")->AddComponent<SynchronizeScr>();
    tips_ = TipController::Create();
    server_.Reply("POST", "/con/udu", {200, R"({"code":0,"data":{}})"});
    Clipboard::Clear();
  }
  void TearDown() override {
    DialogManager::Clear();
    Application::ClearQuitRequest();
    DevFlags::SetDevKeys(false);
    PrefsStore::DeleteAll();
    UserSession::ForgetCache();
    LevelController::ResetInstance();
    AppGlobals::PlatformAPI.reset();
    AppGlobals::Domain = saved_domain_;
    SocialLoginProvider::Install(nullptr);
    Clipboard::Clear();
    DialogFixture::TearDown();
  }
  // Gives an empty string when no tip is showing, so a wait can poll it without null checks.
  std::string Tip() const {
    SceneObject* tip = tips_ ? tips_->currentTip() : nullptr;
    Text* t = tip ? tip->GetComponentInChildren<Text>() : nullptr;
    return t ? t->text() : std::string();
  }
  // The message dialog on top, empty when another dialog (or none) is there.
  static std::string TopMessage() {
    auto* message = dynamic_cast<MessageDialog*>(DialogManager::GetTopDialog());
    return message && message->messageTxt ? message->messageTxt->text() : std::string();
  }

  SettingDialog* OpenSettings() {
    auto* d = dynamic_cast<SettingDialog*>(
        DialogManager::ShowDialog(SettingDialog::kName, nullptr, DialogShowMode::kStack));
    // Lets the opening run its course, so that a test's first press meets a settled dialog.
    Seconds(0.6f);
    return d;
  }
  void LogIn(LoginType type) {
    auto info = std::make_shared<LoginUserInfo>();
    info->Id = "u42";
    info->AuthType = type;
    UserSession::SaveUserInfo(info);
  }
  // Counts uploads since the server was created, not since the last round, so callers compare it
  // with an earlier count.
  int Uploads() const {
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.path == "/con/udu";
    return n;
  }
  // A missing controller or missing music also counts as not muted.
  static bool MusicMuted() {
    AudioController* audio = AudioController::Instance();
    return audio && audio->backgroundMusic && audio->backgroundMusic->IsMute();
  }

  StandInServer server_;
  std::shared_ptr<SettingsBridge> bridge_;
  SynchronizeScr* sync_ = nullptr;
  TipController* tips_ = nullptr;
  std::string saved_domain_;
};

TEST_F(SettingDialogTest, MusicOffIsStoredAndMutesAtOnce) {
  SettingDialog* d = OpenSettings();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(MusicMuted());
  EXPECT_FALSE(PrefsStore::HasKey(GameOptions::kBgMusicKey)) << "a fresh install stores nothing";
  EXPECT_TRUE(d->closeMusicImage && !d->closeMusicImage->activeSelf());

  // No frame is pumped after the press: the option, the stored value, the sound and the image must
  // all change within it.
  d->musicButton->Press();
  EXPECT_FALSE(GameOptions::Instance().IsBgMusicOn());
  ASSERT_TRUE(PrefsStore::HasKey(GameOptions::kBgMusicKey));
  // The fallback is the opposite of the expected value, here and after the second press, so a
  // missing key cannot pass for a stored one.
  EXPECT_FALSE(PrefsStore::GetBool(GameOptions::kBgMusicKey, true));
  EXPECT_TRUE(MusicMuted());
  EXPECT_TRUE(d->closeMusicImage->activeSelf());
  EXPECT_TRUE(bridge_->Has("settings_dialog/music/False"));

  d->musicButton->Press();
  EXPECT_TRUE(PrefsStore::GetBool(GameOptions::kBgMusicKey, false));
  EXPECT_FALSE(MusicMuted());
  EXPECT_TRUE(bridge_->Has("settings_dialog/music/True"));
}

// Each option starts on. Setting it to true again must leave no trace, and setting it to false
// must leave exactly one: a stored key for music and sound, a platform call for notifications.
TEST_F(SettingDialogTest, SettersWriteOnlyChanges) {
  struct Case {
    const char* name;
    const char* key;  // nullptr: the platform keeps it
    // A pointer to a GameOptions member function, so one loop body can run all three setters.
    void (GameOptions::*set)(bool);
  };
  const Case cases[] = {{"music", GameOptions::kBgMusicKey, &GameOptions::SetIsBgMusicOn},
                        {"sound", GameOptions::kSoundKey, &GameOptions::SetIsSoundOn},
                        {"notifications", nullptr, &GameOptions::SetIsNotificationOn}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bridge_->notificationSwitches.clear();
    GameOptions& options = GameOptions::Instance();
    (options.*c.set)(true);  // the value it already has
    if (c.key) {
      EXPECT_FALSE(PrefsStore::HasKey(c.key));
    }
    EXPECT_TRUE(bridge_->notificationSwitches.empty());
    (options.*c.set)(false);
    if (c.key) {
      EXPECT_TRUE(PrefsStore::HasKey(c.key));
      // Music and sound belong to the preferences; switching them must not reach the platform.
      EXPECT_TRUE(bridge_->notificationSwitches.empty());
    } else {
      EXPECT_EQ(bridge_->notificationSwitches, std::vector<bool>{false});
      // The bridge's notificationOn still says true here, so the false has to come from what
      // GameOptions kept.
      EXPECT_FALSE(options.IsNotificationOn());
    }
  }
}

TEST_F(SettingDialogTest, TheSwitchesShowTheirState) {
  // Notifications and sound are switched off before the dialog opens, because this test is about
  // the images it opens with. Music stays on as the contrast.
  bridge_->notificationOn = false;
  PrefsStore::SetBool(GameOptions::kSoundKey, false);
  SettingDialog* d = OpenSettings();
  EXPECT_TRUE(d->closeSoundImage->activeSelf());
  EXPECT_TRUE(d->notificationCloseImage->activeSelf());
  EXPECT_FALSE(d->closeMusicImage->activeSelf());
  d->notificationButton->Press();
  // The switch was off, so one press asks the platform for true, once.
  EXPECT_EQ(bridge_->notificationSwitches, std::vector<bool>{true});
  EXPECT_FALSE(d->notificationCloseImage->activeSelf());
  EXPECT_TRUE(bridge_->Has("settings_dialog/notify/True"));
  EXPECT_EQ(d->version->text(), "V 2.3.4");
  EXPECT_TRUE(bridge_->Has("settings_dialog/show/"));
}

TEST_F(SettingDialogTest, FivePressesOfTitleAndVersionWithinFiveSecondsClose) {
  struct Case {
    const char* name;
    int titles;
    int versions;
    float pause;  // seconds between the opening press and the counted ones
    bool closes;
  };
  // The first press only opens the window, so "five and five" takes eleven presses in all. In
  // "late" the 5.5 second pause outlasts the window: the next title press opens a new one, which
  // leaves four counted titles.
  const Case cases[] = {{"five and five", 5, 5, 0, true},
                        {"four titles", 4, 5, 0, false},
                        {"four versions", 5, 4, 0, false},
                        {"late", 5, 5, 5.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingDialog* d = OpenSettings();
    // The dialog may be destroyed once it closes, so it is later reached through a Ref that can be
    // tested instead of the raw pointer.
    Ref<SettingDialog> ref(d);
    d->titleBtn->Press();  // opens the window, not counted
    Seconds(c.pause);
    for (int i = 0; i < c.titles; ++i) d->titleBtn->Press();
    for (int i = 0; i < c.versions; ++i) d->versionBtn->Press();
    Seconds(0.5f);
    EXPECT_EQ(!DialogManager::IsDialogShowing(SettingDialog::kName), c.closes);
    if (!c.closes && ref) {
      // The window runs out and the counts start over.
      Seconds(5.5f);
      EXPECT_EQ(ref->titleBtnClickCount, 0);
      EXPECT_EQ(ref->versionBtnClickCount, 0);
    }
    // Developer keys are off in this test, so not even the full gesture may open the test
    // configuration.
    EXPECT_FALSE(DialogManager::IsDialogShowing(TestConfigDialog::kName));
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(SettingDialogTest, TheGestureOpensTheTestConfigurationOnlyWithDeveloperKeys) {
  std::vector<std::string> topics, missions;
  ui::Ports& ports = ui::ports();
  // The handlers write to the vectors declared above them, which therefore outlive the ports.
  ScopedPort names(ports.topicNames, [] { return std::vector<std::string>{"fruit", "space"}; });
  ScopedPort topic(ports.setTopic, [&](const std::string& t) { topics.push_back(t); });
  ScopedPort mission(ports.replaceMission, [&](const std::string& m) { missions.push_back(m); });
  DevFlags::SetDevKeys(true);
  SettingDialog* d = OpenSettings();
  // Here the version button opens the window, so either button can start it. The five pairs that
  // follow are alternated, which shows that the order of presses does not matter.
  d->versionBtn->Press();
  for (int i = 0; i < 5; ++i) {
    d->titleBtn->Press();
    d->versionBtn->Press();
  }
  auto* config = dynamic_cast<TestConfigDialog*>(DialogManager::GetTopDialog());
  ASSERT_NE(config, nullptr);
  // Index 1 of fruit and space is space; choosing it must call setTopic once with that name.
  config->topicDropdown->SetValue(1);
  config->missionDropdown->SetValue(1);
  EXPECT_EQ(topics, std::vector<std::string>{"space"});
  EXPECT_EQ(missions, std::vector<std::string>{"play"});
}

TEST_F(SettingDialogTest, ALoginFromTheSettings) {
  struct Case {
    bool first;
    int coins;
  };
  for (const Case& c : {Case{true, 200}, Case{false, 0}}) {
    SCOPED_TRACE(c.first);
    // The first round ends with a Facebook session, and the reward is promised only to a player
    // who is not logged in.
    UserSession::Logout(nullptr);
    SettingDialog* d = OpenSettings();
    EXPECT_TRUE(d->firstLoginCoins->activeSelf()) << "not logged in: the reward is promised";
    // Credits carry over between rounds, so the reward is measured as a difference: 200 for a
    // first login, 0 for a later one.
    const int before = UserItems::GetCredits();
    LogIn(LoginType::Facebook);
    auto user = UserSession::GetLoginUserInfo();
    // Set after the session was saved; the event carries this same object to the dialog.
    user->IsFirstLogin = c.first;
    bridge_->events.clear();
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::LOGIN_SUCCESS, user);
    Seconds(4);  // the coins fly in
    EXPECT_EQ(UserItems::GetCredits() - before, c.coins);
    EXPECT_EQ(d->firstLoginCoins->activeSelf(), !c.first) << "only a first login claims it";
    EXPECT_TRUE(
        bridge_->Has(std::string("settings_dialog/login_success/") + (c.first ? "True" : "False")));
    DialogManager::Clear();
    Frames(2);
  }
  // Opened by a Facebook player, it promises nothing.
  SettingDialog* d = OpenSettings();
  // The last round's Facebook session is still stored. The coins object may be missing altogether,
  // which counts as not promised.
  EXPECT_FALSE(d->firstLoginCoins && d->firstLoginCoins->activeInHierarchy());
}

TEST_F(SettingDialogTest, TheProgressChoicePreselectsAndRunsTheChosenSide) {
  LevelController::Instance().MaxPassedLevel = 9;  // level 10 is the local highest
  struct Case {
    int cloudLevel;
    bool cloud;
  };
  // The higher level is preselected and a tie goes to the cloud: against local level 10, cloud 9
  // picks local while cloud 10 picks cloud.
  const Case cases[] = {{5, false}, {9, false}, {10, true}, {12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cloudLevel);
    bridge_->events.clear();
    std::vector<std::string> ran;
    // The two callbacks only note their name, so the test can tell which side ran and how often.
    auto context = std::make_shared<SelectProgressDialogContext>(
        c.cloudLevel, 7, 500, 3, 2, 1, [&] { ran.push_back("cloud"); },
        [&] { ran.push_back("local"); });
    auto* d = dynamic_cast<SelectProgressDialog*>(DialogManager::ShowDialog(
        DialogNames::SelectProgressDialog, context, DialogShowMode::kStack));
    ASSERT_NE(d, nullptr);
    Seconds(0.6f);
    EXPECT_EQ(d->isCloud, c.cloud);
    EXPECT_EQ(d->cloudSelect->activeSelf(), c.cloud);
    EXPECT_EQ(d->localSelec->activeSelf(), !c.cloud);
    EXPECT_EQ(d->serverLevel->text(), "Level " + std::to_string(c.cloudLevel));
    EXPECT_EQ(d->localLevel->text(), "Level 10");
    EXPECT_EQ(d->serverCoinCount->text(), "500");
    EXPECT_TRUE(bridge_->Has("syncProgress/show/"));
    // Escape must not dismiss this dialog, as the player has to choose a side.
    DialogManager::ProcessEscapeRequest();
    EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::SelectProgressDialog));
    d->selectButton->Press();
    Seconds(0.5f);
    // Comparing the whole list also rules out that both callbacks ran, or one of them twice.
    EXPECT_EQ(ran, std::vector<std::string>{c.cloud ? "cloud" : "local"});
    EXPECT_TRUE(bridge_->Has(std::string("syncProgress/") + (c.cloud ? "cloud" : "local") + "/"));
    // This test never opens the settings, so the close event is reported by the choice itself.
    EXPECT_TRUE(bridge_->Has("settings_dialog/close/"));
    EXPECT_FALSE(DialogManager::IsHasDialogShowing());
  }
}

TEST_F(SettingDialogTest, QuittingUploadsOnlyForAFacebookPlayerBeforeTheLastLevel) {
  LevelController& levels = LevelController::Instance();
  const int total = levels.GetTotalLevels();
  ASSERT_GT(total, 1);
  struct Case {
    const char* name;
    LoginType login;
    int level;
    bool hang;
    int uploads;
    float quitsAfter;  // seconds of waiting at most
  };
  // An upload needs both a Facebook login and a level below the total. The hanging server must not
  // hold the game for good: quitting goes ahead after kUploadWaitSeconds, with half a second of
  // slack.
  const Case cases[] = {
      {"facebook", LoginType::Facebook, 3, false, 1, 1},
      {"a slow server", LoginType::Facebook, 3, true, 1, QuitDialog::kUploadWaitSeconds + 0.5f},
      {"last level", LoginType::Facebook, total, false, 0, 0},
      {"guest", LoginType::Guest, 3, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the reply of the round before, including whether the server holds its answer back.
    server_.Reply("POST", "/con/udu", {200, R"({"code":0,"data":{}})", "application/json", c.hang});
    const int before = Uploads();
    LogIn(c.login);
    levels.CurrentLevel = c.level;
    auto* quit = dynamic_cast<QuitDialog*>(DialogManager::ShowDialog(DialogNames::QuitDialog));
    ASSERT_NE(quit, nullptr);
    Seconds(0.6f);
    quit->yesButton->Press();
    if (c.uploads == 0) {
      EXPECT_TRUE(Application::quitRequested()) << "nothing to wait for";
      // A stray upload gets 30 frames to arrive, so that the count of zero below means something.
      PumpFrames(30);
    } else {
      EXPECT_FALSE(Application::quitRequested()) << "the upload goes first";
      if (c.hang) {
        // The request has reached the server but has no answer, and 60 more frames must still not
        // bring the quit.
        ASSERT_TRUE(PumpFramesUntil([&] { return Uploads() == before + 1; }));
        PumpFrames(60);
        EXPECT_FALSE(Application::quitRequested());
      }
      // Seconds become frames at 60 a second, so the quick case gets 60 frames at most.
      const int frames = static_cast<int>(c.quitsAfter * 60);
      EXPECT_TRUE(PumpFramesUntil([] { return Application::quitRequested(); }, frames));
    }
    EXPECT_EQ(Uploads() - before, c.uploads);
    // Lets the held request finish before the next round sets its own reply.
    server_.ReleaseHanging();
    // The request is process-wide; left set, it would make the next round look as if it had quit
    // already.
    Application::ClearQuitRequest();
    DialogManager::Clear();
    PumpFrames(5);
  }
}

// A Facebook SDK stand-in that logs in at once with a fixed profile, or backs out.
class InstantFacebook : public SocialLoginProvider {
 public:
  bool cancel = false;
  bool IsInitialized() const override { return true; }
  // Done runs inside the call, so a login goes through the SDK steps without waiting for a frame.
  void Init(std::function<void()> done, std::function<void(bool)>) override { done(); }
  void ActivateApp() override {}
  void LogInWithReadPermissions(const std::vector<std::string>&,
                                std::function<void(bool)> done) override {
    // Backing out is reported as false through the same callback, not as an error.
    done(!cancel);
  }
  void GraphGet(const std::string&, std::function<void(std::optional<GraphValues>)> done) override {
    done(GraphValues{{"id", "77"}, {"name", "Robin"}, {"email", "robin@example.com"}});
  }
  std::optional<SocialAccessToken> CurrentAccessToken() const override {
    // Carries the same id, 77, as the profile that GraphGet returns.
    return SocialAccessToken{"77", "fb-token"};
  }
  void LogOut() override {}
};

TEST_F(SettingDialogTest, ShareCopiesItsTextAndSaysSoInATip) {
  LevelController::Instance().MaxPassedLevel = 6;
  // Six levels passed means the player is on level 7, the number the shared text has to name.
  const std::string text = SettingDialog::ShareText(7);
  EXPECT_NE(text.find("level 7"), std::string::npos) << text;
  struct Case {
    bool works;
    const char* clipboard;
    const char* tip;
  };
  // The c_str pointer stays valid because text outlives the table and is not changed.
  const Case cases[] = {{true, text.c_str(), SettingDialog::kSharedTip},
                        {false, "", SettingDialog::kShareFailedTip}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.works);
    // Without this the failing round would find the text copied by the round before instead of an
    // empty clipboard.
    Clipboard::Clear();
    bridge_->clipboardWorks = c.works;
    bridge_->shares = 0;
    SettingDialog* d = OpenSettings();
    d->shareButton->Press();
    Frames(2);
    EXPECT_EQ(bridge_->GetClipboardText(), c.clipboard);
    EXPECT_EQ(Tip(), c.tip);
    EXPECT_EQ(bridge_->shares, 1) << "a phone offers its share sheet as well";
    EXPECT_TRUE(bridge_->Has("settings_dialog/share/"));
    EXPECT_TRUE(DialogManager::IsDialogShowing(SettingDialog::kName)) << "the settings stay";
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(SettingDialogTest, TheLinksOpenTheirDialogsOverTheSettings) {
  struct Case {
    const char* name;
    // A pointer to a data member, so the table can name a button before any dialog exists.
    Ref<Button> SettingDialog::*button;
    const char* dialog;
  };
  const Case cases[] = {
      {"how to play", &SettingDialog::howPlayButton, DialogNames::HowPlayDialog},
      {"help", &SettingDialog::contactButton, DialogNames::HelpDialog},
      {"feedback", &SettingDialog::feedbackButton, DialogNames::FeedbackDialog},
      {"rate us", &SettingDialog::rateButton, DialogNames::RateUs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingDialog* d = OpenSettings();
    (d->*c.button)->Press();
    Seconds(0.6f);
    DialogBase* top = DialogManager::GetTopDialog();
    ASSERT_NE(top, nullptr);
    // A dialog's object bears the name it was opened by, which identifies it without a cast to its
    // class.
    EXPECT_EQ(top->gameObject()->name(), c.dialog);
    EXPECT_TRUE(DialogManager::IsDialogShowing(SettingDialog::kName));
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(SettingDialogTest, TheHelpPagesStartWithTheRulesAndFeedbackAsksInGeneral) {
  SettingDialog* d = OpenSettings();
  d->contactButton->Press();
  Seconds(0.6f);
  auto* help = dynamic_cast<HelpDialog*>(DialogManager::GetTopDialog());
  ASSERT_NE(help, nullptr);
  const auto rules = HelpDialog::HowToPlay();
  const auto all = HelpDialog::Help();
  // Help must hold more than the rules; the loop below then checks that the rules are its first
  // entries, in the same order.
  ASSERT_LT(rules.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    SceneObject* heading = help->viewTransform->FindChild("Heading" + std::to_string(i));
    ASSERT_NE(heading, nullptr) << i;
    EXPECT_EQ(heading->GetComponent<Text>()->text(), all[i].heading);
    if (i < rules.size()) {
      EXPECT_EQ(all[i].heading, rules[i].heading) << "the rules come first";
    }
  }
  help->okButton->Press();
  Seconds(0.6f);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::HelpDialog));

  // The settings stayed open under the help dialog, so the pointer taken at the start still
  // serves.
  d->feedbackButton->Press();
  Seconds(0.6f);
  auto* form = dynamic_cast<FeedbackDialog*>(DialogManager::GetTopDialog());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->promptText->text(), SettingDialog::kFeedbackPrompt)
      << "not the question about a level";
}

TEST_F(SettingDialogTest, AFailedLoginSaysWhatWentWrong) {
  struct Case {
    const char* name;
    bool sdk;     // a Facebook SDK is there
    bool cancel;  // the player backs out of its screens
    int status;   // the game server's answer to the login
    const char* body;
    bool fromSync;        // started by Cloud sync rather than Connect Facebook
    const char* message;  // the message dialog's text; nullptr: none
    const char* tip;
  };
  // The message depends on the cause and on which button started the login. The refusal with code
  // 3 expects the same fixed text as a server error, so the server's own msg, tags included, must
  // not be shown.
  const Case cases[] = {
      {"server error", true, false, 500, "", false, LoginButton::kNoAnswer, nullptr},
      {"server refuses", true, false, 200, R"({"code":3,"msg":"token <b>x</b>"})", false,
       LoginButton::kNoAnswer, nullptr},
      {"server error from sync", true, false, 500, "", true, LoginButton::kNoAnswerForSync,
       nullptr},
      {"no sdk", false, false, 200, "", false, LoginButton::kNoFacebook, nullptr},
      {"no sdk from sync", false, false, 200, "", true, LoginButton::kNoFacebookForSync, nullptr},
      {"cancelled", true, true, 200, "", false, nullptr, LoginButton::kCancelledTip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sdk = std::make_shared<InstantFacebook>();
    sdk->cancel = c.cancel;
    // Installing nullptr stands for a build without a Facebook SDK.
    SocialLoginProvider::Install(c.sdk ? sdk : nullptr);
    server_.Reply("POST", "/user/login", {c.status, c.body});
    SettingDialog* d = OpenSettings();
    if (c.fromSync) {
      d->dataSyncButton->Press();
    } else {
      d->loginButton->Login();
    }
    const int before = UserItems::GetCredits();
    // Waits for whichever comes first, a message or a tip, for at most 600 frames.
    ASSERT_TRUE(PumpFramesUntil([&] { return !TopMessage().empty() || !Tip().empty(); }, 600));
    PumpFrames(5);
    // A null message expects an empty string: a cancelled login shows its tip and no message
    // dialog.
    EXPECT_EQ(TopMessage(), c.message ? c.message : "");
    if (c.tip) {
      EXPECT_EQ(Tip(), c.tip);
    }
    // Asks for the Facebook type in particular, so a failed login must not leave a Facebook
    // session behind.
    EXPECT_FALSE(UserSession::IsLoggedIn(LoginType::Facebook));
    EXPECT_EQ(UserItems::GetCredits(), before) << "no reward without a login";
    EXPECT_TRUE(d->loginButton->gameObject()->activeInHierarchy()) << "it can be tried again";
    DialogManager::Clear();
    PumpFrames(5);
  }
}

}  // namespace
}  // namespace qv::test
