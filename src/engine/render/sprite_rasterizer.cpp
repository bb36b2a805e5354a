#include "engine/render/sprite_rasterizer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace qv {
namespace {

struct Premul {
  float r = 0, g = 0, b = 0, a = 0;
};

Premul ToPremul(Color c, float coverage) {
  float a = c.a * coverage;
  return {c.r * a, c.g * a, c.b * a, a};
}

void Over(Premul& dst, Premul src) {
  float k = 1 - src.a;
  dst.r = src.r + dst.r * k;
  dst.g = src.g + dst.g * k;
  dst.b = src.b + dst.b * k;
  dst.a = src.a + dst.a * k;
}

// A texel an edge crosses is the mean of kSamples x kSamples points, each wholly in or out.
constexpr int kSamples = 8;
// Distances are true distances, so a texel whose centre is at least this far from an edge (half
// its diagonal, rounded up) lies wholly on one side of it.
constexpr float kClear = 0.75f;

float RoundRectSd(Vector2 p, Vector2 half, float r) {
  r = std::clamp(r, 0.f, std::min(half.x, half.y));
  float qx = std::fabs(p.x) - (half.x - r);
  float qy = std::fabs(p.y) - (half.y - r);
  float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - r;
}

float SegmentSd(Vector2 p, Vector2 a, Vector2 b, float width) {
  Vector2 pa = p - a, ba = b - a;
  float len2 = Vector2::Dot(ba, ba);
  float h = len2 > 0 ? std::clamp(Vector2::Dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
  return (pa - ba * h).Magnitude() - width / 2;
}

float PolygonSd(Vector2 p, const std::vector<Vector2>& v) {
  float d = Vector2::Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vector2 e = v[j] - v[i];
    Vector2 w = p - v[i];
    float t = std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.f, 1.f);
    Vector2 b = w - e * t;
    d = std::min(d, Vector2::Dot(b, b));
    bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
    if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
  }
  return s * std::sqrt(d);
}

// A layer prepared for per-texel evaluation.
struct LayerGeometry {
  const SpriteLayer* layer;
  Rect box;  // texels, in the texture
  std::vector<Vector2> star;
  Vector2 gradientDir;  // unit, 0 degrees runs top to bottom (y down)
  float gradientExtent = 0;
};

float LayerSd(const LayerGeometry& g, Vector2 p) {
  const SpriteLayer& l = *g.layer;
  Vector2 c = g.box.center();
  Vector2 half = g.box.size() / 2;
  Vector2 local = p - c;
  float radius = std::min(half.x, half.y);
  switch (l.shape) {
    case SpriteShape::kRoundRect:
      return RoundRectSd(local, half, l.radius);
    case SpriteShape::kCapsule:
      return RoundRectSd(local, half, radius);
    case SpriteShape::kCircle:
      return local.Magnitude() - radius;
    case SpriteShape::kRing: {
      float t = std::clamp(l.thickness, 0.5f, radius);
      return std::fabs(local.Magnitude() - (radius - t / 2)) - t / 2;
    }
    case SpriteShape::kStar:
      return PolygonSd(local, g.star) - std::max(l.radius, 0.f);
    case SpriteShape::kSegment: {
      Vector2 a{g.box.x + l.from.x * g.box.width, g.box.y + l.from.y * g.box.height};
      Vector2 b{g.box.x + l.to.x * g.box.width, g.box.y + l.to.y * g.box.height};
      return SegmentSd(p, a, b, l.width);
    }
  }
  return 1;
}

// Shapes narrow enough that a texel can hold both of their edges are sampled exactly; elsewhere an
// edge is straight at the scale of one texel (a star's points are rounded off wider than that).
bool IsThin(const LayerGeometry& g) {
  const SpriteLayer& l = *g.layer;
  constexpr float kNarrow = 3;
  switch (l.shape) {
    case SpriteShape::kRing:
      return l.thickness < kNarrow;
    case SpriteShape::kSegment:
      return l.width < kNarrow;
    case SpriteShape::kStar:
      return l.radius < 1;
    default:
      return std::min(g.box.width, g.box.height) < kNarrow ||
             (l.strokeWidth > 0 && l.strokeWidth < kNarrow);
  }
}

Color FillAt(const LayerGeometry& g, Vector2 p) {
  const SpriteLayer& l = *g.layer;
  if (!l.gradient) return l.fill;
  const float extent = g.gradientExtent;
  float t =
      extent > 0 ? 0.5f + Vector2::Dot(p - g.box.center(), g.gradientDir) / (2 * extent) : 0.5f;
  return Color::Lerp(l.gradientFrom, l.gradientTo, Clamp01(t));
}

// Three box blurs approximate a Gaussian with sigma = radius / 2.
void BlurAlpha(std::vector<float>& a, int w, int h, float radius) {
  if (radius <= 0.5f) return;
  float sigma = radius / 2;
  int box = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
  std::vector<float> tmp(a.size());
  auto pass = [&](bool horizontal) {
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    for (int line = 0; line < lines; ++line) {
      auto at = [&](int i) -> float& {
        return horizontal ? a[static_cast<size_t>(line) * w + i]
                          : a[static_cast<size_t>(i) * w + line];
      };
      float sum = 0;
      for (int i = -box; i <= box; ++i) sum += (i >= 0 && i < len) ? at(i) : 0.f;
      for (int i = 0; i < len; ++i) {
        size_t idx =
            horizontal ? static_cast<size_t>(line) * w + i : static_cast<size_t>(i) * w + line;
        tmp[idx] = sum / (2 * box + 1);
        int out = i - box, in = i + box + 1;
        if (out >= 0) sum -= at(out);
        if (in < len) sum += at(in);
      }
    }
    a.swap(tmp);
  };
  for (int i = 0; i < 3; ++i) {
    pass(true);
    pass(false);
  }
}

// Clear texels next to the shape take its colour. The device filters straight colour when it
// scales a sprite or draws it between pixels, so a clear neighbour left black would pull every
// edge towards grey. Two rings are enough: filtering only ever mixes adjacent texels.
void BleedIntoClear(const std::vector<Premul>& image, std::vector<uint8_t>& px, int w, int h) {
  std::vector<float> weight(image.size());
  for (size_t i = 0; i < image.size(); ++i) weight[i] = image[i].a;
  std::vector<std::pair<size_t, std::array<uint8_t, 3>>> filled;
  for (int ring = 0; ring < 2; ++ring) {
    filled.clear();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        if (weight[i] > 0) continue;
        float r = 0, g = 0, b = 0, total = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t n = static_cast<size_t>(ny) * w + nx;
            const float k = weight[n];
            if (k <= 0) continue;
            r += px[n * 4] * k;
            g += px[n * 4 + 1] * k;
            b += px[n * 4 + 2] * k;
            total += k;
          }
        }
        if (total <= 0) continue;
        auto channel = [total](float v) { return static_cast<uint8_t>(std::lround(v / total)); };
        filled.push_back({i, {channel(r), channel(g), channel(b)}});
      }
    }
    for (const auto& [i, rgb] : filled) {
      std::copy(rgb.begin(), rgb.end(), px.begin() + static_cast<std::ptrdiff_t>(i * 4));
      weight[i] = 1e-3f;  // a borrowed colour counts for little next to real ink
    }
  }
}

}  // namespace

SpriteEdges SpriteRasterizer::ShadowPadding(const SpriteStyle& style) {
  if (!style.shadow) return {};
  const ShadowStyle& s = style.shadowStyle;
  float blur = std::max(s.blur, 0.f);
  auto pad = [&](float v) { return std::ceil(std::max(0.f, v)); };
  return {pad(blur - s.offset.x), pad(blur - s.offset.y), pad(blur + s.offset.x),
          pad(blur + s.offset.y)};
}

SpriteEdges SpriteRasterizer::SliceBorders(const SpriteStyle& style) {
  if (style.slice == SpriteStyle::Slice::kNone) return {};
  if (style.slice == SpriteStyle::Slice::kExplicit) return style.border;
  SpriteEdges border;
  for (const auto& l : style.layers) {
    float corner = 0;
    Vector2 box{style.size.x - l.inset.left - l.inset.right,
                style.size.y - l.inset.top - l.inset.bottom};
    if (l.shape == SpriteShape::kRoundRect) {
      corner = std::min(l.radius, std::min(box.x, box.y) / 2);
    } else if (l.shape == SpriteShape::kCapsule) {
      corner = std::min(box.x, box.y) / 2;
    } else {
      return {};  // circles, rings, stars and marks do not stretch
    }
    corner = std::ceil(std::max(corner, l.strokeWidth)) + 1;
    border.left = std::max(border.left, l.inset.left + corner);
    border.right = std::max(border.right, l.inset.right + corner);
    border.top = std::max(border.top, l.inset.top + corner);
    border.bottom = std::max(border.bottom, l.inset.bottom + corner);
  }
  // Borders that would overlap are cut back to leave the centre texel line as the stretchable
  // middle (what a capsule needs to grow).
  if (border.left + border.right > style.size.x - 1) {
    border.left = border.right = (style.size.x - 1) / 2;
  }
  if (border.top + border.bottom > style.size.y - 1) {
    border.top = border.bottom = (style.size.y - 1) / 2;
  }
  return border;
}

namespace {

std::atomic<uint64_t> g_rasterized{0};

// The style's whole picture, shadow padding included.
std::vector<uint8_t> RasterizePixels(const SpriteStyle& style) {
  ++g_rasterized;
  SpriteEdges pad = SpriteRasterizer::ShadowPadding(style);
  int logical_w = std::max(1, static_cast<int>(std::lround(style.size.x)));
  int logical_h = std::max(1, static_cast<int>(std::lround(style.size.y)));
  int w = logical_w + static_cast<int>(pad.left + pad.right);
  int h = logical_h + static_cast<int>(pad.top + pad.bottom);

  std::vector<LayerGeometry> layers;
  for (const auto& l : style.layers) {
    LayerGeometry g{
        &l,
        Rect(pad.left + l.inset.left, pad.top + l.inset.top,
             logical_w - l.inset.left - l.inset.right, logical_h - l.inset.top - l.inset.bottom),
        {},
        {},
        0};
    if (g.box.width <= 0 || g.box.height <= 0) continue;
    const float angle = l.gradientAngle * kDeg2Rad;
    g.gradientDir = {std::sin(angle), std::cos(angle)};
    g.gradientExtent = std::fabs(g.box.width / 2 * g.gradientDir.x) +
                       std::fabs(g.box.height / 2 * g.gradientDir.y);
    if (l.shape == SpriteShape::kStar) {
      int n = std::clamp(l.points, 3, 32);
      float outer = std::min(g.box.width, g.box.height) / 2 - std::max(l.radius, 0.f);
      float inner = outer * std::clamp(l.innerRatio, 0.05f, 1.f);
      for (int i = 0; i < 2 * n; ++i) {
        float angle = -kPi / 2 + i * kPi / n;
        float r = (i % 2 == 0) ? outer : inner;
        g.star.push_back({r * std::cos(angle), r * std::sin(angle)});
      }
    }
    layers.push_back(std::move(g));
  }

  std::vector<Premul> image(static_cast<size_t>(w) * h);
  // The layers that reach the texel being drawn: which side of the layer's edges the texel lies
  // on, or whether an edge crosses it (then each sample asks again), and its colours there.
  enum class Side { kOut, kFill, kStroke, kCrossed };
  struct Reach {
    const LayerGeometry* g;
    Side side;
    Premul fill, stroke;
    // A crossed edge is taken as straight across the texel (distance at the centre plus its
    // slope), unless the shape is thin enough to have two edges or a crease inside one texel.
    bool exact = false;
    float sd = 0;
    Vector2 slope;
  };
  std::vector<Reach> reach;
  reach.reserve(layers.size());
  struct Run {
    const Reach* crossed;  // nullptr: a run of layers wholly in, flattened
    Premul flat;
  };
  std::vector<Run> runs;
  runs.reserve(layers.size());
  auto side_of = [](const SpriteLayer& l, float sd) {
    if (sd >= 0) return Side::kOut;
    return l.strokeWidth > 0 && sd + l.strokeWidth >= 0 ? Side::kStroke : Side::kFill;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vector2 centre{x + 0.5f, y + 0.5f};
      reach.clear();
      bool crossed = false;
      for (const LayerGeometry& g : layers) {
        if (centre.x < g.box.x - 2 || centre.y < g.box.y - 2 || centre.x > g.box.xMax() + 2 ||
            centre.y > g.box.yMax() + 2) {
          continue;
        }
        const float sd = LayerSd(g, centre);
        const SpriteLayer& l = *g.layer;
        Side side = side_of(l, sd);
        if (std::fabs(sd) < kClear ||
            (l.strokeWidth > 0 && std::fabs(sd + l.strokeWidth) < kClear)) {
          side = Side::kCrossed;
          crossed = true;
        }
        if (side == Side::kOut) continue;
        // Colours are taken at the texel's centre; only coverage varies between samples.
        Reach r{&g, side, ToPremul(FillAt(g, centre), 1), ToPremul(l.strokeColor, 1), false, 0, {}};
        if (side == Side::kCrossed) {
          r.exact = IsThin(g);
          r.sd = sd;
          if (!r.exact) {
            constexpr float d = 0.25f;
            r.slope = {
                (LayerSd(g, {centre.x + d, centre.y}) - LayerSd(g, {centre.x - d, centre.y})) /
                    (2 * d),
                (LayerSd(g, {centre.x, centre.y + d}) - LayerSd(g, {centre.x, centre.y - d})) /
                    (2 * d)};
          }
        }
        reach.push_back(r);
      }
      if (reach.empty()) continue;
      // Layers wholly in at this texel are the same for every sample: each run of them between
      // crossed layers is flattened into one colour (over composites in any grouping).
      runs.clear();
      for (const Reach& r : reach) {
        if (r.side == Side::kCrossed) {
          runs.push_back({&r, {}});
          continue;
        }
        if (runs.empty() || runs.back().crossed) runs.push_back({nullptr, {}});
        Over(runs.back().flat, r.side == Side::kStroke ? r.stroke : r.fill);
      }
      auto composite = [&](Vector2 p) {
        Premul out;
        for (const Run& run : runs) {
          const Reach* r = run.crossed;
          if (!r) {
            Over(out, run.flat);
            continue;
          }
          const float sd =
              r->exact ? LayerSd(*r->g, p)
                       : r->sd + r->slope.x * (p.x - centre.x) + r->slope.y * (p.y - centre.y);
          const Side side = side_of(*r->g->layer, sd);
          if (side != Side::kOut) Over(out, side == Side::kStroke ? r->stroke : r->fill);
        }
        return out;
      };
      Premul& out = image[static_cast<size_t>(y) * w + x];
      if (!crossed) {
        out = composite(centre);
        continue;
      }
      // Each sample composites the whole stack, so two layers sharing an edge (a button's face
      // over its darker lip) never let the lower colour through at the rim; the samples are
      // averaged premultiplied, so the rim keeps its colour as it fades out.
      Premul sum;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Premul s = composite({x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples});
          sum.r += s.r;
          sum.g += s.g;
          sum.b += s.b;
          sum.a += s.a;
        }
      }
      constexpr float kInv = 1.f / (kSamples * kSamples);
      out = {sum.r * kInv, sum.g * kInv, sum.b * kInv, sum.a * kInv};
    }
  }

  if (style.shadow) {
    std::vector<float> alpha(image.size());
    int dx = static_cast<int>(std::lround(style.shadowStyle.offset.x));
    int dy = static_cast<int>(std::lround(style.shadowStyle.offset.y));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int sx = x - dx, sy = y - dy;
        if (sx >= 0 && sy >= 0 && sx < w && sy < h) {
          alpha[static_cast<size_t>(y) * w + x] = image[static_cast<size_t>(sy) * w + sx].a;
        }
      }
    }
    BlurAlpha(alpha, w, h, style.shadowStyle.blur);
    for (size_t i = 0; i < image.size(); ++i) {
      Premul shadow = ToPremul(style.shadowStyle.color, alpha[i]);
      Premul top = image[i];
      image[i] = shadow;
      Over(image[i], top);
    }
  }

  std::vector<uint8_t> pixels(image.size() * 4);
  for (size_t i = 0; i < image.size(); ++i) {
    const Premul& p = image[i];
    auto byte = [](float v) {
      return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    if (p.a > 0) {
      pixels[i * 4 + 0] = byte(p.r / p.a);
      pixels[i * 4 + 1] = byte(p.g / p.a);
      pixels[i * 4 + 2] = byte(p.b / p.a);
    }
    pixels[i * 4 + 3] = byte(p.a);
  }
  BleedIntoClear(image, pixels, w, h);

  return pixels;
}

}  // namespace

uint64_t SpriteRasterizer::RasterizedCount() { return g_rasterized; }

Sprite SpriteRasterizer::Rasterize(const SpriteStyle& style) {
  const SpriteEdges pad = ShadowPadding(style);
  const int w = std::max(1, static_cast<int>(std::lround(style.size.x))) +
                static_cast<int>(pad.left + pad.right);
  const int h = std::max(1, static_cast<int>(std::lround(style.size.y))) +
                static_cast<int>(pad.top + pad.bottom);
  Sprite sprite;
  // Drawn on first use: a screen that is built but never shown (or a headless run) pays nothing.
  sprite.texture = Texture::Deferred(w, h, [style] { return RasterizePixels(style); });
  sprite.texture->name = style.name;
  sprite.name = style.name;
  sprite.rect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
  sprite.padding = pad;
  sprite.pixelsPerUnit = style.pixelsPerUnit > 0 ? style.pixelsPerUnit : 100;
  SpriteEdges border = SliceBorders(style);
  if (!border.IsZero()) {
    sprite.border = {border.left + pad.left, border.top + pad.top, border.right + pad.right,
                     border.bottom + pad.bottom};
  }
  return sprite;
}

}  // namespace qv
