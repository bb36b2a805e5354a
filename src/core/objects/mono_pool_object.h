#pragma once
// Base of pooled screen objects. A pooled object is built (OnInit), parked (OnKill: inactive and
// moved to the scene root), handed out (OnRevive), parked again, and finally forgotten by its pool
// (OnDispose).
#include "engine/scene/component.h"

namespace qv {

class Transform;

class MonoPoolObject : public Component {
 public:
  // The object's own transform, cached by OnInit (the layout rectangle once the object sits in a
  // UI tree); nullptr before OnInit and after OnDispose.
  Transform* myRectTransform = nullptr;

  virtual void OnInit();
  // With `activate` the object is switched on; otherwise it stays inactive.
  virtual void OnRevive(bool activate);
  virtual void OnDispose();
  virtual void OnKill();

  // Attaches the object under `parent` (nullptr: the scene root) without keeping its world
  // position.
  void SetParent(Transform* parent);
};

}  // namespace qv
