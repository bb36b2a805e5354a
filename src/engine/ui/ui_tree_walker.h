#pragma once
// The one traversal the renderer and the raycaster share, so that what is hit is exactly what is
// drawn on top. Engine-internal.
//
// Layers are the root canvases, the nested override-sorting canvases and the world renderers, in
// draw order. Walking a canvas layer visits its objects in draw order (each object, then its
// children in sibling order) with the state inherited down the tree.
#include <vector>

#include "engine/render/render_commands.h"
#include "engine/util/math_types.h"

namespace qv {

class Camera;
class Canvas;
class SceneObject;
class WorldRenderer;

struct UiLayer {
  Canvas* canvas = nullptr;        // a canvas layer...
  WorldRenderer* world = nullptr;  // ...or one world renderer
  Camera* camera = nullptr;        // nullptr: screen space is world space
};

struct UiClip {
  Affine2 localToScreen;
  Affine2 screenToLocal;
  Rect rect;  // local
};

struct UiNode {
  SceneObject* object = nullptr;
  Affine2 localToScreen;  // local canvas units (y up) to screen pixels (y up)
  float alpha = 1;        // canvas groups
  bool raycastBlocked = false;
  bool canvasReceivesRaycasts = false;  // the nearest canvas has an enabled raycaster
  bool hideGraphics = false;            // a Mask with showMaskGraphic off
  Camera* camera = nullptr;
  const std::vector<UiClip>* clips = nullptr;  // masks above (not this node's own)
};

class UiTreeVisitor {
 public:
  virtual ~UiTreeVisitor() = default;
  virtual void OnNode(const UiNode& node) = 0;
  // Around the children of a node with an enabled mask.
  virtual void OnPushClip(const UiNode& /*node*/, const Rect& /*local_rect*/) {}
  virtual void OnPopClip() {}
};

class UiTreeWalker {
 public:
  static std::vector<UiLayer> Layers();
  static void Walk(const UiLayer& layer, UiTreeVisitor& visitor);
  // World (or overlay screen) space to screen pixels for a layer's camera.
  static Affine2 WorldToScreen(const Camera* camera);
  // Local-to-world of any transform as a 2D affine (orthographic projection along z).
  static Affine2 LocalToWorld(const SceneObject& object);
  static bool Invert(const Affine2& m, Affine2* out);
};

}  // namespace qv
