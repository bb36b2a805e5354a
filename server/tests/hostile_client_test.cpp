// The server against clients that do not play fair: deep JSON, endless headers, oversized chunked
// bodies, idle and slow connections, forged or stale sessions, values out of the game's ranges,
// racing devices. Each runs on the real server in this process over a real socket; the clock is
// a fake one the tests move.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "cloud_copy.h"
#include "core/player/progress_limits.h"
#include "database.h"
#include "game_server.h"
#include "json_text.h"
#include "levels/level_controller.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// A raw connection to the server, for what no well-behaved client library sends.
class RawConnection {
 public:
  explicit RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    // A guard against a hang, not a measure: every reply expected here comes at once.
    timeval tv{30, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }
  ~RawConnection() { ::close(fd_); }
  bool connected() const { return connected_; }

  // Sends as much as the server takes; false once it stopped taking.
  bool Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // Everything until the server closes (or the guard runs out).
  std::string ReadAll() {
    std::string out;
    char buf[4096];
    while (true) {
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  // The status of the reply's first line; 0 when the server closed without one.
  int Status() {
    std::string reply = ReadAll();
    if (reply.rfind("HTTP/1.1 ", 0) != 0) return 0;
    return std::stoi(reply.substr(9, 3));
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

constexpr int64_t kStart = 1'750'000'000;
constexpr int64_t kLifetime = 7 * 24 * 3600;

class HostileClientTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }

  void Start(int keep_alive = 0) {
    db_ = std::make_unique<qvs::Database>(dir_.Join("server.sqlite"));
    qvs::ServerSettings settings;
    settings.keep_alive_seconds = keep_alive;
    settings.request_seconds = 2;
    settings.session_lifetime_seconds = kLifetime;
    server_ = std::make_unique<qvs::GameServer>(*db_, settings, [this] { return now_.load(); });
    port_ = server_->Bind(0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Run(); });
    while (!server_->IsRunning()) std::this_thread::yield();
  }
  void Stop() {
    if (server_) server_->Stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    db_.reset();
  }

  struct Account {
    std::string id, session;
  };
  Account Guest(const std::string& name = "Player") {
    httplib::Client http("127.0.0.1", port_);
    Json body = {{"authType", 3}, {"firstName", name}, {"lastName", ""}};
    auto r = http.Post("/user/login", body.dump(), "application/json");
    if (!r || r->status != 200) return {};
    Json data = Json::parse(r->body)["data"];
    return {data["userId"].get<std::string>(), data["session"].get<std::string>()};
  }

  // The reply envelope of an authenticated request; {"code": -1} when there was none.
  Json Call(const std::string& method, const std::string& path, const std::string& session,
            const std::string& body = "") {
    httplib::Client http("127.0.0.1", port_);
    httplib::Headers headers = {{"Session-Token", session}};
    auto r = method == "GET" ? http.Get(path.c_str(), headers)
                             : http.Post(path.c_str(), headers, body, "application/json");
    if (!r) return Json{{"code", -1}, {"status", 0}};
    Json reply = Json::parse(r->body, nullptr, false);
    if (!reply.is_object()) reply = Json{{"code", -1}};
    reply["status"] = r->status;
    return reply;
  }
  Json Upload(const Account& a, const std::string& data, int64_t version) {
    return Call("POST", "/con/udu?userid=" + a.id, a.session,
                R"({"version":)" + std::to_string(version) + R"(,"data":)" + data + "}");
  }
  Json Download(const Account& a) { return Call("GET", "/con/udd?userid=" + a.id, a.session); }

  test::TempFolder dir_;
  std::atomic<int64_t> now_{kStart};
  std::unique_ptr<qvs::Database> db_;
  std::unique_ptr<qvs::GameServer> server_;
  std::thread thread_;
  int port_ = -1;
};

std::string Nested(char open, char close, int depth, const std::string& inner) {
  return std::string(static_cast<size_t>(depth), open) + inner +
         std::string(static_cast<size_t>(depth), close);
}

std::string DeepObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"a":)";
  text += "1";
  text += std::string(static_cast<size_t>(depth), '}');
  return text;
}

TEST_F(HostileClientTest, DeepJsonIsRefusedWhileAnHonestClientIsServed) {
  Account a = Guest();
  ASSERT_FALSE(a.id.empty());
  ASSERT_EQ(Upload(a, R"({"currentLevel":12,"coinCount":40})", 0)["code"], 0);
  struct Case {
    const char* name;
    std::string data;
  };
  const Case cases[] = {
      {"70,000 objects deep", R"({"currentLevel":3,"x":)" + DeepObjects(70000) + "}"},
      {"100,000 arrays deep", R"({"currentLevel":3,"x":)" + Nested('[', ']', 100000, "") + "}"},
      {"just past the limit", R"({"x":)" + Nested('[', ']', qvs::kMaxJsonDepth, "") + "}"},
  };
  std::atomic<bool> honest_failed{false};
  std::atomic<bool> attacking{true};
  std::thread honest([&] {
    while (attacking) {
      if (Download(a)["data"]["currentLevel"] != 12) honest_failed = true;
    }
  });
  for (const Case& c : cases) {
    Json reply = Upload(a, c.data, 1);
    EXPECT_EQ(reply["status"], 400) << c.name;
    EXPECT_NE(reply["msg"].get<std::string>().find("nesting"), std::string::npos) << c.name;
  }
  attacking = false;
  honest.join();
  EXPECT_FALSE(honest_failed);
  // Deep text in the login body and a stored copy made deep behind the server's back too.
  httplib::Client http("127.0.0.1", port_);
  auto login = http.Post("/user/login", Nested('[', ']', 100000, ""), "application/json");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 400);
  db_->Connect()->Run("UPDATE cloud_copies SET document = ?1",
                      {R"({"x":)" + Nested('[', ']', 100000, "") + "}"});
  Json stored = Download(a);
  EXPECT_EQ(stored["code"], 0) << "an unreadable stored copy reads as none";
  EXPECT_FALSE(stored["data"].contains("x"));
  // Within the limit is fine.
  EXPECT_EQ(Upload(a, R"({"currentLevel":5,"x":)" + Nested('[', ']', 60, "") + "}", 1)["code"], 0);
}

TEST_F(HostileClientTest, HeadersAndChunkedBodiesStayWithinTheirLimits) {
  Account a = Guest();
  const std::string udu = "POST /con/udu?userid=" + a.id + " HTTP/1.1\r\nHost: x\r\n" +
                          "Session-Token: " + a.session + "\r\n";
  std::string many_headers = "GET /config/tssca HTTP/1.1\r\nHost: x\r\n";
  for (int i = 0; i < 5000; ++i) many_headers += "X-Filler-" + std::to_string(i) + ": y\r\n";
  std::string long_header =
      "GET /config/tssca HTTP/1.1\r\nX-Long: " + std::string(100000, 'a') + "\r\n\r\n";
  // 2 MiB of payload in 64 KiB chunks: each chunk is honest, the sum is over the cap.
  std::string chunked = udu + "Transfer-Encoding: chunked\r\n\r\n";
  std::string piece = R"({"data":{"currentLevel":2,"pad":")";
  const std::string filler(65536, 'p');
  for (int i = 0; i < 32; ++i) {
    const std::string& part = i == 0 ? piece : filler;
    char size[16];
    std::snprintf(size, sizeof size, "%zx", part.size());
    chunked += std::string(size) + "\r\n" + part + "\r\n";
  }
  chunked += "0\r\n\r\n";
  struct Case {
    const char* name;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"5,000 header lines", many_headers + "\r\n", 431},
      {"a 100 KB header line", long_header, 431},
      {"a chunked body over the cap", chunked, 413},
      {"two Content-Length values", udu + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400},
      {"a Content-Length list that disagrees", udu + "Content-Length: 2, 3\r\n\r\n{}", 400},
      {"Content-Length beside chunked",
       udu + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 400},
  };
  for (const Case& c : cases) {
    RawConnection conn(port_);
    ASSERT_TRUE(conn.connected()) << c.name;
    conn.Send(c.request);
    EXPECT_EQ(conn.Status(), c.status) << c.name;
  }
  // An honest chunked upload within the cap is taken, and nothing of the refused ones was.
  RawConnection ok(port_);
  const std::string body = R"({"version":0,"data":{"currentLevel":7}})";
  char size[16];
  std::snprintf(size, sizeof size, "%zx", body.size());
  ok.Send(udu + "Transfer-Encoding: chunked\r\n\r\n" + size + "\r\n" + body + "\r\n0\r\n\r\n");
  EXPECT_EQ(ok.Status(), 200);
  EXPECT_EQ(Download(a)["data"], Json::parse(R"({"currentLevel":7})"));
  // Same values written twice are one value.
  RawConnection same(port_);
  same.Send("GET /config/tssca HTTP/1.1\r\nContent-Length: 0\r\nContent-Length: 0\r\n\r\n");
  EXPECT_EQ(same.Status(), 200);
}

TEST_F(HostileClientTest, IdleAndSlowConnectionsHoldNoWorker) {
  Stop();
  Start(/*keep_alive=*/5);
  Account a = Guest();
  ASSERT_FALSE(a.id.empty());
  // Far more connections than workers: some never send a byte, some stop halfway through a
  // request head, some through a body.
  std::vector<std::unique_ptr<RawConnection>> hostile;
  for (int i = 0; i < 100; ++i) {
    hostile.push_back(std::make_unique<RawConnection>(port_));
    ASSERT_TRUE(hostile.back()->connected());
    if (i % 3 == 1) hostile.back()->Send("GET /config/tssca HTTP/1.1\r\nHost: x\r\n");
    if (i % 3 == 2) {
      hostile.back()->Send("POST /user/login HTTP/1.1\r\nContent-Length: 900\r\n\r\n{\"a");
    }
  }
  // The honest client is answered by every endpoint while they are all open.
  for (int level = 1; level <= 5; ++level) {
    Json up = Upload(a, R"({"currentLevel":)" + std::to_string(level) + "}", level - 1);
    ASSERT_EQ(up["code"], 0) << up.dump();
    EXPECT_EQ(Download(a)["data"]["currentLevel"], level);
  }
  EXPECT_EQ(Guest("Second").id.empty(), false);
  // A request that started and stalled is answered 408 once its time is up; an idle connection is
  // simply closed.
  EXPECT_EQ(hostile[1]->Status(), 408);
  EXPECT_EQ(hostile[0]->Status(), 0);
}

TEST_F(HostileClientTest, SessionsExpireWhenUnusedAndEndAtLogout) {
  Account a = Guest();
  ASSERT_EQ(Download(a)["code"], 0);
  // Used often, a session lasts: each use moves its end.
  for (int i = 0; i < 4; ++i) {
    now_ += kLifetime - 60;
    ASSERT_EQ(Download(a)["code"], 0) << "use " << i;
  }
  now_ += kLifetime + 1;
  Json expired = Download(a);
  EXPECT_EQ(expired["code"], 401);
  EXPECT_NE(expired["msg"].get<std::string>().find("expired"), std::string::npos);
  EXPECT_EQ(Download(a)["code"], 401) << "an expired session stays expired";

  // It does not come back with a restart either, and logout ends a fresh one at once.
  Account b = Guest();
  Stop();
  Start();
  EXPECT_EQ(Download(b)["code"], 0) << "a live session survives a restart";
  EXPECT_EQ(Call("POST", "/user/logout", b.session, "{}")["code"], 0);
  EXPECT_EQ(Download(b)["code"], 401);
  EXPECT_EQ(Call("POST", "/user/logout", b.session, "{}")["code"], 0) << "logout twice is fine";
}

TEST_F(HostileClientTest, CloudCopiesOutOfTheGamesRangesAreRefused) {
  Account a = Guest();
  ASSERT_EQ(Upload(a, R"({"currentLevel":40,"coinCount":900})", 0)["code"], 0);
  const char* bad[] = {
      R"({"currentLevel":-5})",
      R"({"currentLevel":0})",
      R"({"currentLevel":2147483647})",
      R"({"coinCount":-2147483648})",
      R"({"coinCount":1e999})",
      R"({"coinCount":"lots"})",
      R"({"hintCount":18446744073709551615})",
      R"({"levelOrderOffset":-1})",
      R"({"starCount":2.5})",
      R"({"cur_difficulty_base":"hard"})",
      R"({"cached_level_infos":[1,2]})",
  };
  for (const char* data : bad) {
    Json reply = Upload(a, data, 1);
    EXPECT_NE(reply["code"], 0) << data;
    EXPECT_FALSE(reply["msg"].get<std::string>().empty()) << data;
  }
  Json kept = Download(a);
  EXPECT_EQ(kept["data"]["currentLevel"], 40) << "the good copy is untouched";
  EXPECT_EQ(kept["data"]["coinCount"], 900);
  // The edges of the ranges are fine.
  const std::string top = std::to_string(progress_limits::kMaxLevel + 1);
  EXPECT_EQ(Upload(a, R"({"currentLevel":)" + top + R"(,"coinCount":0,"max_league_level":-1})",
                   1)["code"],
            0);
}

// The server's table is the game's own ranges.
TEST(CloudCopyRangesTest, TheServerChecksTheRangesTheGameKeeps) {
  EXPECT_EQ(qvs::kCloudMaxLevel, progress_limits::kMaxLevel);
  EXPECT_EQ(qvs::kCloudMaxLevel, LevelController::kStandardTotalLevels);
  EXPECT_GE(qvs::kCloudMaxLevel, LevelController::kAlternativeTotalLevels);
  EXPECT_EQ(qvs::kCloudMaxAmount, progress_limits::kMaxAmount);
  for (const auto& r : progress_limits::kPrefsRanges) {
    if (std::string(r.key) == LevelController::kMaxPassedKey) {
      EXPECT_EQ(r.max, qvs::kCloudMaxLevel);
    }
  }
}

TEST_F(HostileClientTest, AnUploadFromAnOlderCopyIsRefused) {
  Account a = Guest();
  // Device one reaches level 500; device two still holds the copy from before and is at 3.
  ASSERT_EQ(Upload(a, R"({"currentLevel":2})", 0)["data"]["version"], 1);
  Json first = Upload(a, R"({"currentLevel":500})", 1);
  ASSERT_EQ(first["data"]["version"], 2);
  Json stale = Upload(a, R"({"currentLevel":3})", 1);
  EXPECT_EQ(stale["code"], qvs::GameServer::kCodeStaleCopy);
  EXPECT_EQ(Upload(a, R"({"currentLevel":3})", 0)["code"], qvs::GameServer::kCodeStaleCopy)
      << "an upload naming no copy does not replace one either";
  Json now = Download(a);
  EXPECT_EQ(now["data"]["currentLevel"], 500);
  EXPECT_EQ(now["version"], 2);
  // Having seen the newer copy (the player chose their own), device two may replace it.
  EXPECT_EQ(Upload(a, R"({"currentLevel":3})", 2)["code"], 0);
  EXPECT_EQ(Download(a)["data"]["currentLevel"], 3);
}

TEST_F(HostileClientTest, RefusalsGiveNothingAwayAndNamesStayWhole) {
  Account a = Guest();
  Account b = Guest();
  // Another user's id and an id nobody has read the same.
  Json foreign = Call("GET", "/con/udd?userid=" + b.id, a.session);
  Json unknown = Call("GET", "/con/udd?userid=987654", a.session);
  EXPECT_EQ(foreign["code"], 403);
  foreign.erase("status");
  unknown.erase("status");
  EXPECT_EQ(foreign, unknown);

  // A name cut at the length cap inside a character keeps whole characters only.
  std::string name = std::string(127, 'a') + "\xC3\xA9" + "tail";  // 'é' across byte 128
  Account long_name = Guest(name);
  ASSERT_FALSE(long_name.id.empty()) << "the login succeeds and opens a session";
  qvs::Rows st = db_->Connect()->Run("SELECT name FROM users WHERE id = ?1",
                                     {int64_t{std::stoll(long_name.id)}});
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st.Text(0, 0), std::string(127, 'a'));
  EXPECT_EQ(Download(long_name)["code"], 0);
}

// A file written by the previous version of the server (no session use times, no copy versions)
// opens with its accounts, sessions and copies, and the sessions in it expire like new ones.
TEST_F(HostileClientTest, AFileOfThePreviousVersionKeepsEverything) {
  Stop();
  const std::string path = dir_.Join("old.sqlite");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  const std::string token = "old-session-token";
  EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr);
  std::string hash;
  for (unsigned int i = 0; i < size; ++i) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hash += two;
  }
  const std::string v1 =
      "CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, auth_type INTEGER NOT NULL,"
      " facebook_id TEXT UNIQUE, name TEXT NOT NULL DEFAULT '', first_name TEXT NOT NULL DEFAULT"
      " '', last_name TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '', picture TEXT NOT"
      " NULL DEFAULT '', team_id INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);"
      "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES"
      " users(id) ON DELETE CASCADE, created_at INTEGER NOT NULL);"
      "CREATE TABLE cloud_copies (user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE"
      " CASCADE, document TEXT NOT NULL, updated_at INTEGER NOT NULL);"
      "CREATE TABLE level_results (user_id INTEGER NOT NULL, level INTEGER NOT NULL, stars INTEGER"
      " NOT NULL, total_stars INTEGER NOT NULL, updated_at INTEGER NOT NULL, PRIMARY KEY (user_id,"
      " level));"
      "CREATE TABLE wallpapers (id INTEGER PRIMARY KEY, record TEXT NOT NULL);"
      "CREATE TABLE level_packs (vid INTEGER PRIMARY KEY, content TEXT NOT NULL);"
      "INSERT INTO users (id, auth_type, name, created_at) VALUES (7, 3, 'Old', " +
      std::to_string(kStart) + ");INSERT INTO sessions VALUES ('" + hash + "', 7, " +
      std::to_string(kStart) + ");INSERT INTO cloud_copies VALUES (7, '{\"currentLevel\":77}', " +
      std::to_string(kStart) + ");PRAGMA user_version=1;";
  ASSERT_EQ(sqlite3_exec(raw, v1.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(raw);
  sqlite3_close(raw);
  std::filesystem::rename(path, dir_.Join("server.sqlite"));
  Start();
  Account old{"7", token};
  Json copy = Download(old);
  ASSERT_EQ(copy["code"], 0) << copy.dump();
  EXPECT_EQ(copy["data"]["currentLevel"], 77);
  EXPECT_EQ(copy["version"], 0);
  EXPECT_EQ(Upload(old, R"({"currentLevel":78})", 0)["data"]["version"], 1);
  now_ += kLifetime + 1;
  EXPECT_EQ(Download(old)["code"], 401);
}

}  // namespace
}  // namespace qv
