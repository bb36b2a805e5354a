// A packaged level pack ("Travel/<n>") as the game reads it: the text is decoded by GetReContent,
// parsed, and every member keyed by a level id is read in the pack form. Printable input is also
// packed the way the content tools pack JSON, and must decode back to itself.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/json_node.h"
#include "fuzz_support.h"
#include "level_checks.h"
#include "levels/level_manager_new.h"
#include "levels/word_level_info.h"

namespace {

// White space as GetReContent trims it; a packaged text never starts or ends with one.
bool IsTrimmed(uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The content tools' packing of printable ASCII JSON: a marker byte 1, the bytes paired into
// UTF-16 units, padded with a blank to an odd count. Nothing when the result would be trimmed.
std::optional<std::string> Pack(std::string& json) {
  if (json.empty()) return std::nullopt;
  for (char c : json) {
    if (c < 0x20 || c > 0x7E) return std::nullopt;
  }
  if (json.size() % 2 == 0) json.push_back(' ');
  std::vector<uint32_t> units = {0x01u | (static_cast<uint32_t>(json[0]) << 8)};
  for (size_t i = 1; i + 1 < json.size(); i += 2) {
    units.push_back(static_cast<uint32_t>(json[i]) | (static_cast<uint32_t>(json[i + 1]) << 8));
  }
  if (IsTrimmed(units.front()) || IsTrimmed(units.back())) return std::nullopt;
  std::string out;
  for (uint32_t u : units) AppendUtf8(out, u);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  // Decoding must undo the content tools' packing exactly.
  std::string plain(fuzz::AsText(data, size));
  if (std::optional<std::string> packed = Pack(plain)) {
    QV_FUZZ_CHECK(LevelManagerNew::GetReContent(*packed) == plain, "packed text decodes back");
  }

  const std::string text = LevelManagerNew::GetReContent(fuzz::AsText(data, size));
  std::string error;
  const JsonNode pack = JsonNode::Parse(text, &error);
  if (pack.IsArray()) {
    // An index: position -> [level id, pack number].
    for (const JsonNode& entry : pack.Items()) {
      (void)entry[0].AsInt();
      (void)entry[1].AsInt();
    }
    return 0;
  }
  for (const auto& [key, value] : pack.Members()) {
    int id = 0;
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (ec != std::errc() || ptr != key.data() + key.size() || key.empty()) continue;
    std::shared_ptr<WordLevelInfo> level = WordLevelInfo::CreateWithJsonNew(value, id, &error);
    if (!level) {
      QV_FUZZ_CHECK(!error.empty(), "an unreadable level must say why");
      continue;
    }
    QV_FUZZ_CHECK(level->id == id, "a pack level takes the id of its key");
    fuzz::CheckLevel(level);
  }
  return 0;
}
