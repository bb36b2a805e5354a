#pragma once
// The development game server: answers the endpoints the game calls, stores accounts, sessions
// and cloud copies in SQLite, and speaks the payload codec of the simulated platform.
//
// Authentication: user/login hands out a session token (in the reply's "session"); the game sends
// it back in the "Session-Token" header. A request that names a user id (query "userid", body
// "userId") is refused unless that id is the session's own user. Only a hash of each token is
// stored.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qvs {

class Database;

struct FacebookIdentity {
  std::string id, first_name, last_name, name, email, picture, token;
};

struct ServerSettings {
  enum class Codec { kIdentity, kBase64 };
  Codec codec = Codec::kIdentity;
  // The one Facebook account the desktop platform simulates; none: Facebook logins are refused.
  std::optional<FacebookIdentity> facebook;
  size_t max_body_bytes = 1 << 20;
  // How long an idle connection is held open for its next request. Stopping the server waits
  // for held connections, so tests that start and stop it often want 0 (closed after each reply).
  static constexpr int kLibraryKeepAliveSeconds = 5;  // the HTTP library's own default
  int keep_alive_seconds = kLibraryKeepAliveSeconds;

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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qvs
