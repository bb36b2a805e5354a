/*
 * Builds packed string tables byte by byte in memory and checks that a lookup finds the stored
 * keys and misses near ones, and that a malformed table is refused. Pack writes a header, a
 * fixed-size index and then one pool of text, and Open must accept those bytes before Find has
 * anything to search. Pack neither sorts nor validates, so a test can also hand Open a badly
 * ordered table.
 */
#include "engine/data/packed_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

// Writes the low byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The layout pack_dictionary.py writes, from entries in the order given.
std::vector<uint8_t> Pack(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<uint8_t> out(PackedTable::kMagic.begin(), PackedTable::kMagic.end());
  PutU32(out, static_cast<uint32_t>(entries.size()));
  PutU32(out, 0);
  std::string pool;
  for (const auto& [key, value] : entries) {
    // Offsets count from the start of the pool, so each is taken before its text is appended: {a,
    // 1}, {b, 2} gives the index rows 0 1 1 1 and 2 1 3 1.
    PutU32(out, static_cast<uint32_t>(pool.size()));
    PutU32(out, static_cast<uint32_t>(key.size()));
    pool += key;
    PutU32(out, static_cast<uint32_t>(pool.size()));
    PutU32(out, static_cast<uint32_t>(value.size()));
    pool += value;
  }
  out.insert(out.end(), pool.begin(), pool.end());
  return out;
}

TEST(PackedTableTest, FindsEveryKeyAndNothingElse) {
  PackedTable table;
  ASSERT_TRUE(table.Open(Pack({{"aback", "Against the sails."},
                               {"abacus", "A counting frame."},
                               {"caf\xC3\xA9", ""},
                               {"zebra", "Striped."}})));
  EXPECT_EQ(table.size(), 4u);
  EXPECT_EQ(table.Find("abacus").value_or("-"), "A counting frame.");
  EXPECT_EQ(table.Find("aback").value_or("-"), "Against the sails.");
  EXPECT_EQ(table.Find("zebra").value_or("-"), "Striped.");
  EXPECT_EQ(table.Find("caf\xC3\xA9").value_or("-"), "") << "an empty value is still found";
  for (const char* missing : {"", "a", "abac", "abacuses", "zz", "Zebra"}) {
    EXPECT_FALSE(table.Find(missing).has_value()) << missing;
  }
  PackedTable empty;
  ASSERT_TRUE(empty.Open(Pack({})));
  EXPECT_FALSE(empty.Find("a").has_value());
}

TEST(PackedTableTest, RefusesWhatIsNotAWholeTable) {
  std::vector<uint8_t> good = Pack({{"a", "1"}, {"b", "2"}});
  std::vector<uint8_t> short_index = good;
  // Keeps the 16-byte header and 4 of the first entry's 16 bytes.
  short_index.resize(20);
  std::vector<uint8_t> outside = good;
  outside[16 + 8] = 200;  // the first value's offset past the pool
  std::vector<uint8_t> foreign = good;
  foreign[0] = 'X';
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"foreign header", foreign},
      {"index cut short", short_index},
      {"entry outside the pool", outside},
      {"keys out of order", Pack({{"b", "2"}, {"a", "1"}})},
      {"a key twice", Pack({{"a", "1"}, {"a", "2"}})},
  };
  for (Case& c : cases) {
    PackedTable table;
    std::string error;
    EXPECT_FALSE(table.Open(std::move(c.bytes), &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    // A failed Open must leave an empty table, not a half-read one that Find would search.
    EXPECT_EQ(table.size(), 0u) << c.what;
    EXPECT_FALSE(table.Find("a").has_value()) << c.what;
  }
}

}  // namespace
}  // namespace qv
