// Vectorised at -O3 whatever the build's level: these loops are the software frame's hot path.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif
// The 32-byte vectors below never cross a call: every helper is inlined into its caller.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "engine/render/pixel_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QV_PIXEL_ROWS_AVX2 1
#endif

namespace qv::pixel_rows {
namespace {

// x / 255 rounded down, exact for 0 <= x <= 65535 - 511 (every product of two bytes).
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Four pixels as sixteen 16-bit lanes (B, G, R, A each), the width where a product of two bytes
// still fits: one AVX2 register, or two SSE2 ones in the default build.
using U8x16 = uint8_t __attribute__((vector_size(16)));
using U16x16 = uint16_t __attribute__((vector_size(32)));
using S16x16 = int16_t __attribute__((vector_size(32)));

constexpr U16x16 kColourLanes = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0,
                                 0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
constexpr U16x16 kAlphaLanes = ~kColourLanes;

[[gnu::always_inline]] inline U16x16 Load4(const uint32_t* p) {
  U8x16 b;
  std::memcpy(&b, p, sizeof b);
  return __builtin_convertvector(b, U16x16);
}
[[gnu::always_inline]] inline void Store4(uint32_t* p, U16x16 v) {
  const U8x16 b = __builtin_convertvector(v, U8x16);
  std::memcpy(p, &b, sizeof b);
}
[[gnu::always_inline]] inline U16x16 Div255(U16x16 x) { return (x + 1 + (x >> 8)) >> 8; }
// clang (the fuzz build) spells the constant shuffle differently.
#ifdef __clang__
[[gnu::always_inline]] inline U16x16 AlphaOf(U16x16 v) {
  return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
}
#else
constexpr U16x16 kAlphaOf = {3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15};
[[gnu::always_inline]] inline U16x16 AlphaOf(U16x16 v) { return __builtin_shuffle(v, kAlphaOf); }
#endif
[[gnu::always_inline]] inline U16x16 Lanes(uint32_t argb) {
  const U16x16 one = {static_cast<uint16_t>(argb & 0xFF), static_cast<uint16_t>(argb >> 8 & 0xFF),
                      static_cast<uint16_t>(argb >> 16 & 0xFF), static_cast<uint16_t>(argb >> 24)};
#ifdef __clang__
  return __builtin_shufflevector(one, one, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
#else
  return __builtin_shuffle(one, U16x16{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3});
#endif
}

#ifdef QV_PIXEL_ROWS_AVX2
// The same steps eight pixels at a time where the processor has AVX2 (bytes widened to 16-bit
// lanes within each 128-bit half, so packing back needs no cross-half shuffle). Each returns how
// many pixels it did; the portable loops do the rest.
namespace avx2 {

#define QV_AVX2 __attribute__((target("avx2"), always_inline)) inline

// (x * 0x8081) >> 23 is the same floor(x / 255) over every product of two bytes, in two steps.
QV_AVX2 __m256i Div255(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}
// Each pixel's alpha (its fourth lane) in all four of its lanes.
QV_AVX2 __m256i AlphaOf(__m256i v) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xFF), 0xFF);
}
// The alpha lanes (3 and 7 of every eight) taken from b.
QV_AVX2 __m256i WithAlphaOf(__m256i a, __m256i b) { return _mm256_blend_epi16(a, b, 0x88); }
QV_AVX2 __m256i Lanes(uint32_t argb) {
  return _mm256_set1_epi64x(static_cast<long long>(
      static_cast<uint64_t>(argb & 0xFF) | static_cast<uint64_t>(argb >> 8 & 0xFF) << 16 |
      static_cast<uint64_t>(argb >> 16 & 0xFF) << 32 | static_cast<uint64_t>(argb >> 24) << 48));
}

// Eight pixels of a row blended (and first tinted by m, when kModulate). Named functions rather
// than lambdas: GCC and clang do not give a lambda its enclosing function's target.
template <bool kModulate>
QV_AVX2 void BlendEight(uint32_t* dp, const uint32_t* sp, __m256i m) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
  const __m256i s8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sp));
  const __m256i d8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dp));
  __m256i out[2];
  for (int h = 0; h < 2; ++h) {
    const __m256i s = h ? _mm256_unpackhi_epi8(s8, zero) : _mm256_unpacklo_epi8(s8, zero);
    const __m256i d = h ? _mm256_unpackhi_epi8(d8, zero) : _mm256_unpacklo_epi8(d8, zero);
    if constexpr (kModulate) {
      const __m256i t = Div255(_mm256_mullo_epi16(s, m));
      const __m256i a = AlphaOf(t);
      const __m256i p = Div255(_mm256_mullo_epi16(t, WithAlphaOf(a, full)));
      out[h] = _mm256_add_epi16(p, Div255(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a))));
    } else {
      const __m256i a = AlphaOf(s);
      const __m256i mixed =
          _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, WithAlphaOf(a, full)), 8),
                           _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)), 8));
      __m256i o = _mm256_blendv_epi8(mixed, WithAlphaOf(s, d), _mm256_cmpeq_epi16(a, full));
      out[h] = _mm256_blendv_epi8(o, d, _mm256_cmpeq_epi16(a, zero));
    }
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dp), _mm256_packus_epi16(out[0], out[1]));
}

// Whole blocks of eight, then the last few through a padded block.
template <bool kModulate>
QV_AVX2 size_t BlendRow(uint32_t* dst, const uint32_t* src, size_t n, __m256i m) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) BlendEight<kModulate>(dst + i, src + i, m);
  if (i < n) {
    uint32_t d[8] = {}, t[8] = {};
    std::memcpy(d, dst + i, (n - i) * 4);
    std::memcpy(t, src + i, (n - i) * 4);
    BlendEight<kModulate>(d, t, m);
    std::memcpy(dst + i, d, (n - i) * 4);
  }
  return n;
}

__attribute__((target("avx2"))) size_t Blend(uint32_t* dst, const uint32_t* src, size_t n) {
  return BlendRow<false>(dst, src, n, _mm256_setzero_si256());
}

__attribute__((target("avx2"))) size_t ModulateBlend(uint32_t* dst, const uint32_t* src, size_t n,
                                                     uint32_t mod) {
  return BlendRow<true>(dst, src, n, Lanes(mod));
}

__attribute__((target("avx2"))) size_t Modulate(uint32_t* dst, const uint32_t* src, size_t n,
                                                uint32_t mod) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i m = Lanes(mod);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i lo = Div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s8, zero), m));
    const __m256i hi = Div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s8, zero), m));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}

// p + d * k per channel, eight pixels at a time: a fill divides the product by 255, a partly clear
// texel's blend shifts it by 8 as its scalar loop does.
template <bool kExact>
__attribute__((target("avx2"))) size_t AddScaled(uint32_t* dst, size_t n, uint32_t p, uint32_t k) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i pv = Lanes(p), kv = _mm256_set1_epi16(static_cast<short>(k));
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i d8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d8, zero), kv);
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d8, zero), kv);
    if constexpr (kExact) {
      lo = Div255(lo);
      hi = Div255(hi);
    } else {
      lo = _mm256_srli_epi16(lo, 8);
      hi = _mm256_srli_epi16(hi, 8);
    }
    lo = _mm256_add_epi16(pv, lo);
    hi = _mm256_add_epi16(pv, hi);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}

// The source's colour with the pixel's alpha, eight at a time.
__attribute__((target("avx2"))) size_t CopyColour(uint32_t* dst, const uint32_t* src, size_t n) {
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_or_si256(_mm256_andnot_si256(alpha, s), _mm256_and_si256(alpha, d)));
  }
  return i;
}

// A solid texel's colour over the pixels' own alpha, eight at a time.
__attribute__((target("avx2"))) size_t CopyColourConst(uint32_t* dst, size_t n, uint32_t texel) {
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i colour = _mm256_set1_epi32(static_cast<int>(texel & 0x00FFFFFFu));
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_or_si256(colour, _mm256_and_si256(alpha, d)));
  }
  return i;
}

#undef QV_AVX2

const bool kSupported = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
bool g_on = kSupported;

}  // namespace avx2
#endif

void Modulate(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n, uint32_t mod) {
  const U16x16 m = Lanes(mod);
  size_t i = 0;
#ifdef QV_PIXEL_ROWS_AVX2
  if (avx2::g_on) i = avx2::Modulate(dst, src, n, mod);
#endif
  for (; i + 4 <= n; i += 4) Store4(dst + i, Div255(Load4(src + i) * m));
  const uint32_t ma = mod >> 24, mr = mod >> 16 & 0xFF, mg = mod >> 8 & 0xFF, mb = mod & 0xFF;
  for (; i < n; ++i) {
    const uint32_t s = src[i];
    const uint32_t a = Div255((s >> 24) * ma), r = Div255((s >> 16 & 0xFF) * mr);
    const uint32_t g = Div255((s >> 8 & 0xFF) * mg), b = Div255((s & 0xFF) * mb);
    dst[i] = a << 24 | r << 16 | g << 8 | b;
  }
}

// out = s * a >> 8 + d * (255 - a) >> 8 per channel (the alpha's own source term is a * 255 >> 8);
// a texel without alpha leaves the pixel, an opaque one replaces its colour.
void Blend(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n) {
  size_t i = 0;
#ifdef QV_PIXEL_ROWS_AVX2
  if (avx2::g_on) i = avx2::Blend(dst, src, n);
#endif
  for (; i + 4 <= n; i += 4) {
    const U16x16 s = Load4(src + i), d = Load4(dst + i);
    const U16x16 a = AlphaOf(s);
    const U16x16 ms = (a & kColourLanes) | (kAlphaLanes & 255);
    const U16x16 mixed = ((s * ms) >> 8) + ((d * (255 - a)) >> 8);
    const U16x16 solid = (s & kColourLanes) | (d & kAlphaLanes);
    const S16x16 none = a == 0, full = a == 255;
    Store4(dst + i, none ? d : (full ? solid : mixed));
  }
  for (; i < n; ++i) {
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

// Tint, premultiply by the tinted alpha, then out = that + d * (255 - alpha) / 255.
void ModulateBlend(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n,
                   uint32_t mod) {
  const U16x16 m = Lanes(mod);
  size_t i = 0;
#ifdef QV_PIXEL_ROWS_AVX2
  if (avx2::g_on) i = avx2::ModulateBlend(dst, src, n, mod);
#endif
  for (; i + 4 <= n; i += 4) {
    const U16x16 t = Div255(Load4(src + i) * m);
    const U16x16 a = AlphaOf(t);
    const U16x16 p = Div255(t * ((a & kColourLanes) | (kAlphaLanes & 255)));
    Store4(dst + i, p + Div255(Load4(dst + i) * (255 - a)));
  }
  const uint32_t ma = mod >> 24, mr = mod >> 16 & 0xFF, mg = mod >> 8 & 0xFF, mb = mod & 0xFF;
  for (; i < n; ++i) {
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

bool UseWideVectors(bool on) {
#ifdef QV_PIXEL_ROWS_AVX2
  avx2::g_on = on && avx2::kSupported;
  return avx2::g_on;
#else
  (void)on;
  return false;
#endif
}

void Fill(uint32_t* dst, size_t n, uint32_t pixel) { std::fill(dst, dst + n, pixel); }

void BlendFill(uint32_t* __restrict dst, size_t n, uint32_t color) {
  const uint32_t a = color >> 24, k = 255 - a;
  const uint32_t r = Div255((color >> 16 & 0xFF) * a), g = Div255((color >> 8 & 0xFF) * a);
  const uint32_t b = Div255((color & 0xFF) * a);
  const uint32_t premultiplied = a << 24 | r << 16 | g << 8 | b;
  const U16x16 p = Lanes(premultiplied), kv = Lanes(k * 0x01010101u);
  size_t i = 0;
#ifdef QV_PIXEL_ROWS_AVX2
  if (avx2::g_on) i = avx2::AddScaled<true>(dst, n, premultiplied, k);
#endif
  for (; i + 4 <= n; i += 4) Store4(dst + i, p + Div255(Load4(dst + i) * kv));
  for (; i < n; ++i) {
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
    case Op::kCopyColour: {
      size_t i = 0;
#ifdef QV_PIXEL_ROWS_AVX2
      if (avx2::g_on) i = avx2::CopyColour(dst, src, n);
#endif
      for (; i < n; ++i) dst[i] = (src[i] & 0x00FFFFFFu) | (dst[i] & 0xFF000000u);
      return;
    }
  }
}

void ApplyUniform(Op op, uint32_t* dst, size_t n, uint32_t texel, uint32_t mod) {
  if (n == 0) return;
  const uint32_t a = texel >> 24;
  switch (op) {
    case Op::kCopy:
      Fill(dst, n, texel);
      return;
    case Op::kModulate:
    case Op::kModulateBlend: {
      uint32_t t = 0;
      Modulate(&t, &texel, 1, mod);
      // A tinted texel blended is a tinted colour blended: the same steps as BlendFill.
      if (op == Op::kModulate || t >> 24 == 255) {
        Fill(dst, n, t);
      } else if (t >> 24 != 0) {
        BlendFill(dst, n, t);
      }
      return;
    }
    case Op::kBlend:
      if (a == 0) return;
      if (a != 255) {
        // The texel's own terms of the blend worked out once.
        const U16x16 s = Lanes(texel);
        const U16x16 ms = (Lanes(a * 0x01010101u) & kColourLanes) | (kAlphaLanes & 255);
        const U16x16 p = (s * ms) >> 8, k = Lanes((255 - a) * 0x01010101u);
        size_t i = 0;
#ifdef QV_PIXEL_ROWS_AVX2
        if (avx2::g_on) {
          const uint32_t pre = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                               static_cast<uint32_t>(p[2]) << 16 |
                               static_cast<uint32_t>(p[3]) << 24;
          i = avx2::AddScaled<false>(dst, n, pre, 255 - a);
        }
#endif
        for (; i + 4 <= n; i += 4) Store4(dst + i, p + ((Load4(dst + i) * k) >> 8));
        if (i < n) {
          uint32_t rest[4] = {};
          std::memcpy(rest, dst + i, (n - i) * 4);
          Store4(rest, p + ((Load4(rest) * k) >> 8));
          std::memcpy(dst + i, rest, (n - i) * 4);
        }
        return;
      }
      [[fallthrough]];
    case Op::kCopyColour: {
      const uint32_t colour = texel & 0x00FFFFFFu;
      size_t i = 0;
#ifdef QV_PIXEL_ROWS_AVX2
      if (avx2::g_on) i = avx2::CopyColourConst(dst, n, texel);
#endif
      for (; i < n; ++i) dst[i] = colour | (dst[i] & 0xFF000000u);
      return;
    }
  }
}

void ColourOver(uint32_t* __restrict dst, const uint32_t* __restrict under,
                const uint32_t* __restrict src, size_t n, uint32_t pixel) {
  constexpr uint32_t kAlpha = 0xFF000000u;
  if (under && src) {
    for (size_t i = 0; i < n; ++i) dst[i] = (src[i] & ~kAlpha) | (under[i] & kAlpha);
  } else if (under) {
    for (size_t i = 0; i < n; ++i) dst[i] = (pixel & ~kAlpha) | (under[i] & kAlpha);
  } else if (src) {
    for (size_t i = 0; i < n; ++i) dst[i] = (src[i] & ~kAlpha) | (pixel & kAlpha);
  }
}

void Gather(uint32_t* __restrict dst, const uint32_t* __restrict src, const int* __restrict xmap,
            size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = src[xmap[i]];
}

}  // namespace qv::pixel_rows
