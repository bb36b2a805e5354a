#pragma once
// A drop shadow under a sprite, and the named shadows sprite styles may refer to
// ("shadow": "low"). The engine knows no names of its own; the game registers its look.
#include <optional>
#include <string_view>

#include "engine/util/math_types.h"

namespace qv {

struct ShadowStyle {
  Vector2 offset;  // canvas units, y down
  float blur = 0;  // blur radius in canvas units
  Color color;
};

class ShadowStyles {
 public:
  // Adds or replaces; names are case-insensitive.
  static void Register(std::string_view name, const ShadowStyle& shadow);
  static std::optional<ShadowStyle> ByName(std::string_view name);
};

}  // namespace qv
