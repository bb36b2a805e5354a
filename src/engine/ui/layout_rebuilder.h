#pragma once
// Runs the layout pass described in layout_interfaces.h. The layout phase runs it for every root
// canvas each frame; game code calls ForceRebuildLayoutImmediate when it must read sizes at once.
namespace qv {

class RectTransform;
class SceneObject;

class LayoutRebuilder {
 public:
  // The pass over the whole branch under `root` (active objects only).
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  static void Rebuild(SceneObject& root);
  // The pass over every enabled root canvas.
  static void RebuildAll();
};

}  // namespace qv
