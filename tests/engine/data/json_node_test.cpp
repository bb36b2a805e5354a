/*
 * Pins down JsonNode: lenient reads, lookups through absent members, editing, text and binary
 * forms, and conversion to and from nlohmann. Many tests go in a circle, writing a tree, reading
 * it back and comparing by value, text or bit pattern. A failed read gives a missing node and
 * fills the error string, so both are checked together. The text and binary readers share the
 * limit kMaxDepth, tested at the limit and just above it. The randomised tests use fixed seeds, so
 * a failure can be repeated.
 */
#include "engine/data/json_node.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

namespace qv {
namespace {

// One member "v" holds the value under test; "absent" reads the missing member.
struct LenientCase {
  const char* value_json;  // nullptr: the member is missing
  // Fractions are cut towards zero, so -3.7 reads as -3, and values outside the int range stop at
  // INT_MIN or INT_MAX.
  int as_int;
  int64_t as_long;
  // 9007199254740993 is 2^53 + 1, which no double can hold, so the double expected for it is
  // ...992 while the long stays exact, even when read from a string. The float expectation is
  // derived from this field too.
  double as_double;
  // Non-zero numbers are true, whether plain or in a string, and so is the word "true" in any
  // case. That makes "TRUE" true although it reads as 0. Arrays and objects are false.
  bool as_bool;
  // Strings come back unchanged, spaces included, and containers as compact JSON. A whole double
  // loses its fraction here (5.0 gives "5"), whereas ToString writes 2.0f as "2.0".
  const char* value;
};

// A string counts as a number only if all of it is one, apart from spaces around it: " -3.9 "
// reads as -3.9, but "12abc" gives 0 rather than 12. Hex and "inf" are refused in the same way.
// Null, a missing member and containers read as 0.
const LenientCase kLenientCases[] = {
    {"5", 5, 5, 5.0, true, "5"},
    {"-3.7", -3, -3, -3.7, true, "-3.7"},
    {"0", 0, 0, 0.0, false, "0"},
    {"\"12\"", 12, 12, 12.0, true, "12"},
    {"\" -3.9 \"", -3, -3, -3.9, true, " -3.9 "},
    {"\"+4\"", 4, 4, 4.0, true, "+4"},
    {"\"1e3\"", 1000, 1000, 1000.0, true, "1e3"},
    {"\"0\"", 0, 0, 0.0, false, "0"},
    {"\"0.0\"", 0, 0, 0.0, false, "0.0"},
    {"\"abc\"", 0, 0, 0.0, false, "abc"},
    {"\"12abc\"", 0, 0, 0.0, false, "12abc"},
    {"\"0x10\"", 0, 0, 0.0, false, "0x10"},
    {"\"inf\"", 0, 0, 0.0, false, "inf"},
    {"\"\"", 0, 0, 0.0, false, ""},
    {"\"TRUE\"", 0, 0, 0.0, true, "TRUE"},
    {"\"false\"", 0, 0, 0.0, false, "false"},
    {"true", 1, 1, 1.0, true, "true"},
    {"false", 0, 0, 0.0, false, "false"},
    {"null", 0, 0, 0.0, false, ""},
    {nullptr, 0, 0, 0.0, false, ""},
    {"[1,2]", 0, 0, 0.0, false, "[1,2]"},
    {"{\"a\":1}", 0, 0, 0.0, false, "{\"a\":1}"},
    // Out of int range: clamped, not wrapped.
    {"3e10", INT_MAX, 30000000000LL, 3e10, true, "3e+10"},
    {"-3e10", INT_MIN, -30000000000LL, -3e10, true, "-3e+10"},
    {"9007199254740993", INT_MAX, 9007199254740993LL, 9007199254740992.0, true, "9007199254740993"},
    {"\"9007199254740993\"", INT_MAX, 9007199254740993LL, 9007199254740992.0, true,
     "9007199254740993"},
    {"1e300", INT_MAX, INT64_MAX, 1e300, true, "1e+300"},
    {"1.5", 1, 1, 1.5, true, "1.5"},
    {"5.0", 5, 5, 5.0, true, "5"},
    {"0.1", 0, 0, 0.1, true, "0.1"},
};

TEST(JsonNodeTest, LenientReadsFollowTheTable) {
  for (const LenientCase& c : kLenientCases) {
    std::string doc = c.value_json ? std::string("{\"v\":") + c.value_json + "}" : "{}";
    SCOPED_TRACE(doc);
    std::string error;
    JsonNode root = JsonNode::Parse(doc, &error);
    ASSERT_TRUE(root.IsObject()) << error;
    // Looking up an absent member gives a missing node that can be read like any other, so the row
    // without a value needs no special case.
    const JsonNode& v = root["v"];
    EXPECT_EQ(v.AsInt(), c.as_int);
    EXPECT_EQ(v.AsLong(), c.as_long);
    EXPECT_DOUBLE_EQ(v.AsDouble(), c.as_double);
    EXPECT_FLOAT_EQ(v.AsFloat(), static_cast<float>(c.as_double));
    EXPECT_EQ(v.AsBool(), c.as_bool);
    EXPECT_EQ(v.Value(), c.value);
    EXPECT_EQ(v.Exists(), c.value_json != nullptr);
  }
}

// Null and missing read alike through the lenient getters; Exists, Has, IsNull and IsMissing are
// what tell them apart.
TEST(JsonNodeTest, NullIsPresentMissingIsNot) {
  JsonNode root = JsonNode::Parse(R"({"a":null,"list":[null]})");
  EXPECT_TRUE(root["a"].IsNull());
  EXPECT_TRUE(root["a"].Exists());
  EXPECT_TRUE(root.Has("a"));
  EXPECT_TRUE(root["b"].IsMissing());
  EXPECT_FALSE(root.Has("b"));
  EXPECT_TRUE(root["list"][0].IsNull());
  EXPECT_TRUE(root["list"][1].IsMissing());
  // Walking through missing and wrong-typed nodes stays missing instead of failing.
  EXPECT_TRUE(root["b"]["c"][3]["d"].IsMissing());
  EXPECT_TRUE(root["a"]["x"].IsMissing());
  EXPECT_TRUE(root["list"]["x"].IsMissing());
  // An integer index on an object finds nothing, just as a name on an array does above.
  EXPECT_TRUE(root[0].IsMissing());
  EXPECT_EQ(root["b"]["c"].Count(), 0u);
  EXPECT_TRUE(root["b"].Members().empty());
  EXPECT_TRUE(root["b"].Items().empty());
}

TEST(JsonNodeTest, MembersKeepDocumentOrderAndLastDuplicateWins) {
  // Above the index threshold too, so both lookup paths are covered.
  for (int n : {3, 40}) {
    std::string doc = "{";
    // The trailing comma is completed by the duplicate "k1" added after the loop. For n = 3 the
    // text is {"k3":3,"k2":2,"k1":1,"k1":100}, which must give three members, with k1 still last
    // and holding 100.
    for (int i = n; i > 0; --i) doc += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    doc += "\"k1\":100}";
    JsonNode root = JsonNode::Parse(doc);
    ASSERT_TRUE(root.IsObject());
    ASSERT_EQ(root.Count(), static_cast<size_t>(n));
    EXPECT_EQ(root.Members().front().first, "k" + std::to_string(n));
    EXPECT_EQ(root.Members().back().first, "k1");
    EXPECT_EQ(root["k1"].AsInt(), 100);
    for (int i = 2; i <= n; ++i) EXPECT_EQ(root["k" + std::to_string(i)].AsInt(), i);
    // Printing and parsing again must keep both the order and the values.
    JsonNode again = JsonNode::Parse(root.ToString());
    EXPECT_EQ(again.Members().front().first, root.Members().front().first);
    EXPECT_EQ(again, root);
  }
}

TEST(JsonNodeTest, BuildingAndEditing) {
  JsonNode root;
  root.Set("b", 1);
  root.Set("a", "x");
  // Set returns a reference to the stored node, so the Adds below edit the tree itself and not a
  // copy.
  JsonNode& list = root.Set("list", JsonNode::Array());
  list.Add(1);
  list.Add(JsonNode());  // stored as null
  list.Add(JsonNode::Object()).Set("k", true);
  root.Set("b", 2);  // replaced in place
  EXPECT_EQ(root.ToString(), R"({"b":2,"a":"x","list":[1,null,{"k":true}]})");

  EXPECT_TRUE(root.Remove("a"));
  EXPECT_FALSE(root.Remove("a"));
  EXPECT_TRUE(root.Find("list")->RemoveAt(0));
  // An index past the end is reported with false and changes nothing.
  EXPECT_FALSE(root.Find("list")->RemoveAt(5));
  EXPECT_EQ(root.ToString(), R"({"b":2,"list":[null,{"k":true}]})");

  // Set on a non-object turns it into an object; Add on a non-array into an array.
  JsonNode n = 5;
  n.Set("k", 1);
  EXPECT_EQ(n.ToString(), R"({"k":1})");
  // The object's members are dropped in the change, which is why the result is [2] alone.
  n.Add(2);
  EXPECT_EQ(n.ToString(), "[2]");
  // Clear empties the node but keeps its kind.
  n.Clear();
  EXPECT_TRUE(n.IsArray());
  EXPECT_EQ(n.Count(), 0u);

  // Removing from a big object keeps the index right.
  JsonNode big = JsonNode::Object();
  for (int i = 0; i < 20; ++i) big.Set("k" + std::to_string(i), i);
  // Members after k3 move up by one place, so an index that kept the old positions would return
  // the wrong value for k19 or none at all.
  big.Remove("k3");
  EXPECT_TRUE(big["k3"].IsMissing());
  EXPECT_EQ(big["k19"].AsInt(), 19);
  EXPECT_EQ(big.Count(), 19u);
}

struct WriteCase {
  JsonNode node;
  const char* expected;
};

// Each byte that is part of no valid UTF-8 sequence becomes its own U+FFFD, so the three-byte
// surrogate \xED\xA0\x80 turns into three of them. The "a\xFF" literal is split because a hex
// escape would otherwise take in the "b" as another digit.
TEST(JsonNodeTest, CompactWriterTable) {
  // Floats are written with the few digits that identify them at their own precision, so 0.1f
  // gives "0.1" and not the longer digits of the same value as a double. Whole floating-point
  // values keep ".0", which marks them as non-integers. UINT64_MAX is beyond int64_t, so it is
  // written as the nearest double, 2^64. NaN and infinity have no JSON form and become null.
  const WriteCase cases[] = {
      {JsonNode(), "null"},
      {JsonNode(nullptr), "null"},
      {JsonNode(true), "true"},
      {JsonNode(0.1f), "0.1"},
      {JsonNode(0.1), "0.1"},
      {JsonNode(1.0 / 3), "0.3333333333333333"},
      {JsonNode(1e21), "1e+21"},
      {JsonNode(2.5e-8f), "2.5e-08"},
      {JsonNode(-7), "-7"},
      {JsonNode(INT64_MIN), "-9223372036854775808"},
      {JsonNode(UINT64_MAX), "18446744073709551616.0"},
      {JsonNode(2.0f), "2.0"},
      {JsonNode(-0.0), "-0.0"},
      {JsonNode(std::nan("")), "null"},
      {JsonNode(std::numeric_limits<float>::infinity()), "null"},
      {JsonNode("q\"b\\s/\n\r\t\b\f\x01\x1f"), R"("q\"b\\s/\n\r\t\b\f\u0001\u001f")"},
      {JsonNode("caf\xC3\xA9 \xF0\x9F\x98\x80"), "\"caf\xC3\xA9 \xF0\x9F\x98\x80\""},
      // Invalid UTF-8 (stray byte, overlong, surrogate, truncated) becomes U+FFFD.
      {JsonNode("a\xFF"
                "b"),
       "\"a\xEF\xBF\xBD"
       "b\""},
      {JsonNode("\xC0\xAF"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {JsonNode("\xED\xA0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {JsonNode("\xE2\x82"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {JsonNode::Object(), "{}"},
      {JsonNode::Array(), "[]"},
  };
  for (const WriteCase& c : cases) {
    EXPECT_EQ(c.node.ToString(), c.expected);
    // Whatever was written parses again.
    std::string error;
    // Exists is the right check here, because a written null parses as a node that is present.
    EXPECT_TRUE(JsonNode::Parse(c.node.ToString(), &error).Exists()) << c.expected << error;
  }
}

TEST(JsonNodeTest, NumbersRoundTripExactly) {
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns reach subnormals, negative zero and extreme exponents, which evenly
    // drawn values would hardly touch.
    uint32_t fbits = rng();
    float f = std::bit_cast<float>(fbits);
    uint64_t dbits = (static_cast<uint64_t>(rng()) << 32) | rng();
    double d = std::bit_cast<double>(dbits);
    // NaN and infinity are left out because they are written as null.
    if (std::isfinite(f)) {
      JsonNode back = JsonNode::Parse(JsonNode(f).ToString());
      // Bits are compared because == would accept 0.0 in place of -0.0.
      ASSERT_EQ(std::bit_cast<uint32_t>(back.AsFloat()), std::bit_cast<uint32_t>(f))
          << JsonNode(f).ToString();
    }
    if (std::isfinite(d)) {
      JsonNode back = JsonNode::Parse(JsonNode(d).ToString());
      ASSERT_EQ(std::bit_cast<uint64_t>(back.AsDouble()), std::bit_cast<uint64_t>(d))
          << JsonNode(d).ToString();
    }
    // The same bits as an integer cover the whole int64_t range. Above 2^53 a detour through
    // double on the way would lose low bits.
    int64_t l = static_cast<int64_t>(dbits);
    ASSERT_EQ(JsonNode::Parse(JsonNode(l).ToString()).AsLong(), l);
  }
}

TEST(JsonNodeTest, ParseFailuresGiveMissingAndAReason) {
  // Only the opening brackets; the closing ones are added further down.
  const std::string deep_ok(JsonNode::kMaxDepth, '[');
  // The reader is stricter than the writer: a raw \xFF byte is refused here, whereas the writer
  // replaces it. Also refused are trailing commas, text after the value, leading zeros, raw line
  // breaks in strings and half a surrogate pair.
  const char* bad[] = {"",         "   ",        "{",         "[1,]",       "{'a':1}",
                       "nul",      "1 2",        "{\"a\" 1}", "\"\xFF\"",   "[1]x",
                       "\"a\nb\"", "{\"a\":1,}", "01",        "\"\\ud800\""};
  for (const char* text : bad) {
    std::string error;
    JsonNode n = JsonNode::Parse(text, &error);
    EXPECT_TRUE(n.IsMissing()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // Deep nesting is refused cleanly, just above the limit; at the limit it parses.
  std::string too_deep(JsonNode::kMaxDepth + 1, '[');
  // The brackets are balanced, so depth is the one thing wrong with this text, and the message has
  // to say so.
  too_deep += std::string(JsonNode::kMaxDepth + 1, ']');
  std::string error;
  EXPECT_TRUE(JsonNode::Parse(too_deep, &error).IsMissing());
  EXPECT_NE(error.find("nesting"), std::string::npos);
  std::string at_limit = deep_ok + std::string(JsonNode::kMaxDepth, ']');
  EXPECT_TRUE(JsonNode::Parse(at_limit).IsArray());
}

TEST(JsonNodeTest, ParseAcceptsBomAndWhitespaceAndEscapes) {
  JsonNode n = JsonNode::Parse("\xEF\xBB\xBF \n{\"s\":\"\\u00e9\\ud83d\\ude00\\n\"}\t");
  ASSERT_TRUE(n.IsObject());
  EXPECT_EQ(n["s"].Value(), "\xC3\xA9\xF0\x9F\x98\x80\n");
  EXPECT_TRUE(JsonNode::Parse("null").IsNull());
  EXPECT_EQ(JsonNode::Parse("  42 ").AsInt(), 42);
}

TEST(JsonNodeTest, ConvertsToAndFromNlohmann) {
  const char* doc = R"({"z":[1,2.5,"x",null,true],"a":{"b":-1},"u":18446744073709551615})";
  // ordered_json keeps members as written; the plain json type would sort them and put "a" before
  // "z".
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(doc);
  JsonNode n = JsonNode::FromJson(j);
  EXPECT_EQ(n.Members().front().first, "z");
  EXPECT_EQ(n["a"]["b"].AsInt(), -1);
  // The direct conversion and the detour through text must agree, also for "u", which is above
  // INT64_MAX.
  EXPECT_EQ(n.ToJson(), nlohmann::ordered_json::parse(n.ToString()));
  EXPECT_EQ(n.ToJson()["z"], j["z"]);
}

// --- binary tree form ---

std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  std::vector<uint8_t> out;
  for (int b : v) out.push_back(static_cast<uint8_t>(b));
  return out;
}

void AppendDouble(std::vector<uint8_t>& out, double d) {
  uint64_t u;
  // memcpy reads the bit pattern without breaking the aliasing rules.
  std::memcpy(&u, &d, 8);
  // Shifting out the low byte first gives little-endian output whatever the host's byte order.
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

TEST(JsonNodeBinaryTest, CacheIndexLayoutIsExact) {
  JsonNode root;
  // The outer Set returns the stored "caches" node, so "ab" lands inside it.
  root.Set("caches", JsonNode::Object()).Set("ab", 1700000000);
  // An object is tag 2, a four-byte little-endian count, then for each member a length-prefixed
  // name and its value. The 6 and the 2 before the letters are the name lengths. Tag 4 announces a
  // number, stored as an eight-byte double even when it was set as an int.
  std::vector<uint8_t> expected =
      Bytes({2, 1, 0, 0, 0, 6, 'c', 'a', 'c', 'h', 'e', 's', 2, 1, 0, 0, 0, 2, 'a', 'b', 4});
  AppendDouble(expected, 1700000000.0);
  EXPECT_EQ(root.ToBinary(), expected);

  JsonNode back = JsonNode::FromBinary(std::span<const uint8_t>(expected));
  EXPECT_EQ(back["caches"]["ab"].AsInt(), 1700000000);
}

TEST(JsonNodeBinaryTest, StringLengthsUseBase128Groups) {
  for (size_t len : {0u, 1u, 127u, 128u, 200u, 16384u}) {
    JsonNode n(std::string(len, 'x'));
    std::vector<uint8_t> bin = n.ToBinary();
    // Each length byte carries seven bits, so 127 fits in one, 128 needs two, and 16384 (2^14)
    // needs three.
    size_t prefix = len < 128 ? 1 : (len < 16384 ? 2 : 3);
    ASSERT_EQ(bin.size(), 1 + prefix + len);
    // 200 has the low seven bits 0x48; with the continuation bit 0x80 that makes 0xC8, and the
    // rest, 200 >> 7, is 1.
    if (len == 200) {
      EXPECT_EQ(bin[1], 0xC8);
      EXPECT_EQ(bin[2], 0x01);
    }
    EXPECT_EQ(JsonNode::FromBinary(std::span<const uint8_t>(bin)).Value().size(), len);
  }
}

// Holds each kind of value, empty containers, an empty string and some nesting, so the round-trip,
// truncation and garbage tests below reach the reader's different branches.
JsonNode SampleTree() {
  return JsonNode::Parse(R"({"caches":{"k1":1.5,"k2":-3,"k3":1e300},"list":[true,false,null,
    "text \u00e9",[],{}],"empty":"","nested":{"a":{"b":{"c":[1,[2,[3]]]}}}})");
}

TEST(JsonNodeBinaryTest, RoundTripKeepsTreeAndOrder) {
  JsonNode tree = SampleTree();
  ASSERT_TRUE(tree.IsObject());
  std::vector<uint8_t> bin = tree.ToBinary();
  std::string error;
  JsonNode back = JsonNode::FromBinary(std::span<const uint8_t>(bin), &error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(back, tree);
  // Stricter than equality: k2 is stored as a double and must still print as it did before.
  EXPECT_EQ(back.ToString(), tree.ToString());
  // Numbers come back as doubles, read as ints by the index.
  EXPECT_EQ(back["caches"]["k2"].AsInt(), -3);
}

TEST(JsonNodeBinaryTest, EveryTruncationFailsCleanly) {
  std::vector<uint8_t> bin = SampleTree().ToBinary();
  // Covers each proper prefix, the empty one included. Counts and lengths announce what follows,
  // so a shortened tree can never look complete.
  for (size_t n = 0; n < bin.size(); ++n) {
    std::string error;
    JsonNode back = JsonNode::FromBinary(std::span<const uint8_t>(bin.data(), n), &error);
    EXPECT_TRUE(back.IsMissing()) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
}

TEST(JsonNodeBinaryTest, MalformedInputTable) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Each row breaks one rule. The count FF FF FF FF is -1 as a signed number, and 0x7FFFFFFF
  // elements are claimed with one byte left. The string promises 16 bytes and has one. Five length
  // bytes with the continuation bit already carry 35 bits, more than a 32-bit length holds. Tag 5
  // is a whole value by itself, so a second one is trailing data.
  std::vector<Case> cases = {
      {"unknown tag", Bytes({9})},
      {"tag zero", Bytes({0})},
      {"negative count", Bytes({1, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"count beyond data", Bytes({1, 0xFF, 0xFF, 0xFF, 0x7F, 5})},
      {"object count beyond data", Bytes({2, 3, 0, 0, 0, 0, 5})},
      {"string longer than data", Bytes({3, 0x10, 'a'})},
      {"endless varint", Bytes({3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01})},
      {"trailing bytes", Bytes({5, 5})},
      {"truncated number", Bytes({4, 0, 0, 0})},
      {"truncated bool", Bytes({6})},
  };
  std::vector<uint8_t> deep;
  for (int i = 0; i < JsonNode::kMaxDepth + 2; ++i) {
    // One array with a single element, which is the array added in the next round.
    std::vector<uint8_t> one = Bytes({1, 1, 0, 0, 0});
    deep.insert(deep.end(), one.begin(), one.end());
  }
  // Completes the innermost array, so that nesting is the only thing wrong with these bytes.
  deep.push_back(5);
  cases.push_back({"too deep", deep});
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(JsonNode::FromBinary(std::span<const uint8_t>(c.bytes), &error).IsMissing())
        << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(JsonNodeBinaryTest, RandomGarbageNeverBreaksTheReader) {
  std::mt19937 rng(11);
  std::vector<uint8_t> good = SampleTree().ToBinary();
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes = good;
    // Flip a few bytes of a valid tree, or use pure noise.
    if (round % 3 == 0) {
      // The length can be 0, so an empty buffer is among the inputs.
      bytes.assign(rng() % 64, 0);
      for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    } else {
      // Overwrites one to four bytes; round 5, for example, makes 1 + 5 % 4 = 2 changes.
      for (int k = 0; k < 1 + round % 4; ++k)
        bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
    }
    std::string error;
    JsonNode n = JsonNode::FromBinary(std::span<const uint8_t>(bytes), &error);
    // A changed tree may still be valid, so failure cannot be expected. What must hold is that the
    // node is missing exactly when an error is given. Whatever came out must then also survive
    // being printed.
    EXPECT_EQ(n.IsMissing(), !error.empty());
    (void)n.ToString();
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Both readers accept the same nesting, so a tree read from the cache index always prints as text
// that parses again.
TEST(JsonNodeBinaryTest, NestingLimitMatchesTheTextReader) {
  auto nested_binary = [](int depth) {
    std::vector<uint8_t> bin;
    for (int i = 0; i < depth; ++i) {
      // An array holding one element (the next array), the innermost one empty.
      const uint8_t count = i + 1 < depth ? 1 : 0;
      // Tag 1 and a four-byte little-endian count. Depth 2 gives 1,1,0,0,0 and then 1,0,0,0,0, the
      // counterpart of "[[]]".
      bin.insert(bin.end(), {1, count, 0, 0, 0});
    }
    return bin;
  };
  // At the limit both readers must accept, and one level more both must refuse; a limit changed in
  // one reader alone fails here.
  for (int depth : {JsonNode::kMaxDepth, JsonNode::kMaxDepth + 1}) {
    std::vector<uint8_t> bin = nested_binary(depth);
    std::string error;
    JsonNode tree = JsonNode::FromBinary(std::span<const uint8_t>(bin), &error);
    std::string text_error;
    JsonNode text = JsonNode::Parse(std::string(depth, '[') + std::string(depth, ']'), &text_error);
    const bool too_deep = depth > JsonNode::kMaxDepth;
    EXPECT_EQ(tree.IsMissing(), too_deep) << depth << " " << error;
    EXPECT_EQ(text.IsMissing(), too_deep) << depth << " " << text_error;
    if (!tree.IsMissing()) {
      // Printing adds no nesting, so a tree that the binary reader accepted must be readable as
      // text too.
      EXPECT_FALSE(JsonNode::Parse(tree.ToString()).IsMissing()) << depth;
    }
  }
}

}  // namespace
}  // namespace qv
