/*
 * Runs the text helpers over tables of small inputs: letter masks, containment that counts
 * repeated letters, equality without regard to case, and MD5 texts. Helpers that should agree,
 * such as the two forms of Filter or the two MD5 routines, are checked on the same input.
 */
#include "core/util/string_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/misc_util.h"

namespace qv {
namespace {

TEST(StringUtilTest, Mask) {
  struct Case {
    const char* text;
    int mask;
  };
  // The bit is (code + 31) mod 32 after lower-casing: a is 97 and gives 128 mod 32 = 0, z is 122
  // and gives 25. Repeated letters set the same bit again, so zz equals Z.
  const Case cases[] = {
      {"", 0},
      {"ab", 3},
      {"AB", 3},
      {"Z", 1 << 25},
      {"zz", 1 << 25},
      {"apple", (1 << 0) | (1 << 15) | (1 << 11) | (1 << 4)},
      {"@", static_cast<int>(1u << 31)},  // (64 + 31) mod 32 = 31
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtil::GetMask(c.text), c.mask) << c.text;
}

TEST(StringUtilTest, MultisetContainmentAndFilter) {
  struct Case {
    const char* text;
    const char* chars;
    bool contains;
    // The wanted characters that found no partner. Each letter of the text can be used once: apple
    // has two p, so ppp leaves one over. The list is empty exactly where contains is true.
    std::vector<char> left;
  };
  const Case cases[] = {
      {"apple", "ppa", true, {}},
      {"apple", "ppp", false, {'p'}},
      {"apple", "apppx", false, {'p', 'x'}},
      {"apple", "", true, {}},
      {"", "", true, {}},
      {"", "ab", false, {'a', 'b'}},
      {"letter", "tteel", true, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtil::ContainsChars(c.text, c.chars), c.contains) << c.text << "/" << c.chars;
    EXPECT_EQ(StringUtil::Filter(c.text, c.chars), c.left) << c.text << "/" << c.chars;
    // Copied without the closing zero, which would otherwise count as one more character to find.
    std::vector<char> as_list(c.chars, c.chars + std::char_traits<char>::length(c.chars));
    EXPECT_EQ(StringUtil::ContainsChars(c.text, as_list), c.contains);
    EXPECT_EQ(StringUtil::Filter(c.text, as_list), c.left);
  }
}

TEST(StringUtilTest, IgnoreCaseEquality) {
  EXPECT_TRUE(StringUtil::IsEqualToIgnoreCase("Apple", "aPPLE"));
  EXPECT_FALSE(StringUtil::IsEqualToIgnoreCase("apple", "apples"));
  EXPECT_FALSE(StringUtil::IsEqualToIgnoreCase("a", "b"));
  EXPECT_TRUE(StringUtil::IsEqualToIgnoreCase("", ""));
}

TEST(StringUtilTest, Md5TextsAgree) {
  // The third text has bytes above 127, so the routines must also agree on input that is not plain
  // ASCII.
  const char* inputs[] = {"", "hello", "caf\xc3\xa9", "level/randUser?userId=12"};
  for (const char* in : inputs) {
    std::string a = StringUtil::GetMd5Hash(in);
    EXPECT_EQ(a, MiscUtil::Md5Sum(in));
    EXPECT_EQ(a.size(), 32u);
  }
  // Two routines could agree and both be wrong, so one well-known digest is pinned as well.
  EXPECT_EQ(StringUtil::GetMd5Hash("hello"), "5d41402abc4b2a76b9719d911017c592");
}

}  // namespace
}  // namespace qv
