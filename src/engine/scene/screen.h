#pragma once
// The screen the game draws on: its size in pixels and its density. The shell sets them from the
// window (or --size when headless); the default is the 1080x1920 reference at 160 dpi.
//
// Screen points everywhere in the engine are pixels with the origin at the bottom-left and y up.
// Windows report y down, so the shell converts with FromWindow. Scripts and tree dumps use canvas
// units of the 1080x1920 reference with the origin at the top-left (y down), as the render commands
// do; FromReference/ToReference convert those, stretching each axis to the screen.
#include "engine/util/math_types.h"

namespace qv {

class Screen {
 public:
  static constexpr Vector2 kReferenceSize{1080, 1920};

  static int width();
  static int height();
  static Vector2 size();
  // Sizes below 1 become 1. Canvases follow at once.
  static void SetSize(int width, int height);
  static float dpi();
  static void SetDpi(float dpi);

  static Vector2 FromWindow(Vector2 window_top_left);
  static Vector2 ToWindow(Vector2 screen);
  static Vector2 FromReference(Vector2 reference_top_left);
  static Vector2 ToReference(Vector2 screen);
  // The same for any top-left based canvas of the given size (a render device's canvas units,
  // e.g. what WindowRenderer::WindowToCanvas gives).
  static Vector2 FromCanvas(Vector2 canvas_top_left, Vector2 canvas_size);
  static Vector2 ToCanvas(Vector2 screen, Vector2 canvas_size);

  // Back to the defaults (Engine::Reset does this).
  static void Reset();
};

}  // namespace qv
