/*
 * Builds, reads, edits and prints a JSON tree. Text arrives as parser events that JsonNodeBuilder
 * hangs under the innermost open container, and binary data through the recursive
 * JsonBinaryReader; both limit nesting to kMaxDepth and store object members through PutMember, so
 * a repeated key replaces the earlier value in place. Children live in a block allocated on first
 * need, and larger objects add an index from key to position that each edit has to keep in line
 * with the member order. WriteTo and WriteBinary walk the tree the other way, while the As...
 * readers interpret numeric strings on demand.
 */
#include "engine/data/json_node.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

// Failed lookups all return a reference to this one node, so a chain such as root["a"]["b"] works
// even when "a" is absent.
const JsonNode& MissingNode() {
  static const JsonNode kMissing;
  return kMissing;
}
const std::vector<JsonNode>& NoItems() {
  static const std::vector<JsonNode> kNone;
  return kNone;
}
const std::vector<JsonNode::Member>& NoMembers() {
  static const std::vector<JsonNode::Member> kNone;
  return kNone;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Numeric text as servers and tables send it: optional surrounding blanks and sign, decimal
// digits with an optional fraction and exponent. No hex, no "inf"/"nan".
struct NumericText {
  bool ok = false;
  bool is_int = false;
  int64_t i = 0;
  double d = 0;
  std::string_view text;  // the number without blanks and '+'
};

NumericText ParseNumericText(std::string_view s) {
  NumericText r;
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  // std::from_chars accepts a leading '-' but not a '+'.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return r;
  size_t first = (s.front() == '-') ? 1 : 0;
  if (first >= s.size()) return r;
  char c = s[first];
  // Keeps out "inf" and "nan", which from_chars would read as doubles. A leading point is let
  // through, so ".5" is a number.
  if (!(c >= '0' && c <= '9') && c != '.') return r;
  r.text = s;
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  // The integer reading comes first so that 64-bit values keep every digit. "1.5" stops at the
  // point and "9223372036854775808" is out of range, so both go on to the double reading. After
  // "1.5" the field i holds 1, so it may be used only when is_int is set.
  auto ir = std::from_chars(begin, end, r.i);
  if (ir.ec == std::errc() && ir.ptr == end) {
    r.ok = r.is_int = true;
    r.d = static_cast<double>(r.i);
    return r;
  }
  auto dr = std::from_chars(begin, end, r.d);
  // Text beyond the range of a double, such as "1e999", leaves ok false.
  if (dr.ec == std::errc() && dr.ptr == end && std::isfinite(r.d)) r.ok = true;
  return r;
}

// Converting a double that does not fit an int is undefined in C++, so the limits are tested
// before the cast. 1e10 gives INT_MAX, and -2.9 is cut to -2.
int ClampToInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}
int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
int64_t ClampToLong(double d) {
  if (std::isnan(d)) return 0;
  // 2^63 is exactly representable; anything at or above it overflows.
  if (d >= 9223372036854775808.0) return INT64_MAX;
  // The lower limit, -2^63, fits an int64_t itself, so only values below it are clamped.
  if (d < -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(d);
}

template <typename F>
void AppendShortest(std::string& out, F v) {
  // The shortest form that reads back to the same value fits well within 64 characters for the
  // integers and floating-point types used here, so the result's error code is not looked at.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof(buf), v);
  out.append(buf, r.ptr);
}

// Length of the valid UTF-8 sequence at s[0], or 0 when it is not one (overlong forms,
// surrogates and code points above U+10FFFF are invalid).
size_t Utf8SequenceLength(std::string_view s) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = b(0);
  if (c < 0x80) return 1;
  size_t n;
  uint32_t cp;
  // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and those from 0xF5 up only code
  // points beyond U+10FFFF, so they fall to the final else.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  // The lead byte alone does not rule these out: E0 80 80 decodes to 0, an overlong form, and ED
  // A0 80 to the surrogate 0xD800.
  if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
  if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
  return n;
}

void AppendEscaped(std::string& out, std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  out.push_back('"');
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      size_t n = Utf8SequenceLength(s.substr(i));
      if (n == 0) {
        // Each invalid byte becomes one U+FFFD and the scan moves on by a single byte. A sequence
        // cut short, such as E2 82 before a quote, gives two replacements and leaves the quote to
        // be escaped as usual.
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(s.data() + i, n);
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
    ++i;
  }
  out.push_back('"');
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // Lowest byte first whatever the host's byte order: 258 is written as 02 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutBinaryString(std::vector<uint8_t>& out, std::string_view s) {
  uint32_t n = static_cast<uint32_t>(s.size());
  // The length goes out in groups of seven bits, lowest first, with the top bit set while more
  // follow. A length of 300 is written as AC 02; one below 128 takes a single byte.
  while (n >= 0x80) {
    out.push_back(static_cast<uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<uint8_t>(n));
  out.insert(out.end(), s.begin(), s.end());
}

// These values are part of the binary format, so renumbering them would make data already written
// unreadable.
enum BinaryTag : uint8_t {
  kTagArray = 1,
  kTagObject = 2,
  kTagString = 3,
  kTagNumber = 4,
  kTagNull = 5,
  kTagBool = 6,
};

}  // namespace

// Receives nlohmann's parse events and builds the tree directly, without an intermediate DOM.
class JsonNodeBuilder {
 public:
  using json = nlohmann::json;
  JsonNode root;
  std::string error;

  // For each event, returning true lets the parser go on and false ends the parse.
  bool null() { return Put(JsonNode(nullptr)) != nullptr; }
  bool boolean(bool v) { return Put(JsonNode(v)) != nullptr; }
  bool number_integer(json::number_integer_t v) { return Put(JsonNode(v)) != nullptr; }
  bool number_unsigned(json::number_unsigned_t v) { return Put(JsonNode(v)) != nullptr; }
  bool number_float(json::number_float_t v, const json::string_t& text) {
    JsonNode n(v);
    // Kept so AsFloat can round the text once, straight to float.
    n.string_ = text;
    return Put(std::move(n)) != nullptr;
  }
  bool string(json::string_t& v) { return Put(JsonNode(std::move(v))) != nullptr; }
  bool binary(json::binary_t&) {
    error = "binary values are not JSON";
    return false;
  }
  bool start_object(size_t) { return Open(JsonNode::Object()); }
  bool start_array(size_t) { return Open(JsonNode::Array()); }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  // The key waits here until its value arrives. Keys of a nested object may overwrite it, because
  // Open has by then already stored that object under the outer key.
  bool key(json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& ex) {
    error = ex.what();
    return false;
  }

 private:
  bool Open(JsonNode container) {
    // The stack holds the containers now open, so kMaxDepth of them may nest and the next one is
    // refused before it is attached.
    if (static_cast<int>(stack_.size()) >= JsonNode::kMaxDepth) {
      error = "nesting deeper than " + std::to_string(JsonNode::kMaxDepth);
      return false;
    }
    // The container goes into the tree first and the stack gets its final address, so later
    // children are written straight into place.
    JsonNode* n = Put(std::move(container));
    stack_.push_back(n);
    return true;
  }
  // Pointers on the stack stay valid: a container only grows while it is the innermost open one,
  // and its parent does not change until it is closed.
  JsonNode* Put(JsonNode v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    JsonNode* top = stack_.back();
    if (top->type_ == JsonNode::Type::kArray) {
      top->kids().items.push_back(std::move(v));
      return &top->kids().items.back();
    }
    // With {"a":1,"b":2,"a":3} the third value overwrites the first, leaving a = 3 followed by b =
    // 2.
    return &top->PutMember(key_, std::move(v));
  }

  std::vector<JsonNode*> stack_;
  std::string key_;
};

// Reads the layout that WriteBinary produces. Each read checks Left() before it touches the data,
// which keeps pos_ from passing the end and the subtraction in Left() from wrapping.
class JsonBinaryReader {
 public:
  explicit JsonBinaryReader(std::span<const uint8_t> data) : data_(data) {}
  std::string error;

  bool ReadRoot(JsonNode& out) {
    if (!ReadNode(out, 0)) return false;
    if (pos_ != data_.size()) return Fail("trailing bytes after the root node");
    return true;
  }

 private:
  bool Fail(std::string why) {
    // The first failure is kept, with the position where it happened; the callers above just pass
    // false up.
    if (error.empty()) error = std::move(why) + " at byte " + std::to_string(pos_);
    return false;
  }
  size_t Left() const { return data_.size() - pos_; }

  // Reads a little-endian 32-bit count and checks it against what is left, given the smallest size
  // an element can have. An array item needs at least its tag; a member needs a key length byte
  // and a tag. With 10 bytes left, an object may therefore claim at most 5 members.
  bool ReadCount(size_t min_bytes_each, size_t& count) {
    if (Left() < 4) return Fail("truncated count");
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    int32_t n = static_cast<int32_t>(u);
    if (n < 0) return Fail("negative count");
    if (static_cast<size_t>(n) > Left() / min_bytes_each) return Fail("count beyond the data");
    count = static_cast<size_t>(n);
    return true;
  }

  bool ReadString(std::string& s) {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      // A 32-bit length needs at most five groups, at shifts 0, 7, 14, 21 and 28, so a sixth is
      // refused.
      if (shift > 28) return Fail("string length too long");
      if (Left() < 1) return Fail("truncated string length");
      uint8_t b = data_[pos_++];
      n |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    if (n > Left()) return Fail("truncated string");
    s.assign(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return true;
  }

  // Counts come from the input; nested containers must not each reserve the whole rest of it.
  static constexpr size_t kMaxReserve = 1024;

  bool ReadNode(JsonNode& out, int depth) {
    if (Left() < 1) return Fail("truncated node");
    uint8_t tag = data_[pos_++];
    switch (tag) {
      case kTagArray: {
        // The same container limit as the text reader, so every tree read here also prints as
        // text that parses again.
        if (depth >= JsonNode::kMaxDepth) return Fail("nesting too deep");
        size_t count;
        if (!ReadCount(1, count)) return false;
        out = JsonNode::Array();
        // Only a first guess at the size; a longer array grows as its items are really read.
        out.kids().items.reserve(std::min(count, kMaxReserve));
        for (size_t i = 0; i < count; ++i) {
          // The item is added empty and then read in place. The recursion grows only the item's
          // own children, so the reference from back() holds until the next item is added.
          out.kids().items.emplace_back();
          if (!ReadNode(out.kids().items.back(), depth + 1)) return false;
        }
        return true;
      }
      case kTagObject: {
        if (depth >= JsonNode::kMaxDepth) return Fail("nesting too deep");
        size_t count;
        if (!ReadCount(2, count)) return false;
        out = JsonNode::Object();
        out.kids().members.reserve(std::min(count, kMaxReserve));
        std::string key;
        for (size_t i = 0; i < count; ++i) {
          if (!ReadString(key)) return false;
          JsonNode value;
          if (!ReadNode(value, depth + 1)) return false;
          // Goes through PutMember, not a plain append, so that keys stay unique and the index is
          // filled once the object is large enough.
          out.PutMember(key, std::move(value));
        }
        return true;
      }
      case kTagString: {
        std::string s;
        if (!ReadString(s)) return false;
        out = JsonNode(std::move(s));
        return true;
      }
      case kTagNumber: {
        if (Left() < 8) return Fail("truncated number");
        uint64_t u = 0;
        for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 8;
        double d;
        // Copies the bit pattern into the double; reading it through a cast pointer would break
        // the aliasing rules.
        std::memcpy(&d, &u, sizeof d);
        // Whole numbers come back as integers, as they were before being widened to float64.
        if (std::trunc(d) == d && std::fabs(d) < 9007199254740992.0 &&
            !(d == 0 && std::signbit(d))) {
          // Below 2^53 a whole double converts to an integer without loss, so 42.0 becomes 42.
          // Larger values, infinities, NaN and -0.0 take the other branch; an integer could not
          // hold the sign of -0.0.
          out = JsonNode(static_cast<int64_t>(d));
        } else {
          out = JsonNode(d);
        }
        return true;
      }
      case kTagNull:
        out = JsonNode(nullptr);
        return true;
      case kTagBool:
        if (Left() < 1) return Fail("truncated bool");
        out = JsonNode(data_[pos_++] != 0);
        return true;
      default:
        // Steps back so that the error gives the position of the tag itself.
        --pos_;
        return Fail("unknown tag " + std::to_string(tag));
    }
  }

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

// The value is widened for storage, but the kind remembers that it was a float. Printing can then
// narrow it again and give 0.1 instead of 0.10000000149011612.
JsonNode::JsonNode(float v) : type_(Type::kNumber), num_kind_(NumKind::kFloat), double_(v) {}

JsonNode::JsonNode(double v) : type_(Type::kNumber), num_kind_(NumKind::kDouble), double_(v) {}

// A deep copy: each node owns its children alone, so changes to the copy never reach the original.
JsonNode::JsonNode(const JsonNode& other)
    : type_(other.type_),
      num_kind_(other.num_kind_),
      bool_(other.bool_),
      int_(other.int_),
      double_(other.double_),
      string_(other.string_),
      kids_(other.kids_ ? std::make_unique<Children>(*other.kids_) : nullptr) {}

JsonNode::Children::Children(const Children& other)
    : items(other.items),
      members(other.members),
      index(other.index ? std::make_unique<Index>(*other.index) : nullptr) {}

// Reading a scalar or an empty container gets one shared empty block and allocates nothing.
const JsonNode::Children& JsonNode::kids() const {
  static const Children none;
  return kids_ ? *kids_ : none;
}

JsonNode::Children& JsonNode::kids() {
  if (!kids_) kids_ = std::make_unique<Children>();
  return *kids_;
}

JsonNode& JsonNode::operator=(const JsonNode& other) {
  if (this != &other) {
    // The copy is finished before this node changes, because other may lie inside it. In n =
    // *n.Find("a"), replacing the children first would destroy the source.
    JsonNode copy(other);
    *this = std::move(copy);
  }
  return *this;
}

JsonNode JsonNode::Object() {
  JsonNode n;
  n.type_ = Type::kObject;
  return n;
}

JsonNode JsonNode::Array() {
  JsonNode n;
  n.type_ = Type::kArray;
  return n;
}

// Gives the parsed tree, or a default node with the reason in error, which may be null. A partly
// built tree is never returned, and a successful parse clears any old error text.
JsonNode JsonNode::Parse(std::string_view text, std::string* error) {
  JsonNodeBuilder builder;
  bool ok = false;
  try {
    // The parser is strict by default, so anything but blanks after the root value is an error.
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    builder.error = e.what();
    ok = false;
  }
  if (!ok) {
    if (error) *error = builder.error.empty() ? "invalid JSON" : builder.error;
    return JsonNode();
  }
  if (error) error->clear();
  return std::move(builder.root);
}

std::string JsonNode::ToString() const {
  std::string out;
  WriteTo(out);
  return out;
}

void JsonNode::WriteTo(std::string& out) const {
  switch (type_) {
    case Type::kMissing:
    case Type::kNull:
      out += "null";
      return;
    case Type::kBool:
      out += bool_ ? "true" : "false";
      return;
    case Type::kNumber:
      if (num_kind_ == NumKind::kInt) {
        AppendShortest(out, int_);
      } else if (!std::isfinite(double_)) {
        // JSON has no spelling for infinity or NaN.
        out += "null";
      } else {
        // The search below starts here because out may already hold points and letters from
        // earlier values. 3.0 is printed as "3.0", while "1e+30" is left alone.
        size_t start = out.size();
        if (num_kind_ == NumKind::kFloat) {
          AppendShortest(out, static_cast<float>(double_));
        } else {
          AppendShortest(out, double_);
        }
        // A fraction keeps the number a float for every reader, and keeps the sign of -0.
        if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
      }
      return;
    case Type::kString:
      AppendEscaped(out, string_);
      return;
    case Type::kArray: {
      out.push_back('[');
      bool first = true;
      for (const JsonNode& item : kids().items) {
        if (!first) out.push_back(',');
        first = false;
        item.WriteTo(out);
      }
      out.push_back(']');
      return;
    }
    case Type::kObject: {
      out.push_back('{');
      bool first = true;
      for (const Member& m : kids().members) {
        if (!first) out.push_back(',');
        first = false;
        AppendEscaped(out, m.first);
        out.push_back(':');
        m.second.WriteTo(out);
      }
      out.push_back('}');
      return;
    }
  }
}

std::vector<uint8_t> JsonNode::ToBinary() const {
  std::vector<uint8_t> out;
  WriteBinary(out);
  return out;
}

void JsonNode::WriteBinary(std::vector<uint8_t>& out) const {
  switch (type_) {
    case Type::kMissing:
    case Type::kNull:
      out.push_back(kTagNull);
      return;
    case Type::kBool:
      out.push_back(kTagBool);
      out.push_back(bool_ ? 1 : 0);
      return;
    case Type::kNumber: {
      out.push_back(kTagNumber);
      // The format has one number type, float64, so integers beyond 2^53 may lose their low
      // digits: 9007199254740993 is written as 9007199254740992. The float kind and the kept
      // source text are not written either.
      double d = AsDouble();
      uint64_t u;
      std::memcpy(&u, &d, sizeof u);
      for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
      return;
    }
    case Type::kString:
      out.push_back(kTagString);
      PutBinaryString(out, string_);
      return;
    case Type::kArray:
      out.push_back(kTagArray);
      PutU32(out, static_cast<uint32_t>(kids().items.size()));
      for (const JsonNode& item : kids().items) item.WriteBinary(out);
      return;
    case Type::kObject:
      out.push_back(kTagObject);
      PutU32(out, static_cast<uint32_t>(kids().members.size()));
      for (const Member& m : kids().members) {
        PutBinaryString(out, m.first);
        m.second.WriteBinary(out);
      }
      return;
  }
}

JsonNode JsonNode::FromBinary(std::span<const uint8_t> bytes, std::string* error) {
  JsonBinaryReader reader(bytes);
  JsonNode root;
  bool ok = false;
  try {
    // If this throws, for example when memory runs out, ok stays false and the partly read root is
    // dropped.
    ok = reader.ReadRoot(root);
  } catch (const std::exception& e) {
    reader.error = e.what();
  }
  if (!ok) {
    if (error) *error = reader.error.empty() ? "unreadable binary tree" : reader.error;
    return JsonNode();
  }
  if (error) error->clear();
  return root;
}

JsonNode JsonNode::FromBinary(std::string_view bytes, std::string* error) {
  return FromBinary(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
      error);
}

JsonNode JsonNode::FromJson(const nlohmann::ordered_json& json) {
  using V = nlohmann::ordered_json::value_t;
  switch (json.type()) {
    case V::null:
      return JsonNode(nullptr);
    case V::boolean:
      return JsonNode(json.get<bool>());
    case V::number_integer:
      return JsonNode(json.get<int64_t>());
    case V::number_unsigned:
      return JsonNode(json.get<uint64_t>());
    case V::number_float:
      return JsonNode(json.get<double>());
    case V::string:
      return JsonNode(json.get_ref<const std::string&>());
    case V::array: {
      JsonNode n = Array();
      n.kids().items.reserve(json.size());
      for (const auto& item : json) n.kids().items.push_back(FromJson(item));
      return n;
    }
    case V::object: {
      JsonNode n = Object();
      // The members come in the order ordered_json holds them, and PutMember keeps that order.
      for (const auto& [k, v] : json.items()) n.PutMember(k, FromJson(v));
      return n;
    }
    // Neither has a counterpart in this tree, so both end as a default node.
    case V::binary:
    case V::discarded:
      break;
  }
  return JsonNode();
}

nlohmann::ordered_json JsonNode::ToJson() const {
  switch (type_) {
    case Type::kMissing:
    case Type::kNull:
      return nullptr;
    case Type::kBool:
      return bool_;
    case Type::kNumber:
      if (num_kind_ == NumKind::kInt) return int_;
      if (!std::isfinite(double_)) return nullptr;
      // A float node goes out as its widened double, so 0.1f arrives as 0.10000000149011612.
      return double_;
    case Type::kString:
      return string_;
    case Type::kArray: {
      nlohmann::ordered_json a = nlohmann::ordered_json::array();
      for (const JsonNode& item : kids().items) a.push_back(item.ToJson());
      return a;
    }
    case Type::kObject: {
      nlohmann::ordered_json o = nlohmann::ordered_json::object();
      for (const Member& m : kids().members) o[m.first] = m.second.ToJson();
      return o;
    }
  }
  return nullptr;
}

bool JsonNode::IsNumeric() const {
  // Text such as " 12 " counts as numeric; a bool does not, although AsInt would turn it into 0 or
  // 1.
  return type_ == Type::kNumber || (type_ == Type::kString && ParseNumericText(string_).ok);
}

int JsonNode::AsInt() const {
  switch (type_) {
    case Type::kNumber:
      return num_kind_ == NumKind::kInt ? ClampToInt(int_) : ClampToInt(double_);
    case Type::kBool:
      return bool_ ? 1 : 0;
    case Type::kString: {
      NumericText t = ParseNumericText(string_);
      if (!t.ok) return 0;
      // Fractions are cut toward zero and large values stop at the limits: "2.9" gives 2 and
      // "3000000000" gives INT_MAX.
      return t.is_int ? ClampToInt(t.i) : ClampToInt(t.d);
    }
    default:
      return 0;
  }
}

int64_t JsonNode::AsLong() const {
  switch (type_) {
    case Type::kNumber:
      return num_kind_ == NumKind::kInt ? int_ : ClampToLong(double_);
    case Type::kBool:
      return bool_ ? 1 : 0;
    case Type::kString: {
      NumericText t = ParseNumericText(string_);
      if (!t.ok) return 0;
      // Taking the integer reading when there is one keeps "9007199254740993" exact, which a
      // double could not.
      return t.is_int ? t.i : ClampToLong(t.d);
    }
    default:
      return 0;
  }
}

double JsonNode::AsDouble() const {
  switch (type_) {
    case Type::kNumber:
      return num_kind_ == NumKind::kInt ? static_cast<double>(int_) : double_;
    case Type::kBool:
      return bool_ ? 1.0 : 0.0;
    case Type::kString: {
      NumericText t = ParseNumericText(string_);
      return t.ok ? t.d : 0.0;
    }
    default:
      return 0.0;
  }
}

float JsonNode::AsFloat() const {
  // Decimal text is rounded once, straight to float; going through double could land on the
  // other side of a float midpoint.
  std::string_view text;
  // Of the number nodes, those the text parser built from a fraction or exponent carry their
  // source text in string_.
  if (type_ == Type::kNumber && num_kind_ == NumKind::kDouble && !string_.empty()) {
    text = string_;
  } else if (type_ == Type::kString) {
    NumericText t = ParseNumericText(string_);
    if (!t.ok) return 0.0f;
    if (t.is_int) return static_cast<float>(t.i);
    text = t.text;
  }
  if (!text.empty()) {
    float f;
    auto r = std::from_chars(text.data(), text.data() + text.size(), f);
    // Text that does not fit a float falls through to the conversion by way of AsDouble.
    if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return f;
  }
  return static_cast<float>(AsDouble());
}

bool JsonNode::AsBool() const {
  switch (type_) {
    case Type::kBool:
      return bool_;
    case Type::kNumber:
      return AsDouble() != 0.0;
    case Type::kString: {
      std::string_view s = string_;
      while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
      while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
      // Only the node's text is lowered, so word has to be given in lower case.
      auto equals_nocase = [&](std::string_view word) {
        return s.size() == word.size() &&
               std::equal(s.begin(), s.end(), word.begin(), [](char a, char b) {
                 return std::tolower(static_cast<unsigned char>(a)) == b;
               });
      };
      if (equals_nocase("true")) return true;
      if (equals_nocase("false")) return false;
      NumericText t = ParseNumericText(s);
      // Other text is true only as a non-zero number: "2" is true, while "0.0", "yes" and the
      // empty string are false.
      return t.ok && t.d != 0.0;
    }
    default:
      return false;
  }
}

std::string JsonNode::Value() const {
  switch (type_) {
    case Type::kMissing:
    case Type::kNull:
      return "";
    case Type::kBool:
      return bool_ ? "true" : "false";
    case Type::kString:
      return string_;
    case Type::kNumber: {
      if (num_kind_ != NumKind::kInt && !std::isfinite(double_)) {
        // Spelled out here, whereas WriteTo prints null for the same values.
        return std::isnan(double_) ? "NaN" : (double_ > 0 ? "Infinity" : "-Infinity");
      }
      // No ".0" is added, so 3.0 gives "3" here but "3.0" from ToString.
      std::string out;
      if (num_kind_ == NumKind::kInt) {
        AppendShortest(out, int_);
      } else if (num_kind_ == NumKind::kFloat) {
        AppendShortest(out, static_cast<float>(double_));
      } else {
        AppendShortest(out, double_);
      }
      return out;
    }
    case Type::kArray:
    case Type::kObject:
      return ToString();
  }
  return "";
}

const JsonNode& JsonNode::operator[](std::string_view key) const {
  const JsonNode* n = Find(key);
  return n ? *n : MissingNode();
}

const JsonNode& JsonNode::operator[](size_t index) const {
  if (type_ != Type::kArray || index >= kids().items.size()) return MissingNode();
  return kids().items[index];
}

const JsonNode* JsonNode::Find(std::string_view key) const {
  if (type_ != Type::kObject) return nullptr;
  // The index stores positions, not pointers, so it stays right when the member vector
  // reallocates. Objects without one are small enough to scan in order.
  if (kids().index) {
    auto it = kids().index->find(std::string(key));
    return it == kids().index->end() ? nullptr : &kids().members[it->second].second;
  }
  for (const Member& m : kids().members) {
    if (m.first == key) return &m.second;
  }
  return nullptr;
}

JsonNode* JsonNode::Find(std::string_view key) {
  // Shares the const lookup; casting const away is allowed because this object is not const.
  return const_cast<JsonNode*>(static_cast<const JsonNode*>(this)->Find(key));
}

JsonNode* JsonNode::ItemAt(size_t index) {
  // Null rather than the shared missing node, since a write through that node would show up in
  // every other failed lookup.
  if (type_ != Type::kArray || index >= kids().items.size()) return nullptr;
  return &kids().items[index];
}

size_t JsonNode::Count() const {
  if (type_ == Type::kArray) return kids().items.size();
  if (type_ == Type::kObject) return kids().members.size();
  return 0;
}

const std::vector<JsonNode::Member>& JsonNode::Members() const {
  return type_ == Type::kObject ? kids().members : NoMembers();
}

const std::vector<JsonNode>& JsonNode::Items() const {
  return type_ == Type::kArray ? kids().items : NoItems();
}

void JsonNode::MakeObject() {
  // An existing object keeps its members; any other content, array items included, is thrown away.
  if (type_ == Type::kObject) return;
  *this = Object();
}

void JsonNode::MakeArray() {
  if (type_ == Type::kArray) return;
  *this = Array();
}

// Works out all positions again, or drops the index once the object has shrunk to kIndexThreshold
// members or fewer.
void JsonNode::RebuildIndex() {
  if (kids().members.size() <= kIndexThreshold) {
    kids().index.reset();
    return;
  }
  kids().index = std::make_unique<Index>();
  kids().index->reserve(kids().members.size());
  for (size_t i = 0; i < kids().members.size(); ++i)
    kids().index->emplace(kids().members[i].first, i);
}

// The node must already be an object: Set makes it one first, and the readers start from Object().
// References to members, including the one returned, may dangle once a later call adds a member
// and the vector grows.
JsonNode& JsonNode::PutMember(std::string_view key, JsonNode value) {
  // A stored member is never missing, so a successful Find always means that the key was set.
  if (value.IsMissing()) value = JsonNode(nullptr);
  if (JsonNode* existing = Find(key)) {
    *existing = std::move(value);
    return *existing;
  }
  kids().members.emplace_back(std::string(key), std::move(value));
  // An existing index only needs the new last position. Without one, the member that takes the
  // object past the threshold triggers a full build.
  if (kids().index) {
    kids().index->emplace(kids().members.back().first, kids().members.size() - 1);
  } else if (kids().members.size() > kIndexThreshold) {
    RebuildIndex();
  }
  return kids().members.back().second;
}

JsonNode& JsonNode::Set(std::string_view key, JsonNode value) {
  MakeObject();
  return PutMember(key, std::move(value));
}

// The value arrives as a copy of its own, so an element of this same array can be added even
// though push_back may move the storage.
JsonNode& JsonNode::Add(JsonNode value) {
  MakeArray();
  if (value.IsMissing()) value = JsonNode(nullptr);
  kids().items.push_back(std::move(value));
  return kids().items.back();
}

bool JsonNode::Remove(std::string_view key) {
  if (type_ != Type::kObject) return false;
  auto it = std::find_if(kids().members.begin(), kids().members.end(),
                         [&](const Member& m) { return m.first == key; });
  if (it == kids().members.end()) return false;
  kids().members.erase(it);
  // The erase moves each later member down by one, so the positions held in the index are out of
  // date until this runs.
  RebuildIndex();
  return true;
}

bool JsonNode::RemoveAt(size_t index) {
  if (type_ != Type::kArray || index >= kids().items.size()) return false;
  kids().items.erase(kids().items.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

void JsonNode::Clear() {
  if (type_ == Type::kArray) {
    // Containers keep their type and end up empty; any other node goes back to the default state.
    kids().items.clear();
  } else if (type_ == Type::kObject) {
    kids().members.clear();
    // A leftover index would send Find to positions that no longer exist.
    kids().index.reset();
  } else {
    *this = JsonNode();
  }
}

bool JsonNode::operator==(const JsonNode& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::kMissing:
    case Type::kNull:
      return true;
    case Type::kBool:
      return bool_ == other.bool_;
    case Type::kNumber:
      if (num_kind_ == NumKind::kInt && other.num_kind_ == NumKind::kInt) {
        return int_ == other.int_;
      }
      // Numbers of different kinds compare by value, so 1 equals 1.0. NaN equals nothing, not even
      // itself.
      return AsDouble() == other.AsDouble();
    case Type::kString:
      return string_ == other.string_;
    case Type::kArray:
      return kids().items == other.kids().items;
    case Type::kObject:
      // Member order does not matter, unlike array order. Keys are unique, so equal sizes and a
      // match for each key on one side are enough.
      if (kids().members.size() != other.kids().members.size()) return false;
      for (const Member& m : kids().members) {
        const JsonNode* o = other.Find(m.first);
        if (!o || !(*o == m.second)) return false;
      }
      return true;
  }
  return false;
}

}  // namespace qv
