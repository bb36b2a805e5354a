// Reading launch links: which addresses are well formed, what the host is, and the query rules
// (separators, repeated keys, bare keys, extra equals signs, no decoding).
#include "core/util/launch_link.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qv {
namespace {

TEST(LaunchLinkTest, AddressShapes) {
  struct Case {
    // A std::string rather than a char pointer, so that one case can hold a zero byte. Its
    // explicit length of 22 counts that byte and the B after it.
    std::string url;
    bool ok;
    const char* host;
    std::optional<std::string> query;
  } cases[] = {
      {"quorvel://giftcode?code=ABC", true, "giftcode", "code=ABC"},
      {"quorvel://GiftCode/path?x", true, "giftcode", "x"},
      {"QV+app.1://user:pw@host.example:8080/a/b?q=1#frag", true, "host.example", "q=1"},
      {"https://[::1]:443/", true, "[::1]", std::nullopt},
      {"quorvel://home", true, "home", std::nullopt},
      {"quorvel://home?", true, "home", ""},
      {"mailto:someone", true, "", std::nullopt},
      {"quorvel://?code=1", true, "", "code=1"},
      {"", false, "", std::nullopt},
      {"giftcode?code=1", false, "", std::nullopt},
      {"://giftcode", false, "", std::nullopt},
      {"1abc://giftcode", false, "", std::nullopt},
      {"qv://gift code?code=1", false, "", std::nullopt},
      {"qv://giftcode?code=A\nB", false, "", std::nullopt},
      {std::string("qv://giftcode?code=A\0B", 22), false, "", std::nullopt},
      {"qv://gift<script>", false, "", std::nullopt},
      {"qv://host:80x/", false, "", std::nullopt},
      {"qv://[::1/", false, "", std::nullopt},
      {"qv://ho%zzst/", false, "", std::nullopt},
      {"qv://giftcode?code=" + std::string(3000, 'A'), false, "", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto link = LaunchLink::Parse(c.url, &error);
    // The address is cut to 60 characters in the message because one case is over 3000 long.
    ASSERT_EQ(link.has_value(), c.ok) << c.url.substr(0, 60) << ": " << error;
    // A refused address has no host or query to compare, but it must come with a reason.
    if (!link) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(link->host, c.host) << c.url;
    EXPECT_EQ(link->query, c.query) << c.url;
  }
}

TEST(LaunchLinkTest, QueryParameters) {
  using P = LaunchLink::Parameters;
  // The first run of equals signs splits name from value and later signs stay in the value: x==1
  // gives 1, while x=1=2 gives 1=2. Values of a repeated key are joined by commas in order, so
  // k=a%20b&k= ends in a comma because its second value is empty. Pieces without a name are
  // dropped.
  struct Case {
    std::optional<std::string> query;
    std::optional<P> expected;
  } cases[] = {
      {std::nullopt, std::nullopt},
      {"", P{}},
      {"code=ABC&code=DEF", P{{"code", "ABC,DEF"}}},
      {"a=1;b=2&&c", P{{"a", "1"}, {"b", "2"}, {"c", ""}}},
      {"x=1=2", P{{"x", "1=2"}}},
      {"x==1", P{{"x", "1"}}},
      {"??k=v", P{{"k", "v"}}},
      {"===&k=", P{{"k", ""}}},
      {"k=a%20b&k=", P{{"k", "a%20b,"}}},
      {"&;&", P{}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LaunchLink::ParseQuery(c.query), c.expected) << c.query.value_or("<none>");
  }
}

}  // namespace
}  // namespace qv
