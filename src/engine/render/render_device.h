#pragma once
// Draws the UI in canvas units onto an SDL renderer. The canvas (1080x1920 unless told otherwise)
// is fitted into the output with black bars where the aspect differs. Subclasses own the output:
// a window (WindowRenderer) or an offscreen surface (SoftwareRenderer). Main thread only.
//
// A frame is BeginFrame, draw calls in back-to-front order, then SavePng if wanted, then EndFrame.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/render_commands.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"
#include "engine/util/math_types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qv {

class DamageTracker;

class RenderDevice {
 public:
  static constexpr Vector2 kReferenceCanvas{1080, 1920};

  virtual ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Clears bars to black and the canvas to clear_color; resets the clip stack.
  void BeginFrame(Color clear_color = Color::black());
  // The same for a rect of whole output pixels only: drawing is kept inside it and the pixels
  // outside stay as the frame before left them.
  void BeginPartialFrame(Color clear_color, const Rect& output_rect);
  // Within a partial frame, moves on to another rect of whole output pixels: it is cleared, and
  // what is drawn from here on is kept inside it (the clip stack starts empty again).
  void NextPartialRect(const Rect& output_rect);
  // Output size, viewport and scale as the renderer has them now (frames begin with this).
  void RefreshGeometry();

  // With damage tracking on (see damage_tracker.h) the UI renderer redraws only what changed
  // since the last frame it drew on this device, and nothing when nothing did.
  void SetDamageTracking(bool on);
  DamageTracker* damageTracker() const { return tracker_.get(); }
  // Whether the last frame the UI renderer made here drew anything; false means nothing changed
  // and the output still holds the frame before (a frame loop may skip presenting it).
  bool frameChanged() const { return frame_changed_; }
  void NoteFrameChanged(bool changed) { frame_changed_ = changed; }
  // Canvas bounds of what an image draw covers, its padding included.
  Rect ImageBounds(const ImageDraw& cmd) const;
  // Whether a draw gives the same pixels wherever a clip cuts it (false: stretched pictures,
  // which are sampled from the part left after the cut).
  bool ClipExact(const ImageDraw& cmd);
  bool ClipExact(const TextureDraw& cmd);
  // Counts stretches drawn the slow way because they were new: drawn again, they come from a
  // kept picture, whose pixels may differ by a rounding step.
  uint64_t firstStretches() const { return first_stretches_; }
  // Shows the frame (window) or finishes it in the surface (software).
  virtual void EndFrame() = 0;
  // A kept picture of the output (what lies under a dialog's dimmer), for devices that can read
  // and write their pixels: SaveUnderlay copies the current partial frame's rect (the whole
  // output outside one) into it as drawn so far; RestoreUnderlay writes the kept picture back
  // where the output rect meets that rect, and leaves the rest of it as the frame before left it
  // (not cleared). False: not kept here.
  virtual bool KeepsUnderlay() const { return false; }
  bool SaveUnderlay();
  bool RestoreUnderlay(const Rect& output_rect);

  void DrawImage(const ImageDraw& cmd);
  void DrawTexture(const TextureDraw& cmd);
  void DrawText(const TextLayout& layout, const TextDraw& cmd);
  // Draws a mesh built with TextLayout::BuildMesh (mesh effects already applied); cmd.origin and
  // cmd.color are not used, the rest is.
  void DrawTextMesh(const TextMesh& mesh, const TextDraw& cmd);
  void DrawLine(const LineDraw& cmd);
  // Particles: one quad per instance with the whole sprite (nullptr: plain colour).
  void DrawQuads(const Sprite* sprite, const QuadInstance* quads, size_t count);

  // Rect masks: drawing is limited to the intersection of every pushed rect.
  void PushClip(const Rect& canvas_rect);
  void PopClip();

  // The output as it is now (bars included).
  bool SavePng(const std::string& path);
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

  Vector2 canvasSize() const { return canvas_; }
  Vector2 outputSize() const { return output_; }
  // Where the canvas sits in the output, in pixels, and how many pixels one canvas unit is.
  Rect viewport() const { return viewport_; }
  float scale() const { return scale_; }
  Vector2 CanvasToOutput(Vector2 p) const;
  Vector2 OutputToCanvas(Vector2 p) const;
  // Draw calls handed to SDL this frame (batching statistics).
  int drawCalls() const { return draw_calls_; }

 protected:
  RenderDevice(SDL_Renderer* renderer, Vector2 canvas_size);
  void ReleaseRenderer();  // subclasses call this before destroying their renderer
  SDL_Renderer* renderer() const { return renderer_; }
  // Where frames are drawn when it is not the renderer's own output (a kept window picture).
  void SetFrameTarget(SDL_Texture* target) { frame_target_ = target; }
  SDL_Texture* frameTarget() const { return frame_target_; }
  // Called before every frame: a device may (re)make its output here; true when what it showed
  // is lost, so the next frame is drawn whole.
  virtual bool PrepareOutput() { return false; }
  void Flush();
  // The current clip in output pixels (inside the damaged rect of a partial frame).
  Rect ClipPixels() const;
  // The same without the damaged rect: what a whole frame would clip to.
  Rect ClipPixelsWhole() const;
  // Fills the whole-pixel output rect with the rows of an opaque texture that has one colour
  // per row, each output row taking the texel row under its centre (what a nearest-sampled
  // stretch draws), tinted. Devices that can write their pixels directly do it at the speed of a
  // clear; false leaves it to the usual path.
  virtual bool FillRows(const Rect& /*output_rect*/, const Texture& /*texture*/, Color /*tint*/) {
    return false;
  }
  // Whether linear stretches are kept at their output size and blended 1:1 on later frames.
  // Worth it where a filtered stretch costs far more than a copy (the software rasteriser).
  virtual bool CachesStretches() const { return false; }

  // One batch vertex in output pixels, laid out as SDL's geometry call reads it.
  struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
  };
  // Draws a batch of triangles (indices into v). The base hands it all to SDL; a device that
  // writes its pixels may draw what it can itself, in order, and hand SDL the rest through
  // SubmitToSdl. The clip is the batch's.
  virtual void SubmitBatch(SDL_Texture* texture, const Vertex* v, size_t vertex_count,
                           const int* indices, size_t index_count, bool blend, bool nearest);
  void SubmitToSdl(SDL_Texture* texture, const Vertex* v, size_t vertex_count, const int* indices,
                   size_t index_count, bool blend, bool nearest);
  // A draw a device handed to SDL some other way (counted in drawCalls).
  void CountSdlDraw() { ++draw_calls_; }
  // A texture's texels in the target's format (ARGB8888), on each upload; a kept stretch's, once
  // it is drawn, while it is the render target. Devices that draw themselves keep a copy.
  virtual void TexelsChanged(SDL_Texture* /*texture*/, const uint8_t* /*argb*/, int /*w*/,
                             int /*h*/) {}
  virtual void TargetDrawn(SDL_Texture* /*target*/, int /*w*/, int /*h*/) {}
  virtual void TextureGone(SDL_Texture* /*texture*/) {}
  // Lands draws a device holds back, before the output is read or a new frame starts.
  virtual void LandDeferred() {}
  // Copies the whole-pixel output rect between the output and the kept underlay picture.
  virtual bool CopyUnderlay(const Rect& /*output_rect*/, bool /*restore*/) { return false; }

 private:
  void DestroyTexture(SDL_Texture* texture);
  struct DeviceTexture {
    SDL_Texture* handle = nullptr;
    uint32_t version = 0;
    int width = 0, height = 0;
    std::weak_ptr<const Texture> owner;
    // Found once per upload: no texel with alpha (drawn without blending), neighbouring texels
    // that differ by no more than a step or two (a nearest-sampled stretch looks the same as a
    // filtered one), every texel the same (drawn as a plain fill).
    bool opaque = false;
    bool smooth = false;
    bool uniform = false;
    bool rows_uniform = false;  // one colour per row: a vertical gradient
    // The last nine-slice asked about (sprite rect and borders, texels) and whether its middle
    // bands repeat one column and one row, so stretching them needs no filtering.
    mutable int slice_key[8] = {-1};
    mutable bool slice_cols_repeat = false, slice_rows_repeat = false;
    Color texel;  // the colour of a uniform texture
  };

  SDL_Texture* Upload(const Texture& texture, const DeviceTexture** info = nullptr);
  void ClearNow();
  // An output rect widened to whole pixels and cut to the output.
  Rect WholePixels(const Rect& output_rect) const;
  void PurgeTextures();
  // Appends a triangle list; canvas-space positions are mapped through m to output pixels.
  // `snap` rounds the output positions to whole pixels: the software rasteriser leaves a hairline
  // between triangles that share an edge at a fractional position (nine-slice rows and columns).
  // `blend` false overwrites the target (opaque texels and colour); `nearest` samples the nearest
  // texel. Both are batch state: a change starts a new batch.
  void Emit(SDL_Texture* texture, const Affine2& m, const Vector2* pos, const Vector2* uv,
            const Color* color, size_t vertex_count, const int* indices, size_t index_count,
            bool snap = false, bool blend = true, bool nearest = false);
  void EmitQuad(SDL_Texture* texture, const Affine2& m, const Vector2 (&pos)[4],
                const Vector2 (&uv)[4], const Color (&color)[4], bool blend = true,
                bool nearest = false);
  // Whether a quad of canvas rect `r` drawn through m lands on whole texels at 1:1 (texel size
  // tw x th of the sampled region).
  bool IsOneToOne(const Affine2& m, const Rect& r, float tw, float th) const;
  void ApplyClip();
  Affine2 ImageTransform(const Rect& rect, float rotation, Vector2 pivot,
                         const Affine2& transform) const;
  void DrawSliced(const ImageDraw& cmd, SDL_Texture* tex, const Affine2& m, const Rect& outer,
                  bool blend, const DeviceTexture& info);
  // Drops the pending clear when an opaque rect drawn through m hides the whole output.
  void SkipClearIfCovered(const Affine2& m, const Rect& r);
  void DrawFilled(const ImageDraw& cmd, SDL_Texture* tex, const Affine2& m, const Rect& outer,
                  const Rect& uv);
  void DrawGlyphs(const TextMesh& mesh, const Affine2& m, Vector2 offset, const Color* tint,
                  float alpha);
  // Draws a filtered stretch of `texture` (triangles through translation m, snapped to whole
  // pixels) from a picture of it at its output size, made on first use with the same stretch;
  // the tint and blending are applied as it is copied out, as SDL does after stretching. False
  // when the draw is not worth or not safe to keep (partly clipped, too big): draw as usual.
  bool DrawStretchCached(SDL_Texture* tex, const Texture& texture, const Affine2& m,
                         const Vector2* pos, const Vector2* uv, size_t vertex_count,
                         const int* indices, size_t index_count, Color tint, bool blend, bool snap);
  void TrimStretchCache(size_t budget);

  SDL_Renderer* renderer_;
  SDL_Texture* frame_target_ = nullptr;
  std::unique_ptr<DamageTracker> tracker_;
  bool frame_changed_ = true;
  uint64_t first_stretches_ = 0;
  // A partial frame's rect in output pixels (empty: the whole output).
  Rect damage_;
  bool partial_ = false;
  Vector2 canvas_;
  Vector2 output_;
  Rect viewport_;
  float scale_ = 1;
  std::vector<Rect> clips_;
  bool clip_empty_ = false;
  int draw_calls_ = 0;
  int frames_ = 0;

  // The frame's clear waits for the first draw, which can make it unnecessary (an opaque picture
  // over the whole output).
  bool clear_pending_ = false;
  Color clear_color_;
  SDL_Texture* batch_texture_ = nullptr;
  bool batch_blend_ = true;
  bool batch_nearest_ = false;
  std::vector<Vertex> batch_vertices_;
  std::vector<int> batch_indices_;
  std::unordered_map<uint64_t, DeviceTexture> textures_;
  std::vector<uint8_t> upload_scratch_;

  // Stretched pictures, most recently drawn first; the key holds the texture id and version,
  // the output size and the geometry, so new texels never hit an old picture.
  struct Stretched {
    std::string key;
    uint64_t texture_id = 0;
    uint32_t version = 0;
    SDL_Texture* handle = nullptr;
    size_t bytes = 0;
  };
  std::list<Stretched> stretched_;
  std::unordered_map<std::string, std::list<Stretched>::iterator> stretched_index_;
  size_t stretched_bytes_ = 0;
  // Keys drawn once so far: a stretch is kept from its second draw, so a size that changes every
  // frame (a tween) never pays for making pictures it will not use again.
  std::unordered_set<size_t> stretched_once_;
  std::string key_scratch_;
};

}  // namespace qv
