/*
 * Records a frame's draw commands, compares them with the last frame's and redraws the parts of
 * the output that differ. Unchanged can rule a frame out before anything is recorded; otherwise
 * Begin, the draw and clip calls, and Finish run in that order. A recorded draw carries a hash of
 * its content and clip, and its bounds in output pixels. Finish matches the hashes in order, turns
 * the leftovers into a few damaged rects and replays the overlapping commands for each. What lies
 * under a full-screen draw may be kept as an underlay and copied back instead of drawn.
 */
#include "engine/render/damage_tracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/render_device.h"
#include "engine/scene/picture_epoch.h"

namespace qv {
namespace {

// Far enough ahead to find the commands after a few inserted or removed ones.
constexpr size_t kMatchWindow = 64;
// Frames in a row taken as unchanged on the count alone before the tree is looked at again.
constexpr int kLookAnyway = 30;
// More rounds of growing than this and the whole output is drawn.
constexpr int kMaxGrowRounds = 8;
// Two damaged rects whose union covers at most this many pixels more than they do are drawn as
// one: a rect of its own costs a clear and a pass over the commands.
constexpr float kJoinSlack = 64 * 64;
// Fewer draws than this under the top full-screen one are cheaper drawn than copied back.
constexpr int kMinUnderlayDraws = 8;
// An underlay that changed this many frames in a row is drawn instead of kept until it settles.
constexpr int kUnderlayChanges = 3;

// Word at a time: a frame hashes every draw command, so this runs a few hundred times a frame.
struct Hasher {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  void Word(uint64_t w) {
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; n -= 8, p += 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Word(w);
    }
    if (n > 0) {
      uint64_t w = 0;
      std::memcpy(&w, p, n);
      // The length of the tail (1 to 7 bytes) is mixed in, so tails that differ only in trailing
      // zero bytes hash differently.
      Word(w ^ (static_cast<uint64_t>(n) << 56));
    }
  }
  // Takes small plain values, and bare pointers by address. The zeroed word keeps the unused bytes
  // defined; larger types need an overload of their own.
  template <class T>
  void Add(const T& v) {
    static_assert(sizeof(T) <= 8);
    uint64_t w = 0;
    std::memcpy(&w, &v, sizeof v);
    Word(w);
  }
  void Add(const Rect& r) {
    const float f[4] = {r.x, r.y, r.width, r.height};
    Bytes(f, sizeof f);
  }
  void Add(Vector2 v) {
    const float f[2] = {v.x, v.y};
    Bytes(f, sizeof f);
  }
  void Add(const Color& c) {
    const float f[4] = {c.r, c.g, c.b, c.a};
    Bytes(f, sizeof f);
  }
  void Add(const Affine2& m) {
    const float f[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    Bytes(f, sizeof f);
  }
  // Hashes what the sprite holds besides its address, so a sprite edited in place, or a texture
  // whose version moved on, counts as a change.
  void Add(const Sprite* s) {
    Bytes(&s, sizeof s);
    if (!s) return;
    const Texture* t = s->texture.get();
    Bytes(&t, sizeof t);
    if (t) {
      Add(t->id());
      Add(t->version());
    }
    Add(s->rect);
    const float e[9] = {s->border.left,   s->border.right,   s->border.top,
                        s->border.bottom, s->padding.left,   s->padding.right,
                        s->padding.top,   s->padding.bottom, s->pixelsPerUnit};
    Bytes(e, sizeof e);
  }
  // Goes field by field: a field added to TextDraw must be added here too, or a change to it alone
  // would leave the old text on screen.
  void Add(const TextDraw& d) {
    Add(d.origin);
    Add(d.color);
    Add(d.alpha);
    Add(d.gradient);
    Add(d.gradientTop);
    Add(d.gradientBottom);
    Add(d.outline);
    Add(d.outlineColor);
    Add(d.outlineDistance);
    Add(d.shadow);
    Add(d.shadowColor);
    Add(d.shadowOffset);
    Add(d.rotation);
    Add(d.pivotPoint);
    Add(d.transform);
  }
};

// An empty rect adds nothing, so a running union can start from Rect() without pulling in the
// origin.
Rect Union(const Rect& a, const Rect& b) {
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
  const float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Rects that do not meet give zero width or height, never a negative size.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

bool Empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

float Area(const Rect& r) { return Empty(r) ? 0.f : r.width * r.height; }

// The comparisons are strict: rects that merely share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return !Empty(a) && !Empty(b) && a.xMin() < b.xMax() && b.xMin() < a.xMax() &&
         a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() &&
         inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// Canvas bounds of a box after a transform (its four corners).
Rect Transformed(const Affine2& m, const Rect& r) {
  const Vector2 c[4] = {m.Apply(r.min()), m.Apply({r.xMax(), r.yMin()}), m.Apply(r.max()),
                        m.Apply({r.xMin(), r.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool IsTranslation(const Affine2& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1; }

// Where the glyphs at their pens may ink, widened by the effects' offsets, before the transform.
template <class Glyphs, class Pen>
Rect GlyphBox(const Glyphs& glyphs, const TextDraw& d, Pen pen) {
  // The box is a generous guess from the font size, not from measured glyphs. Size 40 with its pen
  // at (100, 200) covers x 80 to 180 and y 140 to 232.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& g : glyphs) {
    const Vector2 p = pen(g);
    const float s = static_cast<float>(std::max(g.size, 1));
    x0 = std::min(x0, p.x - 0.5f * s);
    x1 = std::max(x1, p.x + 2.f * s);
    y0 = std::min(y0, p.y - 1.5f * s);
    y1 = std::max(y1, p.y + 0.8f * s);
  }
  // Without glyphs the start values are still crossed over; the result is then an empty rect.
  if (x1 < x0) return Rect();
  float spill = 0;
  if (d.shadow) spill = std::max({spill, std::fabs(d.shadowOffset.x), std::fabs(d.shadowOffset.y)});
  if (d.outline) {
    spill = std::max({spill, std::fabs(d.outlineDistance.x), std::fabs(d.outlineDistance.y)});
  }
  return Rect(x0 - spill, y0 - spill, x1 - x0 + 2 * spill, y1 - y0 + 2 * spill);
}

Affine2 TextTransform(const TextDraw& d) {
  // Without rotation the matrix is passed on untouched, so the exact comparisons in IsTranslation
  // are not upset by rounding in a multiplication.
  return d.rotation == 0 ? d.transform : d.transform * Affine2::Rotation(d.rotation, d.pivotPoint);
}

}  // namespace

Vector2 DamageTracker::canvasSize() const { return device_.canvasSize(); }

// True means the last picture still stands and the frame needs no recording. A pending entry in
// again_ forbids that, since those places are still to be drawn once more.
bool DamageTracker::Unchanged(Color clear_color) {
  if (!valid_ || !steady_ || damage_all_ || PictureEpoch::value() != last_epoch_ ||
      !(clear_color == last_clear_) || !again_.empty()) {
    return false;
  }
  // Brings the geometry up to date before size and viewport are compared with those of the last
  // frame.
  device_.RefreshGeometry();
  if (!valid_ || device_.outputSize() != last_output_ || device_.viewport() != last_viewport_) {
    return false;
  }
  // A change made some way that is not counted still shows within a fraction of a second.
  if (++skipped_ >= kLookAnyway) return false;
  last_damage_ = Rect();
  damage_.clear();
  return true;
}

void DamageTracker::Begin(Color clear_color) {
  skipped_ = 0;
  // Taken before recording: a change made while the commands come in leaves the counter ahead of
  // this value, so the next Unchanged sees it.
  epoch_ = PictureEpoch::value();
  steady_ = false;
  moving_ = false;
  device_.RefreshGeometry();
  clear_ = clear_color;
  commands_.clear();
  clips_.clear();
  images_.clear();
  textures_.clear();
  texts_.clear();
  // Only the counts are reset. The slots stay, so their glyph, point and quad buffers are used
  // again without new allocations.
  meshes_used_ = lines_used_ = quads_used_ = 0;
}

Rect DamageTracker::ToOutput(const Rect& canvas_bounds) const {
  Rect r = canvas_bounds;
  if (!clips_.empty()) r = Intersect(r, clips_.back());
  // A draw that is clipped away entirely keeps its command and hash, but with empty bounds it is
  // never replayed and causes no damage.
  if (Empty(r)) return Rect();
  // The corners are sorted afterwards, since the mapping may turn an axis over. Output edges 10.3
  // and 20.6 widen to 9 and 22.
  const Vector2 a = device_.CanvasToOutput(r.min()), b = device_.CanvasToOutput(r.max());
  // A pixel of slack for snapping and filtering at the edges.
  const float x0 = std::floor(std::min(a.x, b.x)) - 1, y0 = std::floor(std::min(a.y, b.y)) - 1;
  const float x1 = std::ceil(std::max(a.x, b.x)) + 1, y1 = std::ceil(std::max(a.y, b.y)) + 1;
  const Vector2 out = device_.outputSize();
  return Intersect(Rect(x0, y0, x1 - x0, y1 - y0), Rect(0, 0, out.x, out.y));
}

void DamageTracker::Add(Kind kind, uint32_t index, uint64_t hash, const Rect& canvas_bounds,
                        int8_t clip_exact) {
  Command c{kind, index, hash, ToOutput(canvas_bounds), clip_exact};
  Hasher h;
  // Carries on from the content hash and mixes in the clip in force, so the same draw under a
  // moved clip counts as changed.
  h.h = hash;
  h.Add(kind);
  if (!clips_.empty()) h.Add(clips_.back());
  c.hash = h.h;
  commands_.push_back(c);
}

void DamageTracker::DrawImage(const ImageDraw& cmd) {
  Hasher h;
  h.Add(cmd.sprite);
  h.Add(cmd.rect);
  h.Add(cmd.color);
  h.Add(cmd.rotation);
  h.Add(cmd.pivot);
  h.Add(cmd.transform);
  h.Add(cmd.type);
  h.Add(cmd.fillCenter);
  h.Add(cmd.pixelsPerUnitMultiplier);
  h.Add(cmd.fillMethod);
  h.Add(cmd.fillAmount);
  h.Add(cmd.fillOrigin);
  h.Add(cmd.fillClockwise);
  images_.push_back(cmd);
  // Whether the image may be cut at a damage edge is left open here; ClipExact asks the device
  // only if the answer is needed.
  Add(Kind::kImage, static_cast<uint32_t>(images_.size() - 1), h.h, device_.ImageBounds(cmd),
      kAskDevice);
}

void DamageTracker::DrawTexture(const TextureDraw& cmd) {
  Hasher h;
  const Texture* t = cmd.texture;
  h.Add(t);
  if (t) {
    h.Add(t->id());
    h.Add(t->version());
  }
  h.Add(cmd.rect);
  h.Add(cmd.uvRect);
  h.Add(cmd.color);
  h.Add(cmd.rotation);
  h.Add(cmd.pivot);
  h.Add(cmd.transform);
  textures_.push_back(cmd);
  Affine2 m = cmd.transform;
  if (cmd.rotation != 0) {
    // The pivot is a fraction of the rect: 0.5 on a rect at x 100 with width 40 turns about x 120.
    const Vector2 about{cmd.rect.x + cmd.pivot.x * cmd.rect.width,
                        cmd.rect.y + cmd.pivot.y * cmd.rect.height};
    m = m * Affine2::Rotation(cmd.rotation, about);
  }
  Add(Kind::kTexture, static_cast<uint32_t>(textures_.size() - 1), h.h, Transformed(m, cmd.rect),
      kAskDevice);
}

void DamageTracker::DrawText(const TextLayout& layout, const TextDraw& cmd) {
  Hasher h;
  const Font* font = layout.font.get();
  h.Add(font);
  h.Add(layout.Fingerprint());
  h.Add(cmd);
  // Only the layout's address is kept, so the layout must stay alive and unaltered until Finish
  // has replayed it.
  texts_.push_back({&layout, cmd});
  const Rect box =
      GlyphBox(layout.glyphs, cmd, [&](const TextGlyph& g) { return g.pen + cmd.origin; });
  const Affine2 m = TextTransform(cmd);
  Add(Kind::kText, static_cast<uint32_t>(texts_.size() - 1), h.h, Transformed(m, box),
      IsTranslation(m) ? 1 : 0);
}

void DamageTracker::DrawTextMesh(const TextMesh& mesh, const TextDraw& cmd) {
  moving_ = true;
  Hasher h;
  const Font* font = mesh.font.get();
  h.Add(font);
  for (const TextMeshGlyph& g : mesh.glyphs) {
    h.Add(g.codepoint);
    h.Add(g.size);
    h.Add(g.bold);
    h.Add(g.pen);
    for (const Color& c : g.colors) h.Add(c);
  }
  h.Add(cmd);
  // A slot is added only when all are in use; the glyphs are copied into it, so the caller's mesh
  // need not outlive the call.
  if (meshes_used_ == meshes_.size()) meshes_.emplace_back();
  MeshCmd& slot = meshes_[meshes_used_];
  slot.mesh.font = mesh.font;
  slot.mesh.glyphs.assign(mesh.glyphs.begin(), mesh.glyphs.end());
  slot.draw = cmd;
  const Rect box = GlyphBox(mesh.glyphs, cmd, [](const TextMeshGlyph& g) { return g.pen; });
  const Affine2 m = TextTransform(cmd);
  Add(Kind::kMesh, static_cast<uint32_t>(meshes_used_++), h.h, Transformed(m, box),
      IsTranslation(m) ? 1 : 0);
}

void DamageTracker::DrawLine(const LineDraw& cmd) {
  if (!cmd.points || cmd.count == 0) return;
  Hasher h;
  h.Bytes(cmd.points, cmd.count * sizeof(Vector2));
  h.Add(cmd.startWidth);
  h.Add(cmd.endWidth);
  h.Add(cmd.startColor);
  h.Add(cmd.endColor);
  h.Add(cmd.loop);
  if (lines_used_ == lines_.size()) lines_.emplace_back();
  LineCmd& slot = lines_[lines_used_];
  slot.points.assign(cmd.points, cmd.points + cmd.count);
  slot.draw = cmd;
  // The caller's array may be gone by the time of the replay, so its pointer is dropped and Replay
  // points at the copy.
  slot.draw.points = nullptr;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector2& p : slot.points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // Joins are mitred out to three times the half width at most.
  const float spill = 1.5f * std::max(std::fabs(cmd.startWidth), std::fabs(cmd.endWidth));
  // Widths 8 and 4 give a spill of 12. The final 0 says that a line is not to be cut, so damage
  // touching it grows to its full bounds.
  Add(Kind::kLine, static_cast<uint32_t>(lines_used_++), h.h,
      Rect(x0 - spill, y0 - spill, x1 - x0 + 2 * spill, y1 - y0 + 2 * spill), 0);
}

void DamageTracker::DrawQuads(const Sprite* sprite, const QuadInstance* quads, size_t n) {
  if (!quads || n == 0) return;
  Hasher h;
  h.Add(sprite);
  h.Bytes(quads, n * sizeof(QuadInstance));
  if (quads_used_ == quads_.size()) quads_.emplace_back();
  QuadsCmd& slot = quads_[quads_used_];
  slot.sprite = sprite;
  slot.quads.assign(quads, quads + n);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (size_t i = 0; i < n; ++i) {
    // Three quarters of the longer side covers the quad at any angle, as half the diagonal of a
    // square is about 0.71 of its side. A 40 by 20 quad gets 30.
    const float r = 0.75f * std::max(std::fabs(quads[i].size.x), std::fabs(quads[i].size.y));
    x0 = std::min(x0, quads[i].center.x - r);
    x1 = std::max(x1, quads[i].center.x + r);
    y0 = std::min(y0, quads[i].center.y - r);
    y1 = std::max(y1, quads[i].center.y + r);
  }
  Add(Kind::kQuads, static_cast<uint32_t>(quads_used_++), h.h, Rect(x0, y0, x1 - x0, y1 - y0), 0);
}

void DamageTracker::PushClip(const Rect& canvas_rect) {
  Rect r = canvas_rect;
  // A negative size is turned round: x 100 with width -40 becomes x 60 with width 40.
  if (r.width < 0) r = Rect(r.x + r.width, r.y, -r.width, r.height);
  if (r.height < 0) r = Rect(r.x, r.y + r.height, r.width, -r.height);
  // The rect is parked in an image slot for Replay, which passes it on as given, while clips_
  // holds its intersection with the outer clips for bounds and hashes.
  images_.push_back(ImageDraw());
  images_.back().rect = r;
  commands_.push_back({Kind::kPush, static_cast<uint32_t>(images_.size() - 1), 0, Rect(), 1});
  clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r));
}

void DamageTracker::PopClip() {
  // A pop without a push is ignored, which keeps the recorded pushes and pops paired for the
  // device.
  if (clips_.empty()) return;
  clips_.pop_back();
  commands_.push_back({Kind::kPop, 0, 0, Rect(), 1});
}

bool DamageTracker::ClipExact(Command& c) {
  if (c.clipExact == kAskDevice) {
    // The answer is stored in the command, so the device is asked at most once per draw and frame,
    // however many rounds of growing follow.
    c.clipExact = 0;
    if (c.kind == Kind::kImage && device_.ClipExact(images_[c.index])) c.clipExact = 1;
    if (c.kind == Kind::kTexture && device_.ClipExact(textures_[c.index])) c.clipExact = 1;
  }
  return c.clipExact == 1;
}

void DamageTracker::Replay(const Command& c) {
  switch (c.kind) {
    case Kind::kImage:
      device_.DrawImage(images_[c.index]);
      break;
    case Kind::kTexture:
      device_.DrawTexture(textures_[c.index]);
      break;
    case Kind::kText:
      device_.DrawText(*texts_[c.index].layout, texts_[c.index].draw);
      break;
    case Kind::kMesh:
      device_.DrawTextMesh(meshes_[c.index].mesh, meshes_[c.index].draw);
      break;
    case Kind::kLine: {
      // Works on a copy of the draw, with the points taken from the slot that owns them.
      LineDraw d = lines_[c.index].draw;
      d.points = lines_[c.index].points.data();
      d.count = lines_[c.index].points.size();
      device_.DrawLine(d);
      break;
    }
    case Kind::kQuads:
      device_.DrawQuads(quads_[c.index].sprite, quads_[c.index].quads.data(),
                        quads_[c.index].quads.size());
      break;
    case Kind::kPush:
      device_.PushClip(images_[c.index].rect);
      break;
    case Kind::kPop:
      device_.PopClip();
      break;
  }
}

void DamageTracker::AddDamage(std::vector<Rect>& rects, Rect r) {
  if (Empty(r)) return;
  // A rect that touches or nearly borders another joins it, and so on while that grows it.
  for (size_t i = 0; i < rects.size();) {
    const Rect u = Union(rects[i], r);
    // Two 10 by 10 rects at x 0 and 100 have a union of 1100 pixels, below 200 + 4096, and become
    // one. At (0, 0) and (1000, 1000) the union is over a million, so they stay apart.
    if (Overlaps(rects[i], r) || Area(u) <= Area(rects[i]) + Area(r) + kJoinSlack) {
      r = u;
      rects[i] = rects.back();
      rects.pop_back();
      // The grown rect may now reach one that was passed over before, so the search starts again.
      i = 0;
    } else {
      ++i;
    }
  }
  rects.push_back(r);
  // Past the cap, the two whose union wastes least become one.
  while (rects.size() > kMaxRects) {
    size_t bi = 0, bj = 1;
    float best = 1e30f;
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const float waste = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        if (waste < best) {
          best = waste;
          bi = i;
          bj = j;
        }
      }
    }
    const Rect u = Union(rects[bi], rects[bj]);
    // bj is the larger index and goes first; removing bi first could move the rect at bj. Two
    // rects leave and one comes back, so the recursion ends.
    rects[bj] = rects.back();
    rects.pop_back();
    rects[bi] = rects.back();
    rects.pop_back();
    AddDamage(rects, u);
  }
}

void DamageTracker::FindUnderlay(long& end, uint64_t& hash) const {
  end = -1;
  hash = 0;
  const Rect vp = device_.viewport();
  int draws = 0;
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    if (c.kind == Kind::kPush || c.kind == Kind::kPop) continue;
    // The search goes on after a hit, so the topmost covering draw wins. With no clips, eight
    // draws and then a full-screen one give end = 8, that draw included.
    if (draws >= kMinUnderlayDraws && !Empty(c.bounds) && Contains(c.bounds, vp)) {
      end = static_cast<long>(i);
    }
    ++draws;
  }
  if (end < 0) return;
  Hasher h;
  for (long i = 0; i <= end; ++i) h.Word(commands_[static_cast<size_t>(i)].hash);
  hash = h.h;
}

bool DamageTracker::Finish() {
  while (!clips_.empty()) PopClip();
  const Vector2 out = device_.outputSize();
  const Rect whole(0, 0, out.x, out.y);
  // Without a comparable last frame (the first one, or a new size, viewport or clear colour) the
  // whole output is drawn.
  const bool full = !valid_ || last_output_ != out || last_viewport_ != device_.viewport() ||
                    !(last_clear_ == clear_);

  // Commands of the last frame matched in order by this frame's; the rest are damage. Damage is
  // kept as a few rects apart: small things changing far from each other (twinkling stars, a
  // pulsing button) then do not redraw everything between them.
  std::vector<Rect>& damage = damage_;
  damage.clear();
  std::vector<Drawn>& now = now_;
  now.clear();
  for (const Command& c : commands_) {
    if (c.kind != Kind::kPush && c.kind != Kind::kPop) now.push_back({c.hash, c.bounds});
  }
  if (full || damage_all_) {
    damage.push_back(whole);
  } else {
    // Matches only move forward, so draws that swapped places cannot both match and their new
    // overlap is redrawn. Last frame A B C D against A C D: C is found at 2, D at 3, and B is left
    // over.
    matched_.assign(last_.size(), 0);
    size_t next = 0;  // first unmatched candidate in last_
    for (const Drawn& d : now) {
      size_t found = last_.size();
      for (size_t k = next; k < last_.size() && k < next + kMatchWindow; ++k) {
        if (last_[k].hash == d.hash) {
          found = k;
          break;
        }
      }
      if (found == last_.size()) {
        AddDamage(damage, Intersect(d.bounds, whole));
      } else {
        matched_[found] = 1;
        next = found + 1;
      }
    }
    for (size_t k = 0; k < last_.size(); ++k) {
      // What vanished or moved must also be cleared from its old place.
      if (!matched_[k]) AddDamage(damage, Intersect(last_[k].bounds, whole));
    }
    for (const Rect& r : again_) AddDamage(damage, Intersect(r, whole));
    // Draws that look different when cut are drawn whole.
    for (int round = 0; !damage.empty(); ++round) {
      if (round == kMaxGrowRounds) {
        damage.assign(1, whole);
        break;
      }
      bool grew = false;
      for (Command& c : commands_) {
        for (const Rect& r : damage) {
          // Only a draw that crosses the edge of a damaged rect and cannot be cut exactly makes
          // the damage grow.
          if (!Overlaps(c.bounds, r) || Contains(r, c.bounds) || ClipExact(c)) continue;
          AddDamage(damage, c.bounds);
          grew = true;
          // Leaving the inner loop here is required: AddDamage has just changed the vector it
          // walks. The larger damage may cut other draws, hence another round.
          break;
        }
      }
      if (!grew) break;
    }
  }

  damage_all_ = false;

  // The underlay: copied back where it is kept and unchanged; drawn and kept where it changed
  // (all its changes lie in the damage, so the kept picture stays whole outside it); kept anew,
  // with one whole frame, once it stays the same from one frame to the next.
  long under_end = -1;
  uint64_t under_hash = 0;
  if (underlay_on_ && device_.KeepsUnderlay()) FindUnderlay(under_end, under_hash);
  if (full || under_end < 0) underlay_valid_ = false;
  enum class Under { kNone, kUse, kSave } under = Under::kNone;
  if (under_end >= 0 && !damage.empty()) {
    // Counts changes in a row; one frame with the same hash as before sets it back to 0.
    under_changes_ = under_hash == last_underlay_hash_ ? 0 : under_changes_ + 1;
    const bool whole_damage = damage.size() == 1 && damage[0] == whole;
    if (underlay_valid_ && under_hash == underlay_hash_) {
      under = Under::kUse;
    } else if (under_changes_ >= kUnderlayChanges) {
      underlay_valid_ = false;  // changing all the time (a fade, an animation): not worth keeping
    } else if (underlay_valid_ || whole_damage) {
      under = Under::kSave;
    } else if (under_changes_ == 0) {
      damage.assign(1, whole);
      under = Under::kSave;
    }
  }
  last_underlay_hash_ = under_end >= 0 ? under_hash : 0;
  underlay_used_ = false;
  Rect over;
  for (size_t k = static_cast<size_t>(under_end + 1); k < commands_.size(); ++k) {
    over = Union(over, commands_[k].bounds);
  }
  // Covers where the draws above the underlay are now and where they were last time, since the old
  // places must be copied back too. Without an underlay last_over_ is the whole output, so the
  // next copy is a full one.
  const Rect restore = Union(over, last_over_);
  last_over_ = under_end >= 0 ? over : whole;

  // The new frame becomes the reference even when nothing is drawn, and the old list's buffer is
  // used again next time.
  std::swap(last_, now_);
  last_epoch_ = epoch_;
  last_clear_ = clear_;
  last_output_ = out;
  last_viewport_ = device_.viewport();
  valid_ = true;
  last_damage_ = Rect();
  for (const Rect& r : damage) last_damage_ = Union(last_damage_, r);
  // These places are already part of the damage; the replay below fills the list anew.
  again_.clear();
  if (damage.empty()) return false;

  // The whole output is a plain frame (BeginFrame itself would forget this one).
  device_.BeginPartialFrame(clear_, damage[0]);
  for (size_t i = 0; i < damage.size(); ++i) {
    const Rect& r = damage[i];
    if (i > 0) device_.NextPartialRect(r);
    Under mode = under;
    if (mode == Under::kUse) {
      // A part of the kept picture that is marked stale must not be copied back, so a rect
      // touching it draws the underlay and saves it again.
      for (const Rect& s : underlay_stale_) {
        if (Overlaps(s, r)) mode = Under::kSave;
      }
    }
    // If the copy fails, this rect gets the underlay's commands drawn in the normal way.
    if (mode == Under::kUse && !device_.RestoreUnderlay(restore)) {
      underlay_valid_ = false;
      mode = Under::kNone;
    }
    if (mode == Under::kUse) underlay_used_ = true;
    if (mode == Under::kSave) {
      // Drawn afresh here: what was stale inside is no longer.
      std::erase_if(underlay_stale_, [&](const Rect& s) { return Contains(r, s); });
    }
    Rect again, stale;
    for (size_t k = 0; k < commands_.size(); ++k) {
      const Command& c = commands_[k];
      const bool in_underlay = static_cast<long>(k) <= under_end;
      // Clips are replayed even where the underlay's draws are skipped, so the draws above it find
      // the right clip in force.
      if (c.kind == Kind::kPush || c.kind == Kind::kPop) {
        Replay(c);
      } else if ((mode != Under::kUse || !in_underlay) && Overlaps(c.bounds, r)) {
        const uint64_t slow = device_.firstStretches();
        Replay(c);
        // The device's counter moved during this draw, so its bounds are drawn again next frame.
        // If it belongs to the underlay, the part inside this rect is noted as stale as well.
        if (device_.firstStretches() != slow) {
          again = Union(again, c.bounds);
          if (in_underlay) stale = Union(stale, Intersect(c.bounds, r));
        }
      }
      // Saved right after the underlay's last draw; any later, the kept picture would include what
      // lies above it.
      if (mode == Under::kSave && static_cast<long>(k) == under_end) {
        if (device_.SaveUnderlay()) {
          if (!Empty(stale)) underlay_stale_.push_back(stale);
        } else {
          underlay_on_ = false;  // the device cannot keep it: never ask again
          underlay_valid_ = false;
          mode = Under::kNone;
        }
      }
    }
    if (!Empty(again)) again_.push_back(again);
  }
  // Marked valid only after all rects are done; the stored hash lets the next frame with the same
  // underlay copy it back.
  if (under == Under::kSave && underlay_on_) {
    underlay_valid_ = true;
    underlay_hash_ = under_hash;
  }
  return true;
}

}  // namespace qv
