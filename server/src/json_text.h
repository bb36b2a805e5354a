#pragma once
// JSON as the server reads and writes it. Reading refuses nesting deeper than kMaxDepth before a
// tree is built (the game's own reader draws the line the same way), and writing walks the tree
// with a stack of its own, so no document, however it was stored, can run the stack out.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace qvs {

using Json = nlohmann::ordered_json;

// Far above anything the game sends (its cloud copies are flat objects).
constexpr int kMaxJsonDepth = 64;

// The document, or nullopt with *error set: not JSON, or nested deeper than max_depth.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr,
                              int max_depth = kMaxJsonDepth);

// Compact text; invalid UTF-8 in strings is replaced, never thrown on.
std::string WriteJson(const Json& doc);

}  // namespace qvs
