// Reply size cap: a reply over it ends as an error, never as data.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/codec.h"
#include "engine/net/http_client.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// A request's own cap comes first; 0 there falls back to the client-wide cap, and 0 there to the
// built-in default. The cap is inclusive and counts raw bytes: ten bytes pass a cap of 10 although
// their Base64 form has 16 characters.
TEST(HttpClientLimitsTest, RepliesOverTheCapEndAsErrors) {
  test::StandInServer server;
  test::TempFolder dir;
  dir.WriteFile("eleven.bin", std::string(11, 'f'));
  server.Reply("GET", "/ten", {200, std::string(10, 't'), "application/octet-stream"});
  server.Reply("GET", "/eleven", {200, std::string(11, 'e'), "application/octet-stream"});
  struct Case {
    const char* name;
    std::string url;
    uint64_t request_cap;  // 0: the client-wide cap
    uint64_t default_cap;
    bool encode;
    bool ok;
  };
  const Case cases[] = {
      {"at the cap", server.base_url() + "/ten", 10, 0, false, true},
      {"at the cap, encoded", server.base_url() + "/ten", 10, 0, true, true},
      {"one byte over", server.base_url() + "/eleven", 10, 0, false, false},
      {"one byte over, encoded", server.base_url() + "/eleven", 10, 0, true, false},
      {"over the client-wide cap", server.base_url() + "/eleven", 0, 10, false, false},
      {"local file over", "file://" + dir.Join("eleven.bin"), 10, 0, false, false},
      {"the default is far above", server.base_url() + "/eleven", 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    // This is a static setting shared by every client, so each case sets it anew, even to 0, to be
    // free of the case before.
    HttpClient::SetMaxReplyBytes(c.default_cap);
    HttpRequest r;
    r.url = c.url;
    r.max_reply_bytes = c.request_cap;
    // Allowed for the file case, so that it fails because of its size and not because local files
    // are refused.
    r.allow_local_file = c.url.rfind("file://", 0) == 0;
    HttpClient* client = HttpClient::Create(SceneObject::Create("owner"), r);
    client->IsEncode = c.encode;
    Ref<HttpClient> ref(client);
    int successes = 0, errors = 0;
    std::optional<std::string> data;
    std::string error;
    client->OnSuccess = [&, ref] {
      ++successes;
      data = ref->Data();
    };
    client->OnError = [&, ref] {
      ++errors;
      // The data is read on failure as well, to prove that no cut-off part of the reply is handed
      // out.
      data = ref->Data();
      error = ref->ErrorMsg();
    };
    client->Request();
    ASSERT_TRUE(test::PumpFramesUntil([&] { return successes + errors > 0; }));
    if (c.ok) {
      EXPECT_EQ(successes, 1) << error;
      ASSERT_TRUE(data);
      const std::string raw = Contains(c.url, "/ten") ? std::string(10, 't') : std::string(11, 'e');
      EXPECT_EQ(*data, c.encode ? Base64Encode(raw) : raw);
    } else {
      EXPECT_EQ(errors, 1);
      EXPECT_FALSE(data.has_value());
      // The failing cases use 10 as either the request's cap or the client-wide one, so one text
      // fits them whichever cap applied.
      EXPECT_NE(error.find("reply larger than 10 bytes"), std::string::npos) << error;
    }
  }
  // Puts the default back for tests that run later in the same process.
  HttpClient::SetMaxReplyBytes(0);
  EXPECT_EQ(HttpClient::MaxReplyBytes(), HttpClient::kDefaultMaxReplyBytes);
  Engine::Reset();
}

}  // namespace
}  // namespace qv
