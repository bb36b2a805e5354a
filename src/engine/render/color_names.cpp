/*
 * Turns colour names and hex codes into colours through one shared table with lower-case keys.
 * Parse decides by the form of the text: a leading # goes to ParseHex, the rest to ByName, with an
 * optional alpha after an @. Register locks the table exclusively and ByName shares the lock, so
 * lookups on several threads can run side by side. Both fold the name to lower case first, or
 * their keys would not meet.
 */
#include "engine/render/color_names.h"

#include <cctype>
#include <charconv>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace qv {
namespace {

std::string Lower(std::string_view name) {
  std::string out(name);
  // The cast matters for bytes above 127: std::tolower is undefined for a negative char value.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Text layout may run off the main thread while the game registers at start-up.
struct ColorTable {
  std::shared_mutex mutex;
  std::map<std::string, Color, std::less<>> entries;
};

ColorTable& Colors() {
  // Built on first use and never deleted, so it still exists for lookups made while static objects
  // are being destroyed.
  static ColorTable* table = [] {
    auto* t = new ColorTable;
    // The names rich text commonly uses.
    t->entries = {
        {"white", Color::FromBytes(255, 255, 255)},  {"black", Color::FromBytes(0, 0, 0)},
        {"red", Color::FromBytes(255, 0, 0)},        {"green", Color::FromBytes(0, 128, 0)},
        {"blue", Color::FromBytes(0, 0, 255)},       {"yellow", Color::FromBytes(255, 255, 0)},
        {"orange", Color::FromBytes(255, 165, 0)},   {"purple", Color::FromBytes(128, 0, 128)},
        {"grey", Color::FromBytes(128, 128, 128)},   {"gray", Color::FromBytes(128, 128, 128)},
        {"cyan", Color::FromBytes(0, 255, 255)},     {"aqua", Color::FromBytes(0, 255, 255)},
        {"magenta", Color::FromBytes(255, 0, 255)},  {"fuchsia", Color::FromBytes(255, 0, 255)},
        {"brown", Color::FromBytes(165, 42, 42)},    {"lime", Color::FromBytes(0, 255, 0)},
        {"navy", Color::FromBytes(0, 0, 128)},       {"teal", Color::FromBytes(0, 128, 128)},
        {"silver", Color::FromBytes(192, 192, 192)}, {"maroon", Color::FromBytes(128, 0, 0)},
        {"olive", Color::FromBytes(128, 128, 0)},    {"lightblue", Color::FromBytes(173, 216, 230)},
        {"darkblue", Color::FromBytes(0, 0, 160)},
    };
    return t;
  }();
  return *table;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHex(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // With six digits the fourth byte stays 255, which makes the colour opaque. The pair 80 becomes
  // 8 * 16 + 0 = 128.
  int bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = hi * 16 + lo;
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

void ColorNames::Register(std::string_view name, Color color) {
  ColorTable& table = Colors();
  std::unique_lock lock(table.mutex);
  table.entries[Lower(name)] = color;
}

std::optional<Color> ColorNames::ByName(std::string_view name) {
  const std::string key = Lower(name);
  ColorTable& table = Colors();
  std::shared_lock lock(table.mutex);
  auto it = table.entries.find(key);
  if (it == table.entries.end()) return std::nullopt;
  return it->second;
}

std::optional<Color> ColorNames::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == '#') return ParseHex(text.substr(1));
  size_t at = text.find('@');
  if (at == std::string_view::npos) return ByName(text);
  auto base = ByName(text.substr(0, at));
  if (!base) return std::nullopt;
  std::string alpha_text(text.substr(at + 1));
  float alpha = 0;
  auto [end, ec] = std::from_chars(alpha_text.data(), alpha_text.data() + alpha_text.size(), alpha);
  if (ec != std::errc() || end != alpha_text.data() + alpha_text.size()) return std::nullopt;
  // Put this way round, the test also refuses nan, which from_chars can read and which fails both
  // comparisons.
  if (!(alpha >= 0 && alpha <= 1)) return std::nullopt;
  // The alpha scales the registered one: a colour stored with alpha 0.5 and asked for with @0.5
  // comes out at 0.25.
  return base->WithAlpha(base->a * alpha);
}

}  // namespace qv
