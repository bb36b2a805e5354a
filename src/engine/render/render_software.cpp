/*
 * Draws batches of textured or plain triangles into a 32-bit SDL surface, writing the pixels
 * itself where two triangles form an axis-aligned rect of one colour and leaving other shapes to
 * SDL. SubmitBatch splits a batch into such rects and the triangles between them, keeping their
 * order. A rect is then drawn at once, held back as a backdrop whose rows are written when
 * something needs them, or kept in a list that RunDeferred replays in bands of rows, perhaps on
 * several threads. SDL's own queue, the held rect and the kept list all end in the same pixels, so
 * each path flushes or lands what lies beneath before it writes. Texel copies with precomputed
 * runs per row let the row loops skip clear texels and copy solid ones.
 */
#include "engine/render/render_software.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/pixel_rows.h"
#include "engine/render/row_pool.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// Shorter runs of one texel are drawn texel by texel: not worth splitting a row for.
constexpr int kMinUniformRun = 16;
// Parts wider than this are not glyphs: their runs are not kept apart; nor are those of small
// glyphs, whose rows are cut too short to pay for looking their runs up.
constexpr int kMaxPartWidth = 512;
constexpr int kMinPartSize = 32;
// Rows of a band of kept draws: a band of a phone-sized output stays in a core's own cache while
// every draw over it is made.
constexpr int kBandRows = 32;
// Kept draws covering fewer pixels than this are drawn on the caller alone.
constexpr int64_t kMinSharedPixels = 1 << 16;

}  // namespace

// Returns null when the size is out of range or SDL refuses. On success the new object owns both
// the surface and the renderer, and its destructor frees them.
std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height,
                                                           Vector2 canvas_size) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  // The format SDL's blitters have their fast blending and fill paths for.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(std::string("software renderer: no surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("software renderer: ") + SDL_GetError());
    // No object owns the surface yet, so it has to be freed on this path.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SoftwareRenderer>(new SoftwareRenderer(surface, renderer, canvas_size));
}

SoftwareRenderer::SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer,
                                   Vector2 canvas_size)
    : RenderDevice(renderer, canvas_size), surface_(surface) {}

// Tears down from the users to the used: texture copies before the renderer they were made with,
// each renderer before its surface, and surface_ last because the band views borrow its pixels.
SoftwareRenderer::~SoftwareRenderer() {
  for (BandSdl& band : band_sdl_) {
    for (auto& [texture, copy] : band.copies) SDL_DestroyTexture(copy);
    if (band.renderer) SDL_DestroyRenderer(band.renderer);
    if (band.view) SDL_FreeSurface(band.view);
  }
  SDL_Renderer* r = renderer();
  ReleaseRenderer();
  if (r) SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface_);
}

// Flushing comes before landing, since draws submitted during a flush may themselves be held or
// kept; presenting first would show a frame without them.
void SoftwareRenderer::EndFrame() {
  if (!renderer()) return;
  Flush();
  LandAll();
  SDL_RenderPresent(renderer());
}

// On true the surface is left locked and the caller must unlock it; on false nothing is locked.
// The format check matters because the row code writes pixels as 32-bit ARGB words.
bool SoftwareRenderer::BeginDirect() {
  if (!direct_ || !renderer() || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  Flush();
  SDL_RenderFlush(renderer());  // what is queued lands first
  return SDL_LockSurface(surface_) == 0;
}

// Paints each output row in one opaque colour, taken from the first texel of the matching texture
// row and multiplied by the tint. False means nothing was drawn and the caller has to find another
// way; a rect wholly clipped away returns true, as there is nothing left to do.
bool SoftwareRenderer::FillRows(const Rect& output_rect, const Texture& texture, Color tint) {
  if (texture.height() <= 0 || texture.width() <= 0 || !BeginDirect()) return false;
  const Rect clip = ClipPixels();
  const int x0 = static_cast<int>(std::max(output_rect.xMin(), clip.xMin()));
  const int x1 = static_cast<int>(std::min(output_rect.xMax(), clip.xMax()));
  const int y0 = static_cast<int>(std::max(output_rect.yMin(), clip.yMin()));
  const int y1 = static_cast<int>(std::min(output_rect.yMax(), clip.yMax()));
  SDL_UnlockSurface(surface_);
  if (x1 <= x0 || y1 <= y0) return true;
  const int rows = texture.height();
  const uint8_t* texels = texture.pixels().data();
  const size_t pitch = static_cast<size_t>(texture.width()) * 4;
  // Scales a byte by a tint factor and rounds: 128 with 0.5 gives 64. The clamp makes factors
  // above 1 saturate at 255 instead of wrapping.
  auto channel = [](uint8_t v, float k) {
    return static_cast<uint8_t>(std::lround(std::clamp(v / 255.f * k, 0.f, 1.f) * 255));
  };
  auto pixel_of_row = [&](int y) {
    // Samples at the middle of the pixel row. With 4 texel rows over a height of 100 from y 0, row
    // 24 gives 0.98 and takes texel row 0, row 25 gives 1.02 and takes row 1. The clamp keeps
    // rounding at the edges inside the texture.
    const float t = (y + 0.5f - output_rect.y) / output_rect.height;
    const int k = std::clamp(static_cast<int>(t * rows), 0, rows - 1);
    const uint8_t* c = texels + static_cast<size_t>(k) * pitch;
    return SDL_MapRGBA(surface_->format, channel(c[0], tint.r), channel(c[1], tint.g),
                       channel(c[2], tint.b), 255);
  };
  if (deferred_) {
    Deferred& d = Defer(Deferred::Kind::kRowFill, x0, y0, x1, y1);
    d.row_pixel.resize(static_cast<size_t>(y1 - y0));
    // The colours are worked out now, so the kept draw needs neither the texture nor the tint
    // later.
    for (int y = y0; y < y1; ++y) d.row_pixel[y - y0] = pixel_of_row(y);
    return true;
  }
  if (!hold_) {
    // Plain stores, row by row: the draws that follow blend over these pixels, and a fill that
    // streams past the cache (as SDL's does) leaves them all to be read back from memory.
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                              static_cast<size_t>(y) * surface_->pitch);
      pixel_rows::Fill(row + x0, static_cast<size_t>(x1 - x0), pixel_of_row(y));
    }
    return true;
  }
  Hold(x0, y0, x1, y1);
  // With src and kept both null, WriteHeldRow takes its colours from row_pixel, which is indexed
  // from the top of the held rect.
  held_.src = nullptr;
  held_.row_pixel.resize(static_cast<size_t>(y1 - y0));
  for (int y = y0; y < y1; ++y) held_.row_pixel[y - y0] = pixel_of_row(y);
  return true;
}

// True when the given half-open rect contains the whole held rect, equal edges included.
bool SoftwareRenderer::Covers(int x0, int y0, int x1, int y1) const {
  return x0 <= held_.x0 && x1 >= held_.x1 && y0 <= held_.y0 && y1 >= held_.y1;
}

// Starts a new held rect; there is one at a time. When the new rect covers the old one, the old
// one's unwritten rows are simply dropped, since they would be overwritten: two full-screen fills
// in a row cost one. Otherwise the old rect lands first. Callers set the source (src, kept or
// row_pixel) after this call, because it clears src and kept.
void SoftwareRenderer::Hold(int x0, int y0, int x1, int y1) {
  if (held_.on && !Covers(x0, y0, x1, y1)) LandHeld();
  held_.on = true;
  held_.x0 = x0;
  held_.y0 = y0;
  held_.x1 = x1;
  held_.y1 = y1;
  held_.written.assign(static_cast<size_t>(y1 - y0), 0);
  // Counts the rows still to be written; at zero the hold ends by itself.
  held_.unwritten = y1 - y0;
  held_.src = nullptr;
  held_.kept = nullptr;
}

// Writes one held row from whichever source is set. The row must lie in the held rect and not be
// written yet, or the count of unwritten rows goes wrong.
void SoftwareRenderer::WriteHeldRow(int y) {
  auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                          static_cast<size_t>(y) * surface_->pitch) +
              held_.x0;
  const size_t n = static_cast<size_t>(held_.x1 - held_.x0);
  if (held_.kept) {
    // The kept picture has the surface's layout, so it is addressed with output coordinates,
    // unlike the texel source below, which counts from the corner of the held rect.
    std::memcpy(row, held_.kept + static_cast<size_t>(y) * held_.kept_pitch + held_.x0, n * 4);
  } else if (held_.src) {
    const uint32_t* s = held_.src->Row(held_.sy + y - held_.y0) + held_.sx;
    pixel_rows::Apply(
        held_.color == 0xFFFFFFFFu ? pixel_rows::Op::kCopy : pixel_rows::Op::kModulate, row, s, n,
        held_.color);
  } else {
    pixel_rows::Fill(row, n, held_.row_pixel[y - held_.y0]);
  }
  held_.written[y - held_.y0] = 1;
  // The last row ends the hold, so loops that call this must test held_.on again.
  if (--held_.unwritten == 0) held_.on = false;
}

// Writes a whole held row in one pass, with solid texels already laid over [a, b), so those pixels
// are not written twice. texels is indexed by output x; when it is null, the one colour texel is
// used for the run. False means nothing was written and the caller must land the row the usual
// way; that happens for held texture copies, rows already written and runs reaching outside the
// held rect.
bool SoftwareRenderer::LandRowUnder(int y, int a, int b, const uint32_t* texels, uint32_t texel) {
  if (!held_.on || held_.src || y < held_.y0 || y >= held_.y1 || held_.written[y - held_.y0] ||
      a < held_.x0 || b > held_.x1 || b <= a) {
    return false;
  }
  auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                          static_cast<size_t>(y) * surface_->pitch);
  const size_t before = static_cast<size_t>(a - held_.x0), n = static_cast<size_t>(b - a);
  const size_t after = static_cast<size_t>(held_.x1 - b);
  if (held_.kept) {
    const uint32_t* kept = held_.kept + static_cast<size_t>(y) * held_.kept_pitch;
    std::memcpy(row + held_.x0, kept + held_.x0, before * 4);
    // The last argument stands in for whichever row is null: the single texel here, the backdrop's
    // fill colour in the other branch.
    pixel_rows::ColourOver(row + a, kept + a, texels ? texels + a : nullptr, n, texel);
    std::memcpy(row + b, kept + b, after * 4);
  } else {
    const uint32_t fill = held_.row_pixel[y - held_.y0];
    pixel_rows::Fill(row + held_.x0, before, fill);
    if (texels) {
      pixel_rows::ColourOver(row + a, nullptr, texels + a, n, fill);
    } else {
      // Takes colour from the texel and alpha from the backdrop: texel FF102030 over fill 80000000
      // gives 80102030.
      pixel_rows::Fill(row + a, n, (texel & 0x00FFFFFFu) | (fill & 0xFF000000u));
    }
    pixel_rows::Fill(row + b, after, fill);
  }
  held_.written[y - held_.y0] = 1;
  if (--held_.unwritten == 0) held_.on = false;
  return true;
}

// Writes the held rows within [y0, y1) that are still missing. SDL is flushed once, before the
// first such row, and not at all when none is missing.
void SoftwareRenderer::LandHeldRows(int y0, int y1) {
  if (!held_.on) return;
  y0 = std::max(y0, held_.y0);
  y1 = std::min(y1, held_.y1);
  bool settled = false;
  for (int y = y0; y < y1 && held_.on; ++y) {
    if (held_.written[y - held_.y0]) continue;
    if (!settled) {  // SDL's queued draws land before these pixels are written
      SDL_RenderFlush(renderer());
      settled = true;
    }
    WriteHeldRow(y);
  }
}

// Lands the held rows that the given triangles may touch, so that SDL can draw over them. Just the
// vertical extent is looked at, because held rows are written whole.
void SoftwareRenderer::LandRowsUnder(const Vertex* v, const int* indices, size_t index_count) {
  if (!held_.on || index_count == 0) return;
  float top = v[indices[0]].y, bottom = top;
  for (size_t k = 1; k < index_count; ++k) {
    top = std::min(top, v[indices[k]].y);
    bottom = std::max(bottom, v[indices[k]].y);
  }
  const Rect clip = ClipPixels();
  // A pixel of margin each way: SDL rounds edges its own way.
  const int y0 = std::max(static_cast<int>(std::floor(top)) - 1, static_cast<int>(clip.yMin()));
  // The end is exclusive: a top of 10.4 and a bottom of 20.2 land rows 9 to 22.
  const int y1 = std::min(static_cast<int>(std::ceil(bottom)) + 2, static_cast<int>(clip.yMax()));
  LandHeldRows(y0, y1);
}

// Holding pays for large rects alone: 256 by 256 is just enough. With the kept list in use nothing
// new is held, since that list already orders the draws.
bool SoftwareRenderer::Holdable(const RectDraw& r) const {
  constexpr int64_t kMinPixels = 1 << 16;
  if (!hold_ || deferred_ || r.w <= 0 || r.h <= 0) return false;
  if (r.src && (r.sw != r.w || r.sh != r.h)) return false;  // stretches are drawn at once
  return static_cast<int64_t>(r.w) * r.h >= kMinPixels;
}

// Takes over new texels, given as tightly packed 32-bit words. Whatever still refers to the old
// ones is drawn first: kept draws point at this entry and its runs, and the band copies may be
// forgotten only after the kept triangles that use them have run.
void SoftwareRenderer::TexelsChanged(SDL_Texture* texture, const uint8_t* argb, int w, int h) {
  RunDeferred();  // kept draws read the old texels
  ForgetBandTextures(texture);
  Texels& t = texels_[texture];
  if (held_.on && held_.src == &t) LandHeld();  // the held rows copy the old texels
  t.width = w;
  t.height = h;
  t.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  std::memcpy(t.pixels.data(), argb, t.pixels.size() * 4);
  // Order matters: FindInk reads rows through the offsets that ShareRows sets up.
  t.ShareRows();
  t.FindInk();
}

void SoftwareRenderer::TextureGone(SDL_Texture* texture) {
  auto it = texels_.find(texture);
  // Without an entry there are no band copies and no kept or held draws of this texture, because
  // SubmitBatch gives such batches straight to SDL.
  if (it == texels_.end()) return;
  RunDeferred();
  ForgetBandTextures(texture);
  // held_.src points into the entry about to be erased, so its rows must land before that.
  if (held_.on && held_.src == &it->second) LandHeld();
  texels_.erase(it);
}

// Packs the texels in place so that equal neighbouring rows are stored once, with rows[y] giving
// the offset of row y. Rows A A B A become A B A with offsets 0, 0, w, 2w: a row is compared with
// the last one kept, not with earlier ones.
void SoftwareRenderer::Texels::ShareRows() {
  const size_t w = static_cast<size_t>(width);
  rows.assign(static_cast<size_t>(height), 0);
  size_t kept = 0;  // rows kept so far, packed from the start
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * w;
    if (kept > 0 && std::memcmp(row, pixels.data() + (kept - 1) * w, w * 4) == 0) {
      rows[y] = (kept - 1) * w;
      continue;
    }
    // kept is at most y, so a row moves towards the start and does not overwrite one still to be
    // read; a row already in place is not copied onto itself.
    if (kept != static_cast<size_t>(y)) std::memcpy(pixels.data() + kept * w, row, w * 4);
    rows[y] = kept * w;
    ++kept;
  }
  // Shrinking may move the buffer, which is harmless because rows holds offsets and not pointers.
  pixels.resize(kept * w);
  pixels.shrink_to_fit();
}

// The runs of texels [x0, x1) of one row.
SoftwareRenderer::Texels::RowRuns SoftwareRenderer::Texels::ScanRow(const uint32_t* row, int x0,
                                                                    int x1) {
  // Shorter runs are not worth splitting a row for.
  constexpr int kMinRun = 16;
  // All runs are half-open and in columns of the full row, not counted from x0. Ink spans the
  // first to the last texel with some alpha: alphas 0 0 255 128 0 give [2, 4). A clear row gives
  // the empty range [x1, x1).
  RowRuns out;
  int first = x0, last = x1;
  while (first < x1 && (row[first] >> 24) == 0) ++first;
  while (last > first && (row[last - 1] >> 24) == 0) --last;
  out.ink_first = first;
  out.ink_last = last;
  // The longest run of [first, last) whose texels all join the run's first one, if long enough.
  auto longest = [&](auto joins, int& run_first, int& run_last) {
    int best = 0, best_at = 0;
    // Jumping to the end of each run makes this one pass over the ink. Of two equally long runs
    // the first wins.
    for (int x = first; x < last;) {
      int end = x + 1;
      while (end < last && joins(row[x], row[end])) ++end;
      if (end - x > best) {
        best = end - x;
        best_at = x;
      }
      x = end;
    }
    // With 15 texels nothing is recorded and the run keeps the initial values of RowRuns; with 16
    // it is.
    if (best >= kMinRun) {
      run_first = best_at;
      run_last = best_at + best;
    }
  };
  // A texel that is not opaque joins nothing, not even an opaque neighbour, so it forms a run of
  // one, which is too short to be recorded as solid.
  longest([](uint32_t a, uint32_t b) { return (a >> 24) == 255 && (b >> 24) == 255; },
          out.solid_first, out.solid_last);
  longest([](uint32_t a, uint32_t b) { return a == b; }, out.same_first, out.same_last);
  return out;
}

// Works out the runs of each full row again. Clearing part_runs frees the arrays that kept draws
// may point to, so those draws have to be finished before this is called on texels in use.
void SoftwareRenderer::Texels::FindInk() {
  part_runs.clear();
  runs.assign(static_cast<size_t>(height), RowRuns());
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = Row(y);
    // A shared row has the same runs.
    runs[y] = y > 0 && row == Row(y - 1) ? runs[y - 1] : ScanRow(row, 0, width);
  }
}

// Returns the runs of sh rows of a sub-rect, scanned on first use and cached under the rect. The
// pointer goes into the cached array and stays good until the cache is cleared, which is what lets
// kept draws store it.
const SoftwareRenderer::Texels::RowRuns* SoftwareRenderer::Texels::PartRuns(int sx, int sy, int sw,
                                                                            int sh) const {
  // Four 16-bit fields, so each value must lie below 65536: sx 1, sy 2, sw 32, sh 40 pack to
  // 0x0028002000020001.
  const uint64_t key = static_cast<uint64_t>(sx) | static_cast<uint64_t>(sy) << 16 |
                       static_cast<uint64_t>(sw) << 32 | static_cast<uint64_t>(sh) << 48;
  auto [it, fresh] = part_runs.try_emplace(key);
  if (fresh) {
    it->second.resize(static_cast<size_t>(sh));
    for (int y = 0; y < sh; ++y) it->second[y] = ScanRow(Row(sy + y), sx, sx + sw);
  }
  return it->second.data();
}

// Records what was just drawn into a render target, so that later draws from it can be matched
// here. SDL reads back the current target, so it must still be set. A failed read leaves the
// recorded texels as they were.
void SoftwareRenderer::TargetDrawn(SDL_Texture* target, int w, int h) {
  Texels t;
  t.width = w;
  t.height = h;
  t.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, t.pixels.data(), w * 4) ==
      0) {
    t.ShareRows();
    t.FindInk();
    // The new texels were built aside in t, so kept draws and held rows can still finish from the
    // old entry before it is replaced.
    RunDeferred();
    ForgetBandTextures(target);
    if (auto it = texels_.find(target);
        it != texels_.end() && held_.on && held_.src == &it->second) {
      LandHeld();
    }
    texels_[target] = std::move(t);
  }
}

// SDL's software path turns two triangles that make an axis-aligned rect of one colour into a
// fill or a copy: corners and sizes cut to whole pixels, the texel rect cut from the uvs.
bool SoftwareRenderer::RectPair(const Vertex* v, const int* idx, RectCorners& out) {
  const int t1[3] = {idx[0], idx[1], idx[2]};
  if (t1[0] == t1[1] || t1[1] == t1[2] || t1[0] == t1[2]) return false;
  // Sorts the second triangle's vertices into those shared with the first and the one that is its
  // own. For indices 0 1 2 0 2 3 the shared ones are 0 and 2, and the others are 1 and 3.
  int shared[2] = {-1, -1}, ns = 0, other2 = -1, nother = 0;
  for (int k = 3; k < 6; ++k) {
    const int q = idx[k];
    if (q == t1[0] || q == t1[1] || q == t1[2]) {
      if (ns < 2) shared[ns] = q;
      ++ns;
    } else {
      other2 = q;
      ++nother;
    }
  }
  // The last test rejects a second triangle that names the same shared vertex twice, such as 0 0
  // 3.
  if (ns != 2 || nother != 1 || shared[0] == shared[1]) return false;
  int other1 = t1[0];
  for (int q : t1) {
    if (q != shared[0] && q != shared[1]) other1 = q;
  }
  const Vertex& a = v[shared[0]];
  const Vertex& c = v[shared[1]];
  const Vertex& b = v[other1];
  const Vertex& d = v[other2];
  if (a.x == c.x || a.y == c.y) return false;  // the shared edge must be the diagonal
  auto at = [](const Vertex& p, float x, float y) { return p.x == x && p.y == y; };
  // The two remaining vertices must sit exactly on the other two corners, either way round. The
  // comparison is exact, so a slightly rotated rect does not match.
  if (!((at(b, a.x, c.y) && at(d, c.x, a.y)) || (at(b, c.x, a.y) && at(d, a.x, c.y)))) {
    return false;
  }
  // A gradient cannot be drawn as a fill or copy, so differing vertex colours are left to SDL.
  auto same_colour = [&a](const Vertex& p) {
    return p.r == a.r && p.g == a.g && p.b == a.b && p.a == a.a;
  };
  if (!same_colour(b) || !same_colour(c) || !same_colour(d)) return false;
  // The corners point into the caller's vertices and are good for as long as those are.
  out = {&a, &b, &c, &d};
  return true;
}

// Tells whether six indices form a rect that this class draws itself, and fills in its output and
// texel rects. True with a size of zero means a match that draws nothing, so the indices still
// count as handled; false leaves them to SDL.
bool SoftwareRenderer::MatchRect(const Texels* src, const Vertex* v, const int* idx, bool nearest,
                                 RectDraw& out) const {
  RectCorners corner{};
  if (!RectPair(v, idx, corner)) return false;
  const Vertex& a = *corner.a;
  const Vertex& b = *corner.b;
  const Vertex& c = *corner.c;
  const Vertex& d = *corner.d;
  // Packed as ARGB, the word layout of the surface, so an untextured fill can store it directly.
  const uint32_t color = static_cast<uint32_t>(a.a) << 24 | static_cast<uint32_t>(a.r) << 16 |
                         static_cast<uint32_t>(a.g) << 8 | a.b;
  const float x0 = std::min(a.x, c.x), x1 = std::max(a.x, c.x);
  const float y0 = std::min(a.y, c.y), y1 = std::max(a.y, c.y);
  out.color = color;
  out.src = src;
  if (!src) {
    out.x = static_cast<int>(x0);
    out.y = static_cast<int>(y0);
    // A plain fill covers at least one pixel: from 10.2 to 10.9 it becomes x 10, width 1. Textured
    // rects have no such minimum.
    out.w = std::max(static_cast<int>(x1 - x0), 1);
    out.h = std::max(static_cast<int>(y1 - y0), 1);
    return true;
  }
  // Texel coordinates: u follows x and v follows y, growing the same way (no flips).
  const Vertex* corners[4] = {&a, &b, &c, &d};
  float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  // Each side is shared by two corners and the later one overwrites the earlier; the loop below
  // then checks that both agree, which rules out rotated or skewed texture coordinates.
  for (const Vertex* p : corners) {
    (p->x == x0 ? u0 : u1) = p->u;
    (p->y == y0 ? v0 : v1) = p->v;
  }
  for (const Vertex* p : corners) {
    if (p->u != (p->x == x0 ? u0 : u1) || p->v != (p->y == y0 ? v0 : v1)) return false;
  }
  // Mirrored or empty texture ranges are left to SDL.
  if (!(u0 < u1) || !(v0 < v1)) return false;
  const float tw = static_cast<float>(src->width), th = static_cast<float>(src->height);
  out.sx = static_cast<int>(u0 * tw);
  out.sy = static_cast<int>(v0 * th);
  // The size is measured from the start already cut to a whole texel. Edges at 10.6 and 20.4
  // texels give sx 10 and sw 10, where cutting their plain difference of 9.8 would give 9.
  out.sw = static_cast<int>(u1 * tw - static_cast<float>(out.sx));
  out.sh = static_cast<int>(v1 * th - static_cast<float>(out.sy));
  if (out.sx < 0 || out.sy < 0 || out.sx + out.sw > src->width || out.sy + out.sh > src->height) {
    return false;  // SDL trims the texel rect and not the output one
  }
  out.x = static_cast<int>(x0);
  out.y = static_cast<int>(y0);
  // The output size is cut from the uncut difference: edges at 10.6 and 20.4 give a width of 9.
  out.w = static_cast<int>(x1 - x0);
  out.h = static_cast<int>(y1 - y0);
  if (out.w <= 0 || out.h <= 0 || out.sw <= 0 || out.sh <= 0) {
    out.w = out.h = 0;  // SDL copies nothing
    return true;
  }
  if (out.sw != out.w || out.sh != out.h) {
    if (!nearest) return false;  // a filtered stretch
    const Rect clip = ClipPixels();
    // A 1:1 rect can be trimmed later without changing which texel a pixel gets, but a clipped
    // stretch is sampled differently, so it is settled here.
    if (out.x < clip.xMin() || out.y < clip.yMin() || out.x + out.w > clip.xMax() ||
        out.y + out.h > clip.yMax()) {
      ClipStretch(clip, out);
    }
  }
  return true;
}

// SDL works the sampling of a clipped stretch out again from the clipped part: the cut is taken
// back into the texels in doubles, and both rects rounded.
void SoftwareRenderer::ClipStretch(const Rect& clip, RectDraw& r) {
  const double cx = clip.x, cy = clip.y, cw = clip.width, ch = clip.height;
  // Output pixels per texel, used to turn a cut in the output into a cut in the texels.
  const double scale_w = static_cast<double>(r.w) / r.sw;
  const double scale_h = static_cast<double>(r.h) / r.sh;
  double sx0 = r.sx, sy0 = r.sy, sx1 = sx0 + r.sw, sy1 = sy0 + r.sh;
  double dx0 = r.x - cx, dy0 = r.y - cy, dx1 = dx0 + r.w, dy1 = dy0 + r.h;
  // Example with the clip starting at 0: x -10, width 40 and 20 texels from sx 0 give a scale of
  // 2. The 10 pixels cut off take 5 texels with them, leaving sx 5, 15 texels and a width of 30.
  if (dx0 < 0) {
    sx0 -= dx0 / scale_w;
    dx0 = 0;
  }
  if (dx1 > cw) {
    sx1 -= (dx1 - cw) / scale_w;
    dx1 = cw;
  }
  if (dy0 < 0) {
    sy0 -= dy0 / scale_h;
    dy0 = 0;
  }
  if (dy1 > ch) {
    sy1 -= (dy1 - ch) / scale_h;
    dy1 = ch;
  }
  dx0 += cx;
  dx1 += cx;
  dy0 += cy;
  dy1 += cy;
  auto round = [](double v) { return static_cast<int>(std::round(v)); };
  auto cut = [](int& at, int& len, int lo, int hi) {  // intersect [at, at + len) with [lo, hi)
    const int a = std::max(at, lo), b = std::min(at + len, hi);
    at = a;
    len = std::max(b - a, 0);
  };
  r.sx = round(sx0);
  r.sy = round(sy0);
  r.sw = round(sx1 - sx0);
  r.sh = round(sy1 - sy0);
  r.x = round(dx0);
  r.y = round(dy0);
  r.w = round(dx1 - dx0);
  r.h = round(dy1 - dy0);
  // Rounding starts and lengths separately can push a rect one step past its edge. These cuts keep
  // texel reads inside the texture and output inside the clip, which DrawMatched relies on for
  // stretches.
  cut(r.sx, r.sw, 0, r.src->width);
  cut(r.sy, r.sh, 0, r.src->height);
  cut(r.x, r.w, static_cast<int>(clip.x), static_cast<int>(clip.xMax()));
  cut(r.y, r.h, static_cast<int>(clip.y), static_cast<int>(clip.yMax()));
  if (r.w <= 0 || r.h <= 0 || r.sw <= 0 || r.sh <= 0) r.w = r.h = 0;  // SDL copies nothing
}

// Works out the visible part of a matched rect, then keeps it for RunDeferred or draws it now. The
// empty rects that MatchRect reports are dropped here.
void SoftwareRenderer::DrawMatched(const RectDraw& r, bool blend) {
  if (r.w <= 0 || r.h <= 0) return;
  Placed p;
  p.r = r;
  p.blend = blend;
  if (r.src && (r.sw != r.w || r.sh != r.h)) {
    // A nearest stretch, inside the clip (MatchRect cut it as SDL does): 16.16 steps from the
    // middle of the first texel, as SDL's scaled blitters take them.
    p.x0 = r.x;
    p.x1 = r.x + r.w;
    p.y0 = r.y;
    p.y1 = r.y + r.h;
    xmap_.clear();
    // For 2 texels over 4 pixels the step is 32768 and the positions 16384, 49152, 81920 and
    // 114688 give texels 0, 0, 1, 1.
    const uint32_t incx = (static_cast<uint32_t>(r.sw) << 16) / static_cast<uint32_t>(r.w);
    uint32_t posx = incx / 2;
    for (int i = 0; i < r.w; ++i, posx += incx) {
      xmap_.push_back(r.sx + static_cast<int>(posx >> 16));
    }
  } else {
    const Rect clip = ClipPixels();
    // Only the visible range is trimmed; r keeps its full position, from which DrawRowRange works
    // out the texel for a pixel.
    p.x0 = std::max(r.x, static_cast<int>(clip.xMin()));
    p.x1 = std::min(r.x + r.w, static_cast<int>(clip.xMax()));
    p.y0 = std::max(r.y, static_cast<int>(clip.yMin()));
    p.y1 = std::min(r.y + r.h, static_cast<int>(clip.yMax()));
    if (p.x1 <= p.x0 || p.y1 <= p.y0) return;
  }
  // Looked up here and not while bands run, because it may add to the texture's cache of runs,
  // while the band threads should just read.
  const Texels::RowRuns* part = PartOf(r);
  if (deferred_) {
    Deferred& d = Defer(Deferred::Kind::kDraw, p.x0, p.y0, p.x1, p.y1);
    d.p = p;
    d.part = part;
    // xmap_ is reused by the next stretch, so a kept draw needs its own copy.
    if (r.src && (r.sw != r.w || r.sh != r.h)) d.xmap = xmap_;
    return;
  }
  DrawRowRange(p, part, xmap_.data(), p.y0, p.y1);
}

const SoftwareRenderer::Texels::RowRuns* SoftwareRenderer::PartOf(const RectDraw& r) const {
  // A part of a wider texture (a glyph in its atlas page) has runs of its own: the page's rows
  // hold the ink of every glyph beside it.
  if (!r.src || r.sw != r.w || r.sh != r.h || !glyph_ink_ || r.sw >= r.src->width ||
      r.sw < kMinPartSize || r.sh < kMinPartSize || r.sw > kMaxPartWidth) {
    // Null makes DrawRowRange use the runs of the full texture rows.
    return nullptr;
  }
  return r.src->PartRuns(r.sx, r.sy, r.sw, r.sh);
}

// Adds a draw to the kept list, reusing old entries so that their buffers keep their memory;
// deferred_count_ is the real length, not the size of the list. Fields not reset here hold values
// from an earlier use, so the caller must set the ones its kind reads. Fill in the reference
// before the next call, which may grow the list.
SoftwareRenderer::Deferred& SoftwareRenderer::Defer(Deferred::Kind kind, int x0, int y0, int x1,
                                                    int y1) {
  if (deferred_count_ == deferred_list_.size()) deferred_list_.emplace_back();
  Deferred& d = deferred_list_[deferred_count_++];
  d.kind = kind;
  d.p = Placed();
  d.p.x0 = x0;
  d.p.y0 = y0;
  d.p.x1 = x1;
  d.p.y1 = y1;
  d.part = nullptr;
  d.xmap.clear();
  return d;
}

// Carries out the kept draws and empties the list. Their rows are cut into bands, and each band
// replays the list in order. Bands share no rows, so they can run in parallel and still give the
// result of drawing one after another.
void SoftwareRenderer::RunDeferred() {
  if (deferred_count_ == 0) return;
  SDL_RenderFlush(renderer());  // what SDL has queued lands first
  int top = INT32_MAX, bottom = INT32_MIN;
  int64_t pixels = 0;
  for (size_t i = 0; i < deferred_count_; ++i) {
    const Placed& p = deferred_list_[i].p;
    top = std::min(top, p.y0);
    bottom = std::max(bottom, p.y1);
    // Overlapping draws count again, so this measures the work and not the area.
    pixels += static_cast<int64_t>(p.x1 - p.x0) * (p.y1 - p.y0);
  }
  // Rounds up: rows 10 to 75 are 65 rows and make 3 bands, starting at 10, 42 and 74, the last one
  // a single row high.
  const int bands = (bottom - top + kBandRows - 1) / kBandRows;
  auto band = [this, top, bottom](int k) {
    RunBand(top + k * kBandRows, std::min(bottom, top + (k + 1) * kBandRows));
  };
  // Every thread needs its own SDL renderer and texture copies for SDL's triangles; the bands
  // run on the caller alone when they cannot be made (the pool grew since they were kept).
  bool shared = pixels >= kMinSharedPixels;
  for (size_t i = 0; i < deferred_count_ && shared; ++i) {
    const Deferred& d = deferred_list_[i];
    if (d.kind != Deferred::Kind::kTriangles) continue;
    // All threads' renderers and texture copies are made before the pool starts, so the threads
    // look copies up without creating any.
    shared = PrepareBands(RowPool::Get().threads()) &&
             (!d.texture || std::all_of(band_sdl_.begin(), band_sdl_.end(), [&](BandSdl& b) {
               return BandTexture(b, d.texture) != nullptr;
             }));
  }
  if (!shared) {
    for (int k = 0; k < bands; ++k) band(k);
  } else {
    RowPool::Get().Run(bands, band);
  }
  deferred_count_ = 0;
}

// Compares the bounding box of the triangles with the clip, so false may still mean that nothing
// shows. No indices at all count as outside.
bool SoftwareRenderer::OutsideClip(const Vertex* v, const int* indices, size_t count) const {
  if (count == 0) return true;
  float x0 = v[indices[0]].x, x1 = x0, y0 = v[indices[0]].y, y1 = y0;
  for (size_t k = 1; k < count; ++k) {
    const Vertex& p = v[indices[k]];
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // A pixel of margin each way: SDL rounds edges its own way.
  const Rect clip = ClipPixels();
  return x1 < clip.xMin() - 1 || x0 > clip.xMax() + 1 || y1 < clip.yMin() - 1 ||
         y0 > clip.yMax() + 1;
}

// Looks at each pair of neighbouring triangles, stepping by one triangle. SDL would treat a
// matching pair as a rect and work out a clipped stretch anew, so cutting it into bands could
// change its pixels.
bool SoftwareRenderer::OnlyTriangles(const Vertex* v, const int* indices, size_t count) {
  RectCorners unused{};
  for (size_t i = 0; i + 6 <= count; i += 3) {
    if (RectPair(v, indices + i, unused)) return false;
  }
  return true;
}

// True means the triangles are dealt with, either kept or drawing nothing; false means the caller
// must give them to SDL itself, after landing what lies beneath.
bool SoftwareRenderer::DeferTriangles(SDL_Texture* texture, const Vertex* v, size_t vertex_count,
                                      const int* indices, size_t count, bool blend, bool nearest) {
  // Blended with no alpha anywhere, SDL's triangles leave every pixel as it is.
  if (blend && std::all_of(indices, indices + count, [v](int k) { return v[k].a == 0; })) {
    return true;
  }
  // The first band's renderer and copy are made now, while the caller can still fall back to SDL
  // if that fails.
  if (!deferred_ || count < 3 || !OnlyTriangles(v, indices, count) || !PrepareBands(1) ||
      (texture && !BandTexture(band_sdl_[0], texture))) {
    return false;
  }
  float top = v[indices[0]].y, bottom = top;
  for (size_t k = 1; k < count; ++k) {
    top = std::min(top, v[indices[k]].y);
    bottom = std::max(bottom, v[indices[k]].y);
  }
  CountSdlDraw();
  const Rect clip = ClipPixels();
  // A pixel of margin each way: SDL rounds edges its own way.
  const int y0 = std::max(static_cast<int>(std::floor(top)) - 1, static_cast<int>(clip.yMin()));
  const int y1 = std::min(static_cast<int>(std::ceil(bottom)) + 2, static_cast<int>(clip.yMax()));
  // Just the rows are narrowed to the triangles; the columns span the whole clip, so RunDeferred
  // counts these draws at full clip width.
  const int x0 = static_cast<int>(clip.xMin()), x1 = static_cast<int>(clip.xMax());
  if (y1 <= y0 || x1 <= x0) return true;
  Deferred& d = Defer(Deferred::Kind::kTriangles, x0, y0, x1, y1);
  d.texture = texture;
  // The vertices are copied whole because the indices refer to positions in the full array, and
  // the caller's arrays need not outlive this call.
  d.vertices.assign(v, v + vertex_count);
  d.indices.assign(indices, indices + count);
  d.blend = blend;
  d.nearest = nearest;
  return true;
}

// Grows the set of band renderers to the wanted number. Each view wraps the pixels of surface_
// without copying, so what a band renderer draws appears there directly. On failure the bands made
// earlier stay usable.
bool SoftwareRenderer::PrepareBands(int threads) {
  while (static_cast<int>(band_sdl_.size()) < threads) {
    BandSdl band;
    band.view = SDL_CreateRGBSurfaceWithFormatFrom(surface_->pixels, surface_->w, surface_->h, 32,
                                                   surface_->pitch, SDL_PIXELFORMAT_ARGB8888);
    band.renderer = band.view ? SDL_CreateSoftwareRenderer(band.view) : nullptr;
    if (!band.renderer) {
      Log::Warning(std::string("software renderer: no band renderer: ") + SDL_GetError());
      if (band.view) SDL_FreeSurface(band.view);
      return false;
    }
    band_sdl_.push_back(band);
  }
  return true;
}

// Finds or makes this band's copy of a texture, since an SDL texture works only with the renderer
// that created it. Null when no texels are recorded or SDL cannot create one.
SDL_Texture* SoftwareRenderer::BandTexture(BandSdl& band, SDL_Texture* texture) {
  if (auto it = band.copies.find(texture); it != band.copies.end()) return it->second;
  auto found = texels_.find(texture);
  if (found == texels_.end()) return nullptr;
  const Texels& t = found->second;
  SDL_Texture* copy = SDL_CreateTexture(band.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, t.width, t.height);
  if (!copy) return nullptr;
  // ShareRows stores equal rows once, so the full image is laid out again for the upload.
  std::vector<uint32_t> whole(static_cast<size_t>(t.width) * static_cast<size_t>(t.height));
  for (int y = 0; y < t.height; ++y) {
    std::memcpy(whole.data() + static_cast<size_t>(y) * t.width, t.Row(y),
                static_cast<size_t>(t.width) * 4);
  }
  SDL_UpdateTexture(copy, nullptr, whole.data(), t.width * 4);
  band.copies.emplace(texture, copy);
  return copy;
}

// Drops outdated copies; BandTexture makes new ones when next asked. Kept triangles must have run
// before, as DrawTriangles expects the copy to be there.
void SoftwareRenderer::ForgetBandTextures(SDL_Texture* texture) {
  for (BandSdl& band : band_sdl_) {
    if (auto it = band.copies.find(texture); it != band.copies.end()) {
      SDL_DestroyTexture(it->second);
      band.copies.erase(it);
    }
  }
}

// Draws one kept set of triangles into rows [y0, y1) with the renderer of the current thread. The
// whole set is submitted for each band it touches, and the clip rect confines it to the band.
void SoftwareRenderer::DrawTriangles(const Deferred& d, int y0, int y1) {
  BandSdl& band = band_sdl_[static_cast<size_t>(RowPool::Slot())];
  const SDL_Rect cut{d.p.x0, y0, d.p.x1 - d.p.x0, y1 - y0};
  SDL_RenderSetClipRect(band.renderer, &cut);
  const SDL_BlendMode mode = d.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  SDL_Texture* texture = d.texture ? band.copies.at(d.texture) : nullptr;
  if (texture) {
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureScaleMode(texture, d.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  } else {
    SDL_SetRenderDrawBlendMode(band.renderer, mode);
  }
  const Vertex* v = d.vertices.data();
  // SDL reads the interleaved vertices through strides: position, colour and texture coordinates
  // start at the first vertex and advance by sizeof(Vertex).
  SDL_RenderGeometryRaw(band.renderer, texture, &v->x, sizeof(Vertex),
                        reinterpret_cast<const SDL_Color*>(&v->r), sizeof(Vertex), &v->u,
                        sizeof(Vertex), static_cast<int>(d.vertices.size()), d.indices.data(),
                        static_cast<int>(d.indices.size()), sizeof(int));
  // SDL only queues the draw. It must reach the pixels before the next entry of the list writes
  // the same rows directly.
  SDL_RenderFlush(band.renderer);
}

// Replays the kept list, oldest first, within rows [y0, y1). Several threads may run this at once:
// they read the same list but write to separate rows.
void SoftwareRenderer::RunBand(int y0, int y1) {
  auto row_of = [this](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                       static_cast<size_t>(y) * surface_->pitch);
  };
  for (size_t i = 0; i < deferred_count_; ++i) {
    const Deferred& d = deferred_list_[i];
    const int a = std::max(y0, d.p.y0), b = std::min(y1, d.p.y1);
    if (b <= a) continue;
    const size_t n = static_cast<size_t>(d.p.x1 - d.p.x0);
    switch (d.kind) {
      case Deferred::Kind::kDraw:
        DrawRowRange(d.p, d.part, d.xmap.data(), a, b);
        break;
      case Deferred::Kind::kRowFill:
        for (int y = a; y < b; ++y) {
          // Indexed from the top of the draw, not of the band, so a band starting midway still
          // finds its colour.
          pixel_rows::Fill(row_of(y) + d.p.x0, n, d.row_pixel[static_cast<size_t>(y - d.p.y0)]);
        }
        break;
      case Deferred::Kind::kTriangles:
        DrawTriangles(d, a, b);
        break;
      case Deferred::Kind::kUnderlay:
        for (int y = a; y < b; ++y) {
          std::memcpy(row_of(y) + d.p.x0,
                      underlay_.data() + static_cast<size_t>(y) * underlay_w_ + d.p.x0, n * 4);
        }
        break;
    }
  }
}

// Draws rows [ya, yb) of a placed rect, either all of them or the share of one band. Results must
// not depend on where a band starts, so each position is derived from the rect's own origin. xmap
// is read for stretches alone.
void SoftwareRenderer::DrawRowRange(const Placed& p, const Texels::RowRuns* part, const int* xmap,
                                    int ya, int yb) {
  using pixel_rows::Op;
  const RectDraw& r = p.r;
  const bool blend = p.blend;
  auto row_of = [this](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                       static_cast<size_t>(y) * surface_->pitch);
  };
  const int x0 = p.x0, x1 = p.x1;
  const size_t n = static_cast<size_t>(x1 - x0);
  if (!r.src) {
    for (int y = ya; y < yb; ++y) {
      LandHeldRow(y);
      if (blend) {
        pixel_rows::BlendFill(row_of(y) + x0, n, r.color);
      } else {
        pixel_rows::Fill(row_of(y) + x0, n, r.color);
      }
    }
    return;
  }
  // A white, opaque tint changes nothing, which allows the operations without a multiplication.
  const bool tinted = r.color != 0xFFFFFFFFu;
  if (r.sw == r.w && r.sh == r.h) {
    // 1:1: SDL's per-pixel-alpha blitter when untinted, its generic one when tinted.
    const Op op =
        blend ? (tinted ? Op::kModulateBlend : Op::kBlend) : (tinted ? Op::kModulate : Op::kCopy);
    // The cheaper operation for opaque texels. When it equals op there is nothing to gain, and the
    // row is not split around its solid run.
    const Op solid_op = op == Op::kBlend                                     ? Op::kCopyColour
                        : op == Op::kModulateBlend && (r.color >> 24) == 255 ? Op::kModulate
                                                                             : op;
    using RowRuns = Texels::RowRuns;
    for (int y = ya; y < yb; ++y) {
      const int ty = r.sy + y - r.y;
      // Both tables hold texture columns and differ just in the row they start from. Column c
      // lands on pixel c - r.sx + r.x: with r.sx 100 and r.x 20, ink from column 110 starts at
      // pixel 30.
      const RowRuns& runs = part ? part[ty - r.sy] : r.src->runs[ty];
      int from = x0, to = x1;
      if (blend) {  // only the inked part of the texel row changes anything
        from = std::max(from, runs.ink_first - r.sx + r.x);
        to = std::min(to, runs.ink_last - r.sx + r.x);
        if (to <= from) {
          LandHeldRow(y);
          continue;
        }
      }
      // Shifted so that it is indexed by output x: row_texels[x] is the texel for pixel x.
      const uint32_t* row_texels = r.src->Row(ty) + r.sx - r.x;
      uint32_t* out = row_of(y);
      // Over a run of solid texels a blend only takes their colour (tinted, when the tint is
      // opaque): the same pixels, written as a copy.
      // A run of one texel is one colour drawn, whatever its alpha.
      int u0 = std::clamp(runs.same_first - r.sx + r.x, from, to);
      int u1 = std::clamp(runs.same_last - r.sx + r.x, u0, to);
      // Setting both ends to the end of the row means no such run; the first span then covers
      // everything.
      if (!uniform_runs_ || u1 - u0 < kMinUniformRun) u0 = u1 = to;
      // A solid run blended over a held row (the kept underlay, a backdrop fill) only takes its
      // colour: written as the row lands, in one pass. With a run of one texel that is the run
      // when it is solid, otherwise the solid run of the row.
      bool landed_uniform = false, landed_solid = false;
      if (op == Op::kBlend && lazy_underlay_ && !deferred_) {
        if (u1 > u0) {
          // The run's texels are equal, so testing the first one for full alpha is enough.
          landed_uniform =
              row_texels[u0] >> 24 == 255 && LandRowUnder(y, u0, u1, nullptr, row_texels[u0]);
        } else {
          const int s0 = std::clamp(runs.solid_first - r.sx + r.x, from, to);
          const int s1 = std::clamp(runs.solid_last - r.sx + r.x, s0, to);
          landed_solid = s1 > s0 && LandRowUnder(y, s0, s1, row_texels, 0);
        }
      }
      // If neither shortcut wrote the row, the backdrop has to be put down before blending over
      // it.
      if (!landed_uniform && !landed_solid) LandHeldRow(y);
      // Draws [a, b) in up to three pieces around the solid run: 0 to 100 with solid 20 to 80 uses
      // op, solid_op, op. If the solid part already landed with the backdrop it is skipped; there
      // is no one-texel run then, so a single span covers the row and finds the same solid range.
      auto span = [&](int a, int b) {
        if (b <= a) return;
        int s0 = b, s1 = b;
        if (solid_op != op) {
          s0 = std::clamp(runs.solid_first - r.sx + r.x, a, b);
          s1 = std::clamp(runs.solid_last - r.sx + r.x, s0, b);
          if (s1 == s0) s0 = s1 = b;
        }
        pixel_rows::Apply(op, out + a, row_texels + a, static_cast<size_t>(s0 - a), r.color);
        if (s1 > s0) {
          if (!landed_solid) {
            pixel_rows::Apply(solid_op, out + s0, row_texels + s0, static_cast<size_t>(s1 - s0),
                              r.color);
          }
          pixel_rows::Apply(op, out + s1, row_texels + s1, static_cast<size_t>(b - s1), r.color);
        }
      };
      span(from, u0);
      if (u1 > u0) {
        if (!landed_uniform) {
          pixel_rows::ApplyUniform(op, out + u0, static_cast<size_t>(u1 - u0), row_texels[u0],
                                   r.color);
        }
        span(u1, to);
      }
    }
    return;
  }
  // A nearest stretch; blending there is the generic blitter's. Clear texels leave the pixel and
  // solid ones (under an opaque tint) only take their tinted colour: each texel row's ink and
  // solid run, found in the output row through xmap (which only grows), are drawn the cheaper
  // way, to the same pixels.
  const Op op = blend ? Op::kModulateBlend : (tinted ? Op::kModulate : Op::kCopy);
  const Op solid_op = blend && (r.color >> 24) == 255 ? (tinted ? Op::kModulate : Op::kCopy) : op;
  auto out_index = [xmap, &r](int texel_x) {
    // Gives the first output column whose texel is at or past texel_x, or r.w if none is. With
    // xmap 0, 0, 1, 1, texel 1 gives 2 and texel 2 gives 4.
    return static_cast<int>(std::lower_bound(xmap, xmap + r.w, texel_x) - xmap);
  };
  thread_local std::vector<uint32_t> row;  // each thread gathers its own rows
  row.resize(static_cast<size_t>(r.w));
  const uint32_t incy = (static_cast<uint32_t>(r.sh) << 16) / static_cast<uint32_t>(r.h);
  // Starts where stepping from the top of the rect would have arrived, so bands sample the same
  // rows as one pass. For 2 texel rows over 4 pixels, a band starting at the third row gets 81920,
  // which is texel row 1.
  uint32_t posy = incy / 2 + static_cast<uint32_t>(ya - r.y) * incy;
  const uint32_t* last_row = nullptr;
  // Without blending these values stay: the whole row is drawn with op and has no separate solid
  // part.
  int from = 0, to = r.w, s0 = r.w, s1 = r.w;
  bool uniform = false;
  uint32_t uniform_texel = 0;
  for (int y = ya; y < yb; ++y, posy += incy) {
    LandHeldRow(y);
    const int sy = r.sy + static_cast<int>(posy >> 16);
    // Output rows that take the same stored texel row reuse the gathered texels and ranges. Equal
    // rows merged by ShareRows have the same address and count as one.
    if (const uint32_t* texel_row = r.src->Row(sy); texel_row != last_row) {
      last_row = texel_row;
      // Every output pixel takes the same texel (the middle of a nine-slice): drawn as one colour.
      const uint32_t* first = texel_row + xmap[0];
      uniform_texel = *first;
      uniform = uniform_runs_ && r.w >= kMinUniformRun &&
                std::all_of(first + 1, texel_row + xmap[r.w - 1] + 1,
                            [t = uniform_texel](uint32_t texel) { return texel == t; });
      if (!uniform) pixel_rows::Gather(row.data(), texel_row, xmap, row.size());
      if (blend && !uniform) {
        const Texels::RowRuns& runs = r.src->runs[sy];
        from = out_index(runs.ink_first);
        // A clear texel row ends up with to equal to from and is skipped below.
        to = std::max(from, out_index(runs.ink_last));
        s0 = s1 = to;
        if (solid_op != op && runs.solid_last > runs.solid_first) {
          s0 = std::clamp(out_index(runs.solid_first), from, to);
          s1 = std::clamp(out_index(runs.solid_last), s0, to);
          if (s1 == s0) s0 = s1 = to;
        }
      }
    }
    if (uniform) {
      pixel_rows::ApplyUniform(op, row_of(y) + r.x, static_cast<size_t>(r.w), uniform_texel,
                               r.color);
      continue;
    }
    if (to <= from) continue;
    uint32_t* out = row_of(y) + r.x;
    pixel_rows::Apply(op, out + from, row.data() + from, static_cast<size_t>(s0 - from), r.color);
    if (s1 > s0) {
      pixel_rows::Apply(solid_op, out + s0, row.data() + s0, static_cast<size_t>(s1 - s0), r.color);
      pixel_rows::Apply(op, out + s1, row.data() + s1, static_cast<size_t>(to - s1), r.color);
    }
  }
}

// Splits a batch into rects drawn here and triangles for DeferTriangles or SDL, preserving the
// order of drawing. Of 15 indices where the second and third triangles form a rect, 0 to 3 are
// handed over first, 3 to 9 are drawn here, and 9 to 15 go as the remainder.
void SoftwareRenderer::SubmitBatch(SDL_Texture* texture, const Vertex* v, size_t vertex_count,
                                   const int* indices, size_t index_count, bool blend,
                                   bool nearest) {
  const Texels* src = nullptr;
  if (texture) {
    auto it = texels_.find(texture);
    if (it != texels_.end()) src = &it->second;
  }
  if (!direct_ || (texture && !src) || SDL_MUSTLOCK(surface_) ||
      surface_->format->format != SDL_PIXELFORMAT_ARGB8888) {
    // SDL draws the whole batch here, so everything held or kept has to be in the surface first.
    LandAll();
    SubmitToSdl(texture, v, vertex_count, indices, index_count, blend, nearest);
    return;
  }
  size_t handed = 0;  // indices before this were drawn, here or by SDL
  bool settled = false;
  for (size_t i = 0; i + 6 <= index_count;) {
    RectDraw r;
    if (!MatchRect(src, v, indices + i, nearest, r)) {
      i += 3;
      continue;
    }
    // The triangles skipped since the last rect come before this one in drawing order, so they are
    // dropped as invisible, kept, or given to SDL now.
    if (handed < i && !OutsideClip(v, indices + handed, i - handed) &&
        !DeferTriangles(texture, v, vertex_count, indices + handed, i - handed, blend, nearest)) {
      RunDeferred();
      LandRowsUnder(v, indices + handed, i - handed);
      SubmitToSdl(texture, v, vertex_count, indices + handed, i - handed, blend, nearest);
      // SDL has a queued draw again, which must be flushed before pixels are written directly.
      settled = false;
    }
    if (!settled) {
      SDL_RenderFlush(renderer());  // what SDL has queued lands first
      settled = true;
    }
    if (!blend && Holdable(r)) {
      const Rect clip = ClipPixels();
      const int x0 = std::max(r.x, static_cast<int>(clip.xMin()));
      const int x1 = std::min(r.x + r.w, static_cast<int>(clip.xMax()));
      const int y0 = std::max(r.y, static_cast<int>(clip.yMin()));
      const int y1 = std::min(r.y + r.h, static_cast<int>(clip.yMax()));
      if (x1 > x0 && y1 > y0) {
        Hold(x0, y0, x1, y1);
        held_.src = r.src;
        // Moves the texel start by what the clip cut off: a rect at x -8 with the clip at 0 starts
        // 8 texels further in.
        held_.sx = r.sx + (x0 - r.x);
        held_.sy = r.sy + (y0 - r.y);
        held_.color = r.color;
        if (!r.src) {  // a plain fill: one pixel for every row
          held_.row_pixel.assign(static_cast<size_t>(y1 - y0), r.color);
        }
      }
    } else {
      DrawMatched(r, blend);
    }
    i += 6;
    handed = i;
  }
  // Whatever follows the last rect gets the same treatment, including a tail too short to form a
  // pair.
  if (handed < index_count && !OutsideClip(v, indices + handed, index_count - handed) &&
      !DeferTriangles(texture, v, vertex_count, indices + handed, index_count - handed, blend,
                      nearest)) {
    RunDeferred();
    LandRowsUnder(v, indices + handed, index_count - handed);
    SubmitToSdl(texture, v, vertex_count, indices + handed, index_count - handed, blend, nearest);
  }
}

// Saves a part of the surface to underlay_, or with restore puts it back. Landing comes first so
// that a save sees finished pixels and a restore is not overwritten by older draws. False when the
// surface cannot be written directly, or when nothing was saved at its present size.
bool SoftwareRenderer::CopyUnderlay(const Rect& output_rect, bool restore) {
  LandAll();
  if (!BeginDirect()) return false;
  const int w = surface_->w, h = surface_->h;
  if (underlay_w_ != w || underlay_h_ != h) {
    if (restore) {
      SDL_UnlockSurface(surface_);
      return false;
    }
    // The copy is as large as the whole surface, so a pixel has the same x and y in both.
    underlay_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    underlay_w_ = w;
    underlay_h_ = h;
  }
  const int x0 = std::max(0, static_cast<int>(output_rect.xMin()));
  const int y0 = std::max(0, static_cast<int>(output_rect.yMin()));
  const int x1 = std::min(w, static_cast<int>(output_rect.xMax()));
  const int y1 = std::min(h, static_cast<int>(output_rect.yMax()));
  // A restore can be put off like a draw: as an entry of the kept list, or below as a held rect
  // whose rows are copied when needed. A save needs the pixels now.
  if (restore && deferred_ && x1 > x0 && y1 > y0) {
    SDL_UnlockSurface(surface_);
    Defer(Deferred::Kind::kUnderlay, x0, y0, x1, y1);
    return true;
  }
  if (restore && lazy_underlay_ && hold_ && x1 > x0 && y1 > y0) {
    SDL_UnlockSurface(surface_);
    Hold(x0, y0, x1, y1);
    held_.kept = underlay_.data();
    // Counted in pixels, unlike the surface's pitch, which is in bytes.
    held_.kept_pitch = static_cast<size_t>(w);
    return true;
  }
  auto* base = static_cast<uint8_t*>(surface_->pixels);
  const size_t bytes = x1 > x0 ? static_cast<size_t>(x1 - x0) * 4 : 0;
  auto copy_rows = [&](int a, int b) {
    for (int y = a; y < b; ++y) {
      uint8_t* out = base + static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch) +
                     static_cast<size_t>(x0) * 4;
      uint32_t* kept = underlay_.data() + static_cast<size_t>(y) * static_cast<size_t>(w) + x0;
      if (restore) {
        std::memcpy(out, kept, bytes);
      } else {
        std::memcpy(kept, out, bytes);
      }
    }
  };
  if (bytes > 0 && y1 > y0) {
    const int bands = (y1 - y0 + kBandRows - 1) / kBandRows;
    if (static_cast<int64_t>(bytes / 4) * (y1 - y0) < kMinSharedPixels) {
      copy_rows(y0, y1);
    } else {
      // The bands cover separate rows, so they can be copied in parallel. They must be finished
      // when Run returns, as the surface is unlocked after that.
      RowPool::Get().Run(bands, [&](int k) {
        copy_rows(y0 + k * kBandRows, std::min(y1, y0 + (k + 1) * kBandRows));
      });
    }
  }
  SDL_UnlockSurface(surface_);
  return true;
}

// Reads back one pixel, or clear for a position outside the surface. Pending work is finished
// first, which makes this costly in the middle of a frame.
Color SoftwareRenderer::PixelAt(int x, int y) {
  if (!renderer() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
  Flush();
  LandAll();
  SDL_RenderFlush(renderer());
  SDL_LockSurface(surface_);
  const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  uint32_t pixel = 0;
  std::memcpy(&pixel, p, 4);
  uint8_t r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  Color c = Color::FromBytes(r, g, b, a);
  SDL_UnlockSurface(surface_);
  return c;
}

}  // namespace qv
