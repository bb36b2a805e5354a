/*
 * Answers the game's HTTP requests from the database and from settings that are fixed at start. A
 * request goes from the routing wrapper to a handler; for a player's own data the handler reads
 * the body or query, finds the session's user, checks that the id named is that user's, and then
 * works through a connection or one of the service objects. Handlers refuse by throwing Refusal,
 * which the wrapper turns into an envelope, so nothing after a failed check runs. Requests share
 * the settings, the services and one random engine behind a mutex. Bind() sets the port that
 * picture addresses carry, so it belongs before Run().
 */
#include "game_server.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "cloud_copy.h"
#include "database.h"
#include "guarded_http_server.h"
#include "json_text.h"
#include "league_service.h"
#include "portrait_store.h"
#include "refusal.h"
#include "team_service.h"
#include "theme_store.h"

namespace qvs {
namespace {

// Refusal codes in the reply envelope; the game shows "msg" for any code above 0.
constexpr int kCodeBadRequest = 400;
// These three are sent with HTTP status 200: the refusal stands in the envelope alone, and because
// the status is 200 it goes out in the route's own encoding.
constexpr int kCodeNotLoggedIn = 401;
constexpr int kCodeForbidden = 403;
constexpr int kCodeUnknownUser = 404;
// Last-use times are written at most this often, so reads do not each cost a synced write.
constexpr int64_t kSessionTouchSeconds = 60;
constexpr int kCodeNoLevelPack = 120;
// Counted in bytes, not characters; TextMember() cuts longer text down to at most this many.
constexpr size_t kMaxNameBytes = 128;
// The two values Login() accepts as authType; another number is refused as a bad request.
constexpr int kGuestAuthType = 3;
constexpr int kFacebookAuthType = 1;

// Four characters for every three bytes begun: 4 bytes give 4 * ((4 + 2) / 3) = 8 characters.
// EVP_EncodeBlock also writes a closing NUL after them, which lands on the string's own
// terminator, so the buffer needs no extra byte. Empty input gives empty text.
std::string Base64Encode(std::string_view in) {
  std::string out(4 * ((in.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(in.data()),
                          static_cast<int>(in.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// Drops line breaks, then gives nullopt for a length that is not a multiple of four or a character
// outside the alphabet. Empty input decodes to an empty string, not to nullopt.
std::optional<std::string> Base64Decode(std::string_view in) {
  std::string text;
  for (char c : in) {
    if (c == '\r' || c == '\n') continue;
    text += c;
  }
  if (text.size() % 4 != 0) return std::nullopt;
  // Checked before decoding because EVP_DecodeBlock by itself skips blanks at the start of its
  // input rather than refusing them.
  for (char c : text) {
    // The cast matters: isalnum is undefined for a negative value, which a byte of 0x80 or more is
    // where char is signed.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=')) {
      return std::nullopt;
    }
  }
  std::string out(3 * text.size() / 4, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts three bytes for every four characters and turns padding into zero
  // bytes, so the padding has to be taken off by hand. "TQ==" gives n = 3 and pad = 2, which
  // leaves the single byte "M".
  size_t pad = 0;
  if (!text.empty() && text.back() == '=') ++pad;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

// The high half of a byte comes first, so 0xAF becomes "af" and the text is twice as long as the
// input.
std::string HexOf(const unsigned char* bytes, size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// The sessions table stores and looks up this hash, never the token itself, so a row in it does
// not hold anything a client could send as a session. The text is 64 lowercase hex characters.
std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  return HexOf(digest, size);
}

// 32 random bytes as 64 hex characters. If OpenSSL has no randomness to give, the login fails: the
// exception is neither a Refusal nor a DatabaseError, so it passes through Route() to the
// exception handler and becomes a plain 500.
std::string NewSessionToken() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes");
  return HexOf(bytes, sizeof bytes);
}

// For equal lengths the time taken does not depend on where the first difference lies. The length
// has to be compared first, since CRYPTO_memcmp reads a.size() bytes from both sides.
bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The whole text must be one decimal number that fits: "12" and "-3" parse, while "", "12a", "
// 12", "+12" and a number beyond int64_t give nullopt. Range checks are left to the callers.
std::optional<int64_t> ParseInt(std::string_view text) {
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A user id as the game sends it: a decimal text or a JSON number.
std::optional<int64_t> IdOf(const Json& node) {
  // A number written as 5.0 is a float to the parser and gives nullopt, although its value is
  // whole.
  if (node.is_number_integer()) return node.get<int64_t>();
  if (node.is_string()) return ParseInt(node.get<std::string>());
  return std::nullopt;
}

// Stricter than IdOf(): a number sent as text, such as "3", counts as missing here.
std::optional<int64_t> IntMember(const Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

// A missing member and one that is not text both give an empty string, so callers cannot tell them
// from a member that was sent empty.
std::string TextMember(const Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return {};
  std::string text = it->get<std::string>();
  if (text.size() > kMaxNameBytes) {
    // Cut where a character starts: half a character is no UTF-8, and no reply could carry it.
    size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // If a two-byte character sits at bytes 127 and 128, text[128] is its second half, so the cut
    // moves back once and 127 bytes stay.
    text.resize(cut);
  }
  return text;
}

}  // namespace

// Gives nullopt on failure and puts the reason in *error when the caller passed one. The lists are
// only checked to be an array and are kept as JSON text, which WheelLevelContent() parses again
// when it has to send them.
std::optional<ServerSettings::WheelLevels> ServerSettings::WheelLevelsFromFile(
    const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  std::optional<Json> parsed = ParseJson(text.str(), &why);
  if (!parsed || !parsed->is_object()) {
    if (error) *error = path + ": " + (parsed ? "not a JSON object" : why);
    return std::nullopt;
  }
  auto vid = parsed->find("vid");
  auto lists = parsed->find("lists");
  // The order of the tests matters: vid is dereferenced only after it was found, and compared with
  // 0 only once it is known to be a whole number.
  if (vid == parsed->end() || !vid->is_number_integer() || *vid < 0 || lists == parsed->end() ||
      !lists->is_array()) {
    if (error) *error = path + ": needs a \"vid\" of 0 or more and a \"lists\" array";
    return std::nullopt;
  }
  return WheelLevels{vid->get<int64_t>(), WriteJson(*lists)};
}

// Members that are absent leave the defaults of ServerSettings in place and unknown ones are
// ignored. An unknown codec or an incomplete facebook object refuses the whole text, so a caller
// never gets settings that were read only in part.
std::optional<ServerSettings> ServerSettings::FromPlatformText(const std::string& text,
                                                               std::string* error) {
  std::string why;
  std::optional<Json> parsed = ParseJson(text, &why);
  if (!parsed || !parsed->is_object()) {
    if (error) *error = parsed ? "not a JSON object" : why;
    return std::nullopt;
  }
  const Json& root = *parsed;
  ServerSettings s;
  if (auto it = root.find("codec"); it != root.end()) {
    if (*it == "identity") {
      s.codec = Codec::kIdentity;
    } else if (*it == "base64") {
      s.codec = Codec::kBase64;
    } else {
      if (error) *error = "codec must be \"identity\" or \"base64\"";
      return std::nullopt;
    }
  }
  // A facebook member of null counts the same as none.
  if (auto it = root.find("facebook"); it != root.end() && !it->is_null()) {
    if (!it->is_object()) {
      if (error) *error = "facebook must be an object";
      return std::nullopt;
    }
    FacebookIdentity id;
    // A member that is missing or not text becomes empty. An id written as the number 42 is
    // therefore empty too, and the check below refuses it.
    auto text_of = [&](const char* key) {
      auto m = it->find(key);
      return m != it->end() && m->is_string() ? m->get<std::string>() : std::string();
    };
    id.id = text_of("id");
    id.first_name = text_of("firstName");
    id.last_name = text_of("lastName");
    id.name = text_of("name");
    id.email = text_of("email");
    id.picture = text_of("picture");
    id.token = text_of("token");
    // Login() compares the request with both. TextMember() gives an empty uniqId when the request
    // names none, so an empty id here would match a request that claims no identity.
    if (id.id.empty() || id.token.empty()) {
      if (error) *error = "facebook needs an id and a token";
      return std::nullopt;
    }
    s.facebook = std::move(id);
  }
  return s;
}

// Only the error for an unreadable file names the path; faults within the text are reported as
// FromPlatformText() words them.
std::optional<ServerSettings> ServerSettings::FromPlatformFile(const std::string& path,
                                                               std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromPlatformText(text.str(), error);
}

ConnectionLimits LimitsOf(const ServerSettings& s) {
  ConnectionLimits limits;
  limits.request.max_body_bytes = s.max_body_bytes;
  limits.request.max_headers = s.max_headers;
  limits.request.max_head_bytes = s.max_head_bytes;
  // A negative idle time counts as 0, while a request gets at least one second: a setting of 0 or
  // -5 becomes 1. The other limits are passed on unchanged.
  limits.idle_seconds = std::max(0, s.keep_alive_seconds);
  limits.request_seconds = std::max(1, s.request_seconds);
  limits.workers = s.workers;
  limits.max_connections = s.max_connections;
  return limits;
}

// The order of the members is part of the logic. C++ initializes them as declared, so settings and
// clock must stand before http and the three services, which are built from them.
struct GameServer::Impl {
  // Not owned: the Database has to outlive the server.
  Database& db;
  ServerSettings settings;
  std::function<int64_t()> clock;
  GuardedHttpServer http;
  TeamService teams;
  BottleService bottles;
  LeagueService leagues;
  // Stays -1 until Bind() stores the port that was opened; OwnAddress() then stops using its
  // fallback.
  int port = -1;
  // The engine changes its state with each draw and has no locking of its own, so Draw() takes
  // this mutex. Session tokens do not come from here but from RAND_bytes.
  std::mutex random_mutex;
  std::mt19937_64 random{std::random_device{}()};

  // An empty function is replaced by the system time in whole seconds, since calling an empty
  // std::function throws. Session ages, stored timestamps and the services go by the same clock.
  static std::function<int64_t()> ClockOr(std::function<int64_t()> c) {
    if (c) return c;
    return [] {
      return std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  }

  // Settings are moved into the member first, and the later initializers read that member; the
  // parameter s is moved from by then and must not be read.
  Impl(Database& d, ServerSettings s, std::function<int64_t()> c)
      : db(d),
        settings(std::move(s)),
        clock(ClockOr(std::move(c))),
        http(LimitsOf(settings)),
        teams(settings.teams, clock),
        bottles(settings.bottles, clock),
        leagues(settings.leagues, clock) {
    // Comes last because the handlers capture this pointer. The Impl must therefore never change
    // its address, which GameServer ensures by holding it through a unique_ptr.
    Routes();
  }

  // --- payloads -----------------------------------------------------------------------------

  std::string Encode(const std::string& text) const {
    return settings.codec == ServerSettings::Codec::kBase64 ? Base64Encode(text) : text;
  }

  // With the identity codec this cannot fail. With base64, nullopt means the body was malformed,
  // and ParseBody() turns that into a 400.
  std::optional<std::string> Decode(const std::string& body) const {
    if (settings.codec == ServerSettings::Codec::kIdentity) return body;
    return Base64Decode(body);
  }

  // The flag says whether this reply belongs to those the game decodes. With the identity codec it
  // changes nothing, and the reply goes out as JSON either way.
  void Send(httplib::Response& res, const Json& envelope, bool encoded, int status = 200) const {
    res.status = status;
    std::string text = WriteJson(envelope);
    if (encoded && settings.codec == ServerSettings::Codec::kBase64) {
      res.set_content(Encode(text), "text/plain");
    } else {
      res.set_content(text, "application/json");
    }
  }

  // Code 0 marks success. The encoded flag should match the one the handler's route is registered
  // with, so that replies and refusals of one endpoint arrive in the same form.
  void Ok(httplib::Response& res, Json data, bool encoded) const {
    Json envelope = {{"code", 0}, {"msg", ""}, {"data", std::move(data)}};
    Send(res, envelope, encoded);
  }

  // A refusal carries no "data" member. On an encoded route, a refusal with HTTP status 200 such
  // as "Not logged in" is encoded, while a BadRequest with status 400 is plain JSON.
  void Refuse(httplib::Response& res, const Refusal& r, bool encoded) const {
    Json envelope = {{"code", r.code}, {"msg", r.msg}};
    // Faults of the request itself are answered unencoded: the sender may not speak the codec.
    Send(res, envelope, encoded && r.http_status == 200, r.http_status);
  }

  static Refusal BadRequest(std::string msg) { return {400, kCodeBadRequest, std::move(msg)}; }

  // The result is always a JSON object, which the handlers rely on when they look up members. The
  // flag concerns only the request body: a route may take an encoded body and still answer in
  // plain JSON, as CloudUpload() does.
  Json ParseBody(const httplib::Request& req, bool encoded) const {
    std::string text = req.body;
    if (encoded) {
      std::optional<std::string> plain = Decode(req.body);
      if (!plain) throw BadRequest("Body is not in the expected encoding");
      text = std::move(*plain);
    }
    std::string why;
    std::optional<Json> body = ParseJson(text, &why);
    if (!body) throw BadRequest("Body is not valid JSON (" + why + ")");
    if (!body->is_object()) throw BadRequest("Body must be a JSON object");
    // The move is needed because *body is part of the optional; returning it without one would
    // copy the whole document.
    return std::move(*body);
  }

  // --- sessions -----------------------------------------------------------------------------

  // The session's user; a missing, unknown, expired or orphaned session is refused. Each use
  // moves the session's end further out.
  int64_t Authenticate(Connection& c, const httplib::Request& req) {
    std::string token = req.get_header_value(kSessionHeader);
    if (token.empty()) throw Refusal{200, kCodeNotLoggedIn, "Not logged in"};
    const std::string hash = Sha256Hex(token);
    // The LEFT JOIN keeps a session whose user is gone: the row comes back with u.id as NULL. That
    // tells "Unknown user" apart from an unknown token, which yields no row at all.
    Rows st = c.Run(
        "SELECT s.user_id, u.id, s.last_used_at FROM sessions s "
        "LEFT JOIN users u ON u.id = s.user_id WHERE s.token_hash = ?1",
        {hash});
    if (st.empty()) throw Refusal{200, kCodeNotLoggedIn, "Session is not valid; log in again"};
    if (st.IsNull(0, 1)) throw Refusal{200, kCodeUnknownUser, "Unknown user"};
    const int64_t user = st.Int(0, 0);
    const int64_t last_used = st.Int(0, 2);
    const int64_t now = clock();
    // The age counts from the last recorded use, not from the login. A session idle for exactly
    // the lifetime still passes; one second more and it is refused.
    if (now - last_used > settings.session_lifetime_seconds) {
      c.Run("DELETE FROM sessions WHERE token_hash = ?1", {hash});
      throw Refusal{200, kCodeNotLoggedIn, "Session has expired; log in again"};
    }
    // With a last use written at 1000, a request at 1059 writes nothing and one at 1060 moves it
    // to 1060. The recorded time can thus lag behind the real last use by up to a minute.
    if (now - last_used >= kSessionTouchSeconds) {
      c.Run("UPDATE sessions SET last_used_at = ?1 WHERE token_hash = ?2", {now, hash});
    }
    return user;
  }

  // The caller may only name itself. Another user's id and an id nobody has get one answer, so
  // the refusal tells nothing about which accounts exist.
  void RequireSelf(int64_t session_user, std::optional<int64_t> named) {
    // The id readers give nullopt for a missing id as well as a malformed one, so both end here as
    // a 400, before the comparison.
    if (!named) throw BadRequest("Missing or malformed user id");
    if (*named != session_user) throw Refusal{200, kCodeForbidden, "Not your data"};
  }

  // Returns the token itself, which exists only in this reply; the table gets its hash. Login()
  // calls this within a transaction, so an account and its first session are stored together or
  // not at all.
  std::string OpenSession(Connection& c, int64_t user_id) {
    const int64_t now = clock();
    // Expired sessions of anyone go at each login, so the table does not keep them for ever.
    c.Run("DELETE FROM sessions WHERE last_used_at < ?1",
          {now - settings.session_lifetime_seconds});
    std::string token = NewSessionToken();
    c.Run(
        "INSERT INTO sessions (token_hash, user_id, created_at, last_used_at) "
        "VALUES (?1, ?2, ?3, ?3)",
        {Sha256Hex(token), user_id, now});
    return token;
  }

  // --- endpoints ----------------------------------------------------------------------------

  Json LoginReply(Connection& c, int64_t user_id, bool first_login, const std::string& session) {
    // Reads the row back on the same connection, which sees the transaction's own writes before
    // they are committed, so the reply shows what was stored. The user id goes out as text, the
    // team id as a number.
    Rows st = c.Run("SELECT auth_type, name, picture, team_id FROM users WHERE id = ?1", {user_id});
    if (st.empty()) throw Refusal{200, kCodeUnknownUser, "Unknown user"};
    return Json{{"authType", st.Int(0, 0)},    {"userId", std::to_string(user_id)},
                {"profileUrl", st.Text(0, 2)}, {"name", st.Text(0, 1)},
                {"isFirstLogin", first_login}, {"teamId", st.Int(0, 3)},
                {"session", session}};
  }

  // A guest login makes a new account each time. A Facebook login finds the account with that
  // identity, or turns the caller's guest account into it, or makes a new one, in that order.
  void Login(const httplib::Request& req, httplib::Response& res) {
    Json body = ParseBody(req, false);
    std::optional<int64_t> type = IntMember(body, "authType");
    if (!type) throw BadRequest("Missing authType");
    if (*type == kGuestAuthType) {
      const std::string first_name = TextMember(body, "firstName");
      Json data;
      // The reply is filled in here but sent only after Write() has returned, so a client does not
      // receive a session whose transaction failed.
      db.Write([&](Connection& c) {
        Rows st = c.Run(
            "INSERT INTO users (auth_type, name, first_name, created_at) "
            "VALUES (?1, ?2, ?2, ?3) RETURNING id",
            {int64_t{kGuestAuthType}, first_name, clock()});
        int64_t id = st.Int(0, 0);
        std::string session = OpenSession(c, id);
        data = LoginReply(c, id, true, session);
      });
      return Ok(res, std::move(data), false);
    }
    if (*type != kFacebookAuthType) throw BadRequest("Unsupported authType");
    // Leased only now because the guest branch above goes through db.Write(), whose caller must
    // not hold a lease.
    auto c = db.Connect();

    const std::optional<FacebookIdentity>& fb = settings.facebook;
    std::string uniq = TextMember(body, "uniqId");
    auto token = body.find("token");
    // Testing fb first keeps the later tests from reading an identity that is not configured. The
    // failures share one message, so the reply does not say which part was wrong.
    if (!fb || uniq != fb->id || token == body.end() || !token->is_string() ||
        !SameSecret(token->get<std::string>(), fb->token)) {
      throw Refusal{200, kCodeNotLoggedIn, "Facebook login could not be verified"};
    }
    // The names come from the verified identity, not from what the request claims.
    std::string name = fb->name.empty() ? fb->first_name + " " + fb->last_name : fb->name;

    // An exception before Commit() rolls the account change and the session back together.
    Transaction tx(*c);
    int64_t id = 0;
    bool first = false;
    {
      Rows find = c->Run("SELECT id FROM users WHERE facebook_id = ?1", {fb->id});
      if (!find.empty()) id = find.Int(0, 0);
    }
    // An id of 0 means that no account carries this Facebook identity yet.
    if (id == 0) {
      // Also true for a guest who is converted below: isFirstLogin then speaks of the Facebook
      // identity, not of the account's age.
      first = true;
      // A guest who connects Facebook keeps their account, but only their own.
      std::optional<int64_t> guest;
      if (auto it = body.find("userId"); it != body.end()) {
        std::optional<int64_t> named = IdOf(*it);
        std::string session_token = req.get_header_value(kSessionHeader);
        if (named && !session_token.empty()) {
          // The row must satisfy three things at once: the token belongs to a session, that
          // session's user is the id named, and the account has no Facebook identity yet. If one
          // fails, the login is not refused but goes on to a new account.
          Rows st = c->Run(
              "SELECT u.id FROM sessions s JOIN users u ON u.id = s.user_id "
              "WHERE s.token_hash = ?1 AND u.id = ?2 AND u.facebook_id IS NULL",
              {Sha256Hex(session_token), *named});
          if (!st.empty()) guest = st.Int(0, 0);
        }
      }
      if (guest) {
        // The row is changed in place, so the id stays the same and whatever is stored under it,
        // such as the cloud copy and level results, remains with the player.
        c->Run(
            "UPDATE users SET auth_type = ?1, facebook_id = ?2, name = ?3, "
            "first_name = ?4, last_name = ?5, email = ?6, picture = ?7 WHERE id = ?8",
            {int64_t{kFacebookAuthType}, fb->id, name, fb->first_name, fb->last_name, fb->email,
             fb->picture, *guest});
        id = *guest;
      } else {
        Rows st = c->Run(
            "INSERT INTO users (auth_type, facebook_id, name, first_name, last_name, "
            "email, picture, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) RETURNING id",
            {int64_t{kFacebookAuthType}, fb->id, name, fb->first_name, fb->last_name, fb->email,
             fb->picture, clock()});
        id = st.Int(0, 0);
      }
    }
    std::string session = OpenSession(*c, id);
    Json data = LoginReply(*c, id, first, session);
    // Committed before the reply is sent; the other way round, the client could hold a token that
    // was never stored.
    tx.Commit();
    Ok(res, std::move(data), false);
  }

  // Ends the caller's session; answering the same whether or not it was still valid.
  void Logout(const httplib::Request& req, httplib::Response& res) {
    std::string token = req.get_header_value(kSessionHeader);
    if (token.empty()) throw Refusal{200, kCodeNotLoggedIn, "Not logged in"};
    auto c = db.Connect();
    // Deleting a hash that is not in the table changes no rows and is no error, which is what
    // makes the answer the same for an old token.
    c->Run("DELETE FROM sessions WHERE token_hash = ?1", {Sha256Hex(token)});
    Ok(res, Json::object(), false);
  }

  // A missing parameter and a malformed one both give nullopt. A caller that treats them
  // differently has to ask has_param() first, as WheelLevelContent() does.
  std::optional<int64_t> QueryId(const httplib::Request& req, const char* key) {
    if (!req.has_param(key)) return std::nullopt;
    return ParseInt(req.get_param_value(key));
  }

  void CloudDownload(const httplib::Request& req, httplib::Response& res) {
    auto c = db.Connect();
    // The cloud routes spell this parameter "userid" in lower case, while the other routes use
    // "userId".
    RequireSelf(Authenticate(*c, req), QueryId(req, "userid"));
    // Dereferencing the second QueryId() is allowed because RequireSelf() has already thrown if it
    // was empty.
    Rows st = c->Run("SELECT document, version FROM cloud_copies WHERE user_id = ?1",
                     {*QueryId(req, "userid")});
    Json data = Json::object();
    int64_t version = 0;
    if (!st.empty()) {
      // The version is kept even if the document turns out to be unreadable. The client then gets
      // an empty object with the current version, and an upload made from that version is accepted
      // as its replacement.
      version = st.Int(0, 1);
      std::string why;
      std::optional<Json> stored = ParseJson(st.Text(0, 0), &why);
      if (stored && stored->is_object()) {
        data = std::move(*stored);
      } else {
        std::cerr << "quorvel-server: stored cloud copy of a user is unreadable (" << why
                  << "); answered as none" << std::endl;
      }
    }
    // Built by hand because version stands beside data, where Ok() has no place for it. Without a
    // stored copy it is 0, the same number an upload uses to say it was made from none.
    Json envelope = {{"code", 0}, {"msg", ""}, {"data", std::move(data)}, {"version", version}};
    Send(res, envelope, true);
  }

  void CloudUpload(const httplib::Request& req, httplib::Response& res) {
    Json body = ParseBody(req, true);
    auto data = body.find("data");
    if (data == body.end() || !data->is_object()) throw BadRequest("Body needs a \"data\" object");
    // The checks on the body alone run before db.Write(), so a malformed copy is refused without
    // taking a turn at writing.
    if (std::optional<std::string> why = CheckCloudCopy(*data)) {
      throw Refusal{200, kCodeBadRequest, "Cloud copy refused: " + *why};
    }
    // The copy this upload was made from; none named: made from none.
    int64_t base = 0;
    if (auto v = body.find("version"); v != body.end()) {
      if (!v->is_number_integer() || v->get<int64_t>() < 0) {
        throw Refusal{200, kCodeBadRequest, "version must be a whole number, 0 or more"};
      }
      base = v->get<int64_t>();
    }
    const std::string document = WriteJson(*data);
    int64_t version = 0;
    db.Write([&](Connection& c) {
      // The session is checked on the transaction's own connection, since no lease may be held
      // while Write() runs. A refusal thrown in here undoes this piece of work and still reaches
      // this request.
      int64_t self = Authenticate(c, req);
      RequireSelf(self, QueryId(req, "userid"));
      int64_t stored = 0;
      {
        // On PostgreSQL the lock makes a second upload for the same user wait until this one has
        // ended, so both cannot pass the version check against the same stored number.
        Rows st = c.Run(
            std::string("SELECT version FROM cloud_copies WHERE user_id = ?1") + c.ForUpdate(),
            {self});
        if (!st.empty()) stored = st.Int(0, 0);
      }
      const Refusal stale{200, kCodeStaleCopy,
                          "The cloud copy is newer than the one this upload replaces; "
                          "download it first"};
      // With version 5 stored, an upload made from 4 is refused and one made from 5 is stored as
      // 6. With nothing stored, an upload from 0 passes and becomes version 1.
      if (base < stored) throw stale;
      version = stored + 1;
      // One statement covers the first copy and its replacement. On a conflict the row is replaced
      // only if it still has the version read above. When none was seen, stored is 0, which no
      // saved copy has, so a row that appeared meanwhile is left alone and changed() is 0.
      Rows up = c.Run(
          "INSERT INTO cloud_copies (user_id, document, updated_at, version) "
          "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (user_id) DO UPDATE SET "
          "document = excluded.document, updated_at = excluded.updated_at, "
          "version = excluded.version WHERE cloud_copies.version = ?5",
          {self, document, clock(), version, stored});
      // Two first uploads at once on PostgreSQL: the row did not exist to be locked, and the
      // one that lost finds the other's copy in place.
      if (up.changed() != 1) throw stale;
    });
    Ok(res, Json{{"version", version}}, false);
  }

  void LevelUpload(const httplib::Request& req, httplib::Response& res) {
    Json body = ParseBody(req, true);
    std::optional<int64_t> stars = IntMember(body, "stars");
    std::optional<int64_t> level = IntMember(body, "level");
    std::optional<int64_t> total = IntMember(body, "totalStars");
    // The presence tests come first, so the comparisons never read an empty optional. Levels count
    // from 1; star counts may be 0.
    if (!stars || !level || !total || *stars < 0 || *level < 1 || *total < 0) {
      throw BadRequest("stars, level and totalStars must be whole numbers in range");
    }
    auto named = body.find("userId");
    const std::optional<int64_t> named_id = named == body.end() ? std::nullopt : IdOf(*named);
    db.Write([&](Connection& c) {
      int64_t self = Authenticate(c, req);
      RequireSelf(self, named_id);
      // The week's stars grow by what the level's best result gained.
      Rows before = c.Run("SELECT stars FROM level_results WHERE user_id = ?1 AND level = ?2",
                          {self, *level});
      const int64_t best = before.empty() ? 0 : before.Int(0, 0);
      // Has to run on the value read before the write below, or the old best would already include
      // this result. After a best of 2, a result of 3 passes 1; with no earlier result the whole
      // number is passed.
      leagues.AddStars(c, self, *stars - best);
      // The best star count never falls, while the total and the time follow the latest upload
      // even if it was worse. The larger value is picked with CASE because the two backends name a
      // function for it differently.
      c.Run(
          "INSERT INTO level_results (user_id, level, stars, total_stars, updated_at) "
          "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (user_id, level) DO UPDATE SET "
          "stars = CASE WHEN level_results.stars > excluded.stars THEN level_results.stars "
          "ELSE excluded.stars END, total_stars = excluded.total_stars, "
          "updated_at = excluded.updated_at",
          {self, *level, *stars, *total, clock()});
    });
    Ok(res, Json::object(), false);
  }

  void ServerTime(const httplib::Request&, httplib::Response& res) {
    // The game passes this reply through the payload decoder, so it is encoded like the others.
    Ok(res, Json{{"ts", clock()}}, true);
  }

  // No server-timed event is scheduled on the development server: the game's table stays empty.
  void EventConfig(const httplib::Request&, httplib::Response& res) {
    Ok(res, Json{{"count", 0}, {"lists", Json::array()}}, true);
  }

  // Lists newer than the caller's version, else an empty list with the current version.
  void WheelLevelContent(const httplib::Request& req, httplib::Response& res) {
    // A missing vid counts as 0, meaning the caller has no lists yet; one that is present but not
    // a number is refused.
    std::optional<int64_t> vid = req.has_param("vid") ? QueryId(req, "vid") : int64_t{0};
    if (!vid) throw BadRequest("Malformed vid");
    const auto& wheel = settings.wheel_levels;
    const int64_t current = wheel ? wheel->vid : 0;
    Json lists = Json::array();
    // With version 7 configured, a caller at 6 gets the lists and one at 7 gets an empty array;
    // both are told that 7 is current. Without configured lists the version is 0.
    if (wheel && current > *vid) {
      if (std::optional<Json> parsed = ParseJson(wheel->lists); parsed && parsed->is_array()) {
        lists = std::move(*parsed);
      }
    }
    Ok(res, Json{{"vid", current}, {"lists", std::move(lists)}}, true);
  }

  void WallpaperList(const httplib::Request&, httplib::Response& res) {
    auto c = db.Connect();
    Rows st = c->Run("SELECT record FROM wallpapers ORDER BY id");
    Json lists = Json::array();
    for (size_t i = 0; i < st.size(); ++i) {
      std::optional<Json> record = ParseJson(st.Text(i, 0));
      // A record that does not parse or is not an object is left out, so one bad row does not cost
      // the client the rest of the list.
      if (record && record->is_object()) lists.push_back(std::move(*record));
    }
    if (settings.themes) {
      // Theme entries follow the stored wallpapers. Their addresses are built at each request,
      // because the port is known only after Bind().
      for (Json& element : settings.themes->Elements(OwnAddress())) {
        lists.push_back(std::move(element));
      }
    }
    Ok(res, Json{{"lists", std::move(lists)}}, false);
  }

  // Where this server answers; the theme pictures' addresses start with it.
  std::string OwnAddress() const {
    // The host is the loopback address Bind() listens on. Before Bind() the port is -1, and 80 is
    // used instead.
    return "http://127.0.0.1:" + std::to_string(port > 0 ? port : 80);
  }

  void ThemePicture(const httplib::Request& req, httplib::Response& res) {
    // matches[0] is the whole path and matches[1] the file name captured by the route's pattern.
    // With no theme store configured the pointer stays null, and the request ends like one for an
    // unknown picture.
    const std::string* bytes = settings.themes && req.matches.size() > 1
                                   ? settings.themes->Picture(req.matches[1])
                                   : nullptr;
    if (!bytes) throw Refusal{404, 404, "Unknown picture"};
    res.status = 200;
    // The picture goes out as raw bytes with no envelope; only the refusal above has one.
    res.set_content(*bytes, "image/png");
  }

  // No articles are published; the list answers so the game's probe sees a well-formed reply.
  void ArticleList(const httplib::Request&, httplib::Response& res) {
    Ok(res, Json{{"lists", Json::array()}}, false);
  }

  void LevelPack(const httplib::Request& req, httplib::Response& res) {
    std::optional<int64_t> vid = QueryId(req, "vid");
    if (!vid) throw BadRequest("Missing or malformed vid");
    auto c = db.Connect();
    Rows st = c->Run("SELECT content FROM level_packs WHERE vid = ?1", {*vid});
    if (st.empty()) throw Refusal{200, kCodeNoLevelPack, "No newer level pack"};
    std::optional<Json> content = ParseJson(st.Text(0, 0));
    // A stored pack that does not parse is answered as if there were none.
    if (!content) throw Refusal{200, kCodeNoLevelPack, "No newer level pack"};
    Ok(res, std::move(*content), true);
  }

  // --- opponents ----------------------------------------------------------------------------

  uint64_t Draw(uint64_t below) {
    std::lock_guard<std::mutex> lock(random_mutex);
    return std::uniform_int_distribution<uint64_t>(0, below - 1)(random);
  }

  // The caller's own account, to leave out of its opponents: the session's user when the request
  // carries a valid one, else the id it names. Neither is required: a match needs no login.
  std::optional<int64_t> Caller(Connection& c, const httplib::Request& req) {
    std::string token = req.get_header_value(kSessionHeader);
    if (!token.empty()) {
      // Only looks the session up: its age is not checked and its last use is not moved. The
      // result serves just to leave one account out of a draw, and a token that is not found falls
      // through to the id in the query.
      Rows st = c.Run("SELECT user_id FROM sessions WHERE token_hash = ?1", {Sha256Hex(token)});
      if (!st.empty()) return st.Int(0, 0);
    }
    return QueryId(req, "userId");
  }

  // Gives an empty address when no portraits are configured. The seed is the user's id for a real
  // player and a random number for a generated one.
  std::string PortraitFor(uint64_t seed) const {
    return settings.portraits ? settings.portraits->Address(OwnAddress(), seed) : std::string();
  }

  Json GuestOpponent() {
    static constexpr std::string_view kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = "Player_";
    // Five draws from 62 characters, so names look like "Player_x7Kq2". The guest is not stored,
    // and all generated guests carry the same user id.
    for (int i = 0; i < 5; ++i) name += kChars[Draw(kChars.size())];
    return Json{
        {"userId", kGuestOpponentId}, {"name", name}, {"profileUrl", PortraitFor(Draw(1u << 20))}};
  }

  // Up to `count` other users in random order, then generated guests for the rest. A user's own
  // picture is passed on only when it is a web address; otherwise a served portrait stands in.
  std::vector<Json> Opponents(const httplib::Request& req, int64_t count) {
    std::vector<Json> out;
    auto c = db.Connect();
    // Without a known caller 0 is bound, the number Login() also uses for "no account".
    const int64_t caller = Caller(*c, req).value_or(0);
    // LIMIT keeps the result at count or below, so the filling loop at the end brings the list to
    // exactly count entries.
    Rows st = c->Run(
        "SELECT id, name, picture FROM users WHERE id <> ?1 AND name <> '' "
        "ORDER BY RANDOM() LIMIT ?2",
        {caller, count});
    for (size_t i = 0; i < st.size(); ++i) {
      const int64_t id = st.Int(i, 0);
      std::string picture = st.Text(i, 2);
      if (!(picture.starts_with("http://") || picture.starts_with("https://"))) {
        picture = PortraitFor(static_cast<uint64_t>(id));
      }
      out.push_back(
          Json{{"userId", std::to_string(id)}, {"name", st.Text(i, 1)}, {"profileUrl", picture}});
    }
    while (static_cast<int64_t>(out.size()) < count) out.push_back(GuestOpponent());
    return out;
  }

  void RandomUser(const httplib::Request& req, httplib::Response& res) {
    // front() is valid because Opponents() fills its list up to the count asked for, even when the
    // users table is empty.
    Ok(res, Opponents(req, 1).front(), false);
  }

  void RandomUserList(const httplib::Request& req, httplib::Response& res) {
    std::optional<int64_t> count = QueryId(req, "count");
    // The upper bound matters because the count decides how many guests are generated and how
    // large the reply grows.
    if (!count || *count < 1 || *count > GameServer::kMaxOpponents) {
      throw BadRequest("count must be a whole number from 1 to " +
                       std::to_string(GameServer::kMaxOpponents));
    }
    Ok(res, Json{{"lists", Opponents(req, *count)}}, false);
  }

  void PortraitPicture(const httplib::Request& req, httplib::Response& res) {
    const std::string* bytes = settings.portraits && req.matches.size() > 1
                                   ? settings.portraits->Picture(req.matches[1])
                                   : nullptr;
    if (!bytes) throw Refusal{404, 404, "Unknown picture"};
    res.status = 200;
    res.set_content(*bytes, "image/png");
  }

  // --- teams and hint help -----------------------------------------------------------------

  // The id a query or body names, which must be the caller's own.
  std::optional<int64_t> BodyId(const Json& body, const char* key) {
    // IdOf() accepts both 42 and "42", so user ids in a body may come in either form.
    auto it = body.find(key);
    return it == body.end() ? std::nullopt : IdOf(*it);
  }

  void TeamLists(const httplib::Request& req, httplib::Response& res) {
    auto c = db.Connect();
    // Called only for its refusal: the list needs a valid session but does not depend on whose it
    // is.
    Authenticate(*c, req);
    Ok(res, teams.Lists(*c), true);
  }

  void TeamSearch(const httplib::Request& req, httplib::Response& res) {
    auto c = db.Connect();
    Authenticate(*c, req);
    Ok(res, teams.Search(*c, req.get_param_value("keyword")), true);
  }

  // Creating and updating differ only in the flag handed to Save(). They are two small handlers
  // because Route() takes a member function with no further arguments. The body is parsed before
  // connecting, so a malformed one does not occupy a connection.
  void TeamSave(const httplib::Request& req, httplib::Response& res, bool update) {
    Json body = ParseBody(req, false);
    auto c = db.Connect();
    int64_t self = Authenticate(*c, req);
    RequireSelf(self, BodyId(body, "userId"));
    Ok(res, teams.Save(*c, self, body, update), true);
  }
  void TeamCreate(const httplib::Request& req, httplib::Response& res) {
    TeamSave(req, res, false);
  }
  void TeamUpdate(const httplib::Request& req, httplib::Response& res) { TeamSave(req, res, true); }

  // The team id a join or a leave names.
  static int64_t TeamIdOf(const Json& body) {
    // Read with IntMember(), so unlike a user id the team id must be a JSON number; "12" as text
    // is refused.
    std::optional<int64_t> team = IntMember(body, "teamId");
    if (!team || *team < 1) throw BadRequest("Missing or malformed teamId");
    return *team;
  }

  void TeamJoin(const httplib::Request& req, httplib::Response& res) {
    Json body = ParseBody(req, false);
    const int64_t team = TeamIdOf(body);
    auto c = db.Connect();
    int64_t self = Authenticate(*c, req);
    RequireSelf(self, BodyId(body, "userId"));
    Ok(res, teams.Join(*c, self, team), true);
  }

  void TeamOut(const httplib::Request& req, httplib::Response& res) {
    Json body = ParseBody(req, false);
    const int64_t team = TeamIdOf(body);
    auto c = db.Connect();
    int64_t self = Authenticate(*c, req);
    RequireSelf(self, BodyId(body, "userId"));
    Ok(res, teams.Out(*c, self, team), true);
  }

  void TeamMembers(const httplib::Request& req, httplib::Response& res) {
    std::optional<int64_t> team = QueryId(req, "teamId");
    if (!team) throw BadRequest("Missing or malformed teamId");
    auto c = db.Connect();
    RequireSelf(Authenticate(*c, req), QueryId(req, "userId"));
    Ok(res, teams.Members(*c, *team), true);
  }

  void HelpSend(const httplib::Request& req, httplib::Response& res) {
    Json body = ParseBody(req, false);
    std::optional<int64_t> count = IntMember(body, "count");
    // Only a count that is missing or not a whole number is refused here; the number itself goes
    // to Ask() as sent.
    if (!count) throw BadRequest("Missing count");
    auto c = db.Connect();
    int64_t self = Authenticate(*c, req);
    RequireSelf(self, BodyId(body, "userId"));
    Ok(res, teams.Ask(*c, self, *count), true);
  }

  void HelpSendLists(const httplib::Request& req, httplib::Response& res) {
    auto c = db.Connect();
    int64_t self = Authenticate(*c, req);
    RequireSelf(self, QueryId(req, "userId"));
    Ok(res, teams.AskList(*c, self), true);
  }

  void HelpGive(const httplib::Request& req, httplib::Response& res) {
    Json body = ParseBody(req, false);
    std::optional<int64_t> ask = IntMember(body, "askId");
    // The asker is another player, so this id does not go through RequireSelf(); only userId, the
    // helper's own, does. It may be text or a number, while askId must be a number.
    std::optional<int64_t> asker = BodyId(body, "askUserId");
    if (!ask || !asker) throw BadRequest("Missing or malformed askId or askUserId");
    auto c = db.Connect();
    int64_t self = Authenticate(*c, req);
    RequireSelf(self, BodyId(body, "userId"));
    Ok(res, teams.Help(*c, self, *ask, *asker), true);
  }

  void HelpReceiveLists(const httplib::Request& req, httplib::Response& res) {
    auto c = db.Connect();
    int64_t self = Authenticate(*c, req);
    RequireSelf(self, QueryId(req, "userId"));
    Ok(res, teams.Inbox(*c, self), true);
  }

  void HelpReceive(const httplib::Request& req, httplib::Response& res) {
    Json body = ParseBody(req, false);
    std::optional<int64_t> help = IntMember(body, "helpId");
    if (!help) throw BadRequest("Missing or malformed helpId");
    auto c = db.Connect();
    int64_t self = Authenticate(*c, req);
    RequireSelf(self, BodyId(body, "userId"));
    Ok(res, teams.Claim(*c, self, *help), true);
  }

  // --- drift bottles ----------------------------------------------------------------------

  void BottleSend(const httplib::Request& req, httplib::Response& res) {
    // Bottles are sent through the payload codec, whereas the team and help requests carry plain
    // JSON bodies.
    Json body = ParseBody(req, true);
    auto c = db.Connect();
    int64_t self = Authenticate(*c, req);
    RequireSelf(self, BodyId(body, "userId"));
    Ok(res, bottles.Send(*c, self, body), true);
  }

  void BottleGet(const httplib::Request& req, httplib::Response& res) {
    auto c = db.Connect();
    int64_t self = Authenticate(*c, req);
    RequireSelf(self, QueryId(req, "userId"));
    Ok(res, bottles.Pick(*c, self), true);
  }

  void BottleHistory(const httplib::Request& req, httplib::Response& res) {
    auto c = db.Connect();
    int64_t self = Authenticate(*c, req);
    RequireSelf(self, QueryId(req, "userId"));
    Ok(res, bottles.History(*c, self), true);
  }

  // --- weekly leagues ----------------------------------------------------------------------

  // The list is shown to a player without a session too (no own row then).
  void WeekHot(const httplib::Request& req, httplib::Response& res) {
    // The presence of the header decides, not its validity: a player who sends an expired token is
    // refused rather than shown the list as a stranger.
    const bool known = !req.get_header_value(kSessionHeader).empty();
    Json data;
    db.Write([&](Connection& c) {
      std::optional<int64_t> self;
      if (known) {
        self = Authenticate(c, req);
        RequireSelf(*self, QueryId(req, "userId"));
      }
      // An empty self tells the league service that there is no player of its own to show.
      data = leagues.WeekHot(c, self);
    });
    Ok(res, std::move(data), true);
  }

  void RewardReceive(const httplib::Request& req, httplib::Response& res) {
    Json body = ParseBody(req, false);
    Json data;
    db.Write([&](Connection& c) {
      int64_t self = Authenticate(c, req);
      RequireSelf(self, BodyId(body, "userId"));
      // The claim and the session check share one transaction, and the reply leaves only after
      // Write() has returned, so no reward is reported for a claim that was rolled back.
      data = leagues.Claim(c, self);
    });
    Ok(res, std::move(data), false);
  }

  // --- routing ------------------------------------------------------------------------------

  using Handler = void (Impl::*)(const httplib::Request&, httplib::Response&);

  // Wraps a handler so that refusals and database errors become envelopes; other exceptions pass
  // on to the handler set in Routes(). The flag here governs refusals only, since handlers choose
  // the form of their successful replies themselves, so the two have to be kept in step.
  void Route(bool post, const char* path, Handler handler, bool encoded) {
    auto run = [this, handler, encoded](const httplib::Request& req, httplib::Response& res) {
      try {
        (this->*handler)(req, res);
      } catch (const Refusal& r) {
        Refuse(res, r, encoded);
      } catch (const DatabaseError& e) {
        // The cause goes to the log only; the client gets a general message in plain JSON.
        std::cerr << "quorvel-server: database error on " << req.path << ": " << e.what()
                  << std::endl;
        Refuse(res, {500, 500, "Server error"}, false);
      }
    };
    if (post) {
      http.Post(path, run);
    } else {
      http.Get(path, run);
    }
  }

  // A row gives the method (true for POST), the path, the handler and whether refusals are
  // encoded. When a row's flag changes, the handler's Ok() call has to change with it.
  void Routes() {
    Route(true, "/user/login", &Impl::Login, false);
    Route(true, "/user/logout", &Impl::Logout, false);
    Route(false, "/con/udd", &Impl::CloudDownload, true);
    Route(true, "/con/udu", &Impl::CloudUpload, false);
    Route(false, "/config/tssca", &Impl::ServerTime, true);
    Route(true, "/level/dataUpload", &Impl::LevelUpload, false);
    Route(false, "/event/wallpaperList", &Impl::WallpaperList, false);
    Route(false, "/event/articleList", &Impl::ArticleList, false);
    // Paths are regular expressions, and the group in brackets becomes req.matches[1]. The
    // character class has no slash, so a name reaching into another directory does not match the
    // route.
    Route(false, R"(/themes/([A-Za-z0-9_.\-]+))", &Impl::ThemePicture, false);
    Route(false, "/level/eventConfig", &Impl::EventConfig, true);
    Route(false, "/level/randUser", &Impl::RandomUser, false);
    Route(false, "/level/randUserList", &Impl::RandomUserList, false);
    Route(false, R"(/portraits/([0-9]+\.png))", &Impl::PortraitPicture, false);
    Route(false, "/cont/levscon", &Impl::LevelPack, true);
    Route(false, "/content/wheelLevelContent", &Impl::WheelLevelContent, true);
    Route(false, "/level/weekHot", &Impl::WeekHot, true);
    Route(true, "/level/rewardReceive", &Impl::RewardReceive, false);
    Route(false, "/team/lists", &Impl::TeamLists, true);
    Route(false, "/team/search", &Impl::TeamSearch, true);
    Route(true, "/team/create", &Impl::TeamCreate, true);
    Route(true, "/team/update", &Impl::TeamUpdate, true);
    Route(true, "/team/join", &Impl::TeamJoin, true);
    Route(true, "/team/out", &Impl::TeamOut, true);
    Route(false, "/team/memberlists", &Impl::TeamMembers, true);
    Route(true, "/help/send", &Impl::HelpSend, true);
    Route(false, "/help/sendLists", &Impl::HelpSendLists, true);
    Route(true, "/help/helpAsk", &Impl::HelpGive, true);
    Route(false, "/help/receiveLists", &Impl::HelpReceiveLists, true);
    Route(true, "/help/receive", &Impl::HelpReceive, true);
    Route(true, "/level/sendMessage", &Impl::BottleSend, true);
    Route(false, "/level/getMessage", &Impl::BottleGet, true);
    Route(false, "/level/historyBottleMessage", &Impl::BottleHistory, true);
    // Catches what Route() lets through, such as the runtime_error from NewSessionToken(). The
    // body is fixed text, so building it cannot fail in turn.
    http.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
          std::cerr << "quorvel-server: handler failed on " << req.path << std::endl;
          res.status = 500;
          res.set_content(R"({"code":500,"msg":"Server error"})", "application/json");
        });
    // Errors httplib produces itself (unknown path, body too large) get the same envelope.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
      // httplib calls this for any reply with an error status, including those Refuse() has
      // already written. Without this test a message such as "Missing count" would be replaced by
      // the general one below.
      if (!res.body.empty()) return;
      std::string msg = res.status == 404   ? "Unknown endpoint"
                        : res.status == 413 ? "Body too large"
                                            : "Bad request";
      Json envelope = {{"code", res.status}, {"msg", msg}};
      res.set_content(envelope.dump(), "application/json");
    });
    http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
      // Paths and statuses only: bodies and headers carry names and session tokens.
      std::cerr << req.method << " " << req.path << " " << res.status << std::endl;
    });
  }
};

// Registers the routes but opens no port; that is left to Bind().
GameServer::GameServer(Database& db, ServerSettings settings, std::function<int64_t()> clock)
    : impl_(std::make_unique<Impl>(db, std::move(settings), std::move(clock))) {}

// Serving is stopped before impl_ is destroyed, since the registered handlers point into it.
GameServer::~GameServer() { Stop(); }

int GameServer::Bind(int port) {
  // Stores the port Listen() reports rather than the one asked for, because theme and portrait
  // addresses are built from it. Only the loopback address is used, so other machines cannot
  // connect directly.
  impl_->port = impl_->http.Listen("127.0.0.1", port);
  return impl_->port;
}

bool GameServer::Run() { return impl_->http.Serve(); }

// Hands raw request bytes to the HTTP layer and returns its reply as bytes. If Bind() was not
// called, picture addresses in that reply carry port 80.
std::string GameServer::Answer(std::string_view request_bytes) {
  return impl_->http.Answer(request_bytes);
}

void GameServer::Stop() {
  if (impl_) impl_->http.Stop();
}

bool GameServer::IsRunning() const { return impl_->http.IsRunning(); }

}  // namespace qvs
