/*
 * Takes short texts from players, stores them as bottles and hands each player bottles thrown by
 * others. Send trims and checks the text through Cleaned, then counts the sender's day inside a
 * transaction before it inserts. Pick chooses a random bottle not yet delivered to the player and
 * writes the delivery row in the same transaction; History later reads those rows back. A bad text
 * or a spent daily limit leaves as a Refusal exception, and a transaction still open at that
 * moment is rolled back by its destructor.
 */
#include "bottle_service.h"

#include "database.h"
#include "refusal.h"

namespace qvs {
namespace {

constexpr int64_t kDay = 24 * 3600;

[[noreturn]] void Refuse(int code, std::string msg) { throw Refusal{200, code, std::move(msg)}; }

// Well-formed UTF-8 only: a broken sequence could be read as something else by another client.
bool IsUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: 0xC3 shifted right by 5 is 0x6, so two bytes. A
    // continuation byte in lead position, such as 0x80, matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

size_t Length(const std::string& text) {
  size_t n = 0;
  for (unsigned char ch : text) {
    // Continuation bytes are skipped, so a two-byte letter counts as one character.
    if ((ch & 0xC0) != 0x80) ++n;
  }
  return n;
}

// MessageJson reads these columns by position, so their order must match its indexes 0 to 4.
constexpr const char* kMessageColumns =
    "SELECT m.id, m.created_at, m.country, m.message, m.user_id FROM bottle_messages m ";

Json MessageJson(const Rows& r, size_t i) {
  return Json{{"messageInfo",
               {{"id", r.Int(i, 0)},
                {"time", r.Int(i, 1)},
                {"country", r.Text(i, 2)},
                {"message", r.Text(i, 3)},
                {"userId", std::to_string(r.Int(i, 4))}}}};
}

}  // namespace

BottleService::BottleService(BottleRules rules, std::function<int64_t()> clock)
    : rules_(rules), clock_(std::move(clock)) {}

std::string BottleService::Cleaned(const std::string& text) {
  size_t a = text.find_first_not_of(" \t\r\n"), b = text.find_last_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  std::string out = text.substr(a, b - a + 1);
  // Measured after trimming, so surrounding blanks do not count towards the limit.
  if (!IsUtf8(out) || Length(out) > kMessageMax) return {};
  for (unsigned char ch : out) {
    if ((ch < 0x20 && ch != '\n') || ch == 0x7F) return {};
  }
  return out;
}

Json BottleService::Send(Connection& c, int64_t self, const Json& body) {
  auto it = body.find("message");
  const std::string text =
      it != body.end() && it->is_string() ? Cleaned(it->get<std::string>()) : std::string();
  if (text.empty()) {
    Refuse(kCodeBadMessage,
           "A message is 1 to " + std::to_string(kMessageMax) + " characters of plain text");
  }
  const int64_t now = clock_();
  Transaction tx(c);
  // The sender's row is locked so two sends at once cannot both pass the daily limit.
  c.Run(std::string("SELECT id FROM users WHERE id = ?1") + c.ForUpdate(), {self});
  // The day starts at the last multiple of kDay: for now = 100000 that is 100000 - 13600 = 86400.
  // With a limit of 10, the tenth send counts nine earlier rows and passes; the eleventh is
  // refused.
  Rows sent = c.Run("SELECT COUNT(*) FROM bottle_messages WHERE user_id = ?1 AND created_at >= ?2",
                    {self, now - now % kDay});
  if (sent.Int(0, 0) >= rules_.sends_per_day) Refuse(kCodeSentEnough, "Enough bottles for today");
  c.Run(
      "INSERT INTO bottle_messages (user_id, message, country, created_at) "
      "VALUES (?1, ?2, '', ?3)",
      {self, text, now});
  tx.Commit();
  return Json::object();
}

Json BottleService::Pick(Connection& c, int64_t self) {
  Transaction tx(c);
  // Picks by one player run one after the other, so two at once cannot choose the same bottle and
  // collide on the delivery's primary key.
  c.Run(std::string("SELECT id FROM users WHERE id = ?1") + c.ForUpdate(), {self});
  Rows r = c.Run(std::string(kMessageColumns) +
                     "WHERE m.user_id <> ?1 AND NOT EXISTS (SELECT 1 FROM bottle_deliveries d "
                     "WHERE d.message_id = m.id AND d.user_id = ?1) ORDER BY RANDOM() LIMIT 1",
                 {self});
  // Nothing left to hand over: an empty "data", which the game answers with a message of its own.
  if (r.empty()) return Json::object();
  c.Run("INSERT INTO bottle_deliveries (message_id, user_id, delivered_at) VALUES (?1, ?2, ?3)",
        {r.Int(0, 0), self, clock_()});
  tx.Commit();
  return MessageJson(r, 0);
}

Json BottleService::History(Connection& c, int64_t self) {
  Rows r = c.Run(std::string(kMessageColumns) +
                     "JOIN bottle_deliveries d ON d.message_id = m.id WHERE d.user_id = ?1 "
                     "ORDER BY d.delivered_at, m.id LIMIT ?2",
                 {self, static_cast<int64_t>(rules_.list_size)});
  Json lists = Json::array();
  for (size_t i = 0; i < r.size(); ++i) lists.push_back(MessageJson(r, i));
  return Json{{"lists", std::move(lists)}};
}

}  // namespace qvs
