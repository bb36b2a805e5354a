/*
 * Pins down MD5, Base64, percent coding and the random generator with known vectors, round trips
 * and malformed input. The decoders treat bad text differently: Base64Decode returns an empty
 * optional, while PercentDecode keeps what it cannot decode and goes on. Most random tests use
 * fixed seeds, so a failure repeats from run to run.
 */
#include "engine/data/codec.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/random.h"

namespace qv {
namespace {

struct Md5Case {
  // A std::string rather than a char pointer, so that a case can hold a NUL byte, as the last one
  // does.
  std::string input;
  const char* hex;
};

TEST(Md5Test, KnownVectors) {
  // RFC 1321 test suite.
  const Md5Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {std::string("\0\xff", 2), "d07d34efac6328007ad67c7e0a985e00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Md5Hex(c.input), c.hex) << c.input;
    std::string upper = c.hex;
    // toupper is undefined for negative values, hence the step through unsigned char.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(Md5HexUpper(c.input), upper) << c.input;
  }
}

TEST(Base64Test, KnownVectors) {
  // RFC 4648 section 10.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  // "fo" shows the padding: 16 bits fill three sextets with two spare zero bits, and one "="
  // completes the group of four.
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    auto back = Base64Decode(encoded);
    ASSERT_TRUE(back.has_value()) << encoded;
    EXPECT_EQ(*back, plain);
  }
}

TEST(Base64Test, RoundTripsEveryByteValueAndLength) {
  Random rnd(7);
  // Running through the lengths covers the three possible remainders modulo 3, and with them each
  // form of padding.
  for (int len = 0; len < 70; ++len) {
    std::string bytes;
    // The upper bound is exclusive, so this draws 0 to 255.
    for (int i = 0; i < len; ++i) bytes.push_back(static_cast<char>(rnd.Range(0, 256)));
    auto back = Base64Decode(Base64Encode(bytes));
    ASSERT_TRUE(back.has_value()) << len;
    EXPECT_EQ(*back, bytes) << len;
  }
}

TEST(Base64Test, AcceptsUnpaddedAndWrappedInput) {
  // Three sextets carry 18 bits, enough for two bytes; the two left over are dropped.
  EXPECT_EQ(Base64Decode("Zm8"), "fo");
  EXPECT_EQ(Base64Decode("Zg"), "f");
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy\n"), "foobar");
}

TEST(Base64Test, RejectsMalformedInput) {
  // "Zh==" fails where "Zg==" passes: "g" is 32 (100000) and "h" is 33 (100001), and the low four
  // bits of that sextet belong to no byte, so they must be zero.
  const char* bad[] = {
      "Z",         // one sextet cannot hold a byte
      "Zm9vY",     // same, after a full group
      "Zm9v!A==",  // character outside the alphabet
      "Zg==Zg==",  // data after padding
      "Zg===",     // too much padding
      "=Zg=",      // padding first
      "Zh==",      // non-zero bits after the last byte
      "Zm8-",      // url-safe alphabet is not ours
  };
  for (const char* text : bad) EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}

TEST(PercentTest, EncodesAllButUnreserved) {
  const std::pair<std::string, const char*> cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"a+b=c&d/e?f", "a%2Bb%3Dc%26d%2Fe%3Ff"},
      {"%", "%25"},
      {"\xc3\xa9", "%C3%A9"},
      {std::string("\0", 1), "%00"},
  };
  // Encoding works byte by byte with upper-case hex, so the two UTF-8 bytes of one character
  // become two escapes.
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(PercentEncode(plain), encoded);
    EXPECT_EQ(PercentDecode(encoded), plain);
  }
}

TEST(PercentTest, DecodeKeepsBrokenEscapesAndHandlesPlus) {
  EXPECT_EQ(PercentDecode("100%"), "100%");
  EXPECT_EQ(PercentDecode("%4"), "%4");
  // A "%" without two hex digits is copied as it stands and scanning goes on, so the valid "%41"
  // after it still becomes "A".
  EXPECT_EQ(PercentDecode("%zz%41"), "%zzA");
  EXPECT_EQ(PercentDecode("%c3%a9"), "\xc3\xa9");
  EXPECT_EQ(PercentDecode("a+b"), "a+b");
  EXPECT_EQ(PercentDecode("a+b", true), "a b");
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(12345), b(12345), c(54321);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    int va = a.Range(0, 1000);
    EXPECT_EQ(va, b.Range(0, 1000));
    // Single draws from different seeds may coincide, so one difference anywhere in the run is
    // enough.
    differs |= va != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, GlobalSeedRepeats) {
  Random::SetGlobalSeed(99);
  int first[10];
  for (int& v : first) v = Random::Global().Range(0, 100);
  Random::SetGlobalSeed(99);
  for (int v : first) EXPECT_EQ(v, Random::Global().Range(0, 100));
}

TEST(RandomTest, IntRangeExcludesMaxAndReachesMin) {
  Random r(1);
  bool saw_min = false, saw_last = false;
  // Five values are possible, -2 to 2, and 2000 draws from a fixed seed reach both ends
  // repeatably.
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    saw_min |= v == -2;
    saw_last |= v == 2;
  }
  EXPECT_TRUE(saw_min);
  EXPECT_TRUE(saw_last);
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 1), 5);
  // The width of this range, 2^32 - 1, does not fit in an int, so the span needs wider or unsigned
  // arithmetic.
  int wide = r.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, FloatRangeStaysInsideInclusiveBounds) {
  Random r(3);
  for (int i = 0; i < 2000; ++i) {
    float v = r.Range(25.0f, 50.0f);
    ASSERT_GE(v, 25.0f);
    ASSERT_LE(v, 50.0f);
    // Reversed float bounds still span the interval between them, unlike the integer overload,
    // where Range(5, 1) gives 5.
    float w = r.Range(-0.5f, -2.0f);  // reversed bounds
    ASSERT_GE(w, -2.0f);
    ASSERT_LE(w, -0.5f);
    float u = r.Value01();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, ClockSeededGeneratorsDiffer) {
  Random a, b;
  // The two are built back to back, so their seeds must differ even when the clock has hardly
  // moved.
  EXPECT_NE(a.seed(), b.seed());
  // CryptoSeed gives no fixed value; two draws being equal would be a 1 in 2^32 event.
  EXPECT_NE(CryptoSeed(), CryptoSeed());
}

}  // namespace
}  // namespace qv
