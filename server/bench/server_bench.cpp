// The game server under load, on an SQLite file in the temporary folder, each figure beside its
// yardstick from the same run:
//   keep-alive   one client sending request after request on one kept-alive connection
//   concurrent   64 clients at once, each opening a connection per request
//   guest logins 64 clients logging in as new guests, against raw SQLite inserts (one row per
//                transaction, WAL and full syncs as the server writes) into the same folder
// Prints one line per figure. Every loop is bounded by its count; all traffic stays on loopback.
//   bench_server [--requests N] [--logins N]
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "database.h"
#include "game_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClients = 64;

class Folder {
 public:
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvel-server-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Join(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t at = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(at, v.size() - 1)];
}

struct Running {
  std::unique_ptr<qvs::Database> db;
  std::unique_ptr<qvs::GameServer> server;
  std::thread thread;
  int port = 0;

  explicit Running(const std::string& file) {
    db = std::make_unique<qvs::Database>(file);
    qvs::ServerSettings settings;
    settings.keep_alive_seconds = 5;
    server = std::make_unique<qvs::GameServer>(*db, settings);
    port = server->Bind(0);
    thread = std::thread([this] { server->Run(); });
    while (!server->IsRunning()) std::this_thread::yield();
  }
  ~Running() {
    server->Stop();
    thread.join();
  }
};

struct Guest {
  std::string id, token;
};

Guest Login(httplib::Client& http) {
  auto r = http.Post("/user/login", R"({"authType":3,"firstName":"bench"})", "application/json");
  if (!r || r->status != 200) return {};
  auto doc = nlohmann::json::parse(r->body, nullptr, false);
  if (!doc.is_object() || doc.value("code", -1) != 0) return {};
  return {doc["data"].value("userId", ""), doc["data"].value("session", "")};
}

// GET of the caller's cloud copy: a session check and a read, as the game sends it.
httplib::Result Download(httplib::Client& http, const Guest& g) {
  return http.Get("/con/udd?userid=" + g.id, {{qvs::GameServer::kSessionHeader, g.token}});
}

void KeepAlive(const Running& s, int requests) {
  httplib::Client http("127.0.0.1", s.port);
  http.set_keep_alive(true);
  http.set_tcp_nodelay(true);
  Guest g = Login(http);
  std::vector<double> ms;
  int failed = 0;
  for (int i = 0; i < requests; ++i) {
    auto t0 = Clock::now();
    auto r = Download(http, g);
    ms.push_back(Millis(Clock::now() - t0));
    if (!r || r->status != 200) ++failed;
  }
  std::printf("keep-alive      %d requests: median %.3f ms, p99 %.3f ms, failed %d\n", requests,
              Percentile(ms, 0.5), Percentile(ms, 0.99), failed);
}

void Concurrent(const Running& s, int per_client) {
  std::vector<Guest> guests(kClients);
  {
    httplib::Client http("127.0.0.1", s.port);
    for (auto& g : guests) g = Login(http);
  }
  std::vector<std::vector<double>> ms(kClients);
  std::atomic<int> failed{0}, ready{0};
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&, c] {
      ready.fetch_add(1);
      while (ready.load() < kClients) std::this_thread::yield();
      for (int i = 0; i < per_client; ++i) {
        auto t0 = Clock::now();
        httplib::Client http("127.0.0.1", s.port);
        http.set_tcp_nodelay(true);
        auto r = Download(http, guests[static_cast<size_t>(c)]);
        ms[static_cast<size_t>(c)].push_back(Millis(Clock::now() - t0));
        if (!r || r->status != 200) failed.fetch_add(1);
      }
    });
  }
  for (auto& t : threads) t.join();
  std::vector<double> all;
  for (auto& v : ms) all.insert(all.end(), v.begin(), v.end());
  std::printf(
      "concurrent      %d clients x %d: median %.3f ms, p99 %.3f ms, max %.3f ms, "
      "failed %d\n",
      kClients, per_client, Percentile(all, 0.5), Percentile(all, 0.99), Percentile(all, 1.0),
      failed.load());
}

// Raw inserts into a file of the same folder, each row in a transaction of its own, as the
// server's writes are configured.
class RawInserts {
 public:
  explicit RawInserts(const std::string& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_,
                 "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, created_at "
                 "INTEGER)",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "INSERT INTO t (name, created_at) VALUES ('bench', ?1)", -1, &st_,
                       nullptr);
  }
  ~RawInserts() {
    sqlite3_finalize(st_);
    sqlite3_close(db_);
  }
  // Seconds taken by `rows` inserts.
  double Run(int rows) {
    auto t0 = Clock::now();
    for (int i = 0; i < rows; ++i) {
      sqlite3_bind_int64(st_, 1, i);
      sqlite3_step(st_);
      sqlite3_reset(st_);
    }
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* st_ = nullptr;
};

// Seconds taken by `logins` new guests, from 64 clients at once.
double GuestLogins(const Running& s, int logins, std::atomic<int>& failed) {
  std::atomic<int> next{0}, ready{0};
  std::vector<std::thread> threads;
  auto t0 = Clock::now();
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&] {
      httplib::Client http("127.0.0.1", s.port);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      ready.fetch_add(1);
      while (ready.load() < kClients) std::this_thread::yield();
      while (next.fetch_add(1) < logins) {
        if (Login(http).token.empty()) failed.fetch_add(1);
      }
    });
  }
  for (auto& t : threads) t.join();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  int requests = 2000, logins = 2000;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--requests") requests = std::max(1, std::atoi(argv[i + 1]));
    if (arg == "--logins") logins = std::max(1, std::atoi(argv[i + 1]));
  }
  Folder folder;
  {
    Running s(folder.Join("server.sqlite"));
    KeepAlive(s, requests);
    Concurrent(s, std::max(1, requests / kClients));
  }
  Running s(folder.Join("logins.sqlite"));
  RawInserts raw(folder.Join("raw.sqlite"));
  // In turns, so a busy spell of the disk weighs on both alike.
  constexpr int kTurns = 8;
  const int per_turn = std::max(1, logins / kTurns);
  double raw_seconds = 0, guest_seconds = 0;
  std::atomic<int> failed{0};
  for (int turn = 0; turn < kTurns; ++turn) {
    raw_seconds += raw.Run(per_turn);
    guest_seconds += GuestLogins(s, per_turn, failed);
  }
  const double total = static_cast<double>(per_turn) * kTurns;
  std::printf(
      "guest logins    %.0f: %.0f a second; raw SQLite inserts %.0f a second; ratio %.2f; "
      "failed %d\n",
      total, total / guest_seconds, total / raw_seconds, raw_seconds / guest_seconds,
      failed.load());
  return 0;
}
