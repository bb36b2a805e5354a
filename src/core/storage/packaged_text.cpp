#include "core/storage/packaged_text.h"

#include <cstdint>

#include "engine/storage/resources.h"

namespace qv::packaged_text {
namespace {

// Reads one code point; invalid bytes give U+FFFD and advance by one.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](size_t k) {
    return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  auto at = [&](size_t k) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F);
  };
  if (b0 < 0x80) {
    i += 1;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2 && cont(1)) {
    uint32_t cp = ((b0 & 0x1Fu) << 6) | at(1);
    i += 2;
    return cp;
  }
  if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    uint32_t cp = ((b0 & 0x0Fu) << 12) | (at(1) << 6) | at(2);
    if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
      i += 3;
      return cp;
    }
  }
  if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    uint32_t cp = ((b0 & 0x07u) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      i += 4;
      return cp;
    }
  }
  i += 1;
  return 0xFFFD;
}

// White space for trimming: the ASCII controls and every Unicode space separator, so a name
// padded with no-break or ideographic spaces trims the same way it does on the phone.
bool IsSpace(uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

std::string Decode(std::string_view text) {
  // One pass: UTF-16LE bytes of the code points, leading white space skipped and trailing white
  // space cut off at the end.
  std::string bytes;
  bytes.reserve(text.size());
  size_t keep = 0;
  bool started = false;
  auto put_unit = [&bytes](uint32_t u) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>((u >> 8) & 0xFF));
  };
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodePoint(text, i);
    const bool space = IsSpace(cp);
    if (!started && space) continue;
    started = true;
    if (cp >= 0x10000) {
      const uint32_t v = cp - 0x10000;
      put_unit(0xD800 + (v >> 10));
      put_unit(0xDC00 + (v & 0x3FF));
    } else {
      put_unit(cp);
    }
    if (!space) keep = bytes.size();
  }
  bytes.resize(keep);
  const size_t skip = (!bytes.empty() && bytes[0] == 1) ? 1 : 2;
  if (bytes.size() <= skip) return std::string();
  bytes.erase(0, skip);  // in place: the decoded packs are megabytes
  return bytes;
}

std::optional<std::string> Load(const std::string& path) {
  std::optional<std::string> text = Resources::Text(path);
  if (!text) return std::nullopt;
  return Decode(*text);
}

}  // namespace qv::packaged_text
