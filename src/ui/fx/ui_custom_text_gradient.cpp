/*
 * Recolours a text's glyph mesh by height. ModifyTextMesh hands over to ModifyMesh, which measures
 * the vertical extent of all glyphs first and then asks GradientColor for the colour at each
 * glyph's top and bottom edge. The middle colour is worked out again on each call, so nothing is
 * cached when the colour fields change.
 */
#include "ui/fx/ui_custom_text_gradient.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Drops the fraction where ToByte rounds: 0 to 255 at 0.7 gives 178.
uint8_t Mix(uint8_t a, uint8_t b, float t) {
  float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
  return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
}

uint8_t ToByte(float c) { return static_cast<uint8_t>(std::lround(Clamp01(c) * 255.f)); }

}  // namespace

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
  t = Clamp01(t);
  return {Mix(x.r, y.r, t), Mix(x.g, y.g, t), Mix(x.b, y.b, t), Mix(x.a, y.a, t)};
}

Color32 Color32::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color32 UICustomTextGradient::GradientColor(float f) const {
  if (center == 0) return bottomColor;
  // Without this exit, f = 1 would reach 0 / 0 in the last line.
  if (center == 1) return topColor;
  // From black to white with center 0.5, mid is 178, f = 0.25 gives 89 and f = 0.75 gives 216.
  const Color32 mid = Color32::Lerp(bottomColor, topColor, kMidMix);
  if (f < center) return Color32::Lerp(bottomColor, mid, f / center);
  return Color32::Lerp(mid, topColor, (f - center) / (1 - center));
}

void UICustomTextGradient::ModifyMesh(TextMesh& mesh) const {
  if (!isActiveAndEnabled() || mesh.glyphs.empty()) return;
  // The mesh frame is y down: the top of the graphic is the smallest y.
  float top = mesh.glyphs[0].bounds.yMin();
  float bottom = mesh.glyphs[0].bounds.yMax();
  for (const auto& g : mesh.glyphs) {
    top = std::min(top, g.bounds.yMin());
    bottom = std::max(bottom, g.bounds.yMax());
  }
  const float height = bottom - top;
  if (!(height > 0)) return;  // all on one line of zero height: nothing visible to colour
  // Turns y around: the smallest y gives 1, the largest 0.
  auto at = [&](float y) { return GradientColor((bottom - y) / height).ToColor(); };
  for (auto& g : mesh.glyphs) {
    const Color upper = at(g.bounds.yMin());
    const Color lower = at(g.bounds.yMax());
    g.colors[0] = g.colors[1] = upper;  // top-left, top-right
    g.colors[2] = g.colors[3] = lower;  // bottom-right, bottom-left
  }
}

void UICustomTextGradient::ModifyTextMesh(TextMesh& mesh, const Text& /*text*/) {
  ModifyMesh(mesh);
}

}  // namespace qv
