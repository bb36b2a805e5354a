/*
 * Keeps one process-wide screen size and density, and converts points between its pixels, with y
 * up from the bottom, and spaces whose y runs down from the top. Conversions use the size current
 * at the call.
 */
#include "engine/scene/screen.h"

#include <algorithm>

#include "engine/scene/picture_epoch.h"
#include "engine/ui/canvas.h"

namespace qv {
namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 160;
};

ScreenState& State() {
  static ScreenState s;
  return s;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
Vector2 Screen::size() {
  return {static_cast<float>(State().width), static_cast<float>(State().height)};
}

void Screen::SetSize(int width, int height) {
  PictureEpoch::Bump();
  // Clamped before the comparison, so 0 by 0 counts as 1 by 1 and the divisions in ToCanvas never
  // meet zero.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == State().width && height == State().height) return;
  State().width = width;
  State().height = height;
  Canvas::RefreshRoots();
}

float Screen::dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = std::max(dpi, 0.f); }

Vector2 Screen::FromWindow(Vector2 p) { return {p.x, height() - p.y}; }
Vector2 Screen::ToWindow(Vector2 p) { return {p.x, height() - p.y}; }

Vector2 Screen::FromCanvas(Vector2 c, Vector2 canvas) {
  if (canvas.x <= 0 || canvas.y <= 0) return {};
  // A 1080x1920 canvas on a 540x960 screen turns (270, 480) into (135, 960 - 240 = 720).
  return {c.x * width() / canvas.x, height() - c.y * height() / canvas.y};
}

Vector2 Screen::ToCanvas(Vector2 s, Vector2 canvas) {
  return {s.x * canvas.x / width(), (height() - s.y) * canvas.y / height()};
}

Vector2 Screen::FromReference(Vector2 r) { return FromCanvas(r, kReferenceSize); }
Vector2 Screen::ToReference(Vector2 s) { return ToCanvas(s, kReferenceSize); }

void Screen::Reset() { State() = ScreenState(); }

}  // namespace qv
