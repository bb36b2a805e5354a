#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/data/codec.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using test::PumpFrames;
using test::PumpFramesUntil;
using test::StandInReply;
using test::StandInServer;

// The counts show a callback that ran twice or not at all. Status and progress start at -1, which
// no test expects, so a value that was never filled in cannot pass for a real one.
struct Outcome {
  int successes = 0;
  int errors = 0;
  std::optional<std::string> data;
  int status = -1;
  std::string error;
  float progress = -1;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    owner_ = SceneObject::Create("owner");
  }
  void TearDown() override { Engine::Reset(); }

  // Creates a client whose callbacks fill `out`.
  HttpClient* Start(HttpRequest request, Outcome& out, bool encode = false) {
    // The returned pointer is good for use right after the call, but the client is gone once its
    // callback has run and frames have passed.
    HttpClient* client = HttpClient::Create(owner_, std::move(request));
    client->IsEncode = encode;
    Ref<HttpClient> ref(client);
    // The Outcome is captured by reference, so it must live until the request has finished, which
    // is why tests declare it before they start and then wait.
    client->OnSuccess = [&out, ref] {
      ++out.successes;
      out.data = ref->Data();
      out.status = ref->Status();
      out.progress = ref->progress();
    };
    client->OnError = [&out, ref] {
      ++out.errors;
      out.data = ref->Data();
      out.status = ref->Status();
      out.error = ref->ErrorMsg();
    };
    client->Request();
    return client;
  }

  bool Finished(const Outcome& o) { return o.successes + o.errors > 0; }

  StandInServer server_;
  SceneObject* owner_ = nullptr;
};

// A GET drops its body, and a POST that has both a body and a form sends the body alone, which the
// empty parts list confirms. The PUT body contains a zero byte and a byte above 127, so its length
// is given explicitly; otherwise the string would stop after the first letter.
TEST_F(HttpClientTest, MethodsCarryTheirBodies) {
  server_.Reply("GET", "/g", {200, "got"});
  server_.Reply("POST", "/p", {200, "posted"});
  server_.Reply("PUT", "/u", {200, "put"});
  struct Case {
    HttpMethod method;
    std::string path;
    std::string body;
    std::vector<HttpFormSection> form;
    std::string want_method;
    std::string want_body;  // as the server saw it
    std::string want_reply;
  };
  const Case cases[] = {
      {HttpMethod::kGet, "/g", "ignored", {}, "GET", "", "got"},
      {HttpMethod::kPost, "/p", "{\"a\":1}", {{"x", "1", "", ""}}, "POST", "{\"a\":1}", "posted"},
      {HttpMethod::kPut,
       "/u",
       std::string("b\0y\xfft", 5),
       {},
       "PUT",
       std::string("b\0y\xfft", 5),
       "put"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want_method);
    Outcome out;
    HttpRequest r;
    r.method = c.method;
    r.url = server_.base_url() + c.path;
    r.body = c.body;
    r.form = c.form;
    Start(r, out);
    ASSERT_TRUE(PumpFramesUntil([&] { return Finished(out); }));
    EXPECT_EQ(out.successes, 1);
    EXPECT_EQ(out.data, c.want_reply);
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.progress, 1.f);
    // The cases run one at a time, so the last request on record is the one just finished.
    auto seen = server_.Requests().back();
    EXPECT_EQ(seen.method, c.want_method);
    EXPECT_EQ(seen.body, c.want_body);
    EXPECT_TRUE(seen.parts.empty());
  }
}

// With a form and no body the request goes out as multipart. A section with a file name and type
// must arrive with both, and the six bytes of the picture, a zero among them, must arrive
// unchanged.
TEST_F(HttpClientTest, MultipartSectionsArriveWithNamesAndFiles) {
  server_.Reply("POST", "/up", {200, "ok"});
  HttpRequest r;
  r.method = HttpMethod::kPost;
  r.url = server_.base_url() + "/up";
  r.form = {{"uid", "42", "", ""}, {"pic", std::string("\x89PNG\0\1", 6), "a.png", "image/png"}};
  Outcome out;
  Start(r, out);
  ASSERT_TRUE(PumpFramesUntil([&] { return Finished(out); }));
  ASSERT_EQ(out.successes, 1);
  auto seen = server_.Requests().back();
  EXPECT_NE(seen.Header("content-type").find("multipart/form-data"), std::string::npos);
  ASSERT_EQ(seen.parts.size(), 2u);
  // Sections are looked up by name, so the test does not depend on the order in which they arrive.
  std::map<std::string, test::StandInPart> parts;
  for (auto& p : seen.parts) parts[p.name] = p;
  EXPECT_EQ(parts["uid"].data, "42");
  EXPECT_EQ(parts["pic"].data, std::string("\x89PNG\0\1", 6));
  EXPECT_EQ(parts["pic"].file_name, "a.png");
  EXPECT_EQ(parts["pic"].content_type, "image/png");
}

// The names are deliberately not in alphabetical order, so sorting them on the way would fail the
// test.
TEST_F(HttpClientTest, HeadersGoOutInTheGivenOrder) {
  server_.Reply("GET", "/h", {200, "{}"});
  HttpRequest r;
  r.url = server_.base_url() + "/h";
  r.headers = {{"Zeta", "1"}, {"Alpha", "two"}, {"Basic-Info", "abc"}, {"Content-Type", "x/y"}};
  Outcome out;
  Start(r, out);
  ASSERT_TRUE(PumpFramesUntil([&] { return Finished(out); }));
  EXPECT_EQ(out.successes, 1);
  std::vector<std::string> ours;
  // Walks the raw lines in the order received and keeps only those that begin with one of our
  // names, because the client may add headers of its own.
  for (const auto& line : server_.Requests().back().HeaderLines()) {
    for (const char* name : {"Zeta:", "Alpha:", "Basic-Info:", "Content-Type:"}) {
      if (line.rfind(name, 0) == 0) ours.push_back(line);
    }
  }
  EXPECT_EQ(ours, (std::vector<std::string>{"Zeta: 1", "Alpha: two", "Basic-Info: abc",
                                            "Content-Type: x/y"}));
}

// A 404 keeps its status, while a refused connection and a timeout have no reply and report 0. The
// 404 did come with a body, but it is not offered as data.
TEST_F(HttpClientTest, FailuresReachOnErrorWithoutData) {
  server_.Reply("GET", "/missing", {404, "nope", "text/plain"});
  server_.Reply("GET", "/slow", {200, "late", "text/plain", /*hang=*/true});
  struct Case {
    std::string name;
    std::string url;
    double timeout;
    int want_status;
  };
  // A port that was just free: nothing listens there.
  std::string closed_url;
  {
    // The server lives only inside this block. Its address is copied out, and the port is closed
    // again before the cases run.
    StandInServer gone;
    closed_url = gone.base_url() + "/x";
  }
  const Case cases[] = {
      {"http 404", server_.base_url() + "/missing", 15, 404},
      {"refused", closed_url, 15, 0},
      {"timeout", server_.base_url() + "/slow", 0.3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest r;
    r.url = c.url;
    r.timeout_seconds = c.timeout;
    Outcome out;
    // The operation is fetched before frames are pumped, since the client removes itself after the
    // callback. The handle can still be asked for the result afterwards.
    AsyncOp op = Start(r, out)->operation();
    ASSERT_TRUE(PumpFramesUntil([&] { return Finished(out); }));
    EXPECT_TRUE(op.failed());
    EXPECT_EQ(out.errors, 1);
    EXPECT_EQ(out.successes, 0);
    EXPECT_FALSE(out.data.has_value());
    EXPECT_EQ(out.status, c.want_status);
    EXPECT_FALSE(out.error.empty());
  }
}

TEST_F(HttpClientTest, EncodedReplyIsBase64OfTheRawBytes) {
  // The length is passed because the first byte is zero: built from the pointer alone, the string
  // would be empty. The other bytes include some that are not valid text, so a conversion on the
  // way would change the Base64.
  const std::string raw("\0\xff\xfe{\"x\"}\n\x80", 9);
  server_.Reply("GET", "/bin", {200, raw, "application/octet-stream"});
  HttpRequest r;
  r.url = server_.base_url() + "/bin";
  Outcome out;
  Start(r, out, /*encode=*/true);
  ASSERT_TRUE(PumpFramesUntil([&] { return Finished(out); }));
  ASSERT_EQ(out.successes, 1);
  EXPECT_EQ(out.data, Base64Encode(raw));
}

TEST_F(HttpClientTest, SendsOnceAndRemovesItselfAfterTheCallback) {
  server_.Reply("POST", "/once", {200, "ok"});
  HttpRequest r;
  r.method = HttpMethod::kPost;
  r.url = server_.base_url() + "/once";
  r.body = "x";
  Outcome out;
  HttpClient* client = HttpClient::Create(owner_, r);
  int posts = 0;
  client->OnPost = [&] { ++posts; };
  client->OnSuccess = [&] { ++out.successes; };
  AsyncOp op = client->operation();
  client->Request();
  // The second call must do nothing: no second OnPost, no second request at the server and no
  // second callback.
  client->Request();
  // Checked before a frame has been pumped, so OnPost has to run within Request itself.
  EXPECT_EQ(posts, 1);
  ASSERT_TRUE(PumpFramesUntil([&] { return Finished(out); }));
  EXPECT_TRUE(op.isDone());
  EXPECT_FALSE(op.failed());
  // Extra frames give a second reply time to show up and the client time to leave its owner, which
  // the checks below rely on.
  PumpFrames(3);
  EXPECT_EQ(out.successes, 1);
  EXPECT_EQ(server_.RequestCount(), 1);
  EXPECT_EQ(owner_->GetComponent<HttpClient>(), nullptr);
}

// Whether the owner is destroyed, switched off or the request aborted, neither callback may run,
// even though the server does answer later. The flag would be set by success and error alike.
TEST_F(HttpClientTest, GoneOrInactiveOwnerGetsNoCallback) {
  server_.Reply("GET", "/held", {200, "ok", "text/plain", /*hang=*/true});
  enum class Ending { kDestroyed, kDeactivated, kAborted };
  for (Ending ending : {Ending::kDestroyed, Ending::kDeactivated, Ending::kAborted}) {
    SCOPED_TRACE(static_cast<int>(ending));
    SceneObject* owner = SceneObject::Create("short-lived");
    HttpRequest r;
    r.url = server_.base_url() + "/held";
    bool called = false;
    HttpClient* client = HttpClient::Create(owner, r);
    client->OnSuccess = [&] { called = true; };
    client->OnError = [&] { called = true; };
    // Counted before sending: the worker thread may deliver the request before Request returns.
    const int before = server_.RequestCount();
    client->Request();
    // The request is at the server, waiting for its answer, when the owner goes.
    ASSERT_TRUE(PumpFramesUntil([&] { return server_.RequestCount() > before; }));
    switch (ending) {
      case Ending::kDestroyed:
        // The client goes with its owner, so its pointer must not be used after this.
        SceneObject::DestroyImmediate(owner);
        break;
      case Ending::kDeactivated:
        owner->SetActive(false);
        break;
      case Ending::kAborted:
        client->Abort();
        break;
    }
    // A witness on a live owner is answered together with it.
    Outcome witness;
    Start(r, witness);
    // Waits until the server holds the witness's request as well as the first one, so that a
    // single release answers both.
    ASSERT_TRUE(PumpFramesUntil([&] { return server_.RequestCount() > before + 1; }));
    server_.ReleaseHanging();
    ASSERT_TRUE(PumpFramesUntil([&] { return Finished(witness); }));
    // The witness is finished, but the other answer could arrive slightly later. These frames give
    // it the chance to call back wrongly before the flag is checked.
    PumpFrames(5);
    EXPECT_EQ(witness.successes, 1);
    EXPECT_FALSE(called);
  }
}

// The same existing file is asked for twice, so only allow_local_file decides between error and
// success. The picture is 3 by 2, so swapped sides would be noticed.
TEST_F(HttpClientTest, LocalFilesOnlyWhenAllowed) {
  test::TempFolder dir;
  auto tex = Texture::Create(3, 2);
  ASSERT_TRUE(tex->SavePng(dir.Join("pic.png")));
  std::string url = "file://" + dir.Join("pic.png");
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    HttpRequest r;
    r.url = url;
    r.allow_local_file = allowed;
    Outcome out;
    HttpClient* client = Start(r, out);
    std::shared_ptr<Texture> picture;
    Ref<HttpClient> ref(client);
    // Replaces the callback that Start set, after the request has already been sent. This works
    // because no frame has been pumped yet, so the reply has not been delivered. The error
    // callback from Start stays in place for the refused case.
    client->OnSuccess = [&, ref] {
      ++out.successes;
      // The picture is decoded inside the callback, while the client still exists, and the shared
      // pointer keeps it for the checks that follow.
      picture = ref->DecodeTexture();
    };
    ASSERT_TRUE(PumpFramesUntil([&] { return Finished(out); }));
    if (allowed) {
      ASSERT_EQ(out.successes, 1);
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->width(), 3);
      EXPECT_EQ(picture->height(), 2);
    } else {
      EXPECT_EQ(out.errors, 1);
    }
  }
}

}  // namespace
}  // namespace qv
