#pragma once
// Turns a vector sprite style (rounded rect, circle, ring, capsule, star, segment layers with
// fills, gradients, strokes and a drop shadow) into an anti-aliased sprite. The game has no
// hand-drawn art, so every panel, button and badge is drawn here from assets/Sprites/styles.json.
// Texels an edge crosses are supersampled (the whole layer stack per sample, averaged
// premultiplied) and clear texels beside the shape carry its colour, so edges stay clean when the
// device filters the sprite. The output depends on the style alone.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/shadow_style.h"
#include "engine/render/sprite.h"
#include "engine/util/math_types.h"

namespace qv {

enum class SpriteShape { kRoundRect, kCircle, kRing, kCapsule, kStar, kSegment };

struct SpriteLayer {
  SpriteShape shape = SpriteShape::kRoundRect;
  SpriteEdges inset;        // the layer's box inside the style's logical box, texels
  float radius = 0;         // round rect corner radius; star corner rounding
  float thickness = 8;      // ring
  int points = 5;           // star
  float innerRatio = 0.5f;  // star: inner radius / outer radius
  Vector2 from, to;         // segment ends, fractions of the layer box (0,0 top-left)
  float width = 8;          // segment thickness, texels
  Color fill = Color::white();
  bool gradient = false;
  Color gradientFrom, gradientTo;  // from the top (angle 0) or the left (angle 90)
  float gradientAngle = 0;         // degrees
  float strokeWidth = 0;           // stroke inside the shape's edge
  Color strokeColor = Color::clear();
};

struct SpriteStyle {
  std::string name;
  Vector2 size{64, 64};  // logical box, texels
  float pixelsPerUnit = 100;
  enum class Slice { kAuto, kNone, kExplicit };
  Slice slice = Slice::kAuto;  // auto: borders from the corner radii (round rects, capsules only)
  SpriteEdges border;          // kExplicit: measured from the logical box edges
  bool shadow = false;
  ShadowStyle shadowStyle;
  std::vector<SpriteLayer> layers;
};

class SpriteRasterizer {
 public:
  // Never fails: degenerate sizes are clamped to one texel. The sprite's sizes are there at
  // once; its pixels are drawn the first time its texture is read (drawn, uploaded, saved).
  static Sprite Rasterize(const SpriteStyle& style);
  // How many sprites have had their pixels drawn in this process.
  static uint64_t RasterizedCount();
  // The padding the shadow needs around the logical box.
  static SpriteEdges ShadowPadding(const SpriteStyle& style);
  // Nine-slice borders from the logical box edges (before padding); zero when not sliced.
  static SpriteEdges SliceBorders(const SpriteStyle& style);
};

}  // namespace qv
