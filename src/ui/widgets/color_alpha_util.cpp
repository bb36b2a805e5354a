/*
 * Builds a colour from floats, packed bits or hex text and sets it on a Graphic after a null
 * check. The packed forms split out their channels and forward to the float forms. The text form
 * goes through ParseHtmlColor, which reports bad input as an empty optional.
 */
#include "ui/widgets/color_alpha_util.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace qv {
namespace {

// The mask after the shift drops the higher channels: 0xFF8000 with shift 8 gives 0xFF80, then
// 0x80, so 128 / 255 or about 0.5.
float Channel(int packed, int shift) {
  return static_cast<float>((packed >> shift) & 0xFF) / 255.f;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void ColorAlphaUtil::SetAlpha(Graphic* graphic, float alpha) {
  if (!graphic) return;
  graphic->SetColor(graphic->color().WithAlpha(alpha));
}

void ColorAlphaUtil::SetColor(Graphic* graphic, float red, float green, float blue) {
  if (!graphic) return;
  graphic->SetColor({red, green, blue, graphic->color().a});
}

void ColorAlphaUtil::SetColor(Graphic* graphic, float red, float green, float blue, float alpha) {
  if (!graphic) return;
  graphic->SetColor({red, green, blue, alpha});
}

void ColorAlphaUtil::SetColor(Graphic* graphic, int packed) {
  if (!graphic) return;
  SetColor(graphic, Channel(packed, 16), Channel(packed, 8), Channel(packed, 0));
}

void ColorAlphaUtil::SetColor(Graphic* graphic, int packed, int alpha) {
  if (!graphic) return;
  // Alpha goes through the same mask, so 256 wraps to 0 instead of clamping to 1.
  SetColor(graphic, Channel(packed, 16), Channel(packed, 8), Channel(packed, 0), Channel(alpha, 0));
}

void ColorAlphaUtil::SetColor(Graphic* graphic, std::string_view html) {
  if (!graphic) return;
  if (auto c = ParseHtmlColor(html)) graphic->SetColor(*c);
}

void ColorAlphaUtil::SetColor(Graphic* graphic, Color color, float alpha) {
  if (!graphic) return;
  graphic->SetColor(color.WithAlpha(alpha));
}

Color ColorAlphaUtil::Alpha(Color color, float alpha) { return color.WithAlpha(alpha); }

void ColorAlphaUtil::SetActive(const Component* component, bool active) {
  if (!component || !component->gameObject()) return;
  SceneObject& o = component->object();
  if (o.activeSelf() != active) o.SetActive(active);
}

std::optional<Color> ColorAlphaUtil::ParseHtmlColor(std::string_view html) {
  if (html.size() != 7 && html.size() != 9) return std::nullopt;
  if (html[0] != '#') return std::nullopt;
  int bytes[4] = {0, 0, 0, 255};
  // Each step reads two digits after the '#': "#FF800040" fills bytes with 255, 128, 0, 64. With
  // seven characters the last step is i = 4 and bytes[3] keeps its opaque 255.
  for (size_t i = 0; i + 1 < html.size(); i += 2) {
    int hi = HexDigit(html[i + 1]);
    int lo = HexDigit(html[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = hi * 16 + lo;
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace qv
