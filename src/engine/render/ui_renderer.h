#pragma once
// Draws the UI: every canvas layer in draw order (see canvas.h) with the world renderers sorted
// among them; inside a canvas, each object's graphics then its children in sibling order. Inactive
// objects and disabled graphics are skipped (their children still draw when only the graphic is
// disabled; a disabled Canvas hides its whole branch). Canvas group alpha multiplies down, masks
// clip their children, a canvas layer with override sorting starts without the clips above it.
//
// Headless runs draw nothing unless asked: SetTarget installs a render-phase draw each frame, and
// RenderTo/Screenshot draw once on demand.
#include <string>

#include "engine/render/ui_draw_sink.h"
#include "engine/util/math_types.h"

namespace qv {

class RenderDevice;

class UiRenderer {
 public:
  // Emits the whole UI into a sink (no frame begin/end).
  static void Draw(UiDrawSink& sink);
  // The same; true when everything drawn follows from state that counts its changes (no world
  // renderers, no graphics that animate on their own).
  static bool DrawAll(UiDrawSink& sink);
  // Begins a frame on the device (cleared to the main camera's background colour, black without
  // one) and draws the UI. The caller may then SavePng/ReadPixels and must call EndFrame. On a
  // device that tracks damage only what changed is drawn (device.frameChanged() tells whether
  // anything was).
  static void RenderTo(RenderDevice& device);
  // RenderTo, SavePng, EndFrame. False when the file could not be written.
  static bool Screenshot(RenderDevice& device, const std::string& png_path);
  // Every frame's render phase renders into this device (nullptr: none, the default). The device
  // must outlive the setting.
  static void SetTarget(RenderDevice* device);
  static RenderDevice* target();
};

}  // namespace qv
