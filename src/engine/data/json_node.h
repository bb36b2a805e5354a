#pragma once
// A forgiving JSON tree for server replies, configuration tables and stored records.
//
// Reading never fails: a missing member is an empty node that reads as 0 / "" / false, numbers and
// numeric texts read interchangeably, and members keep the order of the document. Building is by
// value: Set/Add copy or move nodes into the tree and hand back a reference to the stored child
// (valid until the parent container changes, like a std::vector element).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

class JsonNode {
 public:
  enum class Type : uint8_t { kMissing, kNull, kBool, kNumber, kString, kArray, kObject };
  using Member = std::pair<std::string, JsonNode>;

  // Deepest nesting Parse and FromBinary accept; deeper input is rejected rather than risking
  // the stack in the recursive writer and destructor.
  static constexpr int kMaxDepth = 512;

  JsonNode() = default;  // a missing node
  JsonNode(std::nullptr_t) : type_(Type::kNull) {}
  JsonNode(bool b) : type_(Type::kBool), bool_(b) {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) JsonNode(I v) { SetInteger(v); }
  JsonNode(float v);
  JsonNode(double v);
  JsonNode(const char* s) : JsonNode(std::string(s ? s : "")) {}
  JsonNode(std::string_view s) : JsonNode(std::string(s)) {}
  JsonNode(std::string s) : type_(Type::kString), string_(std::move(s)) {}

  JsonNode(const JsonNode& other);
  JsonNode& operator=(const JsonNode& other);
  JsonNode(JsonNode&&) noexcept = default;
  JsonNode& operator=(JsonNode&&) noexcept = default;
  ~JsonNode() = default;

  static JsonNode Null() { return JsonNode(nullptr); }
  static JsonNode Object();
  static JsonNode Array();

  // Parses JSON text (a leading UTF-8 byte-order mark is skipped). Never throws: on failure the
  // result is a missing node and *error (when given) says why.
  static JsonNode Parse(std::string_view text, std::string* error = nullptr);

  // Compact JSON: members in insertion order, shortest round-trip numbers, strings escaped and
  // any invalid UTF-8 replaced by U+FFFD so the output always parses again. A missing node and a
  // non-finite number are written as null.
  std::string ToString() const;

  // The binary tree form used for on-disk indexes. Little-endian; each node is a tag byte then:
  //   1 array:  int32 count, count nodes
  //   2 object: int32 count, count times (string key, node)
  //   3 string: string        4 number: float64        5 null: nothing     6 bool: 1 byte
  // A string is its UTF-8 byte count as a base-128 varint (low group first, high bit = more)
  // followed by the bytes. Numbers are always stored as float64.
  std::vector<uint8_t> ToBinary() const;
  // Reads the binary form; truncated or malformed input gives a missing node and *error.
  static JsonNode FromBinary(std::span<const uint8_t> bytes, std::string* error = nullptr);
  static JsonNode FromBinary(std::string_view bytes, std::string* error = nullptr);

  // Bridges to nlohmann for code that already works with it.
  static JsonNode FromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json ToJson() const;

  Type type() const { return type_; }
  bool IsMissing() const { return type_ == Type::kMissing; }
  bool Exists() const { return type_ != Type::kMissing; }
  bool IsNull() const { return type_ == Type::kNull; }
  bool IsBool() const { return type_ == Type::kBool; }
  bool IsNumber() const { return type_ == Type::kNumber; }
  bool IsString() const { return type_ == Type::kString; }
  bool IsArray() const { return type_ == Type::kArray; }
  bool IsObject() const { return type_ == Type::kObject; }
  // True for a number that holds an exact integer (written without a fraction).
  bool IsInteger() const { return type_ == Type::kNumber && num_kind_ == NumKind::kInt; }
  // A number, or a text that the numeric reads accept.
  bool IsNumeric() const;

  // Lenient reads. Numbers and numeric texts ("12", " -3.7 ", "1e3") convert to each other;
  // integer reads cut the fraction toward zero and clamp to the type's range; anything else
  // (missing, null, containers, other texts) reads as 0. Bools read as 1/0.
  int AsInt() const;
  int64_t AsLong() const;
  float AsFloat() const;
  double AsDouble() const;
  // Bools as they are; numbers and numeric texts: not 0; texts "true"/"false" in any case;
  // everything else false.
  bool AsBool() const;
  // The value as text: strings as they are, numbers in their shortest decimal form, bools as
  // "true"/"false", arrays and objects as compact JSON, missing and null as "".
  std::string Value() const;

  // Member by key (missing node when absent or when this is not an object) and item by index
  // (missing node when out of range or not an array).
  const JsonNode& operator[](std::string_view key) const;
  const JsonNode& operator[](size_t index) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const JsonNode* Find(std::string_view key) const;
  JsonNode* Find(std::string_view key);
  JsonNode* ItemAt(size_t index);

  // Members of an object or items of an array; 0 for everything else.
  size_t Count() const;
  // Object members in document / insertion order (empty for non-objects).
  const std::vector<Member>& Members() const;
  // Array items (empty for non-arrays).
  const std::vector<JsonNode>& Items() const;

  // Stores value under key, replacing an existing member in place. A node that is not an object
  // becomes an empty object first. A missing value is stored as null.
  JsonNode& Set(std::string_view key, JsonNode value);
  // Appends to an array; a node that is not an array becomes an empty array first.
  JsonNode& Add(JsonNode value);
  bool Remove(std::string_view key);
  bool RemoveAt(size_t index);
  // Empties an array or object (keeping its type); other nodes become missing.
  void Clear();

  bool operator==(const JsonNode& other) const;

 private:
  enum class NumKind : uint8_t { kInt, kDouble, kFloat };
  // Objects above this size keep a hash index so big objects (caches, tables) look up quickly.
  static constexpr size_t kIndexThreshold = 8;
  using Index = std::unordered_map<std::string, size_t>;

  template <std::integral I>
  void SetInteger(I v) {
    type_ = Type::kNumber;
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
      if (v > static_cast<uint64_t>(INT64_MAX)) {
        num_kind_ = NumKind::kDouble;
        double_ = static_cast<double>(v);
        return;
      }
    }
    num_kind_ = NumKind::kInt;
    int_ = static_cast<int64_t>(v);
    double_ = static_cast<double>(v);
  }
  void MakeObject();
  void MakeArray();
  void RebuildIndex();
  JsonNode& PutMember(std::string_view key, JsonNode value);
  void WriteTo(std::string& out) const;
  void WriteBinary(std::vector<uint8_t>& out) const;
  friend class JsonNodeBuilder;
  friend class JsonBinaryReader;

  Type type_ = Type::kMissing;
  NumKind num_kind_ = NumKind::kInt;
  bool bool_ = false;
  int64_t int_ = 0;
  double double_ = 0;
  std::string string_;
  // Arrays and objects keep their children apart, so the far more numerous scalar nodes stay small.
  struct Children;
  const Children& kids() const;
  Children& kids();
  std::unique_ptr<Children> kids_;
};

struct JsonNode::Children {
  Children() = default;
  Children(const Children& other);
  std::vector<JsonNode> items;
  std::vector<Member> members;
  std::unique_ptr<Index> index;
};

}  // namespace qv
