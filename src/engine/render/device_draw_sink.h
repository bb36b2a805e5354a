/*
 * Forwards each UI drawing call straight to the render device, in the order it arrives. Nothing is
 * recorded, compared or put off, so the arguments only need to live for the length of the call,
 * unless the device itself keeps them; DamageTracker, by contrast, stores the commands until
 * Finish.
 */
#pragma once
// Hands the UI renderer's commands to a render device.
#include "engine/render/render_device.h"
#include "engine/render/ui_draw_sink.h"

namespace qv {

class DeviceDrawSink : public UiDrawSink {
 public:
  explicit DeviceDrawSink(RenderDevice& device) : device_(device) {}

  Vector2 canvasSize() const override { return device_.canvasSize(); }
  void DrawImage(const ImageDraw& cmd) override { device_.DrawImage(cmd); }
  void DrawTexture(const TextureDraw& cmd) override { device_.DrawTexture(cmd); }
  void DrawText(const TextLayout& layout, const TextDraw& cmd) override {
    device_.DrawText(layout, cmd);
  }
  void DrawTextMesh(const TextMesh& mesh, const TextDraw& cmd) override {
    device_.DrawTextMesh(mesh, cmd);
  }
  void DrawLine(const LineDraw& cmd) override { device_.DrawLine(cmd); }
  void DrawQuads(const Sprite* sprite, const QuadInstance* quads, size_t n) override {
    device_.DrawQuads(sprite, quads, n);
  }
  void PushClip(const Rect& canvas_rect) override { device_.PushClip(canvas_rect); }
  void PopClip() override { device_.PopClip(); }

 private:
  // Held by reference and not owned, so the device must outlive this sink.
  RenderDevice& device_;
};

}  // namespace qv
