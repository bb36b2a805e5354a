// Each request class against the stand-in server: what goes over the wire (method, path, query,
// headers, body) and how its cache and encoding settings behave.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/data/json_node.h"
#include "engine/net/http_client.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/server/event_content_api.h"
#include "services/server/level_api.h"
#include "services/server/response_cache.h"
#include "services/server/team_api.h"
#include "services/server/user_api.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using test::PumpFrames;
using test::PumpFramesUntil;
using test::StandInReply;
using test::StandInRequest;
using Params = std::vector<std::pair<std::string, std::string>>;

constexpr int64_t kNow = 1'700'000'000;

// Encoded replies arrive as Base64 of the raw bytes; the body encoder wraps its input visibly.
class FakeBridge : public PlatformBridge {
 public:
  bool can_encode = true;
  std::optional<std::string> GetHttpHeader() override { return std::string("dev=1"); }
  std::optional<std::string> eud(std::string_view payload) override {
    return Base64Decode(payload);
  }
  std::optional<std::string> eudd(std::string_view payload) override {
    if (!can_encode) return std::nullopt;
    return "ENC[" + std::string(payload) + "]";
  }
};

struct Outcome {
  std::vector<std::string> successes;
  std::vector<std::pair<std::string, int>> errors;
  std::vector<std::string> restored;
  std::vector<int> refusals;
  HttpClient* refused_client = nullptr;
  bool Any() const { return !successes.empty() || !errors.empty() || !restored.empty(); }
};

void Wire(BaseAPI& api, Outcome& out) {
  api.OnSuccess = [&out](const std::string& t) { out.successes.push_back(t); };
  api.OnError = [&out](const std::string& m, int c) { out.errors.emplace_back(m, c); };
  api.OnCacheRestore = [&out](const std::string& t) { out.restored.push_back(t); };
  api.OnOtherParm = [&out](HttpClient* client, int code) {
    out.refusals.push_back(code);
    out.refused_client = client;
  };
}

std::vector<std::string> g_log;

class ServerEndpointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DeviceClock::SetFixed(kNow * 1000);
    DataFolder::Set(dir_.path());
    PrefsStore::DeleteKey(UserSession::PREF_KEY);
    UserSession::ForgetCache();
    saved_domain_ = AppGlobals::Domain;
    AppGlobals::Domain = server_.base_url() + "/";
    bridge_ = std::make_shared<FakeBridge>();
    AppGlobals::PlatformAPI = bridge_;
    owner_ = SceneObject::Create("endpoint-owner");
    g_log.clear();
    Log::SetEnabled(true);
    Log::SetSink([](LogLevel, const std::string& line) { g_log.push_back(line); });
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Log::SetEnabled(false);
    PrefsStore::DeleteKey(UserSession::PREF_KEY);
    UserSession::ForgetCache();
    AppGlobals::PlatformAPI.reset();
    AppGlobals::Domain = saved_domain_;
    DeviceClock::Set({});
    DataFolder::Set("");
    Engine::Reset();
  }

  void LogIn(const std::string& id, LoginType type = LoginType::Guest) {
    auto info = std::make_shared<LoginUserInfo>();
    info->Id = id;
    info->AuthType = type;
    UserSession::SaveUserInfo(info);
  }

  // Every route answers with a success envelope.
  void ServeEverything() {
    for (const char* m : {"GET", "POST"}) {
      for (const char* p : kPaths) {
        server_.Reply(m, p, {200, R"({"code":0,"data":{}})"});
      }
    }
  }

  // Sends with `send` and waits for the one request to arrive and be answered.
  StandInRequest SendOne(const std::function<void(SceneObject*, Outcome&)>& send) {
    Outcome out;
    int before = server_.RequestCount();
    send(owner_, out);
    EXPECT_TRUE(PumpFramesUntil([&] { return out.Any(); }));
    EXPECT_EQ(out.errors, (std::vector<std::pair<std::string, int>>{}));
    EXPECT_EQ(server_.RequestCount(), before + 1);
    auto all = server_.Requests();
    return all.empty() ? StandInRequest{} : all.back();
  }

  static constexpr const char* kPaths[] = {"/level/eventDetail",
                                           "/level/randUser",
                                           "/con/udd",
                                           "/level/weekHot",
                                           "/cont/levscon",
                                           "/con/udu",
                                           "/level/randUserList",
                                           "/user/sendGift",
                                           "/config/tssca",
                                           "/user/friendUpload",
                                           "/level/dataUpload",
                                           "/user/login",
                                           "/level/rewardReceive",
                                           "/level/eventDataUpload",
                                           "/help/sendLists",
                                           "/team/create",
                                           "/team/update",
                                           "/help/helpAsk",
                                           "/team/join",
                                           "/team/out",
                                           "/help/receiveLists",
                                           "/help/receive",
                                           "/help/send",
                                           "/team/memberlists",
                                           "/team/lists",
                                           "/team/search",
                                           "/level/getMessage",
                                           "/level/sendMessage",
                                           "/event/articleList",
                                           "/event/wallpaperList",
                                           "/content/wheelLevelContent"};

  test::TempFolder dir_;
  test::StandInServer server_;
  std::string saved_domain_;
  std::shared_ptr<FakeBridge> bridge_;
  SceneObject* owner_ = nullptr;
};

template <class Api, class F>
std::function<void(SceneObject*, Outcome&)> Send(F call) {
  return [call](SceneObject* owner, Outcome& out) {
    Api api(owner);
    Wire(api, out);
    call(api);
  };
}

TEST_F(ServerEndpointsTest, EachRequestSendsItsMethodPathQueryAndBody) {
  ServeEverything();
  LogIn("42");
  LoginUserInfo record;
  record.Id = "77";
  record.AuthType = LoginType::Facebook;

  struct Case {
    const char* name;
    std::function<void(SceneObject*, Outcome&)> send;
    const char* method;
    const char* path;
    Params params;
    std::string body;  // empty for no body
    std::string content_type;
  };
  const std::string json = "application/json";
  const Case cases[] = {
      {"event detail",
       Send<EventDetailApi>([](auto& a) { a.Request(9); }),
       "GET",
       "/level/eventDetail",
       {{"eventId", "9"}},
       "",
       ""},
      {"random user from record",
       Send<RandomUserApi>([&](auto& a) { a.Request(&record, "5"); }),
       "GET",
       "/level/randUser",
       {{"userId", "77"}},
       "",
       json},
      {"random user without record",
       Send<RandomUserApi>([](auto& a) { a.Request(nullptr, "5"); }),
       "GET",
       "/level/randUser",
       {{"userId", "5"}},
       "",
       json},
      {"cloud download",
       Send<CloudDataDownloadApi>([](auto& a) { a.Request("42"); }),
       "GET",
       "/con/udd",
       {{"userid", "42"}},
       "",
       ""},
      {"weekly rank",
       Send<WeeklyRankApi>([](auto& a) { a.Request(true); }),
       "GET",
       "/level/weekHot",
       {{"userId", "42"}, {"type", "2"}},
       "",
       ""},
      {"level content",
       Send<LevelContentApi>([](auto& a) { a.Request(7, 0.5f, true); }),
       "GET",
       "/cont/levscon",
       {{"score", "0.5"}, {"vid", "7"}},
       "",
       ""},
      {"cloud upload",
       Send<CloudDataUploadApi>([](auto& a) { a.Request(R"({"lv":3})"); }),
       "POST",
       "/con/udu",
       {{"userid", "42"}},
       R"(ENC[{"lv":3}])",
       json},
      {"random user list",
       Send<RandomUserListApi>([](auto& a) { a.Request(nullptr, 4); }),
       "GET",
       "/level/randUserList",
       {{"count", "4"}},
       "",
       ""},
      {"gift from me",
       Send<SendGiftApi>([](auto& a) { a.Request("8", 2, 3); }),
       "POST",
       "/user/sendGift",
       {},
       R"({"fromUserId":"42","toUserId":"8","giftType":2,"giftCount":3})",
       json},
      {"gift from another",
       Send<SendGiftApi>([](auto& a) { a.Request("8", 2, 3, "6"); }),
       "POST",
       "/user/sendGift",
       {},
       R"({"fromUserId":"6","toUserId":"8","giftType":2,"giftCount":3})",
       json},
      {"server config",
       Send<ServerConfigApi>([](auto& a) { a.Request(); }),
       "GET",
       "/config/tssca",
       {},
       "",
       json},
      {"friend upload",
       Send<FriendUploadApi>([&](auto& a) {
         a.Request(record, {"f1", "f2"});
       }),
       "POST",
       "/user/friendUpload",
       {},
       R"({"userId":"77","authType":1,"data":[{"uniqId":"f1"},{"uniqId":"f2"}]})",
       json},
      {"level upload",
       Send<LevelDataUploadApi>([](auto& a) { a.Request(3, 12, 40); }),
       "POST",
       "/level/dataUpload",
       {},
       R"(ENC[{"userId":"42","stars":3,"level":12,"totalStars":40}])",
       json},
      {"reward receive",
       Send<RewardReceiveApi>([&](auto& a) { a.Request(&record); }),
       "POST",
       "/level/rewardReceive",
       {},
       R"({"userId":"77"})",
       json},
      {"event upload",
       Send<EventDataUploadApi>([](auto& a) { a.Request(5); }),
       "POST",
       "/level/eventDataUpload",
       {},
       R"(ENC[{"userId":"42","stars":5}])",
       json},
      {"help send list",
       Send<HelpSendListApi>([](auto& a) { a.Request(); }),
       "GET",
       "/help/sendLists",
       {{"userId", "42"}},
       "",
       ""},
      {"team create",
       Send<TeamSaveApi>([](auto& a) { a.Request("Owls", "we read", 20, 1, false); }),
       "POST",
       "/team/create",
       {},
       R"({"name":"Owls","description":"we read","type":1,"levelLimit":20,"userId":"42"})",
       json},
      {"team update",
       Send<TeamSaveApi>([](auto& a) { a.Request("O", "d", 0, 2, true); }),
       "POST",
       "/team/update",
       {},
       R"({"name":"O","description":"d","type":2,"levelLimit":0,"userId":"42"})",
       json},
      {"help ask",
       Send<HelpAskApi>([](auto& a) { a.Request(31, "9"); }),
       "POST",
       "/help/helpAsk",
       {},
       R"({"userId":"42","askId":31,"askUserId":"9"})",
       json},
      {"team join",
       Send<TeamJoinApi>([](auto& a) { a.Request(12); }),
       "POST",
       "/team/join",
       {},
       R"({"userId":"42","teamId":12})",
       json},
      {"team quit",
       Send<TeamQuitApi>([](auto& a) { a.Request(12); }),
       "POST",
       "/team/out",
       {},
       R"({"userId":"42","teamId":12})",
       json},
      {"help receive list",
       Send<HelpReceiveListApi>([](auto& a) { a.Request(); }),
       "GET",
       "/help/receiveLists",
       {{"userId", "42"}},
       "",
       ""},
      {"help receive",
       Send<HelpReceiveApi>([](auto& a) { a.Request(4); }),
       "POST",
       "/help/receive",
       {},
       R"({"userId":"42","helpId":4})",
       json},
      {"help send asks for 3",
       Send<HelpSendApi>([](auto& a) { a.Request(); }),
       "POST",
       "/help/send",
       {},
       R"({"userId":42,"count":3})",
       json},
      {"team members",
       Send<TeamMemberListApi>([](auto& a) { a.Request(12, 1); }),
       "GET",
       "/team/memberlists",
       {{"teamId", "12"}, {"userId", "42"}, {"listType", "1"}},
       "",
       ""},
      {"team list",
       Send<TeamListApi>([](auto& a) { a.Request(); }),
       "GET",
       "/team/lists",
       {},
       "",
       ""},
      {"team search",
       Send<TeamSearchApi>([](auto& a) { a.Request("owl & co"); }),
       "GET",
       "/team/search",
       {{"keyword", "owl & co"}},
       "",
       ""},
      {"bottle get, first",
       Send<BottleMessageGetApi>([&](auto& a) { a.Request(&record); }),
       "GET",
       "/level/getMessage",
       {{"userId", "77"}},
       "",
       ""},
      {"bottle get, after 15",
       Send<BottleMessageGetApi>([&](auto& a) { a.Request(&record, 15); }),
       "GET",
       "/level/getMessage",
       {{"userId", "77"}, {"id", "15"}},
       "",
       ""},
      {"bottle send",
       Send<BottleMessageSendApi>([&](auto& a) { a.Request(&record, "hi"); }),
       "POST",
       "/level/sendMessage",
       {},
       R"(ENC[{"userId":"77","message":"hi"}])",
       json},
      {"bottle send without record",
       Send<BottleMessageSendApi>([](auto& a) { a.Request(nullptr, "hi"); }),
       "POST",
       "/level/sendMessage",
       {},
       R"(ENC[{"userId":null,"message":"hi"}])",
       json},
      {"articles",
       Send<ArticleListApi>([](auto& a) { a.Request(); }),
       "GET",
       "/event/articleList",
       {},
       "",
       ""},
      {"wallpapers",
       Send<WallpaperListApi>([](auto& a) { a.Request(); }),
       "GET",
       "/event/wallpaperList",
       {},
       "",
       ""},
      {"wheel levels",
       Send<WheelLevelContentApi>([](auto& a) { a.Request(3, true); }),
       "GET",
       "/content/wheelLevelContent",
       {{"vid", "3"}},
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandInRequest r = SendOne(c.send);
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(r.params, c.params);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.Header("content-type"), c.content_type);
    EXPECT_EQ(r.Header("basic-info"), "dev=1");
  }
}

TEST_F(ServerEndpointsTest, NobodyLoggedInSendsZeroWhereAllowedAndSkipsUserOnlyRequests) {
  ServeEverything();
  struct Case {
    const char* name;
    std::function<void(SceneObject*, Outcome&)> send;
    const char* path;
    Params params;
    std::string body;
  };
  const Case cases[] = {
      {"weekly rank",
       Send<WeeklyRankApi>([](auto& a) { a.Request(false); }),
       "/level/weekHot",
       {{"userId", "0"}, {"type", "2"}},
       ""},
      {"help send list",
       Send<HelpSendListApi>([](auto& a) { a.Request(); }),
       "/help/sendLists",
       {{"userId", "0"}},
       ""},
      {"help receive list",
       Send<HelpReceiveListApi>([](auto& a) { a.Request(); }),
       "/help/receiveLists",
       {{"userId", "0"}},
       ""},
      {"team members",
       Send<TeamMemberListApi>([](auto& a) { a.Request(3, 0); }),
       "/team/memberlists",
       {{"teamId", "3"}, {"userId", "0"}, {"listType", "0"}},
       ""},
      {"team quit",
       Send<TeamQuitApi>([](auto& a) { a.Request(3); }),
       "/team/out",
       {},
       R"({"userId":"0","teamId":3})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandInRequest r = SendOne(c.send);
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(r.params, c.params);
    EXPECT_EQ(r.body, c.body);
  }

  Outcome out;
  Send<CloudDataUploadApi>([](auto& a) { a.Request("{}"); })(owner_, out);
  Send<SendGiftApi>([](auto& a) { a.Request("8", 1, 1); })(owner_, out);
  PumpFrames(10);
  EXPECT_FALSE(out.Any());
  EXPECT_EQ(server_.RequestCount(), static_cast<int>(std::size(cases)));
}

TEST_F(ServerEndpointsTest, BodiesThatCannotBeEncodedAreNotSent) {
  ServeEverything();
  LogIn("42");
  bridge_->can_encode = false;
  Outcome out;
  Send<LevelDataUploadApi>([](auto& a) { a.Request(1, 2, 3); })(owner_, out);
  Send<CloudDataUploadApi>([](auto& a) { a.Request("{}"); })(owner_, out);
  Send<BottleMessageSendApi>([](auto& a) { a.Request(nullptr, "hi"); })(owner_, out);
  PumpFrames(5);
  EXPECT_EQ(out.errors, (std::vector<std::pair<std::string, int>>(3, {"encode fail", 1})));
  EXPECT_EQ(server_.RequestCount(), 0);
}

TEST_F(ServerEndpointsTest, LoginBodyFollowsTheAccountType) {
  LoginUserInfo fb;
  fb.AuthType = LoginType::Facebook;
  fb.ThirdPartyUserId = "fb-1";
  fb.FirstName = "Ann";
  fb.LastName = "Lee";
  fb.Picture = "https://pic/1";
  fb.Email = "ann@example.com";
  fb.Token = "tok-secret";
  fb.IsFirstLogin = true;
  LoginUserInfo fb_bare;
  fb_bare.AuthType = LoginType::Facebook;
  LoginUserInfo guest;
  guest.AuthType = LoginType::Guest;
  guest.Name = "Player_ab12C";
  LoginUserInfo google;
  google.AuthType = LoginType::Google;
  google.Name = "x";

  struct Case {
    const char* name;
    const LoginUserInfo* user;
    std::optional<std::string> logged_in_id;
    std::string body;
  };
  const Case cases[] = {
      {"facebook, nobody logged in", &fb, std::nullopt,
       R"({"authType":1,"uniqId":"fb-1","firstName":"Ann","lastName":"Lee",)"
       R"("profileUrl":"https://pic/1","email":"ann@example.com","isFirstLogin":true,)"
       R"("token":"tok-secret"})"},
      {"facebook over a guest", &fb, "42",
       R"({"authType":1,"uniqId":"fb-1","firstName":"Ann","lastName":"Lee",)"
       R"("profileUrl":"https://pic/1","email":"ann@example.com","isFirstLogin":true,)"
       R"("token":"tok-secret","userId":"42"})"},
      {"facebook, logged-in id empty", &fb_bare, "",
       R"({"authType":1,"uniqId":"","firstName":"","lastName":"","profileUrl":"",)"
       R"("email":"","isFirstLogin":false,"token":""})"},
      {"guest", &guest, std::nullopt, R"({"authType":3,"firstName":"Player_ab12C","lastName":""})"},
      {"other type", &google, std::nullopt, R"({"authType":2})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrefsStore::DeleteKey(UserSession::PREF_KEY);
    UserSession::ForgetCache();
    if (c.logged_in_id) LogIn(*c.logged_in_id);
    EXPECT_EQ(UserLoginApi::BodyOf(*c.user), c.body);
  }

  // Over the wire, and nothing personal or secret reaches the log.
  PrefsStore::DeleteKey(UserSession::PREF_KEY);
  UserSession::ForgetCache();
  server_.Reply("POST", "/user/login", {200, R"({"code":0,"data":{}})"});
  server_.Reply("POST", "/level/sendMessage", {200, R"({"code":0})"});
  StandInRequest r = SendOne(Send<UserLoginApi>([&](auto& a) { a.Request(fb); }));
  EXPECT_EQ(r.body, UserLoginApi::BodyOf(fb));
  EXPECT_EQ(r.Header("content-type"), "application/json");
  SendOne(Send<BottleMessageSendApi>([](auto& a) { a.Request(nullptr, "meet at noon"); }));
  bool logged_upload = false;
  for (const std::string& line : g_log) {
    logged_upload |= line.find("Upload body:") != std::string::npos;
    for (const char* secret : {"tok-secret", "Ann", "ann@example.com", "meet at noon"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
  EXPECT_TRUE(logged_upload);
}

TEST_F(ServerEndpointsTest, LevelPacksShareOneCacheEntryAcrossVids) {
  int served = 0;
  server_.Handle("GET", "/cont/levscon", [&](const StandInRequest&) {
    ++served;
    return StandInReply{200, R"({"code":0,"data":{"pack":)" + std::to_string(served) + "}}"};
  });
  const std::string key = Md5Hex(server_.base_url() + "/cont/levscon?score=0.5");

  Outcome first;
  Send<LevelContentApi>([](auto& a) { a.Request(7, 0.5f, false); })(owner_, first);
  ASSERT_TRUE(PumpFramesUntil([&] { return first.Any(); }));
  ASSERT_EQ(first.successes.size(), 1u);
  EXPECT_EQ(ResponseCache::Instance().ExpiryOf(key), kNow + 600);

  // Another vid is answered from the same entry at once.
  Outcome second;
  Send<LevelContentApi>([](auto& a) { a.Request(8, 0.5f, false); })(owner_, second);
  EXPECT_EQ(second.restored.size(), 1u);
  EXPECT_EQ(served, 1);
}

TEST_F(ServerEndpointsTest, WheelLevelKeyEndsInQuestionMark) {
  server_.Reply("GET", "/content/wheelLevelContent", {200, R"({"code":0,"data":[1]})"});
  Outcome out;
  Send<WheelLevelContentApi>([](auto& a) { a.Request(5, false); })(owner_, out);
  ASSERT_TRUE(PumpFramesUntil([&] { return out.Any(); }));
  const std::string key = Md5Hex(server_.base_url() + "/content/wheelLevelContent?");
  EXPECT_EQ(ResponseCache::Instance().ExpiryOf(key), kNow + 600);
  auto stored = ResponseCache::Instance().ReadCache(key);
  ASSERT_TRUE(stored.has_value());
  EXPECT_NE(stored->find(out.successes.at(0)), std::string::npos);
}

TEST_F(ServerEndpointsTest, RefusedPackRenewedByReSaveCacheKeepsTheOldPack) {
  bool refuse = false;
  server_.Handle("GET", "/cont/levscon", [&](const StandInRequest&) {
    return refuse ? StandInReply{200, R"({"code":120,"msg":"same"})"}
                  : StandInReply{200, R"({"code":0,"data":{"pack":"old"}})"};
  });
  Outcome first;
  Send<LevelContentApi>([](auto& a) { a.Request(1, 2.f, false); })(owner_, first);
  ASSERT_TRUE(PumpFramesUntil([&] { return first.Any(); }));
  ASSERT_EQ(first.successes.size(), 1u);
  const std::string old_pack = first.successes[0];

  DeviceClock::SetFixed((kNow + 500) * 1000);
  refuse = true;
  Outcome refused;
  {
    LevelContentApi api(owner_);
    Wire(api, refused);
    api.OnOtherParm = [&](HttpClient* client, int code) {
      refused.refusals.push_back(code);
      LevelContentApi::ReSaveCache(client);
    };
    api.Request(9, 2.f, true);
  }
  ASSERT_TRUE(PumpFramesUntil([&] { return !refused.refusals.empty(); }));
  EXPECT_EQ(refused.errors, (std::vector<std::pair<std::string, int>>{{"same", 120}}));
  EXPECT_EQ(refused.refusals, std::vector<int>{120});

  // Past the first lifetime, the old pack is still served, fresh until 600 s after the renewal.
  DeviceClock::SetFixed((kNow + 1000) * 1000);
  Outcome later;
  Send<LevelContentApi>([](auto& a) { a.Request(3, 2.f, false); })(owner_, later);
  ASSERT_EQ(later.restored.size(), 1u);
  EXPECT_NE(later.restored[0].find(old_pack), std::string::npos);
  const std::string key = Md5Hex(server_.base_url() + "/cont/levscon?score=2");
  EXPECT_EQ(ResponseCache::Instance().ExpiryOf(key), kNow + 500 + 600);
}

TEST_F(ServerEndpointsTest, WallpaperKeyFindsTheStoredReplyAfterItExpires) {
  server_.Reply("GET", "/event/wallpaperList", {200, R"({"code":0,"data":{"lists":[]}})"});
  Outcome out;
  std::string key;
  {
    WallpaperListApi api(owner_);
    Wire(api, out);
    key = api.GetCacheFileName();
    api.Request();
  }
  ASSERT_TRUE(PumpFramesUntil([&] { return out.Any(); }));
  EXPECT_EQ(key, Md5Hex(server_.base_url() + "/event/wallpaperList"));
  EXPECT_EQ(ResponseCache::Instance().ExpiryOf(key), kNow + 172800);
  DeviceClock::SetFixed((kNow + 172801) * 1000);
  EXPECT_FALSE(ResponseCache::Instance().ReadCache(key).has_value());
  EXPECT_TRUE(ResponseCache::Instance().ReadCache(key, true).has_value());
}

TEST_F(ServerEndpointsTest, TeamSaveReadsTheNewTeamId) {
  struct Case {
    const char* name;
    std::string reply;
    int want;
  };
  const Case cases[] = {
      {"id", Base64Encode(R"({"code":0,"data":{"teamId":17}})"), 17},
      {"id as text", Base64Encode(R"({"data":{"teamId":"23"}})"), 23},
      {"missing id", Base64Encode(R"({"data":{}})"), 0},
      {"missing data", Base64Encode(R"({"code":0})"), 0},
      {"not JSON", Base64Encode("<html>"), 0},
      {"not decodable", "%%%", 0},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TeamSaveApi::ParseResponse(c.reply), c.want);
  }
  AppGlobals::PlatformAPI.reset();
  EXPECT_EQ(TeamSaveApi::ParseResponse(cases[0].reply), 0);
}

}  // namespace
}  // namespace qv
