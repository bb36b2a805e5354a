/*
 * Runs the game server on a thread of its own for one test case and talks to it over loopback
 * HTTP. SetUp builds the store and then the server on it; TearDown takes them down in reverse,
 * since the server works on that store's database. The server asks now_ for the time, so a test
 * moves the clock by writing to it. Guest logs a player in, and Post and Get send that player's
 * token and hand back the reply as JSON.
 */
#pragma once
// The real game server on a scratch store of each backend (scratch_store.h), with a clock the
// test moves, asked as the game asks: the same paths, bodies, queries and session header.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "database.h"
#include "game_server.h"
#include "json_text.h"
#include "scratch_store.h"
#include "support/temp_folder.h"

namespace qvs::test {

struct Account {
  std::string id, token;
  int64_t number() const { return std::stoll(id); }
};

class LiveServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  explicit LiveServerTest(int64_t start) : now_(start) {}

  // The settings a test's server runs with.
  virtual void Configure(ServerSettings&) {}

  // A skip leaves store_ and server_ null, and gtest still calls TearDown, which copes with both.
  void SetUp() override {
    if (!ScratchStore::Available(GetParam())) {
      GTEST_SKIP() << "QUORVEL_TEST_POSTGRES names no database";
    }
    store_ = std::make_unique<ScratchStore>(GetParam(), dir_.path());
    db_ = &store_->db();
    StartServer();
  }
  void TearDown() override {
    StopServer();
    store_.reset();
  }
  void StartServer() {
    ServerSettings settings;
    settings.keep_alive_seconds = 0;
    Configure(settings);
    server_ = std::make_unique<GameServer>(*db_, settings, [this] { return now_.load(); });
    // Port 0 lets the system pick a free one, so cases can run side by side.
    port_ = server_->Bind(0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Run(); });
    while (!server_->IsRunning()) std::this_thread::yield();
  }
  // The order matters: Run must have returned on its thread before the server object goes. Also
  // works after a start that failed halfway.
  void StopServer() {
    if (server_) server_->Stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
  }

  // Failures become negative codes, so a check on "code" fails with the reason in "msg" instead of
  // crashing.
  static Json Parsed(const httplib::Result& r) {
    if (!r) return Json{{"code", -1}, {"msg", "no reply"}};
    std::optional<Json> doc = ParseJson(r->body);
    return doc ? *doc : Json{{"code", -2}, {"msg", r->body}};
  }
  static httplib::Headers Headers(const Account& who) {
    httplib::Headers h;
    if (!who.token.empty()) h.emplace(GameServer::kSessionHeader, who.token);
    return h;
  }
  Json Post(const Account& who, const std::string& path, const Json& body) {
    // A client per request lets several test threads call Post at once.
    httplib::Client http("127.0.0.1", port_);
    return Parsed(http.Post(path, Headers(who), WriteJson(body), "application/json"));
  }
  Json Get(const Account& who, const std::string& path, const httplib::Params& query = {}) {
    httplib::Client http("127.0.0.1", port_);
    return Parsed(http.Get(path, query, Headers(who)));
  }
  Account Guest(const std::string& name) {
    Json r = Post({}, "/user/login", Json{{"authType", 3}, {"firstName", name}});
    EXPECT_EQ(r["code"], 0) << r.dump();
    return {r["data"]["userId"].get<std::string>(), r["data"]["session"].get<std::string>()};
  }

  qv::test::TempFolder dir_;
  std::unique_ptr<ScratchStore> store_;
  Database* db_ = nullptr;
  std::unique_ptr<GameServer> server_;
  std::thread thread_;
  int port_ = -1;
  std::atomic<int64_t> now_;
};

}  // namespace qvs::test
