#pragma once
// Which UI object a pointer is over, by tag, for boards that take a press on one kind of item and
// its release on another: the topmost raycast target under the screen point, or the nearest of
// its parents, whose tag is one of those asked for. Also the pointer's world position on the main
// camera's z = 0 plane, for lines and drags that follow the finger.
//
//   if (SceneObject* frame = UiHitTest::TaggedUnder(screen, {"Block", "LetterBox"})) ...
#include <initializer_list>
#include <string_view>

#include "engine/util/math_types.h"

namespace qv {

class SceneObject;

class UiHitTest {
 public:
  // The object of the topmost raycast target under the point; nullptr over nothing.
  static SceneObject* TopUnder(Vector2 screen);
  // The topmost target or its nearest parent carrying one of the tags; nullptr when the topmost
  // target and its parents carry none of them (what lies beneath the topmost target is not
  // looked at: an untagged object covering the item hides it).
  static SceneObject* TaggedUnder(Vector2 screen, std::initializer_list<std::string_view> tags);
  // The screen point on the world plane z = 0 (screen pixels when there is no main camera).
  static Vector3 WorldPoint(Vector2 screen);
};

// A box of world space, min.x < x < max.x and min.y <= y < max.y: a drag's "answer pose" zone.
struct WorldBox {
  Vector2 min;
  Vector2 max;
  bool Contains(Vector3 p) const {
    return min.x < p.x && p.x < max.x && min.y <= p.y && p.y < max.y;
  }
};

// A drag that keeps the grip point: the object stays at the same offset from the pointer that it
// had at the press, on z = 0, and remembers where it was picked up.
class WorldDrag {
 public:
  void Begin(Vector3 objectPosition, Vector3 pointer) {
    origin_ = objectPosition;
    offset_ = Vector3(objectPosition.x - pointer.x, objectPosition.y - pointer.y, 0);
    active_ = true;
  }
  // Where the object goes for this pointer position.
  Vector3 Follow(Vector3 pointer) const {
    return Vector3(pointer.x + offset_.x, pointer.y + offset_.y, 0);
  }
  void End() {
    origin_ = Vector3();
    offset_ = Vector3();
    active_ = false;
  }
  bool active() const { return active_; }
  Vector3 origin() const { return origin_; }
  Vector3 offset() const { return offset_; }

 private:
  Vector3 origin_;
  Vector3 offset_;
  bool active_ = false;
};

}  // namespace qv
