// The server executable itself: start-up options, and what a kill in the middle of uploads leaves
// in its file.
#include "support/server_process.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>

#include "database.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Json = nlohmann::json;

struct Account {
  std::string id, session;
};

// Any failed login gives an empty account, which the caller detects by its empty id.
Account LoginGuest(httplib::Client& http) {
  auto r = http.Post("/user/login", R"({"authType":3,"firstName":"Player_kill1","lastName":""})",
                     "application/json");
  if (!r || r->status != 200) return {};
  Json data = Json::parse(r->body)["data"];
  return {data["userId"].get<std::string>(), data["session"].get<std::string>()};
}

// Gives -1 when the request fails and 0 when the copy has no level, both below any count of
// answered uploads.
int StoredLevel(httplib::Client& http, const Account& a) {
  auto r = http.Get(("/con/udd?userid=" + a.id).c_str(), {{"Session-Token", a.session}});
  if (!r || r->status != 200) return -1;
  Json data = Json::parse(r->body)["data"];
  return data.value("currentLevel", 0);
}

TEST(ServerProcessTest, AKilledServerKeepsEveryUploadItAnswered) {
  test::TempFolder dir;
  const std::string db = dir.Join("server.sqlite");
  test::ServerProcess server;
  ASSERT_TRUE(server.Start(QUORVEL_SERVER_EXE, db, "none"));
  httplib::Client http("127.0.0.1", server.port());
  Account account = LoginGuest(http);
  ASSERT_FALSE(account.id.empty());

  std::atomic<int> acknowledged{0};
  std::thread uploader([&] {
    httplib::Client c("127.0.0.1", server.port());
    // Every upload must name the version the previous reply returned; 0 stands for no copy yet.
    int64_t version = 0;
    for (int level = 1; level <= 8830; ++level) {
      std::string body = R"({"version":)" + std::to_string(version) +
                         R"(,"data":{"currentLevel":)" + std::to_string(level) + "}}";
      auto r = c.Post(("/con/udu?userid=" + account.id).c_str(),
                      {{"Session-Token", account.session}}, body, "application/json");
      // The kill shows up here as a missing reply and ends the thread.
      if (!r || r->status != 200) return;
      Json reply = Json::parse(r->body);
      if (reply["code"] != 0) return;
      version = reply["data"]["version"].get<int64_t>();
      // Set after the reply is read. Levels rise by one from 1, so this is both the last answered
      // level and the number of answers.
      acknowledged = level;
    }
  });
  while (acknowledged < 40) std::this_thread::yield();
  // A death by signal is reported the way a shell does it: 128 + 9 = 137.
  EXPECT_EQ(server.Kill(), 128 + SIGKILL);
  // Join before reading the count: an answer sent just before the kill may still be on its way
  // through the uploader.
  uploader.join();
  const int answered = acknowledged;

  test::ServerProcess again;
  ASSERT_TRUE(again.Start(QUORVEL_SERVER_EXE, db, "none"));
  httplib::Client http2("127.0.0.1", again.port());
  // The session comes from the killed process, so the login has to survive in the file as well.
  const int stored = StoredLevel(http2, account);
  // The one upload in flight at the kill may or may not have landed; none answered is lost.
  EXPECT_GE(stored, answered);
  // With 57 answered, the file may hold 57 or 58: the uploader sends one upload at a time.
  EXPECT_LE(stored, answered + 1);
  EXPECT_EQ(again.Stop(), 0) << "SIGTERM ends the server cleanly";

  qvs::Database file(db);
  // SQLite answers an intact file with a single row reading "ok". The server has stopped by now,
  // so nothing else writes to it.
  qvs::Rows check = file.Connect()->Run("PRAGMA integrity_check");
  ASSERT_EQ(check.size(), 1u);
  EXPECT_EQ(check.Text(0, 0), "ok");
}

TEST(ServerProcessTest, BadOptionsAreRefused) {
  test::TempFolder dir;
  // Numbers just outside a range, numbers with trailing letters and plain text must each keep the
  // server from starting.
  const std::pair<const char*, const char*> bad[] = {
      {"--port", "70000"},     {"--port", "-1"},           {"--port", "80x"},
      {"--keep-alive", "-1"},  {"--keep-alive", "3601"},   {"--keep-alive", "2s"},
      {"--session-days", "0"}, {"--session-days", "3651"}, {"--session-days", "x"}};
  for (const auto& [option, value] : bad) {
    test::ServerProcess server;
    EXPECT_FALSE(server.Start(QUORVEL_SERVER_EXE, dir.Join("s.sqlite"), "none", {option, value}))
        << option << " " << value;
  }
  test::ServerProcess unusable_db;
  EXPECT_FALSE(unusable_db.Start(QUORVEL_SERVER_EXE, dir.path(), "none")) << "a folder is no file";
}

}  // namespace
}  // namespace qv
