#pragma once
// Records converted to and from JSON by field name. A record declares its fields once, in one
// member template used for both directions:
//
//   struct LevelStat {
//     int Level = 0;
//     float Difficulty = 0;
//     std::vector<std::string> Words;
//     template <class V> void Fields(V& v) {
//       v("Level", Level); v("Difficulty", Difficulty); v("Words", Words);
//     }
//   };
//
// Field types: bool, integers, enums (as ints), float, double, std::string, JsonNode,
// std::vector / std::optional / std::map<std::string, _> of those, and nested records.
// Reading keeps a field's default when its member is missing (older files), and reports an error
// when a member has the wrong shape (an object where a number belongs), so damaged data is never
// mistaken for a valid record. An empty optional is left out when writing.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/json_node.h"

namespace qv {
namespace json_record_detail {

template <class U>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class U>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class U>
struct IsStringMap : std::false_type {};
template <class U, class C, class A>
struct IsStringMap<std::map<std::string, U, C, A>> : std::true_type {};
template <class>
inline constexpr bool kAlwaysFalse = false;

template <class U>
JsonNode ToValue(const U& value);
template <class U>
bool FromValue(const JsonNode& node, U& value, std::string& error);

class Writer {
 public:
  explicit Writer(JsonNode& out) : out_(out) {}
  template <class U>
  void operator()(std::string_view name, const U& value) {
    if constexpr (IsOptional<U>::value) {
      if (!value) return;
    }
    out_.Set(name, ToValue(value));
  }

 private:
  JsonNode& out_;
};

class Reader {
 public:
  explicit Reader(const JsonNode& in) : in_(in) {}
  std::string error;
  template <class U>
  void operator()(std::string_view name, U& value) {
    if (!error.empty()) return;
    const JsonNode* node = in_.Find(name);
    if (!node) return;
    std::string why;
    if (!FromValue(*node, value, why)) error = "'" + std::string(name) + "': " + why;
  }

 private:
  const JsonNode& in_;
};

template <class U>
concept Record = requires(U& u, Writer& w, Reader& r) {
  u.Fields(w);
  u.Fields(r);
};

template <class U>
JsonNode ToValue(const U& value) {
  if constexpr (std::is_same_v<U, bool>) {
    return JsonNode(value);
  } else if constexpr (std::is_enum_v<U>) {
    return JsonNode(static_cast<int64_t>(value));
  } else if constexpr (std::is_integral_v<U> || std::is_floating_point_v<U>) {
    return JsonNode(value);
  } else if constexpr (std::is_same_v<U, std::string>) {
    return JsonNode(value);
  } else if constexpr (std::is_same_v<U, JsonNode>) {
    return value;
  } else if constexpr (IsVector<U>::value) {
    JsonNode array = JsonNode::Array();
    for (const auto& item : value) {
      array.Add(ToValue(static_cast<const typename U::value_type&>(item)));
    }
    return array;
  } else if constexpr (IsOptional<U>::value) {
    return value ? ToValue(*value) : JsonNode(nullptr);
  } else if constexpr (IsStringMap<U>::value) {
    JsonNode object = JsonNode::Object();
    for (const auto& [k, v] : value) object.Set(k, ToValue(v));
    return object;
  } else if constexpr (Record<U>) {
    JsonNode object = JsonNode::Object();
    Writer writer(object);
    // Fields is one template for both directions; the writer only reads through it.
    const_cast<U&>(value).Fields(writer);
    return object;
  } else {
    static_assert(kAlwaysFalse<U>, "type cannot be stored in a JSON record");
  }
}

inline bool IsNumeric(const JsonNode& node) { return node.IsNumeric(); }

template <class U>
bool FromValue(const JsonNode& node, U& value, std::string& error) {
  if constexpr (std::is_same_v<U, bool>) {
    if (!node.IsBool() && !IsNumeric(node)) {
      error = "expected a bool";
      return false;
    }
    value = node.AsBool();
  } else if constexpr (std::is_enum_v<U>) {
    if (!IsNumeric(node)) {
      error = "expected a number";
      return false;
    }
    value = static_cast<U>(node.AsLong());
  } else if constexpr (std::is_integral_v<U>) {
    if (!IsNumeric(node)) {
      error = "expected a number";
      return false;
    }
    if constexpr (sizeof(U) <= sizeof(int) && std::is_signed_v<U>) {
      value = static_cast<U>(node.AsInt());
    } else {
      value = static_cast<U>(node.AsLong());
    }
  } else if constexpr (std::is_same_v<U, float>) {
    if (!IsNumeric(node)) {
      error = "expected a number";
      return false;
    }
    value = node.AsFloat();
  } else if constexpr (std::is_floating_point_v<U>) {
    if (!IsNumeric(node)) {
      error = "expected a number";
      return false;
    }
    value = static_cast<U>(node.AsDouble());
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (node.IsArray() || node.IsObject()) {
      error = "expected a text";
      return false;
    }
    value = node.Value();
  } else if constexpr (std::is_same_v<U, JsonNode>) {
    value = node;
  } else if constexpr (IsVector<U>::value) {
    if (node.IsNull()) return true;
    if (!node.IsArray()) {
      error = "expected a list";
      return false;
    }
    U list;
    list.reserve(node.Count());
    for (size_t i = 0; i < node.Count(); ++i) {
      typename U::value_type item{};
      if (!FromValue(node[i], item, error)) {
        error = "item " + std::to_string(i) + ": " + error;
        return false;
      }
      list.push_back(std::move(item));
    }
    value = std::move(list);
  } else if constexpr (IsOptional<U>::value) {
    if (node.IsNull()) {
      value.reset();
      return true;
    }
    typename U::value_type inner{};
    if (!FromValue(node, inner, error)) return false;
    value = std::move(inner);
  } else if constexpr (IsStringMap<U>::value) {
    if (!node.IsObject()) {
      error = "expected an object";
      return false;
    }
    U map;
    for (const auto& [k, v] : node.Members()) {
      typename U::mapped_type item{};
      if (!FromValue(v, item, error)) {
        error = "'" + k + "': " + error;
        return false;
      }
      map.emplace(k, std::move(item));
    }
    value = std::move(map);
  } else if constexpr (Record<U>) {
    if (!node.IsObject()) {
      error = "expected an object";
      return false;
    }
    Reader reader(node);
    value.Fields(reader);
    if (!reader.error.empty()) {
      error = reader.error;
      return false;
    }
  } else {
    static_assert(kAlwaysFalse<U>, "type cannot be read from a JSON record");
  }
  return true;
}

}  // namespace json_record_detail

class JsonRecord {
 public:
  template <class T>
  static JsonNode ToNode(const T& record) {
    return json_record_detail::ToValue(record);
  }
  // Reads into record (fields missing from the node keep their values); false with *error when
  // the node does not have the record's shape.
  template <class T>
  static bool FromNode(const JsonNode& node, T& record, std::string* error = nullptr) {
    std::string why;
    if (json_record_detail::FromValue(node, record, why)) return true;
    if (error) *error = why;
    return false;
  }
  template <class T>
  static std::string ToText(const T& record) {
    return ToNode(record).ToString();
  }
  template <class T>
  static std::optional<T> FromText(std::string_view text, std::string* error = nullptr) {
    std::string why;
    JsonNode node = JsonNode::Parse(text, &why);
    if (node.IsMissing()) {
      if (error) *error = why;
      return std::nullopt;
    }
    T record{};
    if (!FromNode(node, record, error)) return std::nullopt;
    return record;
  }
};

}  // namespace qv
