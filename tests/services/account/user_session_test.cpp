// The logged-in player record, its stored form, logging out, and the silent guest login gate
// (against the stand-in server).
#include "services/account/user_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/ui/button.h"
#include "engine/util/port.h"
#include "platform/platform_bridge.h"
#include "platform/social_login.h"
#include "services/account/login_providers.h"
#include "services/ports.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using test::PumpFramesUntil;
using test::StandInReply;

// The social SDK the Facebook provider logs out of.
class CountingSdk : public SocialLoginProvider {
 public:
  // Lets the logout test tell whether the provider was reached.
  int logouts = 0;
  bool IsInitialized() const override { return true; }
  // The callbacks passed to Init, the login and the graph request are dropped, so a Facebook login
  // through this class would not finish. Here it serves logging out only.
  void Init(std::function<void()>, std::function<void(bool)>) override {}
  void ActivateApp() override {}
  void LogInWithReadPermissions(const std::vector<std::string>&,
                                std::function<void(bool)>) override {}
  void GraphGet(const std::string&, std::function<void(std::optional<GraphValues>)>) override {}
  std::optional<SocialAccessToken> CurrentAccessToken() const override { return std::nullopt; }
  void LogOut() override { ++logouts; }
};

// Keeps each real-time event as "category/action", for example "login_guest/success", and drops
// the third argument.
class FakeBridge : public PlatformBridge {
 public:
  std::vector<std::string> events;
  void ReportRealTimeEvent(std::string_view category, std::string_view action,
                           std::string_view) override {
    events.push_back(std::string(category) + "/" + std::string(action));
  }
};

// A minimal record: just the id and the account type are set, and the other fields keep their
// defaults.
std::shared_ptr<LoginUserInfo> Record(LoginType type, std::string id = "7") {
  auto info = std::make_shared<LoginUserInfo>();
  info->Id = std::move(id);
  info->AuthType = type;
  return info;
}

class UserSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DeviceClock::SetFixed(1'700'000'000'000);
    DataFolder::Set(dir_.path());
    PrefsStore::DeleteKey(UserSession::PREF_KEY);
    UserSession::ForgetCache();
    saved_domain_ = AppGlobals::Domain;
    AppGlobals::Domain = server_.base_url() + "/";
    // Kept under its own type as well, because AppGlobals holds it as the base class and the tests
    // need to read its events.
    bridge_ = std::make_shared<FakeBridge>();
    AppGlobals::PlatformAPI = bridge_;
    owner_ = SceneObject::Create("session-owner");
    AppGlobals::EventDispatcher().RemoveAllListeners();
    // Both events go into one list in order of arrival, so a test can check their sequence and not
    // just that they came.
    for (const char* name : {EventNames::LOGIN_HAS_TEAM, EventNames::REFRESH_RANK_LIST}) {
      AppGlobals::EventDispatcher().AddEventListener(
          name, MakeTokenHandler<AppEventBase>(
                    this, [this](AppEventBase& e) { events_.push_back(e.type()); }));
    }
  }
  // The listeners capture this fixture and the globals outlive it, so they are detached here
  // before the next test builds a new one.
  void TearDown() override {
    SocialLoginProvider::Install(nullptr);
    AppGlobals::EventDispatcher().RemoveAllListeners();
    PrefsStore::DeleteKey(UserSession::PREF_KEY);
    UserSession::ForgetCache();
    AppGlobals::PlatformAPI.reset();
    AppGlobals::Domain = saved_domain_;
    DeviceClock::Set({});
    DataFolder::Set("");
    Engine::Reset();
  }

  test::TempFolder dir_;
  test::StandInServer server_;
  std::string saved_domain_;
  std::shared_ptr<FakeBridge> bridge_;
  SceneObject* owner_ = nullptr;
  std::vector<std::string> events_;
  std::vector<int> stored_teams_;
  // Declared after stored_teams_, so it is destroyed first and its lambda cannot write to a vector
  // that is gone.
  ScopedPort<void(int)> team_store_{services::ports().joinedTeamStore,
                                    [this](int id) { stored_teams_.push_back(id); }};
};

TEST_F(UserSessionTest, StoredRecordReadsBackWithoutItsToken) {
  auto info = Record(LoginType::Facebook, "12");
  info->Name = "Ann";
  info->Picture = "https://pic/1";
  info->Token = "tok-secret";
  info->ThirdPartyUserId = "fb-1";
  info->IsFirstLogin = true;  // Email left absent
  UserSession::SaveUserInfo(info);

  const std::string stored = PrefsStore::GetString(UserSession::PREF_KEY, "");
  EXPECT_EQ(stored.find("tok-secret"), std::string::npos);
  // The whole text is compared, which fixes the key names, their order and the number used for the
  // account type. A change to any of these shows up here, and records already stored on devices
  // depend on them. The token's key stays, with an empty value.
  EXPECT_EQ(stored,
            R"({"id":"12","name":"Ann","first_name":"","last_name":"","picture":"https://pic/1",)"
            R"("token":"","auth_type":1,"third_party_user_id":"fb-1","email":"",)"
            R"("isFirstLogin":true})");

  // As after a restart: read from the preferences.
  UserSession::ForgetCache();
  auto back = UserSession::GetLoginUserInfo();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Id, "12");
  // It was absent before saving and is an empty string now: the stored form does not keep that
  // difference.
  EXPECT_EQ(back->Email, "");
  EXPECT_EQ(back->Token, "");
  EXPECT_EQ(back->AuthType, LoginType::Facebook);
  EXPECT_TRUE(back->IsFirstLogin);
}

// Text that is empty, broken or not an object gives no record at all, while an object with some
// keys missing gives a record with defaults for the rest.
TEST_F(UserSessionTest, ParseOfPartialOrBadText) {
  EXPECT_FALSE(LoginUserInfo::Parse(""));
  EXPECT_FALSE(LoginUserInfo::Parse("{not json"));
  EXPECT_FALSE(LoginUserInfo::Parse("[1,2]"));
  auto partial = LoginUserInfo::Parse(R"({"id":"3"})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->Id, "3");
  // A key missing from the text leaves the field without a value, unlike a key stored as "".
  EXPECT_FALSE(partial->Name.has_value());
  EXPECT_EQ(partial->AuthType, LoginType::None);
  EXPECT_FALSE(partial->IsFirstLogin);

  // A damaged stored record means logged out, and is left in place.
  PrefsStore::SetString(UserSession::PREF_KEY, "{garbage");
  // Needed so that the next query reads the damaged text from the preferences and not a record in
  // memory.
  UserSession::ForgetCache();
  EXPECT_FALSE(UserSession::IsLoggedIn());
  EXPECT_EQ(PrefsStore::GetString(UserSession::PREF_KEY, ""), "{garbage");
}

// A formal login means an account other than a guest: of the two types tested, Facebook counts and
// Guest does not.
TEST_F(UserSessionTest, LoginQueriesFollowTheAccountType) {
  struct Case {
    const char* name;
    // No value means that nothing is saved for the case, which stands for a player who never
    // logged in.
    std::optional<LoginType> type;
    bool any, facebook, guest, formal;
  };
  const Case cases[] = {
      {"nobody", std::nullopt, false, false, false, false},
      {"guest", LoginType::Guest, true, false, true, false},
      {"facebook", LoginType::Facebook, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored record and the cached one are both removed, otherwise the previous case's login
    // would still answer the queries.
    PrefsStore::DeleteKey(UserSession::PREF_KEY);
    UserSession::ForgetCache();
    if (c.type) UserSession::SaveUserInfo(Record(*c.type));
    EXPECT_EQ(UserSession::IsLoggedIn(), c.any);
    EXPECT_EQ(UserSession::IsLoggedIn(LoginType::Facebook), c.facebook);
    EXPECT_EQ(UserSession::IsLoggedIn(LoginType::Guest), c.guest);
    EXPECT_EQ(UserSession::IsFormalLoggedIn(), c.formal);
  }
}

TEST_F(UserSessionTest, LogoutClearsTheSessionAndTheProviderOnlyForFacebook) {
  auto sdk = std::make_shared<CountingSdk>();
  SocialLoginProvider::Install(sdk);

  UserSession::SaveUserInfo(Record(LoginType::Guest));
  EXPECT_TRUE(UserSession::Logout(owner_));
  EXPECT_EQ(sdk->logouts, 0);
  // Logging out a guest must not even create the provider component on the owner.
  EXPECT_EQ(owner_->GetComponent<FacebookLogin>(), nullptr);
  EXPECT_FALSE(PrefsStore::HasKey(UserSession::PREF_KEY));
  EXPECT_FALSE(UserSession::IsLoggedIn());
  // Nobody is logged in any more, so a second logout has nothing to do and reports false.
  EXPECT_FALSE(UserSession::Logout(owner_));

  UserSession::SaveUserInfo(Record(LoginType::Facebook));
  EXPECT_TRUE(UserSession::Logout(owner_));
  EXPECT_EQ(sdk->logouts, 1);
  EXPECT_NE(owner_->GetComponent<FacebookLogin>(), nullptr) << "the provider runs on the owner";
  EXPECT_FALSE(PrefsStore::HasKey(UserSession::PREF_KEY));
  // Asks again without the cache, to show that the logout holds when the record is read from
  // storage.
  UserSession::ForgetCache();
  EXPECT_FALSE(UserSession::IsLoggedIn());
}

TEST_F(UserSessionTest, GuestNamesArePlayerAndFiveTableCharacters) {
  // The names are random, so many are drawn. The length of 12 is the 7 characters of "Player_"
  // plus 5 from the table, and the inner loop checks exactly those last 5.
  for (int i = 0; i < 300; ++i) {
    std::string name = LoginGate::MakeGuestName();
    ASSERT_EQ(name.size(), 12u) << name;
    ASSERT_EQ(name.substr(0, 7), "Player_");
    for (char ch : name.substr(7)) {
      ASSERT_NE(LoginGate::kNameChars.find(ch), std::string_view::npos) << name;
    }
  }
}

// No frame is pumped before the counters are checked, so the success callback has to run inside
// Login itself. This path must also accept a null button.
TEST_F(UserSessionTest, GateWithSomeoneLoggedInRunsSuccessAtOnce) {
  for (LoginType type : {LoginType::Guest, LoginType::Facebook}) {
    UserSession::SaveUserInfo(Record(type));
    int ok = 0, fail = 0;
    LoginGate(
        nullptr, owner_, [&] { ++ok; }, [&] { ++fail; })
        .Login();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(fail, 0);
  }
  // Gives a request sent by mistake a few frames to reach the server before the count is read.
  test::PumpFrames(5);
  EXPECT_EQ(server_.RequestCount(), 0);
}

// Follows one silent guest login from the locked button to the stored account, once without a team
// and once with one.
TEST_F(UserSessionTest, GuestLoginStoresTheAccountAndItsTeam) {
  struct Case {
    const char* name;
    int team;
    // In the expected order: the team event, if there is one, comes before the refresh of the rank
    // list.
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"no team", 0, {EventNames::REFRESH_RANK_LIST}},
      {"has a team", 5, {EventNames::LOGIN_HAS_TEAM, EventNames::REFRESH_RANK_LIST}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrefsStore::DeleteKey(UserSession::PREF_KEY);
    UserSession::ForgetCache();
    events_.clear();
    stored_teams_.clear();
    bridge_->events.clear();
    // The team number is spliced into the reply, so the second case ends in "teamId":5}}.
    server_.Reply("POST", "/user/login",
                  {200, R"({"code":0,"data":{"authType":3,"userId":"901","name":"Player_srv01",)"
                        R"("profileUrl":"","isFirstLogin":true,"teamId":)" +
                            std::to_string(c.team) + "}}"});
    Button* button = SceneObject::Create("login-button")->AddComponent<Button>();
    int ok = 0, fail = 0;
    // The gate is a temporary that is destroyed at the end of this statement, while its callbacks
    // arrive some frames later. The pending login therefore must not depend on the gate object
    // still existing.
    LoginGate(
        button, owner_, [&] { ++ok; }, [&] { ++fail; })
        .Login();
    // The button is locked as soon as Login returns, before a frame has run, so a second tap
    // cannot start another login.
    EXPECT_FALSE(button->interactable());
    // Stops on either outcome, so an unexpected failure shows at once in the counters below
    // instead of as a timeout.
    ASSERT_TRUE(PumpFramesUntil([&] { return ok + fail > 0; }));

    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(button->interactable());
    auto info = UserSession::GetLoginUserInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Id, "901");
    // The name from the reply is kept, not the generated one that was sent.
    EXPECT_EQ(info->Name, "Player_srv01");
    EXPECT_EQ(info->AuthType, LoginType::Guest);
    EXPECT_TRUE(PrefsStore::HasKey(UserSession::PREF_KEY));
    // The port is called exactly once per login, also with 0 when the account has no team.
    EXPECT_EQ(stored_teams_, std::vector<int>{c.team});
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(bridge_->events, std::vector<std::string>{"login_guest/success"});

    // The request carried a fresh guest name.
    JsonNode sent = JsonNode::Parse(server_.Requests().back().body);
    EXPECT_EQ(sent["authType"].AsInt(), 3);
    // Just the prefix is compared, because the five characters after it differ from one login to
    // the next.
    EXPECT_EQ(sent["firstName"].Value().substr(0, 7), "Player_");
    EXPECT_EQ(sent["lastName"].Value(), "");
  }
}

TEST_F(UserSessionTest, FailedGuestLoginStaysLoggedOut) {
  struct Case {
    const char* name;
    StandInReply reply;
  };
  // Three ways to fail: an HTTP error, a refusal by code inside a 200 reply, and a reply with code
  // 0 that lacks userId. The last one shows that a success code alone is not enough to log in.
  const Case cases[] = {
      {"server error", {500, "oops"}},
      {"refused", {200, R"({"code":3,"msg":"banned"})"}},
      {"reply without an account id", {200, R"({"code":0,"data":{"name":"x","teamId":2}})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only this list is emptied between cases, since each failure must report one event. The team
    // and event lists are not, because they have to stay empty through all the cases.
    bridge_->events.clear();
    server_.Reply("POST", "/user/login", c.reply);
    Button* button = SceneObject::Create("login-button")->AddComponent<Button>();
    int ok = 0, fail = 0;
    LoginGate(
        button, owner_, [&] { ++ok; }, [&] { ++fail; })
        .Login();
    ASSERT_TRUE(PumpFramesUntil([&] { return ok + fail > 0; }));
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(ok, 0);
    // Unlocked after a failure too, so that the player can try again.
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(UserSession::IsLoggedIn());
    EXPECT_FALSE(PrefsStore::HasKey(UserSession::PREF_KEY));
    // The last reply carries teamId 2, yet nothing may be stored: without an account id the team
    // is ignored as well.
    EXPECT_TRUE(stored_teams_.empty());
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(bridge_->events, std::vector<std::string>{"login_guest/fail"});
  }
}

}  // namespace
}  // namespace qv
