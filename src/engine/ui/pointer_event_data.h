#pragma once
// What the event system tells handlers about a pointer, and the raycast results it works from.
// Objects are held as Refs: a handler may destroy what the pointer was over.
#include <vector>

#include "engine/scene/ref.h"
#include "engine/util/math_types.h"

namespace qv {

class Camera;
class Graphic;
class SceneObject;

struct RaycastResult {
  Ref<SceneObject> gameObject;  // the object of the graphic that was hit
  Ref<Graphic> graphic;
  Vector2 screenPosition;
  Vector3 worldPosition;          // where the pointer meets the graphic's plane
  int depth = 0;                  // draw index over all canvases; larger is drawn later (on top)
  Camera* eventCamera = nullptr;  // valid during the frame only

  bool isValid() const { return gameObject.alive(); }
};

class PointerEventData {
 public:
  int pointerId = 0;
  Vector2 position;       // screen pixels now
  Vector2 delta;          // since the previous event of this pointer
  Vector2 pressPosition;  // where the press began
  Vector2 scrollDelta;

  // The object under the pointer now (the raycast hit) and the chain of objects it has entered.
  Ref<SceneObject> pointerEnter;
  std::vector<Ref<SceneObject>> hovered;
  // The object that took the press (the first down handler walking up from the hit, else the
  // first click handler), the hit itself, the click target and the drag target.
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> rawPointerPress;
  Ref<SceneObject> pointerClick;
  Ref<SceneObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  // an IInitializePotentialDragHandler may switch it off
  bool pressed = false;          // the pointer is held

  // Cameras of the canvases hit now and at the press (nullptr: overlay). Valid during dispatch.
  Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
  Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera; }

  // A handler marks the event as used; the system does not act on that.
  void Use() { used_ = true; }
  bool used() const { return used_; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

}  // namespace qv
