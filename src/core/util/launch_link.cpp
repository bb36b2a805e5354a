/*
 * Takes a launch address apart from the outside in: whole-text checks, scheme, fragment, query,
 * authority, then path. Parse fills a local LaunchLink and returns it only when each step passes,
 * while the helpers report a refusal through Fail. ParseQuery is a separate step that callers run
 * on the query text, and it refuses nothing.
 */
#include "core/util/launch_link.h"

#include <vector>

namespace qv {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Unreserved characters, sub-delimiters and percent signs of a registered host name.
bool IsHostChar(char c) {
  if (IsAlpha(c) || IsDigit(c)) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '%':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
      return true;
    default:
      return false;
  }
}

// Returns false so that a check can store its reason and leave in one statement; error may be
// null.
bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool ValidPercentEscapes(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    const auto hex = [](char c) {
      return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    // Both digits must lie inside the text: "a%41" passes with i = 1 and size 4, "a%4" fails.
    if (i + 2 >= text.size()) return false;
    if (!hex(text[i + 1]) || !hex(text[i + 2])) return false;
    i += 2;
  }
  return true;
}

bool ReadAuthority(std::string_view authority, std::string* host, std::string* error) {
  // User info is dropped; only the host names the command.
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  std::string_view name = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return Fail(error, "unclosed IPv6 host");
    name = authority.substr(0, close + 1);
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return Fail(error, "text after the IPv6 host");
      port = rest.substr(1);
    }
    // The name holds at least "[]" here, so size() - 2 cannot wrap below zero.
    for (char c : name.substr(1, name.size() - 2)) {
      if (!IsDigit(c) && !(Lower(c) >= 'a' && Lower(c) <= 'f') && c != ':' && c != '.') {
        return Fail(error, "bad IPv6 host");
      }
    }
  } else {
    // Splits at the first colon, so "host:80:90" leaves "80:90" as the port, which the digit test
    // below refuses.
    if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
      name = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    for (char c : name) {
      if (!IsHostChar(c)) return Fail(error, "bad character in the host");
    }
    if (!ValidPercentEscapes(name)) return Fail(error, "bad percent escape in the host");
  }
  for (char c : port) {
    if (!IsDigit(c)) return Fail(error, "bad port");
  }
  // Only the length is limited. The port is checked and then dropped, as LaunchLink has no field
  // for it.
  if (port.size() > 5) return Fail(error, "bad port");
  // Written only after all checks have passed, so a refused authority leaves the caller's host as
  // it was.
  host->clear();
  for (char c : name) host->push_back(Lower(c));
  return true;
}

std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, std::string_view seps) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the end so that the last piece is closed too; the size test comes first and
  // keeps text[i] in range. "a&&b" gives "a" and "b".
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || seps.find(text[i]) != std::string_view::npos) {
      if (i > start) parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

std::optional<LaunchLink> LaunchLink::Parse(std::string_view url, std::string* error) {
  if (error) error->clear();
  if (url.empty()) {
    Fail(error, "empty address");
    return std::nullopt;
  }
  if (url.size() > kMaxLength) {
    Fail(error, "address too long");
    return std::nullopt;
  }
  for (char c : url) {
    // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test;
    // unsigned, they pass here. In a host, IsHostChar still refuses them.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '\\' || c == '"' || c == '<' || c == '>') {
      Fail(error, "address holds a blank, control or forbidden character");
      return std::nullopt;
    }
  }

  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0])) {
    Fail(error, "not an absolute address");
    return std::nullopt;
  }
  LaunchLink link;
  for (char c : url.substr(0, colon)) {
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') {
      Fail(error, "bad scheme");
      return std::nullopt;
    }
    link.scheme.push_back(Lower(c));
  }

  std::string_view rest = url.substr(colon + 1);
  // The fragment goes before the "?" is looked for, so a "?" inside it starts no query:
  // "app:shop#a?b" has path "shop" and no query.
  if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
    rest = rest.substr(0, hash);
  }
  std::string_view query;
  bool has_query = false;
  if (const size_t q = rest.find('?'); q != std::string_view::npos) {
    query = rest.substr(q + 1);
    rest = rest.substr(0, q);
    has_query = true;
  }
  // Without "//" the host stays empty and all the remaining text is the path, as in "app:shop".
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    if (!ReadAuthority(authority, &link.host, error)) return std::nullopt;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  link.path = std::string(rest);
  // A bare "?" at the end gives an empty query, which ParseQuery turns into an empty map rather
  // than none.
  if (has_query) link.query = std::string(query);
  return link;
}

std::optional<LaunchLink::Parameters> LaunchLink::ParseQuery(
    const std::optional<std::string>& query) {
  if (!query) return std::nullopt;
  std::string_view text = *query;
  while (!text.empty() && text.front() == '?') text.remove_prefix(1);
  Parameters parameters;
  for (std::string_view piece : SplitDroppingEmpty(text, "&;")) {
    const std::vector<std::string_view> parts = SplitDroppingEmpty(piece, "=");
    if (parts.empty()) continue;  // no key text
    std::string value;
    for (size_t i = 1; i < parts.size(); ++i) {
      // Puts back one "=" between parts, so a run of them shrinks: "k=a==b" gives "a=b".
      if (i > 1) value.push_back('=');
      value.append(parts[i]);
    }
    const std::string key(parts[0]);
    // try_emplace leaves a value already stored alone, so the new one is appended: "a=1&a=2" gives
    // "1,2", and "a&a=2" gives ",2".
    auto [it, inserted] = parameters.try_emplace(key, value);
    if (!inserted) it->second += "," + value;
  }
  return parameters;
}

}  // namespace qv
