// The game's own request classes and login flows against the real server (in this process, on an
// ephemeral port, over a real SQLite file), with the desktop platform's codec and social login.
#include "game_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "battles/match_player_info.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "database.h"
#include "engine/data/codec.h"
#include "engine/data/json_node.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "events/wheel/wheel_data_manager.h"
#include "guides/event_config_registry.h"
#include "platform/platform_bridge.h"
#include "platform/platform_bridge_factory.h"
#include "platform/social_login.h"
#include "portrait_store.h"
#include "scratch_store.h"
#include "services/account/login_providers.h"
#include "services/account/user_session.h"
#include "services/server/event_content_api.h"
#include "services/server/level_api.h"
#include "services/server/sync_data.h"
#include "services/server/team_api.h"
#include "services/server/user_api.h"
#include "support/frame_pump.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Frames of the game, with the simulated platform side's clock running along as the shell runs it.
template <class Pred>
bool PumpFramesUntil(Pred done) {
  return test::PumpFramesUntil([&] {
    // The bridge moves on 1/60 per frame and before the check, so a simulated login with its delay
    // can finish while the test waits. The pointer is null between StopClient and the next
    // StartClient, hence the test.
    if (auto& bridge = AppGlobals::PlatformAPI) bridge->Tick(1.0 / 60);
    return done();
  });
}

// The server's clock returns this and stands still, so times can be compared exactly and no
// interval runs out during a test.
constexpr int64_t kServerNow = 1'750'000'000;
constexpr const char* kWheelLists =
    R"([{"topic":"Space","levels":[{"id":1,"text":"outer space","guide":"Space"}]}])";

// The same kind of text configures both sides: SetUp hands one to the server's settings, and
// StartClient writes one as the device's platform.json. Facebook login succeeds when the tokens
// agree; a device started with another token plays a forged login. The codec has to match on both
// sides too.
std::string PlatformJson(const std::string& codec, const std::string& token,
                         const std::string& outcome = "success") {
  return R"({"codec": ")" + codec + R"(", "serverTime": {"answer": false},
    "facebook": {"id": "fb-1001", "firstName": "Robin", "lastName": "Vale", "name": "Robin Vale",
                 "email": "robin@example.com", "picture": "https://pictures.example/robin.png",
                 "token": ")" +
         token + R"(", "outcome": ")" + outcome + R"(", "delay": 0.2}})";
}

// What one request reported, in order of arrival. Either kind of answer ends the wait, so a
// refusal shows up as an entry in `errors` and not as a timeout.
struct Outcome {
  std::vector<std::string> successes;
  std::vector<std::pair<std::string, int>> errors;
  bool Any() const { return !successes.empty() || !errors.empty(); }
};

// Restores from the cache are filed as successes, so a test cannot tell them from fresh replies.
// The callbacks hold a reference to `out`, which therefore has to outlive the request object.
void Wire(BaseAPI& api, Outcome& out) {
  api.OnSuccess = [&out](const std::string& t) { out.successes.push_back(t); };
  api.OnCacheRestore = [&out](const std::string& t) { out.successes.push_back(t); };
  api.OnError = [&out](const std::string& m, int c) { out.errors.emplace_back(m, c); };
}

// The server, plus one game client whose data folder can be swapped for a second device.
class GameServerTest : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {
 protected:
  // The order matters: the store comes before the server that uses it, the port is bound before
  // the client's domain is built from it, and the server is running before the first client
  // starts.
  void SetUp() override {
    // The parameter is a pair: codec first, store second. Skipping here leaves server_ null, which
    // TearDown relies on.
    if (!qvs::test::ScratchStore::Available(std::get<1>(GetParam()))) {
      GTEST_SKIP() << "QUORVEL_TEST_POSTGRES names no database";
    }
    store_ = std::make_unique<qvs::test::ScratchStore>(std::get<1>(GetParam()), dir_.path());
    db_ = &store_->db();
    std::string error;
    auto settings = qvs::ServerSettings::FromPlatformText(PlatformJson(codec(), "tok-abc"), &error);
    ASSERT_TRUE(settings) << error;
    // Closed after each reply: otherwise every stop waits out the library's keep-alive.
    settings->keep_alive_seconds = 0;
    // Version 6 is what the wheel test waits to see stored on the client.
    settings->wheel_levels = std::make_shared<const qvs::ServerSettings::WheelLevels>(
        qvs::ServerSettings::WheelLevels{6, kWheelLists});
    auto portraits = qvs::PortraitStore::Load(QUORVEL_SERVER_PORTRAITS_DIR, &error);
    ASSERT_TRUE(portraits) << error;
    settings->portraits = std::make_shared<const qvs::PortraitStore>(std::move(*portraits));
    server_ = std::make_unique<qvs::GameServer>(*db_, *settings, [] { return kServerNow; });
    // Port 0 lets the system pick a free one, so test runs side by side do not collide; the number
    // picked is returned.
    port_ = server_->Bind(0);
    ASSERT_GT(port_, 0);
    // Run holds its thread until Stop. The wait below keeps the client from sending a request
    // before the server is listening.
    thread_ = std::thread([this] { server_->Run(); });
    while (!server_->IsRunning()) std::this_thread::yield();
    StartClient("a", PlatformJson(codec(), "tok-abc"));
  }

  void TearDown() override {
    // Null when SetUp skipped the test or failed before the server was made; then no client was
    // started either.
    if (!server_) return;
    StopClient();
    server_->Stop();
    // Not joinable when binding failed and the thread was never started. A running thread has to
    // be joined here, since destroying a joinable std::thread ends the process.
    if (thread_.joinable()) thread_.join();
  }

  std::string codec() const { return std::get<0>(GetParam()); }

  // Makes the process behave as a given device. A device is its own data folder plus process-wide
  // state, so that state is reset first. The folder has to be set before the preferences are
  // loaded, and the cached session dropped after that, or the former device's player would still
  // be logged in.
  void StartClient(const std::string& device, const std::string& platform_json) {
    Engine::Reset();
    Time::SetTimeScale(1);
    std::string folder = dir_.path() + "/" + device;
    std::filesystem::create_directories(folder);
    DataFolder::Set(folder);
    PlayerPrefs::Load();
    UserSession::ForgetCache();
    std::string settings_path = folder + "/platform.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // bridge reads it.
    std::ofstream(settings_path) << platform_json;
    AppGlobals::Domain = "http://127.0.0.1:" + std::to_string(port_) + "/";
    AppGlobals::PlatformAPI = CreatePlatformBridge(settings_path);
    AppGlobals::PlatformAPI->Initialize();
    // Replaced at every start; a pointer kept from the former client belongs to a scene that has
    // been reset.
    owner_ = SceneObject::Create("client");
  }

  // Clears the process-wide state only. The device's folder stays on disk until the fixture's
  // temporary folder goes, and the server keeps running with its accounts.
  void StopClient() {
    UserSession::ForgetCache();
    AppGlobals::PlatformAPI.reset();
    SocialLoginProvider::Install(nullptr);
    Engine::Reset();
    DataFolder::Set("");
  }

  // A guest account through the game's silent login.
  std::string GuestLogin() {
    // Both callbacks set `done`, but only success sets `ok`, so a refused login ends the wait at
    // once and fails the second expectation.
    bool done = false, ok = false;
    LoginGate gate(
        nullptr, owner_, [&] { done = ok = true; }, [&] { done = true; });
    gate.Login();
    EXPECT_TRUE(PumpFramesUntil([&] { return done; }));
    EXPECT_TRUE(ok);
    auto info = UserSession::GetLoginUserInfo();
    // An empty string stands for no account, which callers check before they use the id.
    return info && info->Id ? *info->Id : std::string();
  }

  struct LoginResult {
    std::shared_ptr<LoginUserInfo> record;
    std::string failure;
    bool done = false;
  };
  // On success `record` is set and `failure` stays empty; on refusal it is the other way round.
  // Tests check `record` first and print `failure` when it is null.
  LoginResult FacebookLogin() {
    LoginResult result;
    UserLogin* login = UserLogin::Instantiate(owner_);
    login->OnLoginSuccess = [&](std::shared_ptr<LoginUserInfo> r) {
      result.record = std::move(r);
      result.done = true;
    };
    login->OnLoginFail = [&](const std::string& m) {
      result.failure = m;
      result.done = true;
    };
    login->Login(LoginType::Facebook, true);
    EXPECT_TRUE(PumpFramesUntil([&] { return result.done; }));
    return result;
  }

  // Runs one of the game's request classes up to its first answer and returns what it reported.
  // Without an answer the expectation fails but the test goes on with both lists empty, so callers
  // check a list's size before they read its first entry. `out` is declared before the request so
  // that it is destroyed after it.
  template <class Api, class... Args>
  Outcome Send(Args&&... args) {
    Outcome out;
    Api api(owner_);
    Wire(api, out);
    api.Request(std::forward<Args>(args)...);
    EXPECT_TRUE(PumpFramesUntil([&] { return out.Any(); }));
    return out;
  }

  // The "data" object of an encoded reply, as the game decodes it.
  JsonNode DecodedData(const std::string& reply) {
    // A reply that does not decode fails the expectation and is then read as empty text, so the
    // caller's own checks still run.
    auto text = AppGlobals::PlatformAPI->eud(reply);
    EXPECT_TRUE(text) << reply;
    return JsonNode::Parse(text.value_or(""))["data"];
  }

  // UploadBody(4, 500) gives {"data":{"coinCount":500,"currentLevel":4}}.
  static std::string UploadBody(int level, int coins) {
    return R"({"data":{"coinCount":)" + std::to_string(coins) + R"(,"currentLevel":)" +
           std::to_string(level) + "}}";
  }

  // Members are destroyed in reverse order, so the server goes before the store it works on, and
  // the folder holding the files goes last. Keep that order when adding one.
  test::TempFolder dir_;
  std::unique_ptr<qvs::test::ScratchStore> store_;
  qvs::Database* db_ = nullptr;
  std::unique_ptr<qvs::GameServer> server_;
  std::thread thread_;
  int port_ = -1;
  SceneObject* owner_ = nullptr;
};

TEST_P(GameServerTest, GuestUploadsAndDownloadsItsOwnCloudCopy) {
  std::string id = GuestLogin();
  ASSERT_FALSE(id.empty());
  EXPECT_FALSE(UserSession::SessionToken().empty());

  // A download before the first upload succeeds with no "currentLevel" in its data; it is not an
  // error.
  Outcome empty = Send<CloudDataDownloadApi>(id);
  ASSERT_EQ(empty.errors.size(), 0u);
  EXPECT_FALSE(DecodedData(empty.successes[0]).Has("currentLevel")) << "no copy yet";

  Outcome up = Send<CloudDataUploadApi>(UploadBody(4, 500));
  // The operands after the assertion are evaluated only when it fails, and then there is an entry
  // to read.
  ASSERT_EQ(up.errors.size(), 0u) << up.errors[0].first;
  Outcome down = Send<CloudDataDownloadApi>(id);
  ASSERT_EQ(down.errors.size(), 0u);
  JsonNode data = DecodedData(down.successes[0]);
  EXPECT_EQ(data["currentLevel"].AsInt(), 4);
  EXPECT_EQ(data["coinCount"].AsInt(), 500);
}

// The game's own team and help requests, encoded as the platform encodes them, over one player's
// path through a team: create, find it listed, ask for hints, see the ask, leave.
TEST_P(GameServerTest, TheGamesTeamRequestsReadTheServersReplies) {
  std::string id = GuestLogin();
  ASSERT_FALSE(id.empty());
  Outcome made = Send<TeamSaveApi>("Night Owls", "We help", 0, 1, false);
  ASSERT_EQ(made.errors.size(), 0u) << made.errors[0].first;
  const int team = TeamSaveApi::ParseResponse(made.successes[0]);
  ASSERT_GT(team, 0);
  // Two rules could refuse this, as the name is taken (112) and the player is in a team (116).
  // Expecting 116 fixes that membership is the one reported.
  Outcome again = Send<TeamSaveApi>("Night Owls", "", 0, 1, false);
  ASSERT_EQ(again.errors.size(), 1u);
  EXPECT_EQ(again.errors[0].second, 116) << "the player has a team already";

  Outcome listed = Send<TeamListApi>();
  ASSERT_EQ(listed.errors.size(), 0u);
  JsonNode lists = DecodedData(listed.successes[0])["lists"];
  ASSERT_EQ(lists.Count(), 1);
  EXPECT_EQ(lists[0]["name"].Value(), "Night Owls");
  EXPECT_EQ(lists[0]["members"].AsInt(), 1);
  // Matches inside the name and regardless of case: "owl" finds "Night Owls". Three characters is
  // also the shortest keyword, kSearchMin.
  Outcome found = Send<TeamSearchApi>("owl");
  ASSERT_EQ(found.errors.size(), 0u);
  EXPECT_EQ(DecodedData(found.successes[0])["lists"][0]["id"].AsInt(), team);
  Outcome members = Send<TeamMemberListApi>(team, 1);
  ASSERT_EQ(members.errors.size(), 0u);
  EXPECT_EQ(DecodedData(members.successes[0])["lists"][0]["id"].Value(), id);

  Outcome asked = Send<HelpSendApi>();
  ASSERT_EQ(asked.errors.size(), 0u) << asked.errors[0].first;
  // The clock stands still, so no time has passed since the first ask and the interval refuses the
  // second with kCodeAskTooSoon.
  Outcome too_soon = Send<HelpSendApi>();
  ASSERT_EQ(too_soon.errors.size(), 1u);
  EXPECT_EQ(too_soon.errors[0].second, 128);
  Outcome asks = Send<HelpSendListApi>();
  ASSERT_EQ(asks.errors.size(), 0u);
  JsonNode ask = DecodedData(asks.successes[0])["lists"][0];
  EXPECT_EQ(ask["userId"].Value(), id);
  EXPECT_EQ(ask["totalCount"].AsInt(), HelpSendApi::HELP_COUNT);
  // Asking alone puts nothing in the inbox; nobody has helped yet, and the list is present but
  // empty.
  Outcome inbox = Send<HelpReceiveListApi>();
  ASSERT_EQ(inbox.errors.size(), 0u);
  EXPECT_EQ(DecodedData(inbox.successes[0])["lists"].Count(), 0);

  Outcome left = Send<TeamQuitApi>(team);
  ASSERT_EQ(left.errors.size(), 0u);
  // Listing the ended team gives kCodeNotMember (114), not kCodeNoSuchTeam (113).
  Outcome gone = Send<TeamMemberListApi>(team, 1);
  ASSERT_EQ(gone.errors.size(), 1u);
  EXPECT_EQ(gone.errors[0].second, 114) << "the last member's leaving ends the team";
}

TEST_P(GameServerTest, ACallerCannotReadOrWriteAnotherUsersCopy) {
  std::string owner_id = GuestLogin();
  ASSERT_EQ(Send<CloudDataUploadApi>(UploadBody(9, 900)).errors.size(), 0u);
  // Kept because the second device replaces the session; it is put back at the end to act as the
  // owner again.
  std::string owner_session = UserSession::SessionToken();

  // A second account on another device asks for the first one's data.
  StopClient();
  // The device has the same Facebook token, but a guest login does not use it, so a separate
  // account is made.
  StartClient("b", PlatformJson(codec(), "tok-abc"));
  std::string other_id = GuestLogin();
  ASSERT_NE(other_id, owner_id);

  Outcome read = Send<CloudDataDownloadApi>(owner_id);
  ASSERT_EQ(read.errors.size(), 1u);
  EXPECT_EQ(read.errors[0], (std::pair<std::string, int>{"Not your data", 403}));

  // Forging the query of an upload is refused the same way.
  Outcome write;
  {
    // The plain request class is used so that the query can carry the other player's id; the
    // game's upload request takes just the body. The body is encoded as the platform does it, so
    // the refusal is about the user and not about the encoding.
    BaseAPI api(owner_);
    Wire(api, write);
    std::optional<std::string> body = AppGlobals::PlatformAPI->eudd(UploadBody(1, 0));
    api.SendRequest(HttpRequestBuilder()
                        .Path("con")
                        .Path("udu")
                        .Param("userid", owner_id)
                        .Method(HttpMethodKind::Post)
                        .ContentType("application/json")
                        .Body(*body));
    ASSERT_TRUE(PumpFramesUntil([&] { return write.Any(); }));
  }
  ASSERT_EQ(write.errors.size(), 1u);
  EXPECT_EQ(write.errors[0].second, 403);

  // Without a session nobody's copy is served.
  UserSession::SaveSessionToken("");
  Outcome anonymous = Send<CloudDataDownloadApi>(other_id);
  // No session at all is 401, even for the account this device logged in with; 403 is for a
  // session that belongs to somebody else.
  ASSERT_EQ(anonymous.errors.size(), 1u);
  EXPECT_EQ(anonymous.errors[0].second, 401);

  // The owner still finds the copy untouched.
  UserSession::SaveSessionToken(owner_session);
  Outcome mine = Send<CloudDataDownloadApi>(owner_id);
  ASSERT_EQ(mine.successes.size(), 1u);
  // Level 9 is the owner's upload; had the forged one been stored, this would read 1.
  EXPECT_EQ(DecodedData(mine.successes[0])["currentLevel"].AsInt(), 9);
}

TEST_P(GameServerTest, FacebookLoginIsVerifiedAndFindsTheSameAccountOnAnotherDevice) {
  LoginResult first = FacebookLogin();
  ASSERT_TRUE(first.record) << first.failure;
  EXPECT_EQ(first.record->AuthType, LoginType::Facebook);
  EXPECT_EQ(first.record->Name.value_or(""), "Robin Vale");
  EXPECT_EQ(first.record->Picture.value_or(""), "https://pictures.example/robin.png");
  EXPECT_TRUE(first.record->IsFirstLogin);
  // Device start also sets the scale to 1, so this checks that the login put back what it changed.
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the game runs again once the login screens are gone";
  // Reads the saved record as raw text, so the token would be found in whatever field it was kept.
  std::string stored = PrefsStore::GetString(UserSession::PREF_KEY, "");
  EXPECT_EQ(stored.find("tok-abc"), std::string::npos) << "the access token is never stored";

  StopClient();
  // A fresh folder has no saved session, so the account can be found again only through the
  // Facebook identity.
  StartClient("b", PlatformJson(codec(), "tok-abc"));
  LoginResult again = FacebookLogin();
  ASSERT_TRUE(again.record) << again.failure;
  EXPECT_EQ(again.record->Id, first.record->Id);
  EXPECT_FALSE(again.record->IsFirstLogin);

  // A device whose token the server does not know is refused and stays logged out.
  StopClient();
  // The server was configured with "tok-abc" in SetUp and is not restarted, so just the client's
  // side of the pair differs.
  StartClient("c", PlatformJson(codec(), "stolen"));
  LoginResult forged = FacebookLogin();
  EXPECT_FALSE(forged.record);
  EXPECT_EQ(forged.failure, "Facebook login could not be verified");
  EXPECT_FALSE(UserSession::IsLoggedIn());
}

TEST_P(GameServerTest, AGuestWhoConnectsFacebookKeepsTheAccount) {
  std::string guest = GuestLogin();
  ASSERT_EQ(Send<CloudDataUploadApi>(UploadBody(6, 60)).errors.size(), 0u);
  // The client is not stopped in between, so the guest is still logged in when the Facebook login
  // runs. It must join that account and not open a second one.
  LoginResult fb = FacebookLogin();
  ASSERT_TRUE(fb.record) << fb.failure;
  EXPECT_EQ(fb.record->Id.value_or(""), guest);
  // Asks under the guest's id with the session from the Facebook login; a separate account would
  // get 403 here.
  Outcome down = Send<CloudDataDownloadApi>(guest);
  ASSERT_EQ(down.successes.size(), 1u);
  EXPECT_EQ(DecodedData(down.successes[0])["currentLevel"].AsInt(), 6);
}

TEST_P(GameServerTest, ServerTimeLevelResultsWallpapersAndLevelPacks) {
  SyncData* sync = SceneObject::Create("sync")->AddComponent<SyncData>();
  sync->Request();
  // The client's time equals the fixed server clock once the reply has arrived.
  ASSERT_TRUE(PumpFramesUntil([&] { return sync->serverSeconds == kServerNow; }));

  GuestLogin();
  // The arguments are stars, level and total stars. The second upload for level 5 has fewer stars
  // (1 against 3) but a higher total (41 against 40), so the row must end as 3 and 41: the stars
  // keep their best while the total moves on.
  EXPECT_EQ(Send<LevelDataUploadApi>(3, 5, 40).errors.size(), 0u);
  EXPECT_EQ(Send<LevelDataUploadApi>(1, 5, 41).errors.size(), 0u);
  {
    qvs::Rows st =
        db_->Connect()->Run("SELECT stars, total_stars FROM level_results WHERE level=5");
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st.Int(0, 0), 3) << "the best stars of a level are kept";
    EXPECT_EQ(st.Int(0, 1), 41);
  }

  // Written straight to the store, which the running server shares, so the record is served
  // without a restart.
  db_->Connect()->Run("INSERT INTO wallpapers (id, record) VALUES (1, ?1)",
                      {R"({"id":1,"name":"Dunes"})"});
  Outcome walls = Send<WallpaperListApi>();
  ASSERT_EQ(walls.successes.size(), 1u);
  // Parsed without decoding under both codecs: this list is sent as plain JSON, unlike the level
  // pack below.
  JsonNode lists = JsonNode::Parse(walls.successes[0])["data"]["lists"];
  ASSERT_EQ(lists.Count(), 1);
  EXPECT_EQ(lists[0]["name"].Value(), "Dunes");

  db_->Connect()->Run("INSERT INTO level_packs (vid, content) VALUES (7, ?1)",
                      {R"({"vid":7,"levels":[]})"});
  Outcome pack = Send<LevelContentApi>(7, 0.5f, true);
  ASSERT_EQ(pack.successes.size(), 1u);
  EXPECT_EQ(DecodedData(pack.successes[0])["vid"].AsInt(), 7);
  Outcome events = Send<EventConfigRequest>();
  ASSERT_EQ(events.successes.size(), 1u);
  std::map<int, EventSchedule> schedules;
  // The game's own parser reads the undecoded reply; the data must still hold a "lists" array,
  // though an empty one.
  EventSchedule::ParseConfig(events.successes[0], schedules);
  EXPECT_TRUE(DecodedData(events.successes[0])["lists"].IsArray());
  EXPECT_TRUE(schedules.empty()) << "no server-timed event is scheduled";

  // Pack 7 is the newest stored, so asking for 8 is refused with 120.
  Outcome none = Send<LevelContentApi>(8, 0.5f, true);
  ASSERT_EQ(none.errors.size(), 1u);
  EXPECT_EQ(none.errors[0].second, 120) << "no newer pack: the loader keeps the cached one";
}

TEST_P(GameServerTest, WheelListsNewerThanTheGamesAreServedInItsEncoding) {
  // The manager is one instance for the whole process, so it is reset before the test and again
  // after it; otherwise its lists and its request host would carry over into the next test.
  WheelManager::ResetInstance();
  WheelManager& wheel = WheelManager::Instance();
  // The game's own assets know just the topic "Fruit", so a "SPACE" topic can have come only from
  // the server.
  wheel.OverrideAssets(R"({"levels":[]})",
                       R"({"lists":[{"topic":"Fruit","levels":[{"id":2,"text":"ripe pear"}]}]})",
                       R"({"hint_price":50})");
  wheel.SetRequestHost(owner_);
  wheel.Init();
  // The stored version turning to 6 marks that the server's lists have been taken over.
  ASSERT_TRUE(PumpFramesUntil([] { return PrefsStore::GetInt(WheelManager::kVidKey, 0) == 6; }));
  EXPECT_EQ(wheel.TopicNames(), std::vector<std::string>{"SPACE"});
  EXPECT_EQ(JsonNode::Parse(wheel.LoadServerDataFile()), JsonNode::Parse(kWheelLists));

  // Up to date: an empty list with the version, which the game leaves alone.
  Outcome same = Send<WheelLevelContentApi>(6, true);
  ASSERT_EQ(same.successes.size(), 1u);
  EXPECT_EQ(DecodedData(same.successes[0])["vid"].AsInt(), 6);
  EXPECT_EQ(DecodedData(same.successes[0])["lists"].Count(), 0u);
  // Feeds the empty reply in directly; taking it as new content would wipe the topics.
  wheel.HandleServerReply(same.successes[0]);
  EXPECT_EQ(wheel.TopicNames(), std::vector<std::string>{"SPACE"});
  WheelManager::ResetInstance();

  httplib::Client http("127.0.0.1", port_);
  // A version that is no number is a fault of the request, so it is the HTTP status that says 400,
  // not just a code in the reply.
  auto bad = http.Get("/content/wheelLevelContent?vid=seven");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
}

// Checks the lists kept in the source tree and needs no server, so it runs once and not per codec
// and store.
TEST(ServerWheelLevels, TheCommittedListsAreNewerThanTheGamesAndPlayable) {
  std::string error;
  auto wheel = qvs::ServerSettings::WheelLevelsFromFile(
      std::string(QUORVEL_SOURCE_DIR) + "/server/wheel/wheel_levels.json", &error);
  ASSERT_TRUE(wheel) << error;
  EXPECT_GE(wheel->vid, WheelManager::kFirstUsableVid);
  const JsonNode lists = JsonNode::Parse(wheel->lists);
  ASSERT_GE(lists.Count(), 12u);
  for (const JsonNode& theme : lists.Items()) {
    for (const JsonNode& level : theme["levels"].Items()) {
      // Each level has to pass the game's own parser, so an unplayable one fails here with its
      // text in the message.
      EXPECT_TRUE(WheelLevelInfo::Parse(level)) << level["text"].Value();
    }
  }
  // A file that is not JSON must give no lists at all rather than an empty set.
  EXPECT_FALSE(qvs::ServerSettings::WheelLevelsFromFile(
      std::string(QUORVEL_SOURCE_DIR) + "/server/CMakeLists.txt", &error));
}

TEST_P(GameServerTest, BadRequestsGetClearErrorsAndLeaveTheFileSound) {
  std::string id = GuestLogin();
  std::string session = UserSession::SessionToken();
  httplib::Client http("127.0.0.1", port_);
  httplib::Headers auth = {{qvs::GameServer::kSessionHeader, session}};
  // `status` is the HTTP status and `code` the one in the reply. They differ for refusals meant
  // for the game, such as 200 with 403 for another player's data, and agree for faults of the
  // request, such as 400 with 400.
  struct Case {
    const char* name;
    std::function<httplib::Result()> send;
    int status;
    int code;
  };
  const std::string udu = "/con/udu?userid=" + id;
  // The oversized body is 2 << 20, or 2,097,152 characters, and must be turned down with 413. The
  // senders capture the client, the headers and the id by reference and run in the loop below.
  const Case cases[] = {
      {"malformed JSON", [&] { return http.Post("/user/login", "{authType:", "application/json"); },
       400, 400},
      {"not an object", [&] { return http.Post("/user/login", "[3]", "application/json"); }, 400,
       400},
      {"huge body",
       [&] { return http.Post(udu.c_str(), auth, std::string(2 << 20, 'A'), "application/json"); },
       413, 413},
      {"unknown user: refused as another's",
       [&] { return http.Get("/con/udd?userid=99999", auth); }, 200, 403},
      {"user id that is no number", [&] { return http.Get("/con/udd?userid=1%20OR%20TRUE", auth); },
       400, 400},
      {"unknown session",
       [&] {
         return http.Get(("/con/udd?userid=" + id).c_str(), {{"Session-Token", "x"}});
       },
       200, 401},
      {"unknown endpoint", [&] { return http.Get("/con/nothing"); }, 404, 404},
      {"unsupported login type",
       [&] { return http.Post("/user/login", R"({"authType":2})", "application/json"); }, 400, 400},
  };
  for (const Case& c : cases) {
    httplib::Result r = c.send();
    ASSERT_TRUE(r) << c.name;
    EXPECT_EQ(r->status, c.status) << c.name;
    // Refusals the game reads come in the codec; faults of the request itself come plain.
    std::string body = r->body;
    if (r->status == 200 && codec() == "base64") body = Base64Decode(body).value_or("");
    JsonNode envelope = JsonNode::Parse(body);
    EXPECT_EQ(envelope["code"].AsInt(), c.code) << c.name;
    EXPECT_FALSE(envelope["msg"].Value().empty()) << c.name;
  }
  if (codec() == "base64") {
    // A body that does not carry the codec is refused before it is read.
    httplib::Result r = http.Post(udu.c_str(), auth, UploadBody(2, 2), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_NE(r->body.find("encoding"), std::string::npos);
  }
  // The server still answers, and its file is intact.
  EXPECT_EQ(Send<CloudDataUploadApi>(UploadBody(3, 30)).errors.size(), 0u);
  if (store_->is_sqlite()) {
    qvs::Rows check = db_->Connect()->Run("PRAGMA integrity_check");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check.Text(0, 0), "ok");
  }
}

// Opponents for the battles and the wheel match: other users in random order, never the asker,
// then generated guests; pictures are the user's own web picture or one the server serves.
TEST_P(GameServerTest, OpponentsAreOtherUsersThenGeneratedGuests) {
  // The login runs inside the condition, so the id is read only after it has succeeded; a failed
  // login gives an empty id and stops the test below.
  std::string robin = FacebookLogin().record ? *UserSession::GetLoginUserInfo()->Id : "";
  ASSERT_FALSE(robin.empty());
  StopClient();
  StartClient("b", PlatformJson(codec(), "tok-abc"));
  const std::string other = GuestLogin();
  StopClient();
  StartClient("c", PlatformJson(codec(), "tok-abc"));
  // Third account: Robin has a web picture, the second player is a guest, and this one asks. Three
  // opponents are requested but just two others exist, so one must be generated.
  const std::string me = GuestLogin();
  const std::string myName = *UserSession::GetLoginUserInfo()->Name;

  auto login = UserSession::GetLoginUserInfo();
  Outcome list = Send<RandomUserListApi>(login.get(), 3);
  ASSERT_EQ(list.errors.size(), 0u) << list.errors[0].first;
  // The reply is read as it arrives, whatever the codec: the client does not decode it.
  std::vector<std::shared_ptr<MatchPlayerInfo>> players = ParseMatchPlayers(list.successes[0]);
  ASSERT_EQ(players.size(), 3u);
  JsonNode lists = JsonNode::Parse(list.successes[0])["data"]["lists"];
  std::map<std::string, std::string> pictureOf;
  int guests = 0;
  for (const JsonNode& entry : lists.Items()) {
    const std::string id = entry["userId"].Value();
    EXPECT_NE(id, me) << "never the asker";
    EXPECT_NE(entry["name"].Value(), myName);
    // Generated guests are told apart by this fixed id; real users have their own.
    if (id == qvs::GameServer::kGuestOpponentId) {
      ++guests;
      // rfind with position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(entry["name"].Value().rfind("Player_", 0), 0u);
    }
    pictureOf[id] = entry["profileUrl"].Value();
  }
  EXPECT_EQ(guests, 1) << "two other users, one made up";
  EXPECT_EQ(pictureOf[robin], "https://pictures.example/robin.png");
  const std::string served = pictureOf[other];
  const std::string base = "http://127.0.0.1:" + std::to_string(port_);
  // A player without a web picture gets one of the server's portraits, with a full address that
  // starts at this server's own host and port.
  ASSERT_EQ(served.rfind(base + "/portraits/", 0), 0u) << served;
  httplib::Client http("127.0.0.1", port_);
  auto picture = http.Get(served.substr(base.size()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  // A PNG file starts with the byte 0x89 followed by "PNG", so this shows real picture bytes were
  // served.
  EXPECT_EQ(picture->body.rfind("\x89PNG", 0), 0u);
  // One number below the range, one above it, and "01", which must not be taken as another
  // spelling of 1.
  for (const char* bad : {"/portraits/0.png", "/portraits/99.png", "/portraits/01.png"}) {
    auto missing = http.Get(bad);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404) << bad;
  }

  // One opponent for the wheel match, asked without a session as the game asks it.
  UserSession::SaveSessionToken("");
  // With no session to tell who is asking, the asker's id is passed along so that the server can
  // leave that player out.
  Outcome one = Send<RandomUserApi>(nullptr, me);
  ASSERT_EQ(one.errors.size(), 0u);
  JsonNode data = JsonNode::Parse(one.successes[0])["data"];
  EXPECT_TRUE(data.Has("userId"));
  EXPECT_NE(data["userId"].Value(), me);
  EXPECT_FALSE(data["name"].Value().empty());

  // Zero and eleven lie outside the accepted counts, "x" is no number, and the last query leaves
  // the count out. The code is read from the reply without decoding, so these refusals come as
  // plain JSON under both codecs.
  for (const char* query : {"count=0", "count=11", "count=x", ""}) {
    auto refused = http.Get(std::string("/level/randUserList?") + query);
    ASSERT_TRUE(refused);
    EXPECT_EQ(JsonNode::Parse(refused->body)["code"].AsInt(), 400) << query;
  }
}

TEST_P(GameServerTest, WithoutOtherUsersEveryOpponentIsAGeneratedGuest) {
  // The asker is the one account in this test's store; with nobody else to offer, the list must
  // still reach the requested length.
  GuestLogin();
  auto login = UserSession::GetLoginUserInfo();
  Outcome list = Send<RandomUserListApi>(login.get(), 3);
  ASSERT_EQ(list.errors.size(), 0u);
  JsonNode lists = JsonNode::Parse(list.successes[0])["data"]["lists"];
  ASSERT_EQ(lists.Count(), 3u);
  for (const JsonNode& entry : lists.Items()) {
    EXPECT_EQ(entry["userId"].Value(), qvs::GameServer::kGuestOpponentId);
    EXPECT_NE(entry["profileUrl"].Value().find("/portraits/"), std::string::npos);
  }
}

// Two codecs by two stores make four runs of each test.
INSTANTIATE_TEST_SUITE_P(CodecsAndStores, GameServerTest,
                         ::testing::Combine(::testing::Values("identity", "base64"),
                                            ::testing::Values("sqlite", "postgres")),
                         [](const auto& info) {
                           // Gives suffixes such as "base64_sqlite"; test names may hold just
                           // letters, digits and underscores.
                           return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace qv
