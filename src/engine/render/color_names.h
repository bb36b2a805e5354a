#pragma once
// Colours by name, for rich text ("<color=white@0.5>") and sprite styles. The common web names are
// built in; the game adds its palette at start-up. Names are case-insensitive.
#include <optional>
#include <string_view>

#include "engine/util/math_types.h"

namespace qv {

class ColorNames {
 public:
  // Adds a name or replaces its colour (a built-in one too).
  static void Register(std::string_view name, Color color);
  static std::optional<Color> ByName(std::string_view name);
  // "#RRGGBB", "#RRGGBBAA", a registered name, or "name@alpha" with alpha 0..1 ("white@0.3").
  static std::optional<Color> Parse(std::string_view text);
};

}  // namespace qv
