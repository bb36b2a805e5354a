// The drift bottle endpoints against the real server on both stores (scratch_store.h), with the
// identity codec so bodies and replies read as plain JSON.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "bottle_service.h"
#include "database.h"
#include "game_server.h"
#include "json_text.h"
#include "live_server.h"
#include "scratch_store.h"
#include "support/temp_folder.h"

namespace {

using qvs::BottleService;
using qvs::Json;

// Noon leaves exactly twelve hours to the next UTC day, which the daily limit test steps over.
constexpr int64_t kNoon = 1'750'075'200;  // 12:00 UTC

using Account = qvs::test::Account;

// Each helper opens its own HTTP connection and returns the parsed reply. `who` supplies the
// session headers, while `as` replaces the user id the request names, so a test can let the two
// disagree; left empty, both belong to the same player.
class BottleServerTest : public qvs::test::LiveServerTest {
 protected:
  BottleServerTest() : LiveServerTest(kNoon) {}
  // Tests must stay within three accepted messages per account and day, or a send meant to succeed
  // gets kCodeSentEnough.
  void Configure(qvs::ServerSettings& settings) override { settings.bottles.sends_per_day = 3; }

  // The game's body: {"userId", "message"}.
  Json Send(const Account& who, const Json& message, const std::string& as = "") {
    httplib::Client http("127.0.0.1", port_);
    Json body{{"userId", as.empty() ? who.id : as}, {"message", message}};
    return Parsed(
        http.Post("/level/sendMessage", Headers(who), qvs::WriteJson(body), "application/json"));
  }
  // Sends the text byte for byte instead of through the JSON writer, so a test can post a body
  // that is not valid JSON.
  Json SendRaw(const Account& who, const std::string& body) {
    httplib::Client http("127.0.0.1", port_);
    return Parsed(http.Post("/level/sendMessage", Headers(who), body, "application/json"));
  }
  Json Pick(const Account& who, const std::string& as = "") {
    httplib::Client http("127.0.0.1", port_);
    return Parsed(
        http.Get("/level/getMessage", {{"userId", as.empty() ? who.id : as}}, Headers(who)));
  }
  Json History(const Account& who, const std::string& as = "") {
    httplib::Client http("127.0.0.1", port_);
    return Parsed(http.Get("/level/historyBottleMessage", {{"userId", as.empty() ? who.id : as}},
                           Headers(who)));
  }
};

TEST_P(BottleServerTest, PickHandsOverAnotherPlayersMessageOnceAndListsIt) {
  Account a = Guest("Ann"), b = Guest("Ben");
  ASSERT_EQ(Send(a, "Hello from the sea")["code"], 0);
  ASSERT_EQ(Send(b, "Ben's own")["code"], 0);

  Json first = Pick(b);
  ASSERT_EQ(first["code"], 0) << first.dump();
  const Json& info = first["data"]["messageInfo"];
  EXPECT_EQ(info["message"], "Hello from the sea");
  EXPECT_EQ(info["userId"], a.id);
  EXPECT_EQ(info["time"], kNoon);
  EXPECT_TRUE(info["id"].is_number_integer());

  // Nothing else is left for Ben: his own bottle never comes back to him.
  Json second = Pick(b);
  ASSERT_EQ(second["code"], 0);
  // An empty sea is not an error: the reply keeps code 0 and simply lacks "messageInfo".
  EXPECT_FALSE(second["data"].contains("messageInfo")) << second.dump();

  Json list = History(b)["data"]["lists"];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["messageInfo"]["message"], "Hello from the sea");
  // Ann has been handed nothing yet: Ben's bottle is not in her list until she picks it.
  EXPECT_TRUE(History(a)["data"]["lists"].empty());
  EXPECT_EQ(Pick(a)["data"]["messageInfo"]["message"], "Ben's own");
  EXPECT_EQ(History(a)["data"]["lists"].size(), 1u);
}

TEST_P(BottleServerTest, EveryPickerGetsEachMessageOnce) {
  Account a = Guest("Ann"), b = Guest("Ben");
  for (const char* text : {"one", "two", "three"}) ASSERT_EQ(Send(a, text)["code"], 0);
  // A set, because the order of the picks is not promised. Three picks must fill three entries;
  // one message handed over twice would leave two and fail the comparison.
  std::set<std::string> seen;
  for (int i = 0; i < 3; ++i)
    seen.insert(Pick(b)["data"]["messageInfo"]["message"].get<std::string>());
  EXPECT_EQ(seen, (std::set<std::string>{"one", "two", "three"}));
  EXPECT_FALSE(Pick(b)["data"].contains("messageInfo"));
}

TEST_P(BottleServerTest, TextIsKeptAsWrittenWithinItsLimits) {
  Account a = Guest("Ann"), b = Guest("Ben");
  struct Case {
    Json message;
    int code;
  } cases[] = {
      {"", BottleService::kCodeBadMessage},
      {"   \n ", BottleService::kCodeBadMessage},
      {std::string(BottleService::kMessageMax + 1, 'x'), BottleService::kCodeBadMessage},
      {"bell\x07", BottleService::kCodeBadMessage},
      {42, BottleService::kCodeBadMessage},
      // Markup-looking text is stored as is; it is the game that shows it as plain text.
      {"<color=red>hi</color> [b]", 0},
  };
  // The five refused messages come before the accepted one, so this also shows that refusals do
  // not use up the three sends a day: if they did, the markup text would get kCodeSentEnough.
  for (const Case& c : cases) {
    Json r = Send(a, c.message);
    EXPECT_EQ(r["code"], c.code) << c.message.dump() << " " << r.dump();
  }
  // A broken UTF-8 sequence: the body itself is refused before the message is looked at.
  const int bad_request = 400;
  // \xC3 opens a two-byte sequence, but the closing quote follows it, so the body is not valid
  // UTF-8.
  EXPECT_EQ(SendRaw(a, "{\"userId\":\"" + a.id + "\",\"message\":\"bad \xC3\"}")["code"],
            bad_request);
  EXPECT_EQ(Pick(b)["data"]["messageInfo"]["message"], "<color=red>hi</color> [b]");
  // 200 characters of two bytes each fit.
  std::string wide;
  // The text is twice kMessageMax in bytes, so a limit counted in bytes would refuse it.
  for (size_t i = 0; i < BottleService::kMessageMax; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(Send(a, wide)["code"], 0);
}

TEST_P(BottleServerTest, SendsPerDayAreLimitedAndStartAgainAtMidnight) {
  Account a = Guest("Ann");
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Send(a, "m" + std::to_string(i))["code"], 0);
  EXPECT_EQ(Send(a, "one too many")["code"], BottleService::kCodeSentEnough);
  // 12:00 plus twelve hours is 00:00 of the next day, the first second at which the count starts
  // afresh. The session from before must still hold then.
  now_ += 12 * 3600;
  EXPECT_EQ(Send(a, "next day")["code"], 0);
}

TEST_P(BottleServerTest, OnlyTheSessionsOwnPlayerIsServed) {
  Account a = Guest("Ann"), b = Guest("Ben");
  ASSERT_EQ(Send(a, "for anyone")["code"], 0);
  // Gives Ben a bottle in his list, so the refused history request below is for a list that has
  // something in it.
  ASSERT_EQ(Pick(b)["code"], 0);
  const int forbidden = 403, not_logged_in = 401;
  EXPECT_EQ(History(a, b.id)["code"], forbidden);
  EXPECT_EQ(Pick(a, b.id)["code"], forbidden);
  EXPECT_EQ(Send(a, "as Ben", b.id)["code"], forbidden);
  // The id is right but the session is blank: that is 401, told apart from the 403 for a session
  // that names somebody else.
  EXPECT_EQ(History(Account{b.id, ""})["code"], not_logged_in);
  EXPECT_EQ(Send(Account{a.id, ""}, "no session")["code"], not_logged_in);
}

// Runs each test once per store; the store's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Stores, BottleServerTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
