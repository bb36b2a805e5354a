#pragma once
// Where the UI renderer sends its draw commands: a render device in the game (DeviceDrawSink), a
// recorder in tests. Coordinates are the device's canvas units (origin top-left, y down) as in
// render_commands.h.
#include <cstddef>

#include "engine/render/render_commands.h"
#include "engine/render/text_layout.h"
#include "engine/util/math_types.h"

namespace qv {

class UiDrawSink {
 public:
  virtual ~UiDrawSink() = default;
  // Size of the drawing surface in its canvas units.
  virtual Vector2 canvasSize() const = 0;
  virtual void DrawImage(const ImageDraw& cmd) = 0;
  virtual void DrawTexture(const TextureDraw& cmd) = 0;
  virtual void DrawText(const TextLayout& layout, const TextDraw& cmd) = 0;
  virtual void DrawTextMesh(const TextMesh& mesh, const TextDraw& cmd) = 0;
  virtual void DrawLine(const LineDraw& /*cmd*/) {}
  virtual void DrawQuads(const Sprite* /*sprite*/, const QuadInstance* /*quads*/, size_t /*n*/) {}
  virtual void PushClip(const Rect& canvas_rect) = 0;
  virtual void PopClip() = 0;
};

}  // namespace qv
