#pragma once
// Reads the address an app was launched with: "scheme://host/path?query#fragment". Launch links
// come from outside the game, so the reader is strict about the shape and never throws; anything
// it cannot read is reported as an error text and yields nothing.
//
//   auto link = LaunchLink::Parse("quorvel://giftcode?code=ABC", &error);
//   link->host == "giftcode"; LaunchLink::ParseQuery(link->query)->at("code") == "ABC"
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class LaunchLink {
 public:
  using Parameters = std::map<std::string, std::string>;

  // Longer addresses are refused outright.
  static constexpr size_t kMaxLength = 2048;

  std::string scheme;  // lower case
  std::string host;    // lower case; empty when the address has no authority part
  std::string path;
  // The text after the first "?" up to "#"; none when the address has no "?".
  std::optional<std::string> query;

  // A well-formed absolute address, or none with *error saying why.
  static std::optional<LaunchLink> Parse(std::string_view url, std::string* error = nullptr);

  // Pieces split at "&" and ";", each at "=": the first part is the key, the rest joined with
  // "=" the value; empty pieces and parts are dropped; values of a repeated key are joined with
  // ","; nothing is percent-decoded. No query gives no parameters (not an empty map).
  static std::optional<Parameters> ParseQuery(const std::optional<std::string>& query);
};

}  // namespace qv
