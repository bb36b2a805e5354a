/*
 * Holds the behaviour shared by the two effect families: placing their canvas through
 * TransitionCanvas::Attach on start, checking its camera every frame, and passing completions to
 * the owner's callbacks.
 */
#include "core/scenes/transition_base.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace qv {

// Changes just what is missing: a camera already assigned is kept, while a different sorting layer
// is replaced.
void TransitionCanvas::Attach(Canvas* canvas) {
  if (!canvas) return;
  if (canvas->worldCamera() == nullptr) canvas->SetWorldCamera(Camera::main());
  if (canvas->sortingLayerName() != kSortingLayer) canvas->SetSortingLayerName(kSortingLayer);
}

void TransitionBase::OnDestroy() {
  KillTween();
  OnEnterCallback = nullptr;
  OnExitCallback = nullptr;
}

void TransitionBase::Start() { TransitionCanvas::Attach(GetComponentInChildren<Canvas>(true)); }

void TransitionBase::Update() {
  // A scene load replaces the main camera under a running effect.
  if (Canvas* canvas = GetComponentInChildren<Canvas>(true); canvas && !canvas->worldCamera()) {
    TransitionCanvas::Attach(canvas);
  }
}

void TransitionBase::OnEnterComplete() {
  // An effect whose owner set no callback completes silently.
  if (OnEnterCallback) OnEnterCallback(this);
}

void TransitionBase::OnExitComplete() {
  if (OnExitCallback) OnExitCallback(this);
}

void TransitionBase::KillTween() {
  tweener.Kill();
  // Replacing the killed sequence with an empty one returns tweener to its "none" state.
  tweener = Sequence();
}

void TransitionBase::DestroySelf() { SceneObject::Destroy(gameObject()); }

void TransitionBase::SetActive(bool active) { gameObject()->SetActive(active); }

void Transition::DestroySelf() { SceneObject::Destroy(gameObject()); }

void Transition::Start() { TransitionCanvas::Attach(GetComponentInChildren<Canvas>(true)); }

void Transition::Update() {
  // Nothing is reattached while the canvas still has a camera.
  if (Canvas* canvas = GetComponentInChildren<Canvas>(true); canvas && !canvas->worldCamera()) {
    TransitionCanvas::Attach(canvas);
  }
}

}  // namespace qv
