/*
 * Turns drawing commands given in canvas units into batched triangles for an SDL renderer. A frame
 * starts by fitting the canvas into the output and recording a clear; the draw methods then build
 * a transform, upload the texture if its texels changed and append vertices in output pixels to
 * the current batch. Flush performs the recorded clear and submits the batch, so it has to run
 * before anything the batched vertices rely on changes: the clip, the render target, or the texels
 * of the batch's texture. Beside the uploaded textures the device keeps ready-made stretched
 * pictures, which are dropped when their source is gone or has new texels.
 */
#include "engine/render/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/damage_tracker.h"
#include "engine/render/font_glyph_cache.h"
#include "engine/render/png_writer.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// Emit starts a new batch before a command that would pass this limit, which is 2048 quads of four
// vertices. A single command with more vertices than this still goes out, in a batch of its own.
constexpr size_t kMaxBatchVertices = 8192;
// Counted in BeginPartialFrame. It is also the window in which a stretch has to be asked for twice
// before DrawStretchCached keeps it, because the purge forgets the first requests.
constexpr int kPurgeEveryFrames = 120;
// Memory for kept stretches (a 1080-wide screen of buttons and panels is a few MB); one
// picture may take a quarter of it.
constexpr size_t kStretchCacheBytes = 48u << 20;

// Clamping comes first so that values above 1 do not wrap in the cast. Opacity is tested as
// Byte(alpha) == 255 elsewhere, so an alpha of 0.999 (254.7, rounded to 255) counts as opaque
// while 0.99 (252) does not.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Rects that do not meet give a zero size, never a negative one: spans 0..10 and 20..30 start at
// 20 with width 0. ApplyClip relies on this to recognise an empty clip.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

// The comparison is exact on purpose of the shortcuts behind it: a matrix with even a tiny scale
// error or a leftover sine goes down the general path.
bool IsTranslation(const Affine2& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1; }

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, Vector2 canvas_size)
    : renderer_(renderer), canvas_(canvas_size) {
  // RefreshGeometry divides by the canvas size, so a size that is zero or negative is replaced
  // here once and need not be checked again.
  if (canvas_.x <= 0 || canvas_.y <= 0) canvas_ = kReferenceCanvas;
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Room for 256 quads, at four vertices and six indices each, before the vectors have to grow.
  batch_vertices_.reserve(1024);
  batch_indices_.reserve(1536);
}

RenderDevice::~RenderDevice() { ReleaseRenderer(); }

// Has to run while the SDL renderer still exists, since SDL frees a renderer's textures together
// with it and the handles kept here would dangle. Afterwards renderer_ is null and the draw
// methods return at once; a second call, such as the destructor's, finds nothing left to release.
void RenderDevice::ReleaseRenderer() {
  for (auto& [id, tex] : textures_) {
    if (tex.handle) DestroyTexture(tex.handle);
  }
  textures_.clear();
  TrimStretchCache(0);
  batch_vertices_.clear();
  batch_indices_.clear();
  batch_texture_ = nullptr;
  renderer_ = nullptr;
}

// One scale serves both axes, so the picture is never distorted; the viewport corner adds the
// width of the bars. With scale 0.5 and a viewport starting at (0, 240), canvas point (100, 50)
// lands on output pixel (50, 265).
Vector2 RenderDevice::CanvasToOutput(Vector2 p) const {
  return {viewport_.x + p.x * scale_, viewport_.y + p.y * scale_};
}

Vector2 RenderDevice::OutputToCanvas(Vector2 p) const {
  return {(p.x - viewport_.x) / scale_, (p.y - viewport_.y) / scale_};
}

// Fits the whole canvas into the output and centres it. For a 1080x1920 canvas on a 1920x1080
// output the scale is min(1.778, 0.5625) = 0.5625, the viewport is 607.5 rounded to 608 wide and
// 1080 high, and it starts at x = (1920 - 608) / 2 = 656.
void RenderDevice::RefreshGeometry() {
  if (!renderer_) return;
  if (PrepareOutput() && tracker_) tracker_->Reset();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // At least one pixel per side keeps scale_ above zero, which OutputToCanvas divides by.
  output_ = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
  scale_ = std::min(output_.x / canvas_.x, output_.y / canvas_.y);
  // Whole-pixel viewport edges let a canvas position that scales to a whole number stay on a whole
  // output pixel, which IsOneToOne looks for.
  float vw = std::round(canvas_.x * scale_), vh = std::round(canvas_.y * scale_);
  viewport_ = Rect(std::round((output_.x - vw) / 2), std::round((output_.y - vh) / 2), vw, vh);
}

void RenderDevice::BeginFrame(Color clear_color) {
  if (!renderer_) return;
  // Someone else draws this frame: what the tracker remembers no longer matches the output.
  if (tracker_) tracker_->Reset();
  // The empty rect fails the size test in BeginPartialFrame and so stands for the whole output.
  BeginPartialFrame(clear_color, Rect());
}

// Sets up a frame that may touch only output_rect, given in output pixels. What is left in the
// batch is flushed first, since it was laid out and clipped with the geometry that is about to be
// replaced. The clear is only recorded here; the first Flush carries it out unless
// SkipClearIfCovered or RestoreUnderlay withdraws it.
void RenderDevice::BeginPartialFrame(Color clear_color, const Rect& output_rect) {
  if (!renderer_) return;
  Flush();
  LandDeferred();
  if (++frames_ % kPurgeEveryFrames == 0) PurgeTextures();
  RefreshGeometry();
  damage_ = Rect();
  partial_ = false;
  const Rect whole(0, 0, output_.x, output_.y);
  // A rect equal to the whole output is treated as a full frame, so the clear may use
  // SDL_RenderClear and the clip does not need the extra intersection.
  if (output_rect.width > 0 && output_rect.height > 0 && output_rect != whole) {
    damage_ = WholePixels(output_rect);
    partial_ = true;
  }

  clips_.clear();
  draw_calls_ = 0;
  frame_changed_ = true;
  ApplyClip();
  // Set after ApplyClip, which flushes: with the flag already up, that flush would clear at once
  // and no covering image could spare the clear any more.
  clear_pending_ = true;
  clear_color_ = clear_color;
}

// Grows the rect outwards to whole pixels so that partly touched ones are redrawn too, then cuts
// it to the output. A span of 10.2 to 20.7 becomes 10 to 21; one that lies outside the output gets
// size zero.
Rect RenderDevice::WholePixels(const Rect& output_rect) const {
  const float x0 = std::max(0.f, std::floor(output_rect.xMin()));
  const float y0 = std::max(0.f, std::floor(output_rect.yMin()));
  const float x1 = std::min(output_.x, std::ceil(output_rect.xMax()));
  const float y1 = std::min(output_.y, std::ceil(output_rect.yMax()));
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

bool RenderDevice::SaveUnderlay() {
  if (!renderer_ || !KeepsUnderlay()) return false;
  // The flush brings both the recorded clear and the batched drawing into the output before it is
  // copied; otherwise the kept picture would lack them.
  Flush();
  const Rect r = partial_ ? damage_ : Rect(0, 0, output_.x, output_.y);
  return CopyUnderlay(r, /*restore=*/false);
}

// Puts the kept picture back for the part of output_rect that lies inside the current damage rect,
// or inside the whole output in a full frame. False means that nothing was restored and the caller
// has to draw that background itself.
bool RenderDevice::RestoreUnderlay(const Rect& output_rect) {
  if (!renderer_ || !KeepsUnderlay()) return false;
  // The kept picture holds the clear and the bars already.
  const bool pending = clear_pending_;
  // Withdrawn before the flush, which would otherwise carry out the clear that the kept picture
  // makes needless.
  clear_pending_ = false;
  Flush();
  Rect r = partial_ ? damage_ : Rect(0, 0, output_.x, output_.y);
  const Rect want = WholePixels(output_rect);
  const float x0 = std::max(r.xMin(), want.xMin()), y0 = std::max(r.yMin(), want.yMin());
  const float x1 = std::min(r.xMax(), want.xMax()), y1 = std::min(r.yMax(), want.yMax());
  // No pixel to restore counts as success, and the recorded clear stays withdrawn.
  if (x1 <= x0 || y1 <= y0) return true;
  r = Rect(x0, y0, x1 - x0, y1 - y0);
  if (CopyUnderlay(r, /*restore=*/true)) return true;
  // The copy did not happen, so the clear is recorded again for the drawing that has to take its
  // place.
  clear_pending_ = pending;
  return false;
}

// Moves on to another damage rect within the same frame, keeping its geometry and clear colour.
// The flush must come before damage_ changes, because a clear that is still recorded reads damage_
// and belongs to the old rect. Clips left on the stack are dropped, so the caller pushes its own
// again for the new rect.
void RenderDevice::NextPartialRect(const Rect& output_rect) {
  if (!renderer_) return;
  Flush();
  clips_.clear();
  damage_ = WholePixels(output_rect);
  partial_ = true;
  ApplyClip();
  clear_pending_ = true;
}

// Runs while the clip is the viewport (any clip change flushes, and so clears, first).
void RenderDevice::ClearNow() {
  // Lowered first, so that a Flush reached from further down does not enter this method again.
  clear_pending_ = false;
  LandDeferred();  // what the device kept back goes under the clear
  const Color& c = clear_color_;
  const bool bars = viewport_.x > 0 || viewport_.y > 0 || viewport_.width < output_.x ||
                    viewport_.height < output_.y;
  const bool partial = partial_;
  if (!bars && !partial) {
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(renderer_);
    return;
  }
  // A clear colour with alpha below 1 has to replace the old pixels, not mix with them. The mode
  // is left like this, which is fine for later fills because SubmitToSdl sets its own for
  // untextured batches.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (partial) {
    // Clearing ignores the clip; a partial frame fills its rect instead.
    if (damage_.width < 1 || damage_.height < 1) return;
    const SDL_Rect d{static_cast<int>(damage_.x), static_cast<int>(damage_.y),
                     static_cast<int>(damage_.width), static_cast<int>(damage_.height)};
    // The normal clip is cut to the viewport, so the clip is opened to the full damage rect here;
    // without that the damaged part of the bars would not be painted black.
    SDL_RenderSetClipRect(renderer_, &d);
    if (bars) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &d);
    }
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_Rect vp{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
              static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  // Fills the whole viewport and leaves it to the clip to cut the fill to the damage rect in a
  // partial frame.
  SDL_RenderFillRect(renderer_, &vp);
  if (partial) {
    // Returns to the clip the drawing expects. If nothing of it is left the wider clip stays set
    // in SDL, and clip_empty_ keeps drawing out instead.
    const Rect px = ClipPixels();
    if (px.width >= 1 && px.height >= 1) {
      SDL_Rect r{static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.width),
                 static_cast<int>(px.height)};
      SDL_RenderSetClipRect(renderer_, &r);
    }
  }
}

void RenderDevice::SetDamageTracking(bool on) {
  // Switching on twice keeps the existing tracker and what it remembers.
  if (on && !tracker_) tracker_ = std::make_unique<DamageTracker>(*this);
  if (!on) tracker_.reset();
  frame_changed_ = true;
}

// The upright canvas rect that encloses the image with its padding, rotation and transform. The
// padding arithmetic mirrors DrawImage and has to change together with it. For a stretched sprite
// 120 wide with 10 of padding on both sides, drawn 200 wide, the scale is 200 / 100 = 2, so the
// bounds reach 20 further on either side.
Rect RenderDevice::ImageBounds(const ImageDraw& cmd) const {
  Rect outer = cmd.rect;
  if (cmd.sprite && cmd.sprite->IsValid()) {
    const Sprite& s = *cmd.sprite;
    float sx, sy;
    if (cmd.type == ImageType::kSliced && s.HasBorder()) {
      // Sliced padding keeps a fixed size whatever the rect: 100 pixels per unit with a multiplier
      // of 2 gives 2, so 10 pixels of padding take 5 canvas units. The lower limit of 0.01 keeps a
      // zero multiplier from reaching the division.
      float ppu = s.pixelsPerUnit / 100.f * std::max(cmd.pixelsPerUnitMultiplier, 0.01f);
      sx = sy = ppu > 0 ? 1 / ppu : 1;
    } else {
      float lw = s.rect.width - s.padding.left - s.padding.right;
      float lh = s.rect.height - s.padding.top - s.padding.bottom;
      sx = lw > 0 ? cmd.rect.width / lw : 0;
      sy = lh > 0 ? cmd.rect.height / lh : 0;
    }
    outer = Rect(cmd.rect.x - s.padding.left * sx, cmd.rect.y - s.padding.top * sy,
                 cmd.rect.width + (s.padding.left + s.padding.right) * sx,
                 cmd.rect.height + (s.padding.top + s.padding.bottom) * sy);
  }
  if (outer.width < 0) outer = Rect(outer.x + outer.width, outer.y, -outer.width, outer.height);
  if (outer.height < 0) outer = Rect(outer.x, outer.y + outer.height, outer.width, -outer.height);
  // The pivot is taken from the command's own rect, not the padded one, so a shadow on one side
  // does not shift the centre of rotation.
  const Affine2 m = ImageTransform(cmd.rect, cmd.rotation, cmd.pivot, cmd.transform);
  const Vector2 c[4] = {m.Apply(outer.min()), m.Apply({outer.xMax(), outer.yMin()}),
                        m.Apply(outer.max()), m.Apply({outer.xMin(), outer.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Tells whether the image gives the same pixels when only part of it is drawn through a clip.
// Plain fills, gradients filled by rows and 1:1 copies do, while a filtered stretch is answered
// with false. It may upload the texture, because the answer depends on flags that Upload works
// out; a texture that cannot be uploaded draws nothing and so counts as exact.
bool RenderDevice::ClipExact(const ImageDraw& cmd) {
  if (!renderer_ || !cmd.sprite || !cmd.sprite->IsValid()) return true;  // fills, nothing
  const Affine2 m = ImageTransform(cmd.rect, cmd.rotation, cmd.pivot, cmd.transform);
  const Sprite& s = *cmd.sprite;
  const DeviceTexture* info = nullptr;
  if (!Upload(*s.texture, &info) || !info) return true;
  if (!IsTranslation(m)) return false;
  // A sliced image without borders is drawn by DrawImage as a simple one, so it is judged as one
  // here.
  if (cmd.type != ImageType::kSimple && !(cmd.type == ImageType::kSliced && !s.HasBorder())) {
    return false;
  }
  const Rect outer = ImageBounds(cmd);
  const bool opaque = info->opaque && Byte(cmd.color.a) == 255;
  if (opaque && info->uniform) return true;  // a plain fill
  const float tw = static_cast<float>(s.texture->width());
  const float th = static_cast<float>(s.texture->height());
  // The same conditions send DrawImage to FillRows; the two tests have to stay in step.
  if (opaque && info->rows_uniform && info->smooth && s.rect.x == 0 && s.rect.y == 0 &&
      s.rect.width == tw && s.rect.height == th) {
    return true;  // rows filled one colour each
  }
  return IsOneToOne(m, outer, s.rect.width, s.rect.height);
}

// Compares the texels shown with the output pixels covered. The uv rect is clamped as in
// DrawTexture, so a 200 wide texture shown with u from 0.5 to 1.5 counts 100 texels. No upload is
// needed, since only the size matters.
bool RenderDevice::ClipExact(const TextureDraw& cmd) {
  if (!renderer_ || !cmd.texture) return true;
  const Affine2 m = ImageTransform(cmd.rect, cmd.rotation, cmd.pivot, cmd.transform);
  if (!IsTranslation(m)) return false;
  const Rect& uv = cmd.uvRect;
  const float tw =
      std::fabs(Clamp01(uv.xMax()) - Clamp01(uv.xMin())) * static_cast<float>(cmd.texture->width());
  const float th = std::fabs(Clamp01(uv.yMax()) - Clamp01(uv.yMin())) *
                   static_cast<float>(cmd.texture->height());
  return IsOneToOne(m, cmd.rect, tw, th);
}

// ---- textures ----

SDL_Texture* RenderDevice::Upload(const Texture& texture, const DeviceTexture** info) {
  // Entries are found by texture id and refreshed when the version differs. The info pointer
  // handed back leads into this map, so it must not be kept past a purge, which may erase the
  // entry.
  auto [it, inserted] = textures_.try_emplace(texture.id());
  DeviceTexture& dt = it->second;
  if (info) *info = &dt;
  if (!inserted && dt.version == texture.version() && dt.handle) return dt.handle;
  // An SDL texture has a fixed size, so a resized picture needs a new one. Quads in the batch that
  // still refer to the old handle are drawn before it is destroyed.
  if (dt.handle && (dt.width != texture.width() || dt.height != texture.height())) {
    if (dt.handle == batch_texture_) Flush();
    DestroyTexture(dt.handle);
    dt.handle = nullptr;
  }
  if (!dt.handle) {
    dt.handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  texture.width(), texture.height());
    if (!dt.handle) {
      Log::Once("texture-upload:" + texture.name,
                "cannot create texture \"" + texture.name + "\": " + SDL_GetError());
      // The entry is removed so that the next draw tries again, while the log reports the failure
      // once per texture name.
      textures_.erase(it);
      if (info) *info = nullptr;
      return nullptr;
    }
    SDL_SetTextureBlendMode(dt.handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(dt.handle, SDL_ScaleModeLinear);
    dt.width = texture.width();
    dt.height = texture.height();
  } else if (dt.handle == batch_texture_) {
    // Quads already batched were meant to show the old texels, so they go out before the update.
    Flush();
  }
  // Kept in the target's format so drawing copies and blends without converting texels.
  upload_scratch_.resize(texture.pixels().size());
  SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32,
                    texture.pixels().data(), texture.width() * 4, SDL_PIXELFORMAT_ARGB8888,
                    upload_scratch_.data(), texture.width() * 4);
  SDL_UpdateTexture(dt.handle, nullptr, upload_scratch_.data(), texture.width() * 4);
  TexelsChanged(dt.handle, upload_scratch_.data(), texture.width(), texture.height());
  const uint8_t* px = texture.pixels().data();
  const int w = texture.width(), h = texture.height();
  // One pass over the source bytes finds the properties that let drawing skip blending or
  // filtering. It stops after the first row holding a see-through texel, leaving the other answers
  // incomplete; that is why smooth, uniform and rows_uniform are combined with opaque below.
  bool opaque = true, uniform = true, rows_uniform = true;
  int step = 0;
  for (int y = 0; y < h && opaque; ++y) {
    const uint8_t* row = px + static_cast<size_t>(y) * w * 4;
    const uint8_t* above = y > 0 ? row - static_cast<size_t>(w) * 4 : nullptr;
    for (int x = 0; x < w * 4; ++x) {
      const int v = row[x];
      if ((x & 3) == 3 && v != 255) opaque = false;
      if (v != px[x & 3]) uniform = false;
      if (v != row[x & 3]) rows_uniform = false;
      // The largest change in a channel between neighbours, sideways here and downwards below. A
      // grey ramp from 0 to 255 over 256 rows changes by 1 and passes as smooth; over 64 rows it
      // changes by 4 or more and does not.
      if (x >= 4) step = std::max(step, std::abs(v - row[x - 4]));
      if (above) step = std::max(step, std::abs(v - above[x]));
    }
  }
  dt.slice_key[0] = -1;  // new texels: the nine-slice answer is asked again
  dt.opaque = opaque;
  dt.smooth = opaque && step <= 2;
  dt.uniform = opaque && uniform;
  dt.rows_uniform = opaque && rows_uniform;
  // Stands for the whole picture only when uniform is set.
  dt.texel = Color::FromBytes(px[0], px[1], px[2], px[3]);
  dt.version = texture.version();
  // A weak reference: the device does not keep a texture alive, and the purge sees from it that
  // the owner is gone.
  dt.owner = texture.weak_from_this();
  return dt.handle;
}

// Drops device copies of textures that no longer exist, then the stretches made from them. The
// flush comes first because the batch may still refer to one of the handles.
void RenderDevice::PurgeTextures() {
  Flush();
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.handle) DestroyTexture(it->second.handle);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  // Sizes seen only once are forgotten, so a picture that passes through many sizes in an
  // animation does not fill the cache, and the set itself stays small.
  stretched_once_.clear();
  // Stretches of textures that are gone or have new texels can never be drawn again.
  for (auto it = stretched_.begin(); it != stretched_.end();) {
    // Relies on the loop above having removed dead textures already: a missing entry here means
    // the source is gone.
    auto t = textures_.find(it->texture_id);
    if (t == textures_.end() || t->second.version != it->version) {
      DestroyTexture(it->handle);
      stretched_bytes_ -= it->bytes;
      stretched_index_.erase(it->key);
      it = stretched_.erase(it);
    } else {
      ++it;
    }
  }
}

// Drops pictures from the back of the list, the ones unused for longest, because DrawStretchCached
// moves a picture to the front when it is drawn. A budget of 0 empties the cache.
void RenderDevice::TrimStretchCache(size_t budget) {
  while (stretched_bytes_ > budget && !stretched_.empty()) {
    Stretched& last = stretched_.back();
    if (last.handle == batch_texture_) Flush();
    DestroyTexture(last.handle);
    stretched_bytes_ -= last.bytes;
    stretched_index_.erase(last.key);
    stretched_.pop_back();
  }
}

// Draws a stretched picture as a 1:1 copy of a stretch made earlier. The first request for a
// stretch is only noted; the second renders it into a texture of its own, and later ones find it
// by key. False means nothing was drawn and the caller has to emit the geometry itself, which is
// the normal outcome for transforms beyond a move, oversized pictures, hidden ones and first
// requests.
bool RenderDevice::DrawStretchCached(SDL_Texture* tex, const Texture& texture, const Affine2& m,
                                     const Vector2* pos, const Vector2* uv, size_t vertex_count,
                                     const int* indices, size_t index_count, Color tint, bool blend,
                                     bool snap) {
  constexpr size_t kMaxVertices = 16;
  if (!CachesStretches() || !IsTranslation(m) || vertex_count == 0 || vertex_count > kMaxVertices) {
    return false;
  }
  Vector2 px[kMaxVertices];
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  if (snap) {
    for (size_t i = 0; i < vertex_count; ++i) {
      Vector2 p = CanvasToOutput(m.Apply(pos[i]));
      px[i] = {std::round(p.x), std::round(p.y)};
      x0 = std::min(x0, px[i].x);
      y0 = std::min(y0, px[i].y);
      x1 = std::max(x1, px[i].x);
      y1 = std::max(y1, px[i].y);
    }
  } else {
    // An unsnapped quad (top-left first, bottom-right third) is drawn by SDL as a copy to the
    // whole-pixel rect it gets by cutting the fractions off its corner and its size; the same
    // rect here stretches the same way.
    if (vertex_count != 4) return false;
    const Vector2 a = CanvasToOutput(m.Apply(pos[0])), c = CanvasToOutput(m.Apply(pos[2]));
    // Mirrored or empty quads are left out, and so are negative positions, where cutting off the
    // fraction would move the corner right or down instead of left or up.
    if (c.x <= a.x || c.y <= a.y || a.x < 0 || a.y < 0) return false;
    x0 = std::trunc(a.x);
    y0 = std::trunc(a.y);
    // Corner and size are cut separately: from 10.6 to 50.9 the corner becomes 10 and the size
    // 40.3 becomes 40, so the rect ends at 50. Rounding the edges would give 11 to 51 and a copy
    // shifted by a pixel.
    x1 = x0 + std::trunc(c.x - a.x);
    y1 = y0 + std::trunc(c.y - a.y);
    for (size_t i = 0; i < 4; ++i) {
      const Vector2 p = CanvasToOutput(m.Apply(pos[i]));
      // Moves each vertex to the whole-pixel edge on its side of the middle, so the corner order
      // and the pairing with uv are kept.
      px[i] = {p.x - a.x > (c.x - a.x) / 2 ? x1 : x0, p.y - a.y > (c.y - a.y) / 2 ? y1 : y0};
    }
  }
  const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  // A quarter of the budget is 12,582,912 bytes. A full 1080x1920 picture takes 8,294,400 and
  // still fits.
  if (w < 1 || h < 1 || bytes > kStretchCacheBytes / 4) return false;
  // A clipped stretch is kept whole and cut by the clip as it is copied out, so a list scrolled
  // under a mask samples its pictures the same at every offset; one the clip hides is left to
  // SDL, which drops it.
  const Rect clip = ClipPixels();
  if (x1 <= clip.xMin() || y1 <= clip.yMin() || x0 >= clip.xMax() || y0 >= clip.yMax()) {
    return false;
  }

  // The key is made of raw bytes: source id and version, size, vertex positions relative to the
  // picture's corner, uvs and indices. Screen position, tint and clip are left out, since they are
  // applied when the picture is copied out, so one stretch serves the same button in several
  // places and colours.
  std::string& key = key_scratch_;
  key.clear();
  auto put = [&key](const void* data, size_t n) { key.append(static_cast<const char*>(data), n); };
  const uint64_t id = texture.id();
  const uint32_t version = texture.version();
  put(&id, sizeof id);
  put(&version, sizeof version);
  put(&w, sizeof w);
  put(&h, sizeof h);
  for (size_t i = 0; i < vertex_count; ++i) {
    const float local[4] = {px[i].x - x0, px[i].y - y0, uv[i].x, uv[i].y};
    put(local, sizeof local);
  }
  put(indices, index_count * sizeof(int));

  SDL_Texture* picture = nullptr;
  if (auto found = stretched_index_.find(key); found != stretched_index_.end()) {
    // Splicing moves the entry to the front without invalidating the list iterators held in the
    // index.
    stretched_.splice(stretched_.begin(), stretched_, found->second);
    picture = found->second->handle;
  } else {
    // Only a hash is noted for a first request. Should two keys share one, the second picture is
    // merely kept one request earlier; lookups of finished pictures compare the full key.
    if (stretched_once_.insert(std::hash<std::string>{}(key)).second) {
      ++first_stretches_;
      return false;
    }
    // Batched quads belong to the frame, so they have to go out before the render target changes.
    // The same flush carries out a recorded clear on the right target.
    Flush();
    // Makes room in advance, so the total stays within the budget once the new picture is added.
    TrimStretchCache(kStretchCacheBytes - bytes);
    picture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!picture) return false;
    if (SDL_SetRenderTarget(renderer_, picture) != 0) {
      SDL_DestroyTexture(picture);
      return false;
    }
    // Untinted and unblended into clear pixels: the stretch SDL makes before it blends.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    Vertex local[kMaxVertices];
    for (size_t i = 0; i < vertex_count; ++i) {
      local[i] = {px[i].x - x0, px[i].y - y0, 255, 255, 255, 255, uv[i].x, uv[i].y};
    }
    SDL_RenderGeometryRaw(renderer_, tex, &local[0].x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&local[0].r), sizeof(Vertex),
                          &local[0].u, sizeof(Vertex), static_cast<int>(vertex_count), indices,
                          static_cast<int>(index_count), sizeof(int));
    TargetDrawn(picture, w, h);
    // Back to the frame's own target. The clip has to be set again because switching targets takes
    // SDL's clip with it.
    SDL_SetRenderTarget(renderer_, frame_target_);
    ApplyClip();
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    stretched_.push_front({key, id, version, picture, bytes});
    stretched_index_.emplace(key, stretched_.begin());
    stretched_bytes_ += bytes;
  }
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  // Emit expects canvas units, so the pixel corners are mapped back. The snapping it does
  // afterwards removes the rounding error of the round trip and puts the copy on exactly the
  // pixels computed above.
  const Vector2 corners[4] = {OutputToCanvas({x0, y0}), OutputToCanvas({x1, y0}),
                              OutputToCanvas({x1, y1}), OutputToCanvas({x0, y1})};
  const Vector2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Color col[4] = {tint, tint, tint, tint};
  Emit(picture, Affine2(), corners, unit, col, 4, kQuad, 6, /*snap=*/true, blend, /*nearest=*/true);
  return true;
}

// ---- batching ----

void RenderDevice::DestroyTexture(SDL_Texture* texture) {
  // Listeners hear of it while the handle is still valid. Cached handles are destroyed through
  // this method, so that nothing remembered about a handle outlives it.
  TextureGone(texture);
  SDL_DestroyTexture(texture);
}

void RenderDevice::SubmitBatch(SDL_Texture* texture, const Vertex* v, size_t vertex_count,
                               const int* indices, size_t index_count, bool blend, bool nearest) {
  SubmitToSdl(texture, v, vertex_count, indices, index_count, blend, nearest);
}

// The blend and scale modes are set on each submission, because one texture may be drawn with
// either and DrawStretchCached changes them too. Without a texture SDL takes the blend mode from
// the renderer instead. The colour is read as an SDL_Color starting at r, so the four colour bytes
// of Vertex must stay adjacent and in that order.
void RenderDevice::SubmitToSdl(SDL_Texture* texture, const Vertex* v, size_t vertex_count,
                               const int* indices, size_t index_count, bool blend, bool nearest) {
  if (index_count == 0) return;
  const SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (texture) {
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  SDL_RenderGeometryRaw(renderer_, texture, &v->x, sizeof(Vertex),
                        reinterpret_cast<const SDL_Color*>(&v->r), sizeof(Vertex), &v->u,
                        sizeof(Vertex), static_cast<int>(vertex_count), indices,
                        static_cast<int>(index_count), sizeof(int));
  ++draw_calls_;
}

// Carries out a recorded clear even when nothing is batched, then submits what has gathered. The
// batch's texture and modes are kept, so the next Emit with the same ones simply goes on
// collecting.
void RenderDevice::Flush() {
  if (renderer_ && clear_pending_) ClearNow();
  if (!renderer_ || batch_indices_.empty()) {
    batch_vertices_.clear();
    batch_indices_.clear();
    return;
  }
  SubmitBatch(batch_texture_, batch_vertices_.data(), batch_vertices_.size(), batch_indices_.data(),
              batch_indices_.size(), batch_blend_, batch_nearest_);
  batch_vertices_.clear();
  batch_indices_.clear();
}

// Every draw that ends up as triangles passes through here. Positions become output pixels at
// once, while colours are packed into bytes; pos, color and, if given, uv need vertex_count
// entries. A change of texture, blending or sampling ends the running batch, so drawing order is
// kept across batches.
void RenderDevice::Emit(SDL_Texture* texture, const Affine2& m, const Vector2* pos,
                        const Vector2* uv, const Color* color, size_t vertex_count,
                        const int* indices, size_t index_count, bool snap, bool blend,
                        bool nearest) {
  if (!renderer_ || clip_empty_ || vertex_count == 0) return;
  // Sampling means nothing for a plain fill, so it must not split a run of fills into separate
  // batches.
  if (!texture) nearest = false;
  if (texture != batch_texture_ || blend != batch_blend_ || nearest != batch_nearest_ ||
      batch_vertices_.size() + vertex_count > kMaxBatchVertices) {
    Flush();
    batch_texture_ = texture;
    batch_blend_ = blend;
    batch_nearest_ = nearest;
  }
  int base = static_cast<int>(batch_vertices_.size());
  for (size_t i = 0; i < vertex_count; ++i) {
    Vector2 p = CanvasToOutput(m.Apply(pos[i]));
    if (snap) p = {std::round(p.x), std::round(p.y)};
    const Color& c = color[i];
    batch_vertices_.push_back(
        {p.x, p.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), uv ? uv[i].x : 0, uv ? uv[i].y : 0});
  }
  // Indices are local to the command. For a second quad base is 4, so 0, 1, 2, 0, 2, 3 becomes 4,
  // 5, 6, 4, 6, 7.
  for (size_t i = 0; i < index_count; ++i) batch_indices_.push_back(base + indices[i]);
}

// Corners go clockwise from the top left, the order the two triangles in kQuad expect. The quad is
// not snapped, so moving pictures can sit between pixels.
void RenderDevice::EmitQuad(SDL_Texture* texture, const Affine2& m, const Vector2 (&pos)[4],
                            const Vector2 (&uv)[4], const Color (&color)[4], bool blend,
                            bool nearest) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  Emit(texture, m, pos, uv, color, 4, kQuad, 6, false, blend, nearest);
}

bool RenderDevice::IsOneToOne(const Affine2& m, const Rect& r, float tw, float th) const {
  if (!IsTranslation(m)) return false;
  Vector2 a = CanvasToOutput(m.Apply(r.min()));
  return std::fabs(r.width * scale_ - tw) < 0.01f && std::fabs(r.height * scale_ - th) < 0.01f &&
         std::fabs(a.x - std::round(a.x)) < 0.01f && std::fabs(a.y - std::round(a.y)) < 0.01f;
}

// ---- clipping ----

void RenderDevice::PushClip(const Rect& canvas_rect) {
  // Negative sizes are turned round first, because Intersect assumes that the minimum edge comes
  // before the maximum.
  Rect r = canvas_rect;
  if (r.width < 0) r = Rect(r.x + r.width, r.y, -r.width, r.height);
  if (r.height < 0) r = Rect(r.x, r.y + r.height, r.width, -r.height);
  Flush();  // what is batched was clipped by the old rect
  // Stored already cut by the enclosing clip, so the last entry alone is the clip in force and
  // PopClip only has to remove it.
  clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r));
  ApplyClip();
}

// A pop without a matching push is ignored. The flush draws what was batched under the clip that
// is about to go.
void RenderDevice::PopClip() {
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  ApplyClip();
}

// Rounds the corners rather than the size, so two clips that share a canvas edge also share the
// pixel edge, with no gap or overlap. Without a pushed clip the viewport is the limit, which keeps
// drawing off the bars.
Rect RenderDevice::ClipPixelsWhole() const {
  if (clips_.empty()) return viewport_;
  const Rect& c = clips_.back();
  Vector2 a = CanvasToOutput(c.min()), b = CanvasToOutput(c.max());
  float x0 = std::round(a.x), y0 = std::round(a.y), x1 = std::round(b.x), y1 = std::round(b.y);
  return Intersect(viewport_, Rect(x0, y0, x1 - x0, y1 - y0));
}

// The clip in force for drawing: in a partial frame it is narrowed further to the damage rect.
Rect RenderDevice::ClipPixels() const {
  const Rect whole = ClipPixelsWhole();
  return partial_ ? Intersect(whole, damage_) : whole;
}

void RenderDevice::ApplyClip() {
  if (!renderer_) return;
  Flush();
  Rect px = ClipPixels();
  // With an empty clip SDL keeps the previous one, so drawing is held back by this flag alone. The
  // draw methods and Emit test it, and a new way of drawing has to do so as well.
  clip_empty_ = px.width < 1 || px.height < 1;
  if (clip_empty_) return;
  SDL_Rect r{static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.width),
             static_cast<int>(px.height)};
  SDL_RenderSetClipRect(renderer_, &r);
}

// ---- images ----

Affine2 RenderDevice::ImageTransform(const Rect& rect, float rotation, Vector2 pivot,
                                     const Affine2& transform) const {
  if (rotation == 0) return transform;
  // The pivot is a fraction of the rect: for a rect at (100, 200) of 80x40 and a pivot of 0.5 the
  // picture turns about (140, 220). The rotation acts first and the command's own transform after
  // it.
  Vector2 about{rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
  return transform * Affine2::Rotation(rotation, about);
}

// Tries the cheapest way that gives the right pixels: a plain fill for a missing sprite or a
// one-colour texture, whole rows for a gradient background, an unfiltered copy at 1:1, a kept
// stretch, and a filtered quad last. Sliced and filled images branch off to their own methods once
// the padding has been added.
void RenderDevice::DrawImage(const ImageDraw& cmd) {
  if (!renderer_ || clip_empty_ || cmd.color.a <= 0) return;
  if (cmd.sprite && !cmd.sprite->IsValid()) return;
  Affine2 m = ImageTransform(cmd.rect, cmd.rotation, cmd.pivot, cmd.transform);
  if (!cmd.sprite) {
    Rect uv(0, 0, 1, 1);
    if (cmd.type == ImageType::kFilled) {
      DrawFilled(cmd, nullptr, m, cmd.rect, uv);
      return;
    }
    const Rect& r = cmd.rect;
    Vector2 pos[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Color col[4] = {cmd.color, cmd.color, cmd.color, cmd.color};
    const bool opaque = Byte(cmd.color.a) == 255;
    // Has to come before the quad is emitted, because Emit may flush and would then carry out the
    // clear first.
    if (opaque) SkipClearIfCovered(m, r);
    EmitQuad(nullptr, m, pos, uvs, col, !opaque);
    return;
  }
  const Sprite& s = *cmd.sprite;
  const DeviceTexture* info = nullptr;
  SDL_Texture* tex = Upload(*s.texture, &info);
  if (!tex || !info) return;
  // Both the texels and the tint must be solid before blending can be turned off.
  const bool opaque = info->opaque && Byte(cmd.color.a) == 255;
  float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
  Rect uv(s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th);

  bool sliced = cmd.type == ImageType::kSliced && s.HasBorder();
  // Padding (shadows) spills out of the rect: fixed like the borders when sliced, otherwise it
  // stretches with the picture.
  float sx, sy;
  if (sliced) {
    float ppu = s.pixelsPerUnit / 100.f * std::max(cmd.pixelsPerUnitMultiplier, 0.01f);
    sx = sy = ppu > 0 ? 1 / ppu : 1;
  } else {
    float lw = s.rect.width - s.padding.left - s.padding.right;
    float lh = s.rect.height - s.padding.top - s.padding.bottom;
    // A sprite that is nothing but padding gets scale 0, so the division is avoided and the
    // picture simply fills the rect.
    sx = lw > 0 ? cmd.rect.width / lw : 0;
    sy = lh > 0 ? cmd.rect.height / lh : 0;
  }
  Rect outer(cmd.rect.x - s.padding.left * sx, cmd.rect.y - s.padding.top * sy,
             cmd.rect.width + (s.padding.left + s.padding.right) * sx,
             cmd.rect.height + (s.padding.top + s.padding.bottom) * sy);

  if (sliced) {
    DrawSliced(cmd, tex, m, outer, !opaque, *info);
  } else if (cmd.type == ImageType::kFilled) {
    DrawFilled(cmd, tex, m, outer, uv);
  } else {
    Vector2 pos[4] = {{outer.xMin(), outer.yMin()},
                      {outer.xMax(), outer.yMin()},
                      {outer.xMax(), outer.yMax()},
                      {outer.xMin(), outer.yMax()}};
    Color col[4] = {cmd.color, cmd.color, cmd.color, cmd.color};
    if (opaque) SkipClearIfCovered(m, outer);
    if (opaque && info->uniform) {
      // One colour all over: a plain fill looks the same and skips sampling.
      const Color& t = info->texel;
      Color fill(t.r * cmd.color.r, t.g * cmd.color.g, t.b * cmd.color.b, 1);
      Color fills[4] = {fill, fill, fill, fill};
      Vector2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      EmitQuad(nullptr, m, pos, unit, fills, false);
      return;
    }
    if (opaque && info->rows_uniform && info->smooth && IsTranslation(m) && s.rect.x == 0 &&
        s.rect.y == 0 && s.rect.width == tw && s.rect.height == th) {
      // A gradient background: straight into the pixels where the device can.
      Vector2 a = CanvasToOutput(m.Apply(outer.min())), b = CanvasToOutput(m.Apply(outer.max()));
      // The smaller of the two corners is taken for each axis, so a rect with a negative size
      // still gives a positive pixel rect.
      Rect px(std::round(std::min(a.x, b.x)), std::round(std::min(a.y, b.y)), 0, 0);
      px.width = std::round(std::max(a.x, b.x)) - px.x;
      px.height = std::round(std::max(a.y, b.y)) - px.y;
      if (px.width >= 1 && px.height >= 1) {
        // FillRows may write pixels directly, past the batch, so earlier commands have to land
        // first or they would end up on top. If it declines, the ordinary quad below is drawn.
        Flush();
        if (FillRows(px, *s.texture, cmd.color)) return;
      }
    }
    Vector2 uvs[4] = {{uv.xMin(), uv.yMin()},
                      {uv.xMax(), uv.yMin()},
                      {uv.xMax(), uv.yMax()},
                      {uv.xMin(), uv.yMax()}};
    // Filtering changes nothing at 1:1 or over a picture without edges (gradients).
    const bool nearest =
        (opaque && info->smooth) || IsOneToOne(m, outer, s.rect.width, s.rect.height);
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (!nearest && DrawStretchCached(tex, *s.texture, m, pos, uvs, 4, kQuad, 6, cmd.color, !opaque,
                                      /*snap=*/false)) {
      return;
    }
    EmitQuad(tex, m, pos, uvs, col, !opaque, nearest);
  }
}

// Callers use this only for a rect they are about to fill with opaque colour. The recorded clear
// is withdrawn when that rect spans the whole output; a pushed clip or a transform beyond a move
// keeps the clear, since the fill may then leave pixels untouched.
void RenderDevice::SkipClearIfCovered(const Affine2& m, const Rect& r) {
  if (!clear_pending_ || !IsTranslation(m) || !clips_.empty()) return;
  Vector2 a = CanvasToOutput(m.Apply(r.min())), b = CanvasToOutput(m.Apply(r.max()));
  if (std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 && std::max(a.x, b.x) >= output_.x &&
      std::max(a.y, b.y) >= output_.y) {
    clear_pending_ = false;
  }
}

// Builds a grid of 4x4 vertices whose inner lines are the borders, giving up to nine quads.
// Borders keep their size in canvas units while the bands between them stretch.
void RenderDevice::DrawSliced(const ImageDraw& cmd, SDL_Texture* tex, const Affine2& m,
                              const Rect& outer, bool blend, const DeviceTexture& info) {
  const Sprite& s = *cmd.sprite;
  float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
  float ppu = s.pixelsPerUnit / 100.f * std::max(cmd.pixelsPerUnitMultiplier, 0.01f);
  float k = ppu > 0 ? 1 / ppu : 1;
  float bl = s.border.left * k, br = s.border.right * k;
  float bt = s.border.top * k, bb = s.border.bottom * k;
  // A rect smaller than its borders shrinks the borders evenly instead of overlapping them.
  if (bl + br > outer.width && bl + br > 0) {
    // Borders of 30 and 30 in a rect 40 wide are scaled by 40 / 60 to 20 each, and the middle band
    // gets width zero, which the index loop skips.
    float f = outer.width / (bl + br);
    bl *= f;
    br *= f;
  }
  if (bt + bb > outer.height && bt + bb > 0) {
    float f = outer.height / (bt + bb);
    bt *= f;
    bb *= f;
  }
  float xs[4] = {outer.xMin(), outer.xMin() + bl, outer.xMax() - br, outer.xMax()};
  float ys[4] = {outer.yMin(), outer.yMin() + bt, outer.yMax() - bb, outer.yMax()};
  // Texture coordinates use the borders in source pixels, without the scale k and without the
  // shrinking above, so a shrunk border still shows its whole picture.
  float us[4] = {s.rect.xMin() / tw, (s.rect.xMin() + s.border.left) / tw,
                 (s.rect.xMax() - s.border.right) / tw, s.rect.xMax() / tw};
  float vs[4] = {s.rect.yMin() / th, (s.rect.yMin() + s.border.top) / th,
                 (s.rect.yMax() - s.border.bottom) / th, s.rect.yMax() / th};
  // Borders that leave no middle texels stretch the centre line instead of an empty region.
  auto widen = [](float* t, float texels) {
    if (t[2] - t[1] < 1 / texels) {
      // With t[1] = t[2] = 0.5 in a 100 texel wide texture the band becomes 0.495 to 0.505, one
      // texel wide round the centre line.
      float mid = (t[1] + t[2]) / 2;
      t[1] = mid - 0.5f / texels;
      t[2] = mid + 0.5f / texels;
    }
  };
  widen(us, tw);
  widen(vs, th);
  Vector2 pos[16], uv[16];
  Color col[16];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      pos[j * 4 + i] = {xs[i], ys[j]};
      uv[j * 4 + i] = {us[i], vs[j]};
      col[j * 4 + i] = cmd.color;
    }
  }
  // Nine quads of six indices. Fewer than 54 used means that some part of the grid stays empty.
  int idx[54];
  size_t n = 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !cmd.fillCenter) continue;
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      // The corners of the cell clockwise from its top left, in rows of four vertices: the first
      // cell uses 0, 1, 5 and 4.
      int a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;
      int quad[6] = {a, b, c, a, c, d};
      for (int q : quad) idx[n++] = q;
    }
  }
  // Nearest sampling looks the same when the corners land 1:1 and each stretched band repeats
  // one column (across) or one row (down): filtering would only mix equal texels.
  bool nearest = false;
  if (IsTranslation(m)) {
    const Texture& t = *s.texture;
    const int rx0 = static_cast<int>(s.rect.xMin()), rx1 = static_cast<int>(s.rect.xMax());
    const int ry0 = static_cast<int>(s.rect.yMin()), ry1 = static_cast<int>(s.rect.yMax());
    const int bx0 = static_cast<int>(std::lround(us[1] * tw)),
              bx1 = static_cast<int>(std::lround(us[2] * tw));
    const int by0 = static_cast<int>(std::lround(vs[1] * th)),
              by1 = static_cast<int>(std::lround(vs[2] * th));
    const DeviceTexture& dt = info;
    const int key[8] = {rx0, rx1, ry0, ry1, bx0, bx1, by0, by1};
    // The scan below reads the sprite's texels, so its answer is kept with the texture and reused
    // while the sprite rect and borders stay the same. There is room for one answer per texture,
    // which sprites with other borders on the same texture overwrite.
    if (!std::equal(key, key + 8, dt.slice_key)) {
      const uint8_t* px = t.pixels().data();
      const size_t pitch = static_cast<size_t>(t.width()) * 4;
      auto texel = [&](int x, int y) {
        uint32_t v;
        std::memcpy(&v, px + y * pitch + static_cast<size_t>(x) * 4, 4);
        return v;
      };
      // The middle band has to lie inside the sprite and hold at least one texel; otherwise the
      // answer is no and the loops below do not read any.
      bool cols = bx0 >= rx0 && bx1 <= rx1 && bx0 < bx1,
           rows = by0 >= ry0 && by1 <= ry1 && by0 < by1;
      for (int y = ry0; y < ry1 && cols; ++y) {
        for (int x = bx0 + 1; x < bx1 && cols; ++x) cols = texel(x, y) == texel(bx0, y);
      }
      for (int y = by0 + 1; y < by1 && rows; ++y) {
        for (int x = rx0; x < rx1 && rows; ++x) rows = texel(x, y) == texel(x, by0);
      }
      std::copy(key, key + 8, dt.slice_key);
      dt.slice_cols_repeat = cols;
      dt.slice_rows_repeat = rows;
    }
    auto one_to_one = [&](const float* p, const float* t, float texels) {
      return std::fabs((p[1] - p[0]) * scale_ - (t[1] - t[0]) * texels) < 0.01f;
    };
    // The two outer bands must be 1:1 in any case; the middle one may stretch if its texels repeat
    // along that direction.
    auto band_ok = [&](const float* p, const float* t, float texels, bool repeats) {
      return one_to_one(p, t, texels) && one_to_one(p + 2, t + 2, texels) &&
             (repeats || one_to_one(p + 1, t + 1, texels));
    };
    nearest =
        band_ok(xs, us, tw, dt.slice_cols_repeat) && band_ok(ys, vs, th, dt.slice_rows_repeat);
  }
  // Parts left out (no centre, empty bands) stay clear in a kept stretch, so it must blend.
  if (!nearest && DrawStretchCached(tex, *s.texture, m, pos, uv, 16, idx, n, cmd.color,
                                    blend || n < 54, /*snap=*/true)) {
    return;
  }
  Emit(tex, m, pos, uv, col, 16, idx, n, /*snap=*/true, blend, nearest);
}

// Shows part of the picture by cutting position and texture coordinates together, so the image is
// cropped and not squeezed. A horizontal fill of 0.25 on a rect 200 wide at x = 0 draws x from 0
// to 50 with the first quarter of the uv range.
void RenderDevice::DrawFilled(const ImageDraw& cmd, SDL_Texture* tex, const Affine2& m,
                              const Rect& outer, const Rect& uv) {
  float f = Clamp01(cmd.fillAmount);
  if (f <= 0) return;
  auto emit_rect = [&](float x0, float y0, float x1, float y1) {
    auto u = [&](float x) { return uv.x + (x - outer.x) / outer.width * uv.width; };
    auto v = [&](float y) { return uv.y + (y - outer.y) / outer.height * uv.height; };
    Vector2 pos[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Vector2 uvs[4] = {{u(x0), v(y0)}, {u(x1), v(y0)}, {u(x1), v(y1)}, {u(x0), v(y1)}};
    Color col[4] = {cmd.color, cmd.color, cmd.color, cmd.color};
    EmitQuad(tex, m, pos, uvs, col);
  };
  // The helpers above divide by width and height, so this test has to come before they are first
  // called.
  if (outer.width <= 0 || outer.height <= 0) return;
  switch (cmd.fillMethod) {
    case FillMethod::kHorizontal: {
      float w = outer.width * f;
      // Any origin other than the right one fills from the left; the vertical case likewise treats
      // anything but the top as the bottom.
      if (cmd.fillOrigin == FillOrigin::kRight) {
        emit_rect(outer.xMax() - w, outer.yMin(), outer.xMax(), outer.yMax());
      } else {
        emit_rect(outer.xMin(), outer.yMin(), outer.xMin() + w, outer.yMax());
      }
      return;
    }
    case FillMethod::kVertical: {
      float h = outer.height * f;
      if (cmd.fillOrigin == FillOrigin::kTop) {
        emit_rect(outer.xMin(), outer.yMin(), outer.xMax(), outer.yMin() + h);
      } else {
        emit_rect(outer.xMin(), outer.yMax() - h, outer.xMax(), outer.yMax());
      }
      return;
    }
    case FillMethod::kRadial360:
      break;
  }
  if (f >= 1) {
    emit_rect(outer.xMin(), outer.yMin(), outer.xMax(), outer.yMax());
    return;
  }
  // Work on the unit square [-1, 1]^2 so a quarter of the fill reaches a corner whatever the
  // aspect; angles grow clockwise on screen (y down).
  static constexpr float kStart[4] = {90, 0, -90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(cmd.fillOrigin, 0, 3)];
  float dir = cmd.fillClockwise ? 1.f : -1.f;
  float sweep = 360 * f;
  // Collects the angles, measured from the start along the fill direction, at which the outline
  // needs a vertex: both ends and the square's corners between them. From the top, clockwise and
  // half filled, the sweep is 180 and the corners lie at 45, 135, 225 and 315, so the steps are 0,
  // 45, 135 and 180.
  std::vector<float> steps = {0};
  for (int k = 0; k < 4; ++k) {
    float corner = 45 + 90 * k;
    // Adding two full turns keeps the argument of fmod positive for either direction; fmod would
    // otherwise return a negative offset.
    float off = std::fmod(dir * (corner - start) + 720, 360.f);
    if (off > 0 && off < sweep) steps.push_back(off);
  }
  steps.push_back(sweep);
  std::sort(steps.begin(), steps.end());
  Vector2 centre = outer.center();
  Vector2 half = outer.size() / 2;
  std::vector<Vector2> pos = {centre};
  for (float off : steps) {
    float a = (start + dir * off) * kDeg2Rad;
    float cx = std::cos(a), cy = std::sin(a);
    // Stretches the unit direction until it meets the edge of the square: at 45 degrees both parts
    // are 0.707, t is 1.414 and the point is the corner (1, 1).
    float t = 1 / std::max(std::fabs(cx), std::fabs(cy));
    pos.push_back({centre.x + cx * t * half.x, centre.y + cy * t * half.y});
  }
  std::vector<Vector2> uvs;
  std::vector<Color> cols(pos.size(), cmd.color);
  for (const Vector2& p : pos) {
    uvs.push_back({uv.x + (p.x - outer.x) / outer.width * uv.width,
                   uv.y + (p.y - outer.y) / outer.height * uv.height});
  }
  std::vector<int> idx;
  // A fan round the centre in vertex 0. The steps from 0, 45, 135 to 180 give four rim points and
  // three triangles.
  for (size_t i = 1; i + 1 < pos.size(); ++i) {
    idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  }
  Emit(tex, m, pos.data(), uvs.data(), cols.data(), pos.size(), idx.data(), idx.size());
}

void RenderDevice::DrawTexture(const TextureDraw& cmd) {
  if (!renderer_ || clip_empty_ || !cmd.texture || cmd.color.a <= 0) return;
  const DeviceTexture* info = nullptr;
  SDL_Texture* tex = Upload(*cmd.texture, &info);
  if (!tex || !info) return;
  Affine2 m = ImageTransform(cmd.rect, cmd.rotation, cmd.pivot, cmd.transform);
  const Rect& r = cmd.rect;
  // Clamped, so a uv rect reaching past the texture does not repeat it.
  auto u = [](float v) { return Clamp01(v); };
  const Rect& uv = cmd.uvRect;
  Vector2 pos[4] = {
      {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  Vector2 uvs[4] = {{u(uv.xMin()), u(uv.yMin())},
                    {u(uv.xMax()), u(uv.yMin())},
                    {u(uv.xMax()), u(uv.yMax())},
                    {u(uv.xMin()), u(uv.yMax())}};
  Color col[4] = {cmd.color, cmd.color, cmd.color, cmd.color};
  const bool opaque = info->opaque && Byte(cmd.color.a) == 255;
  // The absolute value allows a uv rect with a negative size, which shows the texture mirrored.
  const float tw = std::fabs(uvs[2].x - uvs[0].x) * static_cast<float>(cmd.texture->width());
  const float th = std::fabs(uvs[2].y - uvs[0].y) * static_cast<float>(cmd.texture->height());
  const bool nearest = IsOneToOne(m, r, tw, th);
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (!nearest && DrawStretchCached(tex, *cmd.texture, m, pos, uvs, 4, kQuad, 6, cmd.color, !opaque,
                                    /*snap=*/false)) {
    return;
  }
  EmitQuad(tex, m, pos, uvs, col, !opaque, nearest);
}

// ---- text ----

void RenderDevice::DrawText(const TextLayout& layout, const TextDraw& cmd) {
  if (!renderer_ || clip_empty_ || !layout.font || layout.glyphs.empty()) return;
  // Origin, colour and gradient of the command take effect only here, while the mesh is built.
  // Callers that pass their own mesh to DrawTextMesh must have put them into it already.
  TextMesh mesh = layout.BuildMesh(cmd.origin, cmd.color);
  if (cmd.gradient) mesh.ApplyVerticalGradient(cmd.gradientTop, cmd.gradientBottom);
  DrawTextMesh(mesh, cmd);
}

// Draws the same glyphs several times from back to front: the shadow, four diagonally shifted
// copies for the outline, and the text itself last so that it covers the others.
void RenderDevice::DrawTextMesh(const TextMesh& mesh, const TextDraw& cmd) {
  if (!renderer_ || clip_empty_ || !mesh.font || mesh.glyphs.empty()) return;
  Affine2 m = cmd.rotation == 0 ? cmd.transform
                                : cmd.transform * Affine2::Rotation(cmd.rotation, cmd.pivotPoint);
  if (cmd.shadow) DrawGlyphs(mesh, m, cmd.shadowOffset, &cmd.shadowColor, cmd.alpha);
  if (cmd.outline) {
    Vector2 d = cmd.outlineDistance;
    for (Vector2 off :
         {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)}) {
      DrawGlyphs(mesh, m, off, &cmd.outlineColor, cmd.alpha);
    }
  }
  DrawGlyphs(mesh, m, {}, nullptr, cmd.alpha);
}

void RenderDevice::DrawGlyphs(const TextMesh& mesh, const Affine2& m, Vector2 offset,
                              const Color* tint, float alpha) {
  // Text that is only moved or scaled evenly (a scaled wheel, a popping label) sits on whole
  // output pixels at the size it was rasterised for: as crisp as unscaled text, and drawn 1:1.
  const bool snap = IsTranslation(m) || (std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f &&
                                         m.a > 0 && std::fabs(m.a - m.d) < 1e-4f * m.a);
  // Glyphs are rasterised for their size in output pixels: size 40 at an output scale of 0.5625 is
  // 22.5 and gives a 23 pixel glyph. The clamp below bounds this for extreme sizes.
  const float pixel_scale = scale_ * (IsTranslation(m) ? 1.f : m.Scale());
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (const TextMeshGlyph& g : mesh.glyphs) {
    int pixels = std::clamp(static_cast<int>(std::lround(g.size * pixel_scale)), Font::kMinSize,
                            Font::kMaxSize);
    GlyphImage img = FontGlyphCache::Get(*mesh.font, g.codepoint, pixels, g.bold);
    if (!img.texture) continue;
    const DeviceTexture* info = nullptr;
    SDL_Texture* tex = Upload(*img.texture, &info);
    if (!tex || !info) continue;
    Color col[4];
    for (int i = 0; i < 4; ++i) {
      // A tint replaces the glyph's colour but keeps its alpha, so faded letters have equally
      // faded shadows. Tint alpha 0.5, glyph alpha 0.8 and text alpha 0.5 give 0.2.
      Color c = tint ? tint->WithAlpha(tint->a * g.colors[i].a) : g.colors[i];
      col[i] = c.WithAlpha(c.a * alpha);
    }
    const float pw = static_cast<float>(img.texture->width());
    const float ph = static_cast<float>(img.texture->height());
    const float u0 = img.x / pw, v0 = img.y / ph;
    const float u1 = (img.x + img.width) / pw, v1 = (img.y + img.height) / ph;
    Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    Vector2 pos[4];
    Affine2 to_canvas;
    if (snap) {
      // Whole output pixels keep glyphs as crisp as the rasteriser drew them.
      Vector2 pen = CanvasToOutput(m.Apply(g.pen + offset));
      // Only the pen is rounded; the glyph's offsets and size are added in raster pixels
      // afterwards, so one texel meets one output pixel.
      float x = std::round(pen.x) + img.offsetX, y = std::round(pen.y) + img.offsetY;
      Vector2 px[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
      // The transform is already contained in these positions, so to_canvas stays the identity;
      // passing m to Emit would apply it twice.
      for (int i = 0; i < 4; ++i) pos[i] = OutputToCanvas(px[i]);
    } else {
      // Canvas units per raster pixel: a size 40 glyph rasterised at 23 pixels gives 1.74, which
      // also makes up for the rounding and clamping of the pixel size.
      float k = static_cast<float>(g.size) / pixels;
      Vector2 o = g.pen + offset + Vector2(img.offsetX * k, img.offsetY * k);
      pos[0] = o;
      pos[1] = o + Vector2(w * k, 0);
      pos[2] = o + Vector2(w * k, h * k);
      pos[3] = o + Vector2(0, h * k);
      to_canvas = m;
    }
    // Snapped glyphs sit on whole output pixels at their rasterised size.
    Emit(tex, to_canvas, pos, uv, col, 4, kQuad, 6, false, true, snap);
  }
}

// ---- lines and particles ----

void RenderDevice::DrawLine(const LineDraw& cmd) {
  if (!renderer_ || clip_empty_ || !cmd.points || cmd.count < 2) return;
  std::vector<Vector2> pts;
  for (size_t i = 0; i < cmd.count; ++i) {
    // Points that repeat the previous one are dropped, because a segment without length has no
    // direction to take a normal from.
    if (pts.empty() || Vector2::Distance(pts.back(), cmd.points[i]) > 1e-4f) {
      pts.push_back(cmd.points[i]);
    }
  }
  bool loop = cmd.loop && pts.size() > 2;
  // A caller may have repeated the first point at the end. It is removed before the first point is
  // appended below, so the closing segment never has length zero.
  if (loop && Vector2::Distance(pts.front(), pts.back()) <= 1e-4f) pts.pop_back();
  if (pts.size() < 2) return;
  if (loop) pts.push_back(pts.front());
  size_t n = pts.size();
  std::vector<float> along(n, 0);
  // Distance from the start to each point; width and colour are blended by distance and not by
  // point number, so uneven spacing does not show.
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
  float total = along.back() > 0 ? along.back() : 1;
  auto normal_of = [&](size_t a, size_t b) {
    Vector2 d = (pts[b] - pts[a]).Normalized();
    return Vector2(-d.y, d.x);
  };
  std::vector<Vector2> pos(n * 2);
  std::vector<Color> col(n * 2);
  for (size_t i = 0; i < n; ++i) {
    Vector2 normal;
    float miter = 1;
    bool first = i == 0, last = i == n - 1;
    if (loop && (first || last)) {
      // The first and last points of a loop are the same place, so both get the normal averaged
      // from the closing and the opening segment, and the ends meet without a notch.
      Vector2 n0 = normal_of(n - 2, n - 1), n1 = normal_of(0, 1);
      normal = (n0 + n1).Normalized();
      miter = std::max(Vector2::Dot(normal, n1), 0.35f);
    } else if (first) {
      normal = normal_of(0, 1);
    } else if (last) {
      normal = normal_of(n - 2, n - 1);
    } else {
      Vector2 n0 = normal_of(i - 1, i), n1 = normal_of(i, i + 1);
      normal = (n0 + n1).Normalized();
      if (normal.SqrMagnitude() < 1e-6f) normal = n1;     // a full turn back
      // Dividing the half width by this value keeps the band equally wide through a bend: at a
      // right angle it is 0.707, so a half width of 10 becomes 14.1. The limit of 0.35 stops the
      // corner at about 2.9 times the half width.
      miter = std::max(Vector2::Dot(normal, n1), 0.35f);  // caps spikes at sharp corners
    }
    float t = along[i] / total;
    float half = Lerp(cmd.startWidth, cmd.endWidth, t) / 2 / miter;
    pos[i * 2] = pts[i] + normal * half;
    pos[i * 2 + 1] = pts[i] - normal * half;
    col[i * 2] = col[i * 2 + 1] = Color::Lerp(cmd.startColor, cmd.endColor, t);
  }
  std::vector<int> idx;
  for (size_t i = 0; i + 1 < n; ++i) {
    int a = static_cast<int>(i * 2);
    // Two vertices per point, left and right of the line, so a segment joins pair a, a + 1 to pair
    // a + 2, a + 3.
    idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  Emit(nullptr, Affine2(), pos.data(), nullptr, col.data(), pos.size(), idx.data(), idx.size());
}

// Uploads once and uses the same texture coordinates for the whole set, so the quads share batches
// of up to 2048. The size covers the sprite's full rect; padding is not added as it is for images.
// A null sprite gives plain coloured quads.
void RenderDevice::DrawQuads(const Sprite* sprite, const QuadInstance* quads, size_t count) {
  if (!renderer_ || clip_empty_ || !quads || count == 0) return;
  if (sprite && !sprite->IsValid()) return;
  SDL_Texture* tex = nullptr;
  Rect uv(0, 0, 1, 1);
  if (sprite) {
    tex = Upload(*sprite->texture);
    if (!tex) return;
    float tw = static_cast<float>(sprite->texture->width());
    float th = static_cast<float>(sprite->texture->height());
    uv = Rect(sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw,
              sprite->rect.height / th);
  }
  const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()},
                          {uv.xMax(), uv.yMin()},
                          {uv.xMax(), uv.yMax()},
                          {uv.xMin(), uv.yMax()}};
  for (size_t i = 0; i < count; ++i) {
    const QuadInstance& q = quads[i];
    Vector2 h = q.size / 2;
    Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    float r = q.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    Vector2 pos[4];
    for (int k = 0; k < 4; ++k) {
      // Counter-clockwise on screen, as everywhere in the device.
      pos[k] =
          q.center + Vector2(local[k].x * cs + local[k].y * sn, -local[k].x * sn + local[k].y * cs);
    }
    Color col[4] = {q.color, q.color, q.color, q.color};
    EmitQuad(tex, Affine2(), pos, uvs, col);
  }
}

// ---- read back ----

bool RenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!renderer_) return false;
  // Batched drawing and whatever the device still holds back have to reach the output first, or
  // the copy would lack them.
  Flush();
  LandDeferred();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return false;
  // Tightly packed rows of w * 4 bytes for the entire output, bars included. The buffer is
  // overwritten even if the read then fails, while width and height are set only on success.
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

// Only a failed write is logged; when the pixels cannot be read the caller learns of it from the
// return value alone.
bool RenderDevice::SavePng(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) return false;
  bool ok = WritePngRgba(path, rgba.data(), w, h, w * 4);
  if (!ok) Log::Warning("screenshot: cannot write " + path);
  return ok;
}

}  // namespace qv
