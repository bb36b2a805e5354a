#pragma once
// Text codecs used by caches, request signing and payload transport.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// MD5 digest of the bytes as 32 hex digits.
std::string Md5Hex(std::string_view bytes);
std::string Md5HexUpper(std::string_view bytes);

// Standard Base64 alphabet with '=' padding.
std::string Base64Encode(std::string_view bytes);
// Accepts padded or unpadded input and ignores ASCII whitespace; anything else malformed gives
// nullopt.
std::optional<std::string> Base64Decode(std::string_view text);

// Percent-encodes every byte except the RFC 3986 unreserved set (A-Z a-z 0-9 - . _ ~), with
// upper-case hex digits.
std::string PercentEncode(std::string_view text);
// Decodes %XX sequences; when plus_as_space is set a '+' becomes a space (form bodies). A broken
// escape ("%4", "%zz") is kept as it stands rather than dropped.
std::string PercentDecode(std::string_view text, bool plus_as_space = false);

}  // namespace qv
