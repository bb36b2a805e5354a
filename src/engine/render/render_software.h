#pragma once
// Offscreen rendering into a memory surface with SDL's software renderer: no display, no GPU. Used
// for headless screenshots and for the render tests.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/row_pool.h"

struct SDL_Surface;

namespace qv {

class SoftwareRenderer : public RenderDevice {
 public:
  // An output of width x height pixels showing the canvas (letterboxed when the aspects differ).
  // Nothing when the surface or renderer cannot be made.
  static std::unique_ptr<SoftwareRenderer> Create(int width, int height,
                                                  Vector2 canvas_size = kReferenceCanvas);
  ~SoftwareRenderer() override;

  void EndFrame() override;
  // The output pixel (straight RGBA) after everything drawn so far.
  Color PixelAt(int x, int y);
  // On (the default), axis-aligned quads (fills, copies, blends, nearest stretches, glyphs) and
  // gradients are written straight into the surface by the device's own row loops; off leaves
  // every draw to SDL's blitters, which the direct paths must match pixel for pixel.
  void SetDirectPixels(bool on) { direct_ = on; }
  // On (the default), filtered stretches (nine-slice buttons, scaled pictures) are kept at their
  // output size and copied 1:1 on later frames; off stretches them on every draw.
  void SetStretchCache(bool on) { stretch_cache_ = on; }
  // On (the default), large opaque rects are held back and written row by row as later draws
  // reach them (see Held); off writes them at once. The pixels are the same either way.
  void SetHoldOpaque(bool on) {
    LandHeld();
    hold_ = on;
  }
  // On (the default), runs of one texel repeated (flat panel insides, the middle of a stretched
  // nine-slice) are drawn as one colour filled or blended; off draws them texel by texel. The
  // pixels are the same either way.
  void SetUniformRuns(bool on) { uniform_runs_ = on; }
  // On (the default), a picture cut from a larger texture (a large glyph from its atlas page) is
  // blended over the runs of its own texels, not of the page's whole rows. Same pixels.
  void SetGlyphInk(bool on) { glyph_ink_ = on; }
  // On, the kept underlay is put back row by row as later draws reach it (see Held), and solid
  // runs blended over a held row are written with it; off (the default: measured no faster over
  // the game's dialogs, slower over the wallpaper shop) copies the underlay back at once and
  // blends over held rows once they are written. The pixels are the same either way.
  void SetLazyUnderlay(bool on) {
    LandHeld();
    lazy_underlay_ = on;
  }
  // On (the default where the row pool has more than one thread), what this device draws itself
  // and SDL's single triangles are kept until something needs the pixels (the end of the frame,
  // another draw left to SDL, a read, a change of texels) and then drawn band by band, the bands
  // shared among the row pool's threads. Holding opaque rects and the lazy underlay do nothing
  // then. Off draws each at once (faster on one thread). The pixels are the same either way.
  void SetDeferred(bool on) {
    LandAll();
    deferred_ = on;
  }

 protected:
  bool FillRows(const Rect& output_rect, const Texture& texture, Color tint) override;
  bool CachesStretches() const override { return stretch_cache_; }
  void SubmitBatch(SDL_Texture* texture, const Vertex* v, size_t vertex_count, const int* indices,
                   size_t index_count, bool blend, bool nearest) override;
  void TexelsChanged(SDL_Texture* texture, const uint8_t* argb, int w, int h) override;
  void TargetDrawn(SDL_Texture* target, int w, int h) override;
  void TextureGone(SDL_Texture* texture) override;
  void LandDeferred() override { LandAll(); }
  bool KeepsUnderlay() const override { return direct_; }
  bool CopyUnderlay(const Rect& output_rect, bool restore) override;

 private:
  struct Texels {
    // Rows equal to the one above share its pixels (the middle band of a kept nine-slice), so
    // drawing them reads the same few rows again instead of streaming the whole picture.
    std::vector<uint32_t> pixels;
    std::vector<size_t> rows;  // where each row starts in pixels
    int width = 0, height = 0;
    const uint32_t* Row(int y) const { return pixels.data() + rows[static_cast<size_t>(y)]; }
    void ShareRows();
    // Per row: the texels from the first to the last with any alpha (ink_first == ink_last:
    // none), as blending leaves the pixels under the others as they are; the longest run of
    // texels without alpha (solid_first == solid_last: none worth it), whose blend only takes
    // their colour, cheaper done as a copy; the longest run of one texel repeated (same_first ==
    // same_last: none worth it), a flat panel's inside, drawn as one colour.
    struct RowRuns {
      int ink_first = 0, ink_last = 0;
      int solid_first = 0, solid_last = 0;
      int same_first = 0, same_last = 0;
    };
    std::vector<RowRuns> runs;
    static RowRuns ScanRow(const uint32_t* row, int x0, int x1);
    void FindInk();
    // The runs of the rows of a part of the texels (a glyph in an atlas page), in texel columns,
    // found on first use and kept until the texels change.
    const RowRuns* PartRuns(int sx, int sy, int sw, int sh) const;
    mutable std::unordered_map<uint64_t, std::vector<RowRuns>> part_runs;
  };

  SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer, Vector2 canvas_size);
  // Runs what SDL has queued and locks the surface for writing; false when it cannot be written.
  bool BeginDirect();
  // One axis-aligned rect of one colour, in whole output pixels, as SDL's software path draws
  // it: a fill (no texels) or a copy of the texel rect (sx, sy, sw, sh), stretched when sizes
  // differ; `color` tints it (ARGB bytes).
  struct RectDraw {
    const Texels* src = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    uint32_t color = 0;
  };
  // Whether the two triangles idx[0..5] make such a rect that this device draws the way SDL
  // would (not a filtered stretch; a clipped nearest one is cut as SDL cuts it).
  bool MatchRect(const Texels* src, const Vertex* v, const int* idx, bool nearest,
                 RectDraw& out) const;
  // Whether the two triangles idx[0..5] make an axis-aligned rect of one colour, as SDL's
  // software path sees it: its corners, a and c on the diagonal the triangles share.
  struct RectCorners {
    const Vertex *a, *b, *c, *d;
  };
  static bool RectPair(const Vertex* v, const int* idx, RectCorners& out);
  void DrawMatched(const RectDraw& r, bool blend);
  struct Placed {
    RectDraw r;
    bool blend = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the output pixels it covers, in the clip
  };
  // The runs of a 1:1 draw's texel rows when its texels are a part of a wider texture.
  const Texels::RowRuns* PartOf(const RectDraw& r) const;
  // Rows [ya, yb) of a placed draw; xmap: a nearest stretch's texel columns.
  void DrawRowRange(const Placed& p, const Texels::RowRuns* part, const int* xmap, int ya, int yb);

  // A draw kept for its band (see SetDeferred).
  struct Deferred {
    enum class Kind { kDraw, kRowFill, kUnderlay, kTriangles } kind = Kind::kDraw;
    Placed p;  // the pixels covered (and for kDraw the draw)
    const Texels::RowRuns* part = nullptr;
    std::vector<int> xmap;            // a nearest stretch's texel columns
    std::vector<uint32_t> row_pixel;  // a row fill: one pixel per row from p.y0
    // kTriangles: triangles SDL draws one by one (no rect among them), inside the clip p.
    SDL_Texture* texture = nullptr;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    bool blend = false, nearest = false;
  };
  // Whether SDL would draw all of indices[0..count) as single triangles: none of its pairs make
  // an axis-aligned rect of one colour (which SDL turns into a fill or a copy, and cuts to the
  // clip in its own way).
  static bool OnlyTriangles(const Vertex* v, const int* indices, size_t count);
  // Whether triangles lie wholly outside the clip, where SDL draws none of their pixels.
  bool OutsideClip(const Vertex* v, const int* indices, size_t count) const;
  // Keeps SDL's triangles for the bands; false when they must be drawn at once.
  bool DeferTriangles(SDL_Texture* texture, const Vertex* v, size_t vertex_count,
                      const int* indices, size_t count, bool blend, bool nearest);
  // SDL's own renderer for each of the row pool's threads, over the same pixels, with its
  // copies of the textures its triangles read: SDL's triangles cut to a band are the pixels of
  // the band in the whole draw.
  struct BandSdl {
    SDL_Surface* view = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<SDL_Texture*, SDL_Texture*> copies;
  };
  std::vector<BandSdl> band_sdl_;
  // Makes the renderers of the first `threads` slots; false when SDL cannot.
  bool PrepareBands(int threads);
  // The thread's copy of a texture (made on the caller's thread before the bands run).
  SDL_Texture* BandTexture(BandSdl& band, SDL_Texture* texture);
  void ForgetBandTextures(SDL_Texture* texture);
  void DrawTriangles(const Deferred& d, int y0, int y1);
  Deferred& Defer(Deferred::Kind kind, int x0, int y0, int x1, int y1);
  // Draws everything kept, band by band.
  void RunDeferred();
  void RunBand(int y0, int y1);
  void LandAll() {
    LandHeld();
    RunDeferred();
  }
  // Cuts a nearest stretch to the clip the way SDL does before it samples.
  static void ClipStretch(const Rect& clip, RectDraw& r);

  // A large opaque rect (a gradient backdrop, a full-screen picture) is held back: each of its
  // rows is written just before a later draw touches that row, so blending over it finds the row
  // in the cache instead of reading it back from memory, and rows a later opaque rect covers are
  // never written at all.
  struct Held {
    bool on = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<uint32_t> row_pixel;  // a fill: one pixel per row from y0
    const Texels* src = nullptr;      // a copy: texels from (sx, sy), tinted by color
    int sx = 0, sy = 0;
    const uint32_t* kept = nullptr;  // the kept underlay put back: its pixels at the same place
    size_t kept_pitch = 0;
    uint32_t color = 0xFFFFFFFFu;
    std::vector<uint8_t> written;  // per row from y0
    int unwritten = 0;
  };
  void LandHeldRow(int y) {
    if (held_.on && y >= held_.y0 && y < held_.y1 && !held_.written[y - held_.y0]) WriteHeldRow(y);
  }
  void WriteHeldRow(int y);
  // Lands a held row of the kept underlay or of a fill together with a run [a, b) of solid texels
  // blended over it (which keeps the held pixels' alpha): one pass instead of two. The texels
  // are texels[a..b) (output columns), or `texel` throughout when texels is null. False when the
  // row is not such a held row or the run is not inside it.
  bool LandRowUnder(int y, int a, int b, const uint32_t* texels, uint32_t texel);
  void LandHeldRows(int y0, int y1);
  void LandHeld() { LandHeldRows(INT32_MIN, INT32_MAX); }
  // Starts holding the unclipped rect's part inside the clip; a held rect it covers is dropped.
  void Hold(int x0, int y0, int x1, int y1);
  bool Covers(int x0, int y0, int x1, int y1) const;
  // Whether r (a matched unblended rect) is worth holding back.
  bool Holdable(const RectDraw& r) const;
  // Lands the held rows an SDL draw of these triangles could touch (their bounds in the clip).
  void LandRowsUnder(const Vertex* v, const int* indices, size_t index_count);

  SDL_Surface* surface_;
  Held held_;
  bool hold_ = true;
  bool direct_ = true;
  bool stretch_cache_ = true;
  bool uniform_runs_ = true;
  bool glyph_ink_ = true;
  bool lazy_underlay_ = false;
  bool deferred_ = RowPool::DefaultThreads() > 1;
  std::vector<Deferred> deferred_list_;  // the first deferred_count_ are this frame's
  size_t deferred_count_ = 0;
  std::unordered_map<SDL_Texture*, Texels> texels_;
  std::vector<uint32_t> underlay_;  // the kept underlay, surface-sized
  int underlay_w_ = 0, underlay_h_ = 0;
  std::vector<int> xmap_;  // a nearest stretch's texel column for each output column
};

}  // namespace qv
