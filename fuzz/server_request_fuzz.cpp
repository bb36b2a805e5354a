// The game server's request handling: framing and limits, the HTTP library's parsing, routing and
// each endpoint's reading of its JSON, on a server over a fresh in-memory database with one
// logged-in account. An input is either raw request bytes, or "@<path>\n<body>" for a POST that
// the harness frames itself (right Content-Length, the account's session), so that mutations of a
// body reach the endpoint instead of breaking the framing. Every input must get a reply with a
// status line, and the server must survive it.
#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "database.h"
#include "fuzz_support.h"
#include "game_server.h"

namespace {

constexpr const char* kSession = "fuzz-session";
constexpr int64_t kNow = 1'750'000'000;

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

struct Harness {
  qvs::Database db{":memory:"};
  std::unique_ptr<qvs::GameServer> server;

  Harness() {
    auto c = db.Connect();
    c->Run("INSERT INTO users (id, auth_type, name, created_at) VALUES (1, 3, 'f', ?1)",
           {int64_t{kNow}});
    c->Run(
        "INSERT INTO sessions (token_hash, user_id, created_at, last_used_at) "
        "VALUES (?1, 1, ?2, ?2)",
        {Sha256Hex(kSession), int64_t{kNow}});
    qvs::ServerSettings settings;
    settings.keep_alive_seconds = 0;
    server = std::make_unique<qvs::GameServer>(db, settings, [] { return kNow; });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness& h = *new Harness;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string request;
  if (input.starts_with("@")) {
    const size_t eol = input.find('\n');
    std::string_view path = input.substr(1, eol == input.npos ? input.npos : eol - 1);
    std::string_view body = eol == input.npos ? std::string_view() : input.substr(eol + 1);
    if (path.find_first_of("\r\n ") != path.npos) return 0;
    request =
        "POST " + std::string(path) + " HTTP/1.1\r\nHost: fuzz\r\nSession-Token: " + kSession +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\n\r\n" + std::string(body);
  } else {
    request.assign(input);
  }
  const std::string reply = h.server->Answer(request);
  QV_FUZZ_CHECK(reply.rfind("HTTP/1.", 0) == 0, "every request gets a status line");
  return 0;
}
