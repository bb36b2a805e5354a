/*
 * Byte-wise text helpers in which only ASCII letters change case. The multiset tests share
 * FilterImpl, which counts the text's bytes and spends one count per requested character;
 * ContainsChars just asks whether anything was left over. GetMask alone decodes UTF-8, through
 * NextCodePoint.
 */
#include "core/util/string_util.h"

#include <array>
#include <cstdint>

#include "engine/data/codec.h"

namespace qv {

std::string StringUtil::ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string_view StringUtil::Trim(std::string_view text) {
  const char* ws = " \t\n\r\f\v";
  const size_t b = text.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  // The result is a view into the caller's text, so it is valid only as long as that text.
  return text.substr(b, text.find_last_not_of(ws) - b + 1);
}
namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Next code point of UTF-8 text; a broken sequence yields its first byte as it stands.
uint32_t NextCodePoint(std::string_view s, size_t* i) {
  auto b = static_cast<unsigned char>(s[*i]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (extra == 0 || *i + extra >= s.size()) {
    ++*i;
    return b;
  }
  // The shift leaves the lead byte's payload bits: 0xC3 has extra 1, giving 0xC3 & 0x1F = 3, and a
  // following 0xA9 makes 3 << 6 | 0x29 = 0xE9.
  uint32_t cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[*i + k]);
    if ((c & 0xC0) != 0x80) {
      ++*i;
      return b;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  *i += extra + 1;
  return cp;
}

std::array<int, 256> Counts(std::string_view text) {
  std::array<int, 256> counts{};
  // Without the cast a byte above 0x7F could be a negative index where char is signed.
  for (char c : text) ++counts[static_cast<unsigned char>(c)];
  return counts;
}

template <class Chars>
std::vector<char> FilterImpl(std::string_view text, const Chars& chars) {
  auto counts = Counts(text);
  std::vector<char> left;
  for (char c : chars) {
    // A reference, so repeats use the count up: text "CAT" with chars "TT" leaves one 'T'.
    int& n = counts[static_cast<unsigned char>(c)];
    if (n > 0) {
      --n;
    } else {
      left.push_back(c);
    }
  }
  return left;
}

}  // namespace

bool StringUtil::IsEqualToIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

int StringUtil::GetMask(std::string_view text) {
  uint32_t mask = 0;
  size_t i = 0;
  while (i < text.size()) {
    uint32_t c = NextCodePoint(text, &i);
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    // 'Q' is 81 and (81 + 31) % 32 = 16, but '1' (49) also gives 16, so equal masks do not prove
    // equal letters.
    mask |= 1u << ((c + 31) % 32);
  }
  return static_cast<int>(mask);
}

bool StringUtil::ContainsChars(std::string_view text, std::string_view chars) {
  return FilterImpl(text, chars).empty();
}

bool StringUtil::ContainsChars(std::string_view text, const std::vector<char>& chars) {
  return FilterImpl(text, chars).empty();
}

std::vector<char> StringUtil::Filter(std::string_view text, std::string_view chars) {
  return FilterImpl(text, chars);
}

std::vector<char> StringUtil::Filter(std::string_view text, const std::vector<char>& chars) {
  return FilterImpl(text, chars);
}

std::string StringUtil::GetMd5Hash(std::string_view text) { return Md5Hex(text); }

}  // namespace qv
