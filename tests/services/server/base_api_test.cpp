/*
 * Checks how BaseAPI turns a server's reply into callbacks. A request is first answered from the
 * response cache if a fresh entry exists and is not bypassed; otherwise it goes out with its
 * headers, and the reply is decoded if needed, parsed and sorted by its code into success, refusal
 * or error. Only a success may be saved for later. Domain, platform bridge, clock, data folder and
 * log sink are global state, so the fixture sets them before each test and puts them back or
 * clears them after it. Replies arrive while frames are pumped, so tests wait on an Outcome that
 * the callbacks fill in.
 */
#include "services/server/base_api.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/net/http_client.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/util/log.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/server/response_cache.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using test::PumpFramesUntil;
using test::StandInReply;

// In seconds, as cache expiry times are. The device clock takes milliseconds, hence the factor of
// 1000 wherever it is set.
constexpr int64_t kNow = 1'700'000'000;

// Stands in for the platform: tests choose the header it supplies and whether decoding works, and
// read back the events reported to it.
class FakeBridge : public PlatformBridge {
 public:
  std::optional<std::string> header;
  bool can_decode = true;
  std::vector<std::string> realtime_events;

  std::optional<std::string> GetHttpHeader() override { return header; }
  // The client passes an encoded reply on as Base64 text, so undoing that is all the decoding
  // needed here. An empty optional means that decoding failed.
  std::optional<std::string> eud(std::string_view payload) override {
    if (!can_decode) return std::nullopt;
    return Base64Decode(payload);
  }
  void ReportRealTimeEvent(std::string_view category, std::string_view action,
                           std::string_view label) override {
    // The three parts are joined with slashes, so an event with an empty label ends in one, as in
    // "api/parse error/".
    realtime_events.push_back(std::string(category) + "/" + std::string(action) + "/" +
                              std::string(label));
  }
};

// What one request reported.
struct Outcome {
  std::vector<std::string> successes;
  std::vector<std::pair<std::string, int>> errors;
  std::vector<int> refusals;
  std::vector<std::string> restored;
  bool refusal_had_client = false;
  // Refusals need no check of their own, because a refusal reports through OnError as well.
  bool Any() const { return !successes.empty() || !errors.empty() || !restored.empty(); }
};

// Global because the log sink captures nothing. SetUp empties it, so each test sees only its own
// lines.
std::vector<std::string> g_log;

class BaseApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DeviceClock::SetFixed(kNow * 1000);
    DataFolder::Set(dir_.path());
    // The old domain is saved before it is replaced, so that TearDown can restore it. The new one
    // ends in a slash, which is why the tests give paths without a leading one.
    saved_domain_ = AppGlobals::Domain;
    AppGlobals::Domain = server_.base_url() + "/";
    bridge_ = std::make_shared<FakeBridge>();
    AppGlobals::PlatformAPI = bridge_;
    owner_ = SceneObject::Create("api-owner");
    g_log.clear();
    Log::SetEnabled(true);
    Log::SetSink([](LogLevel, const std::string& line) { g_log.push_back(line); });
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Log::SetEnabled(false);
    AppGlobals::PlatformAPI.reset();
    AppGlobals::Domain = saved_domain_;
    DeviceClock::Set({});
    DataFolder::Set("");
    Engine::Reset();
  }

  // A request object wired to `out`; the caller may set flags before Send.
  std::unique_ptr<BaseAPI> MakeApi(Outcome& out, SceneObject* owner = nullptr) {
    // The callbacks hold a reference to out, so the Outcome must live until the last of them can
    // run. The tests declare it before the request for that reason.
    auto api = std::make_unique<BaseAPI>(owner ? owner : owner_);
    api->OnSuccess = [&out](const std::string& text) { out.successes.push_back(text); };
    api->OnError = [&out](const std::string& msg, int code) { out.errors.emplace_back(msg, code); };
    api->OnOtherParm = [&out](HttpClient* client, int code) {
      out.refusals.push_back(code);
      out.refusal_had_client = client != nullptr;
    };
    api->OnCacheRestore = [&out](const std::string& text) { out.restored.push_back(text); };
    return api;
  }

  // An ASSERT in a helper leaves only the helper, not the test, so callers still check the number
  // of answers before reading the first one.
  void SendAndWait(BaseAPI& api, const HttpRequestBuilder& b, Outcome& out) {
    api.SendRequest(b);
    ASSERT_TRUE(PumpFramesUntil([&] { return out.Any(); }));
  }

  test::TempFolder dir_;
  test::StandInServer server_;
  std::string saved_domain_;
  std::shared_ptr<FakeBridge> bridge_;
  SceneObject* owner_ = nullptr;
};

TEST_F(BaseApiTest, RepliesReachTheRightCallback) {
  struct Case {
    const char* name;
    StandInReply reply;
    bool want_success;
    std::string want_msg;
    int want_code;
    bool want_refusal;
  };
  // A reply without a code, or with "0" as text, is a success; any other code is a refusal
  // carrying the server's message. Failures that have no code from the server report 0. The
  // oversized body holds as many x characters as the cap allows, so the JSON around them takes it
  // over. The two replies with status 200 that cannot be parsed account for the two events checked
  // at the end.
  const Case cases[] = {
      {"success", {200, R"({"code":0,"msg":"","data":{"a":1}})"}, true, "", 0, false},
      {"no code is a success", {200, R"({"data":[1,2]})"}, true, "", 0, false},
      {"code as numeric text", {200, R"({"code":"0","data":{}})"}, true, "", 0, false},
      {"refusal", {200, R"({"code":120,"msg":"team full"})"}, false, "team full", 120, true},
      {"negative code", {200, R"({"code":-1,"msg":"broken"})"}, false, "broken", -1, true},
      {"empty reply", {200, ""}, false, "Data is empty!", 0, false},
      {"not JSON", {200, "<html>gateway</html>", "text/html"}, false, "parse error", 0, false},
      {"cut-off JSON", {200, R"({"code":0,"data":{"a")"}, false, "parse error", 0, false},
      {"server error", {500, R"({"code":0})"}, false, "HTTP error 500", 0, false},
      {"larger than the reply cap",
       {200, R"({"code":0,"data":")" + std::string(HttpClient::kDefaultMaxReplyBytes, 'x') + "\"}"},
       false,
       "reply larger than " + std::to_string(HttpClient::kDefaultMaxReplyBytes) + " bytes",
       0,
       false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own path and with it its own cache entry, so a reply saved by one case
    // cannot answer the next.
    std::string path = "/case" + std::to_string(n++);
    server_.Reply("GET", path, c.reply);
    Outcome out;
    auto api = MakeApi(out);
    // Saving is switched on for the failures too. Otherwise an empty cache would not show that bad
    // replies are kept out of it.
    api->IsSaveCache = true;
    HttpRequestBuilder b = HttpRequestBuilder().Path(path.substr(1));
    SendAndWait(*api, b, out);
    if (c.want_success) {
      ASSERT_EQ(out.successes.size(), 1u);
      // The callback gets the body as text exactly as received, not a parsed or rewritten form.
      EXPECT_EQ(out.successes[0], c.reply.body);
      EXPECT_TRUE(out.errors.empty());
      EXPECT_TRUE(ResponseCache::Instance().ReadCache(BaseAPI::GetCacheFileName(b)).has_value());
    } else {
      EXPECT_TRUE(out.successes.empty());
      ASSERT_EQ(out.errors.size(), 1u);
      EXPECT_EQ(out.errors[0].first, c.want_msg);
      EXPECT_EQ(out.errors[0].second, c.want_code);
      EXPECT_FALSE(ResponseCache::Instance().ReadCache(BaseAPI::GetCacheFileName(b), true));
    }
    // OnOtherParm runs only when the server itself refused, which lets a caller tell that from a
    // failure with code 0.
    EXPECT_EQ(out.refusals, c.want_refusal ? std::vector<int>{c.want_code} : std::vector<int>{});
    if (c.want_refusal) {
      EXPECT_TRUE(out.refusal_had_client);
    }
  }
  // Only the unreadable replies were reported.
  EXPECT_EQ(bridge_->realtime_events,
            (std::vector<std::string>{"api/parse error/", "api/parse error/"}));
}

TEST_F(BaseApiTest, UnreadableReplyDropsTheStaleCacheEntry) {
  server_.Reply("GET", "/stale", {200, "not json"});
  HttpRequestBuilder b = HttpRequestBuilder().Path("stale");
  std::string k = BaseAPI::GetCacheFileName(b);
  // A good entry is put in place first, so its absence at the end can only come from the
  // unreadable reply.
  ResponseCache::Instance().SaveCache(k, R"({"code":0})");
  Outcome out;
  auto api = MakeApi(out);
  api->IsSaveCache = true;
  // Without this the saved entry would answer and the server would never be asked.
  api->ForceRequest = true;
  SendAndWait(*api, b, out);
  EXPECT_EQ(out.errors, (std::vector<std::pair<std::string, int>>{{"parse error", 0}}));
  EXPECT_FALSE(ResponseCache::Instance().ReadCache(k, true).has_value());
}

TEST_F(BaseApiTest, TransportFailureIsCodeZero) {
  {
    // The server exists just long enough to lend its address. After the block nothing listens
    // there, so the connection fails.
    test::StandInServer gone;
    AppGlobals::Domain = gone.base_url();
  }
  Outcome out;
  auto api = MakeApi(out);
  SendAndWait(*api, HttpRequestBuilder().Path("x"), out);
  ASSERT_EQ(out.errors.size(), 1u);
  // The wording depends on the platform, so only its presence is checked.
  EXPECT_FALSE(out.errors[0].first.empty());
  EXPECT_EQ(out.errors[0].second, 0);
  EXPECT_TRUE(out.refusals.empty());
}

TEST_F(BaseApiTest, FreshCacheAnswersAtOnceAndForceRequestRefreshesIt) {
  // The count is also put into the reply, so the data shows which fetch a text came from.
  int served = 0;
  server_.Handle("GET", "/levs", [&](const test::StandInRequest&) {
    ++served;
    return StandInReply{200, R"({"code":0,"data":)" + std::to_string(served) + "}"};
  });
  // Only vid differs between the calls. It is left out of the cache name, so all five requests
  // share one entry.
  auto builder = [](int vid) {
    return HttpRequestBuilder().Path("levs").Param("p", 1).Param("vid", vid);
  };

  Outcome first;
  auto api = MakeApi(first);
  api->IsSaveCache = true;
  api->Expired = 600;
  SendAndWait(*api, builder(1), first);
  ASSERT_EQ(first.successes, std::vector<std::string>{R"({"code":0,"data":1})"});
  EXPECT_EQ(ResponseCache::Instance().ExpiryOf(BaseAPI::GetCacheFileName(builder(1))), kNow + 600);

  // Another vid is the same cache entry; the answer comes inside SendRequest, with its line break.
  Outcome second;
  auto cached = MakeApi(second);
  cached->IsSaveCache = true;
  // No frames are pumped before the checks, so the answer must arrive within the call, and through
  // OnCacheRestore, not OnSuccess.
  cached->SendRequest(builder(2));
  EXPECT_EQ(second.restored, std::vector<std::string>{"{\"code\":0,\"data\":1}\n"});
  EXPECT_TRUE(second.successes.empty());

  // After a restart the index still knows the entry.
  DataFolder::Set(dir_.path());
  Outcome third;
  auto again = MakeApi(third);
  again->IsSaveCache = true;
  again->SendRequest(builder(3));
  EXPECT_EQ(third.restored.size(), 1u);
  EXPECT_EQ(served, 1);

  Outcome forced;
  auto force = MakeApi(forced);
  force->IsSaveCache = true;
  // A forced request skips the reading but still writes: the entry now holds data 2. No Expired is
  // set this time, so the default lifetime replaces the 600 seconds.
  force->ForceRequest = true;
  SendAndWait(*force, builder(4), forced);
  EXPECT_EQ(forced.successes, std::vector<std::string>{R"({"code":0,"data":2})"});
  EXPECT_EQ(ResponseCache::Instance().ReadCache(BaseAPI::GetCacheFileName(builder(1))),
            "{\"code\":0,\"data\":2}\n");
  EXPECT_EQ(ResponseCache::Instance().ExpiryOf(BaseAPI::GetCacheFileName(builder(1))),
            kNow + ResponseCache::DEFAULT_CACHE_TIME);

  // Expired: back to the network.
  DeviceClock::SetFixed((kNow + ResponseCache::DEFAULT_CACHE_TIME + 1) * 1000);
  Outcome late;
  auto expired = MakeApi(late);
  expired->IsSaveCache = true;
  SendAndWait(*expired, builder(5), late);
  EXPECT_EQ(late.successes.size(), 1u);
  EXPECT_EQ(served, 3);
}

TEST_F(BaseApiTest, BasicInfoHeaderComesFromThePlatform) {
  server_.Reply("GET", "/h", {200, R"({"code":0})"});
  for (std::optional<std::string> header :
       {std::optional<std::string>("uid=7&v=1"), std::optional<std::string>(""),
        std::optional<std::string>()}) {
    bridge_->header = header;
    Outcome out;
    auto api = MakeApi(out);
    SendAndWait(*api, HttpRequestBuilder().Path("h"), out);
    auto seen = server_.Requests().back();
    // An empty header text is treated like none at all: the field is left out, not sent empty.
    EXPECT_EQ(seen.headers.count("basic-info"), header && !header->empty() ? 1u : 0u);
    if (header && !header->empty()) {
      EXPECT_EQ(seen.Header("basic-info"), *header);
    }
  }
}

TEST_F(BaseApiTest, EncodedRepliesAreDecodedButHandedOnAsReceived) {
  const std::string raw = R"({"code":0,"data":{"lv":3}})";
  server_.Reply("GET", "/enc", {200, raw, "application/octet-stream"});
  server_.Reply("GET", "/encbad", {200, R"({"code":7,"msg":"no"})", "application/octet-stream"});
  Outcome out;
  auto api = MakeApi(out);
  // The code is checked on the decoded text, but the caller gets the text still encoded and has to
  // decode it for itself. That is why the success below equals the Base64 form of the raw JSON.
  api->isEncode = true;
  SendAndWait(*api, HttpRequestBuilder().Path("enc"), out);
  EXPECT_EQ(out.successes, std::vector<std::string>{Base64Encode(raw)});

  Outcome refused;
  auto api2 = MakeApi(refused);
  api2->isEncode = true;
  SendAndWait(*api2, HttpRequestBuilder().Path("encbad"), refused);
  // The refusal code can be seen only after decoding, so code 7 shows that decoding comes before
  // the reply is sorted.
  EXPECT_EQ(refused.errors, (std::vector<std::pair<std::string, int>>{{"no", 7}}));

  // Covers a decoder that fails and a platform that is missing, which must give the same error.
  // The fixture's own pointer keeps the fake alive in the second round, after the global one has
  // been dropped.
  for (bool platform_missing : {false, true}) {
    bridge_->can_decode = false;
    if (platform_missing) AppGlobals::PlatformAPI.reset();
    Outcome failed;
    auto api3 = MakeApi(failed);
    api3->isEncode = true;
    SendAndWait(*api3, HttpRequestBuilder().Path("enc"), failed);
    EXPECT_EQ(failed.errors, (std::vector<std::pair<std::string, int>>{{"encode fail", 1}}));
  }
}

TEST_F(BaseApiTest, OwnerGoneBeforeTheReplyCallsNothing) {
  server_.Reply("POST", "/slow", {200, R"({"code":0})", "application/json", /*hang=*/true});
  SceneObject* owner = SceneObject::Create("dialog");
  Outcome out;
  {
    // The request object dies at the end of the block while its reply is still held back. The
    // request goes on without it, so what decides about the callbacks is the owner.
    auto api = MakeApi(out, owner);
    api->SendRequest(HttpRequestBuilder().Path("slow").Method(HttpMethodKind::Post).Body("{}"));
  }  // the request object itself may go at once
  ASSERT_TRUE(PumpFramesUntil([&] { return server_.RequestCount() == 1; }));
  SceneObject::Destroy(owner);
  // A second request with a living owner waits on the same path. Once it has been answered after
  // the release, the first reply has had its chance too, and silence from it means something.
  Outcome witness;
  auto live = MakeApi(witness);
  live->SendRequest(HttpRequestBuilder().Path("slow").Method(HttpMethodKind::Post).Body("{}"));
  ASSERT_TRUE(PumpFramesUntil([&] { return server_.RequestCount() == 2; }));
  server_.ReleaseHanging();
  ASSERT_TRUE(PumpFramesUntil([&] { return witness.Any(); }));
  // Some more frames, in case the reply to the destroyed owner comes after the witness's.
  test::PumpFrames(5);
  EXPECT_EQ(witness.successes.size(), 1u);
  EXPECT_FALSE(out.Any());
}

TEST_F(BaseApiTest, PostsItsBodyAndRunsOnPostButNeverLogsIt) {
  const std::string body = R"({"name":"Ada Quill","email":"ada@example.com","msg":"hi"})";
  // Two ways to fail are tried, a server error and a reply that cannot be parsed, since errors are
  // where a request is likely to be logged with its details.
  server_.Reply("POST", "/bottle", {500, "<html>oops</html>", "text/html"});
  server_.Reply("POST", "/bottle2", {200, "<html>oops</html>", "text/html"});
  for (const char* path : {"bottle", "bottle2"}) {
    Outcome out;
    int posts = 0;
    auto api = MakeApi(out);
    api->OnPost = [&] { ++posts; };
    SendAndWait(*api,
                HttpRequestBuilder()
                    .Path(path)
                    .Method(HttpMethodKind::Post)
                    .Body(body)
                    .ContentType("application/json"),
                out);
    // OnPost runs once per request, even though both requests end in an error.
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(server_.Requests().back().body, body);
  }
  for (const auto& line : g_log) {
    EXPECT_EQ(line.find("ada@example.com"), std::string::npos) << line;
    EXPECT_EQ(line.find("Ada Quill"), std::string::npos) << line;
  }
  // With an empty log the loop above would check nothing and still pass.
  EXPECT_FALSE(g_log.empty());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The session token goes to the configured server's origin only: not to another base address,
// and not along a redirect that leaves the origin (http from https, another host or port).
TEST_F(BaseApiTest, TheSessionTokenNeverLeavesTheServersOrigin) {
  UserSession::SaveSessionToken("secret-session");
  test::StandInServer other;
  other.Reply("GET", "/landing", {200, R"({"code":0,"data":{}})"});
  // The server sends the client on to the other one, which has a valid reply waiting. Were the
  // redirect followed, the request would succeed, so the error shows that it was stopped.
  server_.Reply("GET", "/away", {302, "", "text/plain", false, other.base_url() + "/landing"});
  server_.Reply("GET", "/moved", {301, "", "text/plain", false, server_.base_url() + "/here"});
  server_.Reply("GET", "/here", {200, R"({"code":0,"data":{"moved":1}})"});

  Outcome away;
  auto api = MakeApi(away);
  SendAndWait(*api, HttpRequestBuilder().Path("away"), away);
  ASSERT_EQ(away.errors.size(), 1u);
  EXPECT_NE(away.errors[0].first.find("another origin"), std::string::npos) << away.errors[0].first;

  Outcome moved;
  auto same = MakeApi(moved);
  SendAndWait(*same, HttpRequestBuilder().Path("moved"), moved);
  ASSERT_EQ(moved.successes.size(), 1u) << "a redirect within the origin is followed";
  bool token_on_same_origin = false;
  for (const auto& r : server_.Requests()) {
    // The token has to be sent again after a redirect that stays on the same server, or signed-in
    // requests would lose their session there.
    if (r.path == "/here") token_on_same_origin = r.Header("session-token") == "secret-session";
  }
  EXPECT_TRUE(token_on_same_origin);

  Outcome direct;
  auto elsewhere = MakeApi(direct);
  // Here the builder names the other server directly. The request is allowed and succeeds, but it
  // must go out without the token.
  SendAndWait(*elsewhere, HttpRequestBuilder(other.base_url()).Path("landing"), direct);
  ASSERT_EQ(direct.successes.size(), 1u);
  for (const auto& r : other.Requests()) {
    EXPECT_EQ(r.Header("session-token"), "") << r.target;
  }
  // The direct request is the only one this server may see. A followed redirect would have made it
  // two.
  EXPECT_EQ(other.RequestCount(), 1) << "the cross-origin redirect was not followed";
  // TearDown does not clear the preferences, so they are emptied here to keep the token out of
  // later tests.
  PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace qv
