// Guest and Facebook logins through UserLogin: the desktop's simulated social login and its
// outcomes, the merge of the server's answer, the time scale while the login screens show, and
// what becomes of the access token (against the stand-in server).
#include "services/account/login_providers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/json_node.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"
#include "engine/util/port.h"
#include "platform/platform_bridge.h"
#include "platform/platform_bridge_factory.h"
#include "platform/social_login.h"
#include "services/account/user_session.h"
#include "services/ports.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Distinctive enough to be searched for as plain text: the Facebook test looks for it in the
// stored record and in each caught log line.
constexpr const char* kToken = "secret-token-123";

// Filled by the log sink that SetUp installs. The sink's lambda captures nothing, so the lines go
// to a global, which SetUp empties before each test.
std::vector<std::string> g_log;

// Builds the text of platform.json. "none" gives an empty object, so there is no facebook section
// at all; another outcome is put unchanged into a section with a fixed profile and token.
std::string Settings(const std::string& outcome) {
  if (outcome == "none") return "{}";
  return std::string(R"({"facebook": {"id": "fb-7", "firstName": "Robin", "lastName": "Vale",
    "name": "Robin Vale", "picture": "https://pictures.example/fb-7.png", "token": ")") +
         kToken + R"(", "outcome": ")" + outcome + R"(", "delay": 0.5}})";
}

class LoginProvidersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Time::SetTimeScale(1);
    DataFolder::Set(dir_.path());
    PrefsStore::DeleteAll();
    // Dropped together with the stored preferences, so that a record from an earlier test survives
    // neither in memory nor in storage.
    UserSession::ForgetCache();
    saved_domain_ = AppGlobals::Domain;
    AppGlobals::Domain = server_.base_url() + "/";
    owner_ = SceneObject::Create("login-owner");
    AppGlobals::EventDispatcher().RemoveAllListeners();
    AppGlobals::EventDispatcher().AddEventListener(
        EventNames::LOGIN_HAS_TEAM,
        MakeTokenHandler<AppEventBase>(this, [this](AppEventBase&) { ++team_events_; }));
    Log::SetEnabled(true);
    g_log.clear();
    Log::SetSink([](LogLevel, const std::string& line) { g_log.push_back(line); });
  }
  // Undoes the changes to process-wide state, because the next test runs with a new fixture
  // object. The listener added in SetUp captures this fixture, so it has to be removed before the
  // fixture is destroyed.
  void TearDown() override {
    Log::SetSink(nullptr);
    Log::SetEnabled(false);
    AppGlobals::EventDispatcher().RemoveAllListeners();
    PrefsStore::DeleteAll();
    UserSession::ForgetCache();
    AppGlobals::PlatformAPI.reset();
    SocialLoginProvider::Install(nullptr);
    AppGlobals::Domain = saved_domain_;
    DataFolder::Set("");
    Engine::Reset();
  }

  // The file must be written before the bridge is created from it. A further call replaces the
  // bridge, which lets one test go through several outcomes.
  void UsePlatform(const std::string& outcome) {
    dir_.WriteFile("platform.json", Settings(outcome));
    AppGlobals::PlatformAPI = CreatePlatformBridge(dir_.Join("platform.json"));
    AppGlobals::PlatformAPI->Initialize();
  }

  // What one attempt gave: success fills record, failure fills failure, and either callback sets
  // done, which ends the frame loop.
  struct Result {
    std::shared_ptr<LoginUserInfo> record;
    std::string failure;
    bool done = false;
    std::vector<float> time_scales;  // seen on each frame until the end
  };
  // Runs one login to its end and returns what the callbacks delivered. UsePlatform must come
  // first, since each pumped frame ticks AppGlobals::PlatformAPI. The callbacks write to the local
  // r by reference while the frame loop waits for one of them.
  Result Login(LoginType type) {
    Result r;
    UserLogin* login = UserLogin::Instantiate(owner_);
    login->OnLoginSuccess = [&](std::shared_ptr<LoginUserInfo> rec) {
      r.record = std::move(rec);
      r.done = true;
    };
    login->OnLoginFail = [&](const std::string& m) {
      r.failure = m;
      r.done = true;
    };
    login->Login(type, true);
    // EXPECT is used because a gtest ASSERT cannot return from a function with a result. The time
    // scale is sampled before done is tested, so the frame in which the login ends is recorded
    // too.
    EXPECT_TRUE(test::PumpFramesUntil([&] {
      AppGlobals::PlatformAPI->Tick(1.0 / 60);
      r.time_scales.push_back(Time::timeScale());
      return r.done;
    }));
    return r;
  }

  // A running total over the whole test, so a caller that wants one attempt's share takes the
  // difference of two readings.
  int Logins() const {
    int n = 0;
    for (const auto& q : server_.Requests()) n += q.path == "/user/login";
    return n;
  }

  test::TempFolder dir_;
  test::StandInServer server_;
  std::string saved_domain_;
  SceneObject* owner_ = nullptr;
  int team_events_ = 0;
  std::vector<int> teams_;
  // Declared after teams_ and therefore destroyed before it, so the lambda never outlives the
  // vector it writes to.
  ScopedPort<void(int)> team_store_{services::ports().joinedTeamStore,
                                    [this](int id) { teams_.push_back(id); }};
};

TEST_F(LoginProvidersTest, GuestLoginStoresTheServerAccount) {
  UsePlatform("none");
  server_.Reply("POST", "/user/login",
                {200, R"({"code":0,"data":{"authType":3,"userId":"g-9","name":"Player_ab12c",)"
                      R"("teamId":0,"session":"sess-1"}})"});
  Result r = Login(LoginType::Guest);
  ASSERT_TRUE(r.record) << r.failure;
  EXPECT_EQ(UserSession::GetLoginUserInfo()->Id.value_or(""), "g-9");
  EXPECT_EQ(UserSession::SessionToken(), "sess-1");
  // The store port is told about team 0 as well; it is only the event that needs a real team.
  EXPECT_EQ(teams_, std::vector<int>{0});
  EXPECT_EQ(team_events_, 0) << "team 0 is no team";
  JsonNode body = JsonNode::Parse(server_.Requests().back().body);
  // The guest type has the same number, 3, in the request as in the reply above.
  EXPECT_EQ(body["authType"].AsInt(), 3);
}

// The reply differs from the social profile in id, name and picture ("u-5" against "fb-7", "Robin
// V." against "Robin Vale"), so each assertion on the record shows which side won.
TEST_F(LoginProvidersTest, FacebookLoginMergesTheServerReplyAndKeepsTheTokenInMemory) {
  UsePlatform("success");
  server_.Reply("POST", "/user/login",
                {200, R"({"code":0,"data":{"authType":1,"userId":"u-5","name":"Robin V.",)"
                      R"("profileUrl":"https://server.example/p.png","isFirstLogin":true,)"
                      R"("teamId":12,"session":"sess-2"}})"});
  Result r = Login(LoginType::Facebook);
  ASSERT_TRUE(r.record) << r.failure;
  EXPECT_EQ(r.record->Id.value_or(""), "u-5");
  EXPECT_EQ(r.record->Name.value_or(""), "Robin V.");
  EXPECT_EQ(r.record->Picture.value_or(""), "https://server.example/p.png")
      << "the server's picture wins over the social one";
  EXPECT_TRUE(r.record->IsFirstLogin);
  EXPECT_EQ(teams_, std::vector<int>{12});
  EXPECT_EQ(team_events_, 1);

  // The token goes to the server and nowhere else.
  JsonNode body = JsonNode::Parse(server_.Requests().back().body);
  EXPECT_EQ(body["token"].Value(), kToken);
  // The social id travels as uniqId, while the record keeps the server's own id, "u-5".
  EXPECT_EQ(body["uniqId"].Value(), "fb-7");
  EXPECT_EQ(PrefsStore::GetString(UserSession::PREF_KEY, "").find(kToken), std::string::npos);
  for (const std::string& line : g_log) EXPECT_EQ(line.find(kToken), std::string::npos) << line;

  // The game stood still while the login screens covered it, and runs again after.
  EXPECT_NE(std::find(r.time_scales.begin(), r.time_scales.end(), 0.0f), r.time_scales.end());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LoginProvidersTest, FailedFacebookLoginsLeaveTheGuestSession) {
  struct Case {
    const char* outcome;
    const char* message;
    // Login requests this attempt alone may send: 0 when it ends in the social step, 1 when it
    // gets as far as the server.
    int requests;
  };
  const Case cases[] = {
      {"cancel", FacebookLogin::kCancelled, 0},
      {"error", FacebookLogin::kNoResult, 0},
      {"none", FacebookLogin::kNotInited, 0},
      {"success", "Facebook login could not be verified", 1},
  };
  // The HTTP status is 200 and the refusal sits in the body's code. Its msg is the text that must
  // reach OnLoginFail in the last case.
  server_.Reply("POST", "/user/login",
                {200, R"({"code":401,"msg":"Facebook login could not be verified"})"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    UsePlatform(c.outcome);
    auto guest = std::make_shared<LoginUserInfo>();
    guest->Id = "g-1";
    guest->AuthType = LoginType::Guest;
    // Saved anew for each case, so that the attempt has a guest session it could damage.
    UserSession::SaveUserInfo(guest);
    const int before = Logins();
    // Raised before each attempt, so the check below proves that a failed login lowers it again.
    AppGlobals::IsLoginFromSync = true;
    Result r = Login(LoginType::Facebook);
    EXPECT_FALSE(r.record);
    EXPECT_EQ(r.failure, c.message);
    EXPECT_EQ(Logins() - before, c.requests);
    EXPECT_TRUE(UserSession::IsLoggedIn(LoginType::Guest));
    EXPECT_FALSE(AppGlobals::IsLoginFromSync);
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
}

}  // namespace
}  // namespace qv
