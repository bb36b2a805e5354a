// Vectorised at -O3 whatever the build's level: these loops are the software frame's hot path.
#pragma GCC optimize("O3")
#include "engine/render/pixel_rows.h"

#include <algorithm>
#include <cstring>

namespace qv::pixel_rows {
namespace {

// x / 255 rounded down, exact for 0 <= x <= 65535 - 511 (every product of two bytes).
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

__attribute__((target_clones("avx2", "default"))) void Modulate(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n, uint32_t mod) {
  const uint32_t ma = mod >> 24, mr = mod >> 16 & 0xFF, mg = mod >> 8 & 0xFF, mb = mod & 0xFF;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t s = src[i];
    const uint32_t a = Div255((s >> 24) * ma), r = Div255((s >> 16 & 0xFF) * mr);
    const uint32_t g = Div255((s >> 8 & 0xFF) * mg), b = Div255((s & 0xFF) * mb);
    dst[i] = a << 24 | r << 16 | g << 8 | b;
  }
}

// out = s * a >> 8 + d * (255 - a) >> 8 per channel (the alpha's own source term is a * 255 >> 8);
// a texel without alpha leaves the pixel, an opaque one replaces its colour.
__attribute__((target_clones("avx2", "default"))) void Blend(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    const uint32_t a = s >> 24, k = 255 - a;
    const uint32_t oa = (a * 255 >> 8) + ((d >> 24) * k >> 8);
    const uint32_t orr = ((s >> 16 & 0xFF) * a >> 8) + ((d >> 16 & 0xFF) * k >> 8);
    const uint32_t og = ((s >> 8 & 0xFF) * a >> 8) + ((d >> 8 & 0xFF) * k >> 8);
    const uint32_t ob = ((s & 0xFF) * a >> 8) + ((d & 0xFF) * k >> 8);
    const uint32_t mixed = oa << 24 | orr << 16 | og << 8 | ob;
    const uint32_t solid = (s & 0x00FFFFFFu) | (d & 0xFF000000u);
    dst[i] = a == 0 ? d : (a == 255 ? solid : mixed);
  }
}

__attribute__((target_clones("avx2", "default"))) void ModulateBlend(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n,
                   uint32_t mod) {
  const uint32_t ma = mod >> 24, mr = mod >> 16 & 0xFF, mg = mod >> 8 & 0xFF, mb = mod & 0xFF;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    const uint32_t a = Div255((s >> 24) * ma), k = 255 - a;
    const uint32_t r = Div255(Div255((s >> 16 & 0xFF) * mr) * a);
    const uint32_t g = Div255(Div255((s >> 8 & 0xFF) * mg) * a);
    const uint32_t b = Div255(Div255((s & 0xFF) * mb) * a);
    const uint32_t oa = a + Div255(k * (d >> 24));
    const uint32_t orr = r + Div255(k * (d >> 16 & 0xFF));
    const uint32_t og = g + Div255(k * (d >> 8 & 0xFF));
    const uint32_t ob = b + Div255(k * (d & 0xFF));
    dst[i] = oa << 24 | orr << 16 | og << 8 | ob;
  }
}

}  // namespace

void Fill(uint32_t* dst, size_t n, uint32_t pixel) { std::fill(dst, dst + n, pixel); }

__attribute__((target_clones("avx2", "default"))) void BlendFill(uint32_t* __restrict dst, size_t n, uint32_t color) {
  const uint32_t a = color >> 24, k = 255 - a;
  const uint32_t r = Div255((color >> 16 & 0xFF) * a), g = Div255((color >> 8 & 0xFF) * a);
  const uint32_t b = Div255((color & 0xFF) * a);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t d = dst[i];
    const uint32_t oa = Div255(k * (d >> 24)) + a;
    const uint32_t orr = Div255(k * (d >> 16 & 0xFF)) + r;
    const uint32_t og = Div255(k * (d >> 8 & 0xFF)) + g;
    const uint32_t ob = Div255(k * (d & 0xFF)) + b;
    dst[i] = oa << 24 | orr << 16 | og << 8 | ob;
  }
}

void Apply(Op op, uint32_t* dst, const uint32_t* src, size_t n, uint32_t mod) {
  switch (op) {
    case Op::kCopy:
      std::memcpy(dst, src, n * 4);
      return;
    case Op::kModulate:
      Modulate(dst, src, n, mod);
      return;
    case Op::kBlend:
      Blend(dst, src, n);
      return;
    case Op::kModulateBlend:
      ModulateBlend(dst, src, n, mod);
      return;
  }
}

void Gather(uint32_t* __restrict dst, const uint32_t* __restrict src, const int* __restrict xmap,
            size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = src[xmap[i]];
}

}  // namespace qv::pixel_rows
