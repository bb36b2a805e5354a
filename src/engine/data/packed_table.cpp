/*
 * Checks a packed byte buffer once, then answers lookups straight from it. A successful Open
 * proves that each entry lies inside the pool and that keys strictly ascend; the unchecked pool
 * reads and the binary search depend on both. Returned views point into the table's own buffer, so
 * they must not be used after another Open or the table's destruction.
 */
#include "engine/data/packed_table.h"

#include <cstring>

namespace qv {
namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kEntrySize = 16;

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = "not a packed table: " + std::move(why);
  return false;
}

}  // namespace

bool PackedTable::Open(std::vector<uint8_t> bytes, std::string* error) {
  bytes_.clear();
  count_ = pool_ = 0;
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
    return Fail(error, "no header");
  }
  // The sum is done in 64 bits so a huge count cannot wrap: 4294967295 entries give 68719476736,
  // which fails the size test below.
  const uint64_t count = ReadU32(bytes.data() + 8);
  const uint64_t pool = kHeaderSize + count * kEntrySize;
  if (pool > bytes.size()) return Fail(error, "the index is cut short");
  const uint64_t pool_size = bytes.size() - pool;
  bytes_ = std::move(bytes);
  count_ = static_cast<size_t>(count);
  pool_ = static_cast<size_t>(pool);
  std::string_view previous;
  for (size_t i = 0; i < count_; ++i) {
    const Entry e = EntryAt(i);
    // This must come before KeyAt, because Pool does no bounds checking of its own.
    if (uint64_t{e.key_offset} + e.key_size > pool_size ||
        uint64_t{e.value_offset} + e.value_size > pool_size) {
      bytes_.clear();
      count_ = pool_ = 0;
      return Fail(error, "entry " + std::to_string(i) + " lies outside the file");
    }
    const std::string_view key = KeyAt(i);
    // Strictly ascending order also rejects duplicate keys, so Find has at most one match.
    if (i > 0 && !(previous < key)) {
      bytes_.clear();
      count_ = pool_ = 0;
      return Fail(error, "keys out of order at entry " + std::to_string(i));
    }
    previous = key;
  }
  return true;
}

PackedTable::Entry PackedTable::EntryAt(size_t i) const {
  const uint8_t* p = bytes_.data() + kHeaderSize + i * kEntrySize;
  return {ReadU32(p), ReadU32(p + 4), ReadU32(p + 8), ReadU32(p + 12)};
}

std::string_view PackedTable::Pool(uint32_t offset, uint32_t size) const {
  return {reinterpret_cast<const char*>(bytes_.data() + pool_ + offset), size};
}

std::string_view PackedTable::KeyAt(size_t i) const {
  if (i >= count_) return {};
  const Entry e = EntryAt(i);
  return Pool(e.key_offset, e.key_size);
}

std::string_view PackedTable::ValueAt(size_t i) const {
  if (i >= count_) return {};
  const Entry e = EntryAt(i);
  return Pool(e.value_offset, e.value_size);
}

std::optional<std::string_view> PackedTable::Find(std::string_view key) const {
  size_t lo = 0, hi = count_;
  // A match can only lie in [lo, hi); with 5 entries, mid starts at 2.
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const std::string_view k = KeyAt(mid);
    if (k == key) return ValueAt(mid);
    if (k < key) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return std::nullopt;
}

}  // namespace qv
