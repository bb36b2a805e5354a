#pragma once
// The one way game code recolours a screen graphic or changes only its transparency, and switches
// a component's object on or off without redundant calls. Stateless.
//
// Image, RawImage, Text and SkeletonGraphic all carry one colour on Graphic, so the forms below
// take any Graphic. A missing graphic or component is ignored. Packed colours hold 8-bit channels:
// red in bits 16-23, green 8-15, blue 0-7; each channel becomes its value / 255.
#include <optional>
#include <string_view>

#include "engine/util/math_types.h"

namespace qv {

class Component;
class Graphic;

class ColorAlphaUtil {
 public:
  // Keeps red, green and blue; the alpha becomes `alpha`.
  static void SetAlpha(Graphic* graphic, float alpha);

  // (red, green, blue), keeping the current alpha / with the given alpha.
  static void SetColor(Graphic* graphic, float red, float green, float blue);
  static void SetColor(Graphic* graphic, float red, float green, float blue, float alpha);
  // Packed 0xRRGGBB, keeping the current alpha / with the low 8 bits of `alpha` / 255.
  static void SetColor(Graphic* graphic, int packed);
  static void SetColor(Graphic* graphic, int packed, int alpha);
  // "#RRGGBB" or "#RRGGBBAA" (alpha included); anything else leaves the colour as it is.
  static void SetColor(Graphic* graphic, std::string_view html);
  // The colour's red, green and blue with `alpha` (the colour's own alpha is not used).
  static void SetColor(Graphic* graphic, Color color, float alpha);

  // `color` with its alpha replaced.
  static Color Alpha(Color color, float alpha);

  // Sets the component's object's own active flag when it differs from `active`.
  static void SetActive(const Component* component, bool active);

  // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; nothing for any other text.
  static std::optional<Color> ParseHtmlColor(std::string_view html);
};

}  // namespace qv
