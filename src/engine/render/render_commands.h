#pragma once
// The draw commands a render device accepts. All positions are canvas units of the reference
// canvas (1080x1920 by default) with (0, 0) at the top-left and y growing downwards; rotations are
// degrees, positive turning counter-clockwise as seen on screen; pivots are normalised inside the
// rect with (0, 0) at its top-left corner.
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/util/math_types.h"

namespace qv {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty (canvas units).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vector2 Apply(Vector2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  // this after other.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr bool IsIdentity() const {
    return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0;
  }
  // Average length scale, for choosing glyph raster sizes.
  float Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  static constexpr Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scaling(Vector2 s, Vector2 about) {
    return {s.x, 0, 0, s.y, about.x - s.x * about.x, about.y - s.y * about.y};
  }
  // Counter-clockwise on screen (y down) by degrees about a point.
  static Affine2 Rotation(float degrees, Vector2 about) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    Affine2 m{cs, -sn, sn, cs, 0, 0};
    m.tx = about.x - (m.a * about.x + m.c * about.y);
    m.ty = about.y - (m.b * about.x + m.d * about.y);
    return m;
  }
};

enum class ImageType { kSimple, kSliced, kFilled };
enum class FillMethod { kHorizontal, kVertical, kRadial360 };

// Fill origins, numbered per fill method as the engine's images number them.
struct FillOrigin {
  static constexpr int kLeft = 0, kRight = 1;  // horizontal
  static constexpr int kBottom = 0, kTop = 1;  // vertical
  static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;
};

struct ImageDraw {
  const Sprite* sprite = nullptr;  // nullptr: a plain colour rectangle; an invalid sprite: nothing
  Rect rect;
  Color color = Color::white();  // tint, alpha included
  float rotation = 0;
  Vector2 pivot{0.5f, 0.5f};
  Affine2 transform;  // applied after the rotation, for nested rotations and scales
  ImageType type = ImageType::kSimple;
  bool fillCenter = true;             // sliced
  float pixelsPerUnitMultiplier = 1;  // sliced: larger values make the borders thinner
  FillMethod fillMethod = FillMethod::kHorizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial
};

struct TextureDraw {
  const Texture* texture = nullptr;  // nullptr draws nothing
  Rect rect;
  Rect uvRect{0, 0, 1, 1};  // normalised, (0, 0) the texture's top-left
  Color color = Color::white();
  float rotation = 0;
  Vector2 pivot{0.5f, 0.5f};
  Affine2 transform;
};

struct TextDraw {
  Vector2 origin;                // canvas position of the layout box's top-left corner
  Color color = Color::black();  // for glyphs without a <color> tag
  float alpha = 1;               // multiplies every glyph, tag colours too (canvas group fades)
  bool gradient = false;         // vertical gradient over the whole text, replacing colours
  Color gradientTop = Color::white(), gradientBottom = Color::black();
  bool outline = false;
  Color outlineColor = Color::black();
  Vector2 outlineDistance{2, 2};
  bool shadow = false;
  Color shadowColor = Color(0, 0, 0, 0.5f);
  Vector2 shadowOffset{2, 2};
  float rotation = 0;  // about pivotPoint
  Vector2 pivotPoint;  // canvas units (text has no rect of its own)
  Affine2 transform;
};

struct LineDraw {
  const Vector2* points = nullptr;
  size_t count = 0;
  float startWidth = 20, endWidth = 20;  // canvas units, along the length
  Color startColor = Color::white(), endColor = Color::white();
  bool loop = false;
};

struct QuadInstance {
  Vector2 center;
  Vector2 size;
  float rotation = 0;
  Color color = Color::white();
};

}  // namespace qv
