// Hosts that do not answer, as HttpClient reports them: one warning however many requests fail,
// the doubling retry wait of requests that hold while the host is away (on the engine's clock),
// and the way back once it answers.
#include "engine/net/host_reachability.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"

namespace qv {
namespace {

using test::PumpFramesUntil;
using test::StandInReply;
using test::StandInServer;

struct Line {
  LogLevel level;
  std::string text;
};

// Capture is a plain function without a fixture to write to, so the lines live in a static. It
// outlasts each test, which is why SetUp empties it.
std::vector<Line>& Lines() {
  static std::vector<Line> lines;
  return lines;
}

void Capture(LogLevel level, const std::string& text) { Lines().push_back({level, text}); }

// Takes every level other than kInfo, so an error would show up here too and break the expected
// counts.
std::vector<std::string> Warnings() {
  std::vector<std::string> out;
  for (const Line& l : Lines()) {
    if (l.level != LogLevel::kInfo) out.push_back(l.text);
  }
  return out;
}

// Counts lines that contain the text, not how often it occurs within a line.
int InfoLinesWith(const std::string& part) {
  int n = 0;
  for (const Line& l : Lines()) n += l.level == LogLevel::kInfo && l.text.find(part) != l.text.npos;
  return n;
}

// Held through a shared pointer by both the test and the callbacks, so it stays valid whichever of
// them lets go last.
struct Result {
  bool done = false;
  bool ok = false;
  bool unreachable = false;
  std::string error;
};

class HostReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Lines().clear();
    // The sink is set after the reset and the clearing, so the list holds only what the test
    // itself causes. TearDown removes it before its own reset for the same reason.
    Log::SetSink(&Capture);
    owner_ = SceneObject::Create("owner");
    // A port that was just free: nothing listens there until a test brings a server up on it.
    StandInServer gone;
    // The temporary server closes when SetUp returns. Its port number stays known, so a test can
    // later open a server at the very address that was refused before.
    port_ = gone.port();
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Engine::Reset();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }

  // Sends one request and returns at once; the result fills in while frames are pumped. An empty
  // url means the test's own port. The callbacks are set before Request, and the client is read
  // through a Ref inside the error callback.
  std::shared_ptr<Result> Send(bool hold = true, const std::string& url = {}) {
    HttpRequest request;
    request.url = url.empty() ? Url() : url;
    request.hold_while_unreachable = hold;
    auto result = std::make_shared<Result>();
    HttpClient* client = HttpClient::Create(owner_, std::move(request));
    Ref<HttpClient> ref(client);
    client->OnSuccess = [result] { result->done = result->ok = true; };
    client->OnError = [result, ref] {
      result->done = true;
      result->unreachable = ref->Unreachable();
      result->error = ref->ErrorMsg();
    };
    client->Request();
    return result;
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the reply
  // never comes, the caller still gets a result, with done false.
  std::shared_ptr<Result> SendAndWait(bool hold = true, const std::string& url = {}) {
    auto result = Send(hold, url);
    EXPECT_TRUE(PumpFramesUntil([&] { return result->done; }));
    return result;
  }

  // Engine time passes with nothing in flight.
  static void Pass(double seconds) {
    constexpr float kDt = 0.05f;
    // The 0.5 rounds to the nearest step. 0.05f is slightly above 0.05, so 1.5 s divided by it is
    // just under 30 and would be cut to 29 steps without it.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) Engine::Get().Step(kDt);
  }

  double Wait() const { return HostReachability::SecondsToWait(Url()); }

  SceneObject* owner_ = nullptr;
  int port_ = 0;
};

// Ten requests fail: four in flight together, three sent one after another without holding, and
// three held back. Each leaves its own info line, but only one warning names the host.
TEST_F(HostReachabilityTest, ManyFailedRequestsGiveOneWarning) {
  HostReachability::Name(Url(), "game server at test");
  std::vector<std::shared_ptr<Result>> results;
  // Several at once, then more that do not hold, then held ones during the wait.
  for (int i = 0; i < 4; ++i) results.push_back(Send(false));
  ASSERT_TRUE(PumpFramesUntil([&] {
    for (const auto& r : results) {
      if (!r->done) return false;
    }
    return true;
  }));
  for (int i = 0; i < 3; ++i) results.push_back(SendAndWait(false));
  for (int i = 0; i < 3; ++i) results.push_back(SendAndWait(true));

  for (const auto& r : results) {
    EXPECT_FALSE(r->ok);
    EXPECT_TRUE(r->unreachable) << r->error;
  }
  EXPECT_EQ(Warnings(),
            std::vector<std::string>{"game server at test not reachable; online features off "
                                     "until it is"});
  EXPECT_EQ(InfoLinesWith("HTTP request failed"), static_cast<int>(results.size()));
  // Requests out together, or not held, do not lengthen the first wait.
  EXPECT_GT(Wait(), 1.0);
  EXPECT_LE(Wait(), HostReachability::kFirstWaitSeconds);
}

// Walks one host through the cycle: the first failure sets 2 s, a failed retry 4 s, and a reply
// clears it. The passes of 1.5 + 0.6 s and 3.5 + 0.6 s stop just before and then just after each
// wait is over.
TEST_F(HostReachabilityTest, HeldRequestsWaitOutADoublingWaitThatASuccessResets) {
  ASSERT_TRUE(SendAndWait()->unreachable);
  ASSERT_TRUE(HostReachability::IsUnreachable(Url()));
  EXPECT_NEAR(Wait(), 2, 0.1);

  Pass(1.5);
  auto early = SendAndWait();
  EXPECT_TRUE(early->unreachable);
  EXPECT_NE(early->error.find("not sent"), std::string::npos) << early->error;
  EXPECT_NEAR(Wait(), 0.5, 0.1) << "a request held back is no attempt";

  Pass(0.6);
  auto retry = SendAndWait();
  EXPECT_EQ(retry->error.find("not sent"), std::string::npos) << "the wait is over: it is sent";
  EXPECT_NEAR(Wait(), 4, 0.1) << "a failed retry doubles the wait";

  // The host answers from here on, but nothing tells the client so. The 4 s wait runs on, and only
  // a request that is really sent can find out.
  StandInServer up(port_);
  up.Reply("GET", "/ping", StandInReply{200, "pong", "text/plain"});
  Pass(3.5);
  EXPECT_TRUE(SendAndWait()->unreachable);
  EXPECT_EQ(up.RequestCount(), 0) << "nothing is sent before the wait is over";

  Pass(0.6);
  EXPECT_TRUE(SendAndWait()->ok);
  EXPECT_EQ(up.RequestCount(), 1) << "one request once it is over";
  EXPECT_FALSE(HostReachability::IsUnreachable(Url()));
  EXPECT_EQ(InfoLinesWith("reachable again"), 1);
  EXPECT_TRUE(SendAndWait()->ok) << "after a reply nothing waits";
  EXPECT_EQ(up.RequestCount(), 2);

  up.Stop();
  EXPECT_TRUE(SendAndWait()->unreachable);
  // This is a first failure again. Had the two earlier failures still counted, this third one
  // would give 8 s.
  EXPECT_NEAR(Wait(), 2, 0.1) << "the reply reset the doubling";
  EXPECT_EQ(Warnings().size(), 2u) << "one warning for each time it went away";

  // It differs from the absent host only in its port, which shows that the waits are kept per
  // origin and not per machine.
  StandInServer other;
  other.Reply("GET", "/ping", StandInReply{200, "pong", "text/plain"});
  EXPECT_TRUE(SendAndWait(true, other.base_url() + "/ping")->ok) << "only the absent host waits";
  EXPECT_EQ(other.RequestCount(), 1);
  EXPECT_TRUE(HostReachability::IsUnreachable(Url()));
}

// A reply of 500 and a timeout after connecting are both errors, yet neither marks the host as
// unreachable. Each is logged as a warning of its own, while the failures of an unreachable host
// go to the info level.
TEST_F(HostReachabilityTest, AServerThatAnswersBadlyIsStillReachable) {
  StandInServer server;
  server.Reply("GET", "/broken", StandInReply{500, "down", "text/plain"});
  server.Reply("GET", "/slow", StandInReply{200, "late", "text/plain", /*hang=*/true});
  struct Case {
    const char* path;
    double timeout;
  };
  for (const Case& c : {Case{"/broken", 15}, Case{"/slow", 0.3}}) {
    SCOPED_TRACE(c.path);
    Lines().clear();
    HttpRequest request;
    request.url = server.base_url() + c.path;
    request.timeout_seconds = c.timeout;
    request.hold_while_unreachable = true;
    // Starts as true so that the check below passes only if the callback really reported false.
    bool done = false, unreachable = true;
    // The request is copied here, not moved, because its url is read again after the reply.
    HttpClient* client = HttpClient::Create(owner_, request);
    Ref<HttpClient> ref(client);
    client->OnError = [&, ref] {
      done = true;
      unreachable = ref->Unreachable();
    };
    client->Request();
    ASSERT_TRUE(PumpFramesUntil([&] { return done; }));
    EXPECT_FALSE(unreachable);
    EXPECT_FALSE(HostReachability::IsUnreachable(request.url));
    ASSERT_EQ(Warnings().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(Warnings()[0].rfind("HTTP request failed: ", 0), 0u) << Warnings()[0];
  }
  // Lets go of the /slow reply that the server is still holding, long after its client gave up at
  // 0.3 s.
  server.ReleaseHanging();
}

// The wait is 2 to the power of the failures: 7 give 128, while 8 would give 256 and are cut to
// 240. The case of 1000 checks that a long absence stays at the cap.
TEST(HostReachabilityRules, WaitsDoubleUpToTheCap) {
  const std::pair<int, double> cases[] = {{0, 0},   {1, 2},   {2, 4},   {3, 8},
                                          {7, 128}, {8, 240}, {9, 240}, {1000, 240}};
  for (const auto& [failures, wait] : cases) {
    EXPECT_DOUBLE_EQ(HostReachability::WaitAfterFailures(failures), wait) << failures;
  }
}

// Scheme and host are put in lower case and the port is kept, while the path, query and fragment
// are cut off, even where a query or fragment follows the host directly with no slash between.
TEST(HostReachabilityRules, OriginsNameSchemeHostAndPort) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
      {"HTTPS://Pictures.Example/a/b.png?x=1", "https://pictures.example"},
      {"http://host:1?q", "http://host:1"},
      {"http://host#frag", "http://host"},
      {"file:///tmp/x.png", ""},
      {"http://", ""},
      {"no address", ""},
  };
  for (const auto& [url, origin] : cases) EXPECT_EQ(HostReachability::OriginOf(url), origin) << url;
}

}  // namespace
}  // namespace qv
