#pragma once
// The tables packaged with the game (level indexes and packs, feature, guide and title configs)
// are stored encoded; these read them back as plain UTF-8 text. Every layer that reads a packaged
// table comes through here.
#include <optional>
#include <string>
#include <string_view>

namespace qv::packaged_text {

// Trimmed text as UTF-16LE bytes, less the first byte when it is 1 and the first two otherwise,
// read as UTF-8.
std::string Decode(std::string_view text);
// Reads and decodes a packaged table; nothing when the resource is missing.
std::optional<std::string> Load(const std::string& path);

}  // namespace qv::packaged_text
