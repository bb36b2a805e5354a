#pragma once
// Redraws only what changed. The UI renderer hands a frame's draw commands to the tracker instead
// of the device; each command gets a fingerprint of everything that decides its pixels (placement,
// picture, colours, text, clip) and its bounds in output pixels. Compared with the commands of the
// frame before, the ones that differ (and the ones that are gone) give the damaged rect; only that
// rect is cleared and drawn again, with every command that reaches it, and a frame where nothing
// differs draws nothing at all.
//
// Draws whose pixels depend on where a clip cuts them (stretched pictures SDL samples from the
// clipped part) are never cut by the damaged rect: it grows to hold them whole, so a frame drawn
// this way is the same, byte for byte, as the frame drawn in full.
#include <cstdint>
#include <vector>

#include "engine/render/render_commands.h"
#include "engine/render/text_layout.h"
#include "engine/render/ui_draw_sink.h"
#include "engine/util/math_types.h"

namespace qv {

class RenderDevice;

class DamageTracker : public UiDrawSink {
 public:
  explicit DamageTracker(RenderDevice& device) : device_(device) {}

  // Whether the frame would be the last one again without looking at the tree: nothing counted a
  // picture change since, the last frame drew only such state, the output and clear colour are
  // the same. A frame now and then is looked at anyway.
  bool Unchanged(Color clear_color);
  // Starts recording a frame.
  void Begin(Color clear_color);
  // Whether the frame just recorded drew only state that counts its changes.
  void SetSteady(bool steady) { steady_ = steady && !moving_; }
  // Draws what changed since the last finished frame (everything on the first, or after Reset).
  // Returns whether anything was drawn. The caller ends the frame on the device.
  bool Finish();
  // The next frame is drawn whole (the output was lost or drawn by someone else).
  void Reset() {
    valid_ = false;
    underlay_valid_ = false;
  }
  // The next frame redraws the whole output, though the last one is still on it (what a change
  // everywhere on the screen costs); a kept underlay is still used.
  void DamageAll() { damage_all_ = true; }
  // On (the default, where the device can keep one), the picture of everything up to the top
  // full-screen draw (a dialog's dimmer and what it dims) is kept between frames and copied back
  // into damaged rects while those draws are unchanged, instead of drawing them again.
  void SetUnderlayCache(bool on) {
    underlay_on_ = on;
    underlay_valid_ = false;
  }
  // Whether the last finished frame took its underlay from the kept picture.
  bool underlayUsed() const { return underlay_used_; }
  // The rect around all that the last finished frame drew, in output pixels (empty: nothing).
  Rect lastDamage() const { return last_damage_; }
  // The rects it drew, in output pixels, apart from each other.
  const std::vector<Rect>& lastDamageRects() const { return damage_; }

  Vector2 canvasSize() const override;
  void DrawImage(const ImageDraw& cmd) override;
  void DrawTexture(const TextureDraw& cmd) override;
  void DrawText(const TextLayout& layout, const TextDraw& cmd) override;
  void DrawTextMesh(const TextMesh& mesh, const TextDraw& cmd) override;
  void DrawLine(const LineDraw& cmd) override;
  void DrawQuads(const Sprite* sprite, const QuadInstance* quads, size_t n) override;
  void PushClip(const Rect& canvas_rect) override;
  void PopClip() override;

 private:
  enum class Kind : uint8_t { kImage, kTexture, kText, kMesh, kLine, kQuads, kPush, kPop };
  // One recorded command. Draws point into the frame's stores below (valid until Finish).
  struct Command {
    Kind kind;
    uint32_t index = 0;  // into the store of its kind
    uint64_t hash = 0;
    Rect bounds;           // output pixels, inside the clip; empty: draws nothing
    int8_t clipExact = 1;  // 1 yes, 0 no, kAskDevice: not asked yet
  };
  static constexpr int8_t kAskDevice = -1;
  struct Drawn {
    uint64_t hash;
    Rect bounds;
  };
  struct TextCmd {
    const TextLayout* layout;
    TextDraw draw;
  };
  struct MeshCmd {
    TextMesh mesh;
    TextDraw draw;
  };
  struct LineCmd {
    std::vector<Vector2> points;
    LineDraw draw;
  };
  struct QuadsCmd {
    const Sprite* sprite;
    std::vector<QuadInstance> quads;
  };

  void Add(Kind kind, uint32_t index, uint64_t hash, const Rect& canvas_bounds, int8_t clip_exact);
  // Whether the command's pixels stay the same wherever a clip cuts it (asks the device once).
  bool ClipExact(Command& c);
  // Output-pixel bounds of a canvas rect, widened to whole pixels and cut by the clip.
  Rect ToOutput(const Rect& canvas_bounds) const;
  void Replay(const Command& c);
  // Where this frame's underlay ends (index into commands_ of its last draw, or -1: none) and
  // the fingerprint of everything up to it.
  void FindUnderlay(long& end, uint64_t& hash) const;
  // Adds a rect to rects kept apart, joining it with those it meets or nearly borders.
  static void AddDamage(std::vector<Rect>& rects, Rect r);
  static constexpr size_t kMaxRects = 16;

  RenderDevice& device_;
  Color clear_;
  std::vector<Command> commands_;
  std::vector<Rect> clips_;  // canvas units, intersected down
  std::vector<ImageDraw> images_;
  std::vector<TextureDraw> textures_;
  std::vector<TextCmd> texts_;
  std::vector<MeshCmd> meshes_;
  std::vector<LineCmd> lines_;
  std::vector<QuadsCmd> quads_;
  size_t meshes_used_ = 0, lines_used_ = 0, quads_used_ = 0;

  // The last finished frame.
  bool valid_ = false;
  bool steady_ = false;
  bool moving_ = false;  // this frame drew text meshes, which mesh modifiers make afresh
  uint64_t epoch_ = 0, last_epoch_ = 0;
  int skipped_ = 0;
  Color last_clear_;
  Rect last_viewport_;
  Vector2 last_output_;
  std::vector<Drawn> last_, now_;
  // Where new stretches were drawn the slow way: drawn again next frame, as a whole frame would
  // draw them then (from their kept pictures).
  std::vector<Rect> again_;
  std::vector<uint8_t> matched_;
  Rect last_damage_;
  std::vector<Rect> damage_;

  bool damage_all_ = false;
  bool underlay_on_ = true;
  // The device's kept underlay holds the picture of the draws fingerprinted underlay_hash_,
  // except in underlay_stale_ (drawn there with new stretches, which later frames draw from their
  // kept pictures).
  bool underlay_valid_ = false;
  bool underlay_used_ = false;
  uint64_t underlay_hash_ = 0;
  uint64_t last_underlay_hash_ = 0;  // the last frame's, kept or not
  int under_changes_ = 0;            // frames in a row whose underlay differed from the one before
  // Around all that the last frame drew over its underlay: outside it (and this frame's), the
  // output still shows the underlay.
  Rect last_over_;
  std::vector<Rect> underlay_stale_;
};

}  // namespace qv
