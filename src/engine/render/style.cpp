/*
 * Resolves colour text to a Color, using a fixed table that maps lower-case names to the Style
 * constants plus common rich text names. ParseColor picks the form from the text: a leading '#'
 * goes to ParseHex, anything else to ColorByName, with an optional "@alpha" suffix applied
 * afterwards. Text that does not match a form completely gives nullopt, so the caller decides what
 * to do about it.
 */
#include "engine/render/style.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace qv {
namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

// ColorByName lowers only the text it is asked for, so names here must be written in lower case to
// be found. The scan stops at the first match; a repeated name further down would have no effect.
constexpr std::array kPalette{
    NamedColor{"background_top", Style::kBackgroundTop},
    NamedColor{"background_bottom", Style::kBackgroundBottom},
    NamedColor{"primary", Style::kPrimary},
    NamedColor{"primary_dark", Style::kPrimaryDark},
    NamedColor{"primary_light", Style::kPrimaryLight},
    NamedColor{"secondary", Style::kSecondary},
    NamedColor{"secondary_dark", Style::kSecondaryDark},
    NamedColor{"secondary_light", Style::kSecondaryLight},
    NamedColor{"accent", Style::kAccent},
    NamedColor{"accent_dark", Style::kAccentDark},
    NamedColor{"accent_light", Style::kAccentLight},
    NamedColor{"coin_gold", Style::kCoinGold},
    NamedColor{"coin_gold_dark", Style::kCoinGoldDark},
    NamedColor{"coin_gold_light", Style::kCoinGoldLight},
    NamedColor{"success", Style::kSuccess},
    NamedColor{"danger", Style::kDanger},
    NamedColor{"danger_dark", Style::kDangerDark},
    NamedColor{"surface", Style::kSurface},
    NamedColor{"surface_alt", Style::kSurfaceAlt},
    NamedColor{"outline", Style::kOutline},
    NamedColor{"disabled", Style::kDisabled},
    NamedColor{"disabled_dark", Style::kDisabledDark},
    NamedColor{"text_dark", Style::kTextDark},
    NamedColor{"text_muted", Style::kTextMuted},
    NamedColor{"text_light", Style::kTextLight},
    NamedColor{"overlay", Style::kOverlay},
    NamedColor{"shadow", Style::kShadow},
    // The names rich text commonly uses.
    NamedColor{"white", Color::FromBytes(255, 255, 255)},
    NamedColor{"black", Color::FromBytes(0, 0, 0)},
    NamedColor{"red", Color::FromBytes(255, 0, 0)},
    NamedColor{"green", Color::FromBytes(0, 128, 0)},
    NamedColor{"blue", Color::FromBytes(0, 0, 255)},
    NamedColor{"yellow", Color::FromBytes(255, 255, 0)},
    NamedColor{"orange", Color::FromBytes(255, 165, 0)},
    NamedColor{"purple", Color::FromBytes(128, 0, 128)},
    NamedColor{"grey", Color::FromBytes(128, 128, 128)},
    NamedColor{"gray", Color::FromBytes(128, 128, 128)},
    NamedColor{"cyan", Color::FromBytes(0, 255, 255)},
    NamedColor{"aqua", Color::FromBytes(0, 255, 255)},
    NamedColor{"magenta", Color::FromBytes(255, 0, 255)},
    NamedColor{"fuchsia", Color::FromBytes(255, 0, 255)},
    NamedColor{"brown", Color::FromBytes(165, 42, 42)},
    NamedColor{"lime", Color::FromBytes(0, 255, 0)},
    NamedColor{"navy", Color::FromBytes(0, 0, 128)},
    NamedColor{"teal", Color::FromBytes(0, 128, 128)},
    NamedColor{"silver", Color::FromBytes(192, 192, 192)},
    NamedColor{"maroon", Color::FromBytes(128, 0, 0)},
    NamedColor{"olive", Color::FromBytes(128, 128, 0)},
    NamedColor{"lightblue", Color::FromBytes(173, 216, 230)},
    NamedColor{"darkblue", Color::FromBytes(0, 0, 160)},
};

// Returns -1 for a character that is not a hex digit, a value no digit can have.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes six or eight digits without the '#'. Alpha starts at 255, so six digits are opaque:
// "ff8000" gives 255, 128, 0, 255, and "ff800080" changes only the last to 128. The short
// three-digit form is rejected.
std::optional<Color> ParseHex(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  int bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = hi * 16 + lo;
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

std::optional<Color> Style::ColorByName(std::string_view name) {
  for (const auto& entry : kPalette) {
    // Equal lengths are required first, which also keeps the index into entry.name below within
    // bounds.
    if (entry.name.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      // The cast matters because std::tolower is undefined for negative char values, which bytes
      // of UTF-8 text can be.
      same = std::tolower(static_cast<unsigned char>(name[i])) == entry.name[i];
    }
    if (same) return entry.color;
  }
  return std::nullopt;
}

std::optional<Color> Style::ParseColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Hex text takes no "@alpha" suffix, since '@' is not a hex digit; its alpha goes into the last
  // two digits.
  if (text[0] == '#') return ParseHex(text.substr(1));
  size_t at = text.find('@');
  if (at == std::string_view::npos) return ColorByName(text);
  auto base = ColorByName(text.substr(0, at));
  if (!base) return std::nullopt;
  std::string alpha_text(text.substr(at + 1));
  float alpha = 0;
  auto [end, ec] = std::from_chars(alpha_text.data(), alpha_text.data() + alpha_text.size(), alpha);
  if (ec != std::errc() || end != alpha_text.data() + alpha_text.size()) return std::nullopt;
  // Written as a negated range so that NaN, which from_chars can parse, is rejected as well.
  if (!(alpha >= 0 && alpha <= 1)) return std::nullopt;
  // The suffix scales the colour's own alpha instead of replacing it: 0.5 on a colour with alpha
  // 0.5 gives 0.25.
  return base->WithAlpha(base->a * alpha);
}

}  // namespace qv
