#pragma once
// A sorted table of text keys and values, packed by tools/content/pack_dictionary.py and read
// where it lies: opening checks the layout once and builds nothing, a lookup is a binary search
// over the index. Layout (little-endian): "QVTABLE1", the entry count and a zero (u32 each), then
// per entry the key's offset and size and the value's offset and size (u32 each, into the pool
// that follows), keys in ascending byte order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class PackedTable {
 public:
  static constexpr std::string_view kMagic = "QVTABLE1";

  // Takes the packed bytes. False (the table left empty, *error saying why) when they are not a
  // whole table: a short or foreign file, an entry outside the pool, keys out of order.
  bool Open(std::vector<uint8_t> bytes, std::string* error = nullptr);

  size_t size() const { return count_; }
  std::string_view KeyAt(size_t i) const;
  std::string_view ValueAt(size_t i) const;
  std::optional<std::string_view> Find(std::string_view key) const;

 private:
  struct Entry {
    uint32_t key_offset, key_size, value_offset, value_size;
  };
  Entry EntryAt(size_t i) const;
  std::string_view Pool(uint32_t offset, uint32_t size) const;

  std::vector<uint8_t> bytes_;
  size_t count_ = 0;
  size_t pool_ = 0;  // where the pool starts in bytes_
};

}  // namespace qv
