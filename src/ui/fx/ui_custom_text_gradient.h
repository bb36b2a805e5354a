#pragma once
// Colours a text with one vertical two-colour gradient across the whole graphic (not per glyph),
// whose middle colour sits at the height fraction `center`. The text hands its glyph mesh to the
// effect every time it draws.
//
// GradientColor(f) for a height fraction f (0 bottom, 1 top), on 8-bit channels: with centre 0
// everything is bottomColor, with centre 1 everything is topColor; otherwise mid is 70 % of the
// way from bottomColor to topColor, the lower part runs bottomColor -> mid and the upper part
// mid -> topColor. Channel mixes are truncated to whole values.
#include <cstdint>
#include <memory>

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "engine/util/math_types.h"

namespace qv {

// A colour with 8-bit channels.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Color32&) const = default;

  // Channel-wise mix at t (clamped to 0..1), truncated.
  static Color32 Lerp(Color32 x, Color32 y, float t);
  static Color32 From(Color c);
  Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

class UICustomTextGradient : public Component, public ITextMeshModifier {
 public:
  static constexpr float kMidMix = 0.7f;

  Color32 topColor{255, 255, 255, 255};
  Color32 bottomColor{0, 0, 0, 255};
  float center = 0.5f;

  Color32 GradientColor(float f) const;
  // Recolours every vertex by its height in the mesh; positions and everything else stay.
  void ModifyMesh(TextMesh& mesh) const;

  void ModifyTextMesh(TextMesh& mesh, const Text& text) override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
