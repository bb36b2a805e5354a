#pragma once
// Row loops of the software device: fills, copies and blends of 32-bit ARGB pixels, with the same
// integer steps as SDL's own software blitters so that either path gives the same pixels. Each
// loop is straight-line per pixel (no branches or calls), so the compiler can vectorise it.
#include <cstddef>
#include <cstdint>

namespace qv::pixel_rows {

// What a draw does to each pixel; `mod` is the tint (ARGB bytes, 0xFFFFFFFF for none).
enum class Op {
  kCopy,           // overwrite with the source
  kModulate,       // overwrite with the tinted source
  kBlend,          // blend the source by its alpha (SDL's 1:1 per-pixel-alpha blitter)
  kModulateBlend,  // tint, then blend (SDL's generic blitter: stretched or tinted draws)
  kCopyColour      // the source's colour, the pixel's alpha: kBlend over texels without alpha
};

// The loops use AVX2 where the processor has it; off keeps them to the portable vectors (tests
// run both). Returns whether AVX2 is now used.
bool UseWideVectors(bool on);

void Fill(uint32_t* dst, size_t n, uint32_t pixel);
// Blends one colour (ARGB bytes, straight alpha) over the row.
void BlendFill(uint32_t* dst, size_t n, uint32_t color);
void Apply(Op op, uint32_t* dst, const uint32_t* src, size_t n, uint32_t mod);
// Apply over n texels that are all `texel`: the same pixels, for the cost of a fill or a blend of
// one colour where the op allows it.
void ApplyUniform(Op op, uint32_t* dst, size_t n, uint32_t texel, uint32_t mod);
// Solid texels blended over pixels that are being written (copied from under, or `pixel`
// throughout when under is null): the texels' colour (src[i], or `pixel` throughout when src is
// null) with those pixels' alpha, in one pass.
void ColourOver(uint32_t* dst, const uint32_t* under, const uint32_t* src, size_t n,
                uint32_t pixel);
// src[xmap[i]] for each i: the texels a nearest-sampled stretch takes for one row.
void Gather(uint32_t* dst, const uint32_t* src, const int* xmap, size_t n);

}  // namespace qv::pixel_rows
