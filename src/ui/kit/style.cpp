/*
 * Connects the constants of Style to the engine's lookup by name. RegisterPalette copies the table
 * below into ColorNames and adds the two shadows to ShadowStyles; ColorByName and ParseColor then
 * just query ColorNames. Until RegisterPalette has run, the palette's own names are not there to
 * be found through it.
 */
#include "ui/kit/style.h"

#include <array>

#include "engine/render/color_names.h"

namespace qv {
namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

// The array's size follows from its entries. A colour added to Style needs a line here too, or it
// can be used from code but not by name. The names are string literals, so the views stay valid
// for the whole run.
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
};

}  // namespace

void Style::RegisterPalette() {
  for (const auto& entry : kPalette) ColorNames::Register(entry.name, entry.color);
  // Shadows have their own table, separate from the colours.
  ShadowStyles::Register("low", kShadowLow);
  ShadowStyles::Register("high", kShadowHigh);
}

std::optional<Color> Style::ColorByName(std::string_view name) { return ColorNames::ByName(name); }

std::optional<Color> Style::ParseColor(std::string_view text) { return ColorNames::Parse(text); }

}  // namespace qv
