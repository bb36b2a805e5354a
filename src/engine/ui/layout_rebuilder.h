#pragma once
// Runs the layout pass described in layout_interfaces.h. The layout phase runs it for every root
// canvas in frames where something it reads changed (any rect, activity, children, a text or a
// layout setting); an idle frame lays out nothing. Game code calls ForceRebuildLayoutImmediate
// when it must read sizes at once.
#include <cstdint>

namespace qv {

class RectTransform;
class SceneObject;

class LayoutRebuilder {
 public:
  // The pass over the whole branch under `root` (active objects only).
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  static void Rebuild(SceneObject& root);
  // The pass over every enabled root canvas, when something changed since the last one.
  static void RebuildAll();
  // Something a layout reads that is not a rect changed (rect changes are seen on their own).
  static void MarkDirty() { ++inputs_; }

 private:
  static inline uint64_t inputs_ = 1;
};

}  // namespace qv
