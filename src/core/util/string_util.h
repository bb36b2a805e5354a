#pragma once
// Letter multiset tests, case-insensitive equality, MD5 text and the 32-bit letter mask used by
// the word games. Letters are compared as bytes; the game's words are A-Z.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class StringUtil {
 public:
  // ASCII letters upper-cased, every other byte as it is.
  static std::string ToUpperAscii(std::string_view text);
  // Without leading and trailing blanks (space, tab, line breaks, form feed, vertical tab).
  static std::string_view Trim(std::string_view text);
  // Equal ignoring the case of ASCII letters.
  static bool IsEqualToIgnoreCase(std::string_view a, std::string_view b);
  // A quick letter-set fingerprint for word filtering: one bit per letter, case ignored (A is
  // bit 0, Z bit 25); any other character sets a bit by the same rule, (c + 31) mod 32.
  static int GetMask(std::string_view text);
  // The characters, counted with repeats, all occur in the text counted with repeats.
  static bool ContainsChars(std::string_view text, std::string_view chars);
  static bool ContainsChars(std::string_view text, const std::vector<char>& chars);
  // What is left of chars after matching each against a distinct character of the text, in
  // order.
  static std::vector<char> Filter(std::string_view text, std::string_view chars);
  static std::vector<char> Filter(std::string_view text, const std::vector<char>& chars);
  // MD5 of the UTF-8 bytes, 32 lower-case hex digits.
  static std::string GetMd5Hash(std::string_view text);
};

}  // namespace qv
