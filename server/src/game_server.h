#pragma once
// The development game server: answers the endpoints the game calls, stores accounts, sessions,
// cloud copies, teams and hint help in its Database (an SQLite file or PostgreSQL), and speaks the
// payload codec of the simulated platform.
//
// Authentication: user/login hands out a session token (in the reply's "session"); the game sends
// it back in the "Session-Token" header. A request that names a user id (query "userid", body
// "userId") is refused unless that id is the session's own user. Only a hash of each token is
// stored. A session lasts while it is used: one left unused for session_lifetime_seconds is gone,
// and user/logout ends one at once.
//
// Cloud copies are versioned: con/udd's reply carries the stored copy's "version" beside "data",
// and an upload names in "version" the copy it replaces (0: none). An upload that names an older
// copy than the stored one is refused with kCodeStaleCopy, so two devices cannot silently undo
// each other's progress; con/udu answers the new version.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bottle_service.h"
#include "league_service.h"
#include "team_service.h"

namespace qvs {

class Database;
class PortraitStore;
class ThemeStore;

struct FacebookIdentity {
  std::string id, first_name, last_name, name, email, picture, token;
};

struct ServerSettings {
  enum class Codec { kIdentity, kBase64 };
  Codec codec = Codec::kIdentity;
  // The one Facebook account the desktop platform simulates; none: Facebook logins are refused.
  std::optional<FacebookIdentity> facebook;
  size_t max_body_bytes = 1 << 20;
  size_t max_headers = 64;
  size_t max_head_bytes = 16 * 1024;
  // How long an answered connection is held open for its next request (0: closed after each
  // reply). Idle connections cost no worker, only a place among max_connections.
  static constexpr int kDefaultKeepAliveSeconds = 5;
  int keep_alive_seconds = kDefaultKeepAliveSeconds;
  // How long a request may take to arrive, from its first byte (a fresh connection: from its
  // accept) to its last; a slower one is answered 408.
  int request_seconds = 10;
  int workers = 8;
  size_t max_connections = 512;
  // A session unused this long has expired.
  static constexpr int64_t kDefaultSessionDays = 30;
  int64_t session_lifetime_seconds = kDefaultSessionDays * 24 * 3600;
  // Themes listed after the database's and their pictures; none: the database's only.
  std::shared_ptr<const ThemeStore> themes;
  // The wheel game's phrase lists, newer than the game's own: their version and the lists; none
  // (or version 0) answers that there is nothing newer.
  struct WheelLevels {
    int64_t vid = 0;
    std::string lists;  // a JSON array as text
  };
  std::shared_ptr<const WheelLevels> wheel_levels;
  // Reads {"vid": n, "lists": [...]} from a file; nullopt with *error when it is unusable.
  static std::optional<WheelLevels> WheelLevelsFromFile(const std::string& path,
                                                        std::string* error);
  // Pictures for opponents without one of their own; none: such opponents have no picture.
  std::shared_ptr<const PortraitStore> portraits;
  TeamRules teams;
  BottleRules bottles;
  LeagueRules leagues;

  // Reads "codec" and "facebook" from a desktop platform settings file; other members are the
  // game's business. nullopt with *error set when the file is unusable.
  static std::optional<ServerSettings> FromPlatformFile(const std::string& path,
                                                        std::string* error);
  static std::optional<ServerSettings> FromPlatformText(const std::string& text,
                                                        std::string* error);
};

class GameServer {
 public:
  static constexpr const char* kSessionHeader = "Session-Token";
  // The refusal code of an upload made from an older copy than the stored one.
  static constexpr int kCodeStaleCopy = 409;
  // Opponents one "level/randUserList" may ask for; too few users are made up with generated
  // guests, who have no account (their "userId" is "0").
  static constexpr int kMaxOpponents = 10;
  static constexpr const char* kGuestOpponentId = "0";

  GameServer(Database& db, ServerSettings settings, std::function<int64_t()> clock = nullptr);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds 127.0.0.1:port (0: any free port); the bound port, or -1.
  int Bind(int port);
  // Serves until Stop; returns false when it could not serve.
  bool Run();
  void Stop();
  bool IsRunning() const;

  // Answers one request given as raw bytes, through the same reading limits and routes as a
  // connection; the reply's bytes. Needs no Bind or Run (the fuzz program calls it).
  std::string Answer(std::string_view request_bytes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qvs
