#pragma once
// Two families of full-screen cover effects.
//
// Transition: the scene-change curtain. The scenes controller makes one from its template, puts
// it in its starting pose (SetState(true, tips)), plays it in (Show: onCovered once the screen is
// covered), loads the next scene, puts it in its covering pose (SetState(false, false)) and plays
// it out (Hide: onUncovering while it opens); the curtain destroys itself at the end.
//
// TransitionBase: an in-scene effect started by type through TransController (Initialize, then
// OnEnter). OnEnter calls OnEnterComplete once the screen is covered; the owner does its work and
// calls OnExit, which ends in OnExitComplete; the owner destroys the effect. OnDestroy kills the
// tween without completing it: an owner that destroys an effect early must not be called back.
//
// Both put their canvas on the main camera, sorting layer "Transition", on their first frame, and
// follow the camera of a newly loaded scene.
#include <functional>

#include "engine/scene/component.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class Canvas;

// Keeps a curtain's canvas on the current main camera (the old one goes with its scene).
class TransitionCanvas {
 public:
  static constexpr const char* kSortingLayer = "Transition";
  static void Attach(Canvas* canvas);
};

class TransitionBase : public Component {
 public:
  using Callback = std::function<void(TransitionBase*)>;

  Callback OnEnterCallback;
  Callback OnExitCallback;
  Sequence tweener;  // the running sequence, or none

  virtual void Initialize() {}
  void OnDestroy() override;
  void Start() override;
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
  virtual void OnEnterComplete();
  virtual void OnExitComplete();

  // Stops the tween where it is (its completions never run).
  void KillTween();
  void DestroySelf();
  void SetActive(bool active);

  void Update() override;
};

class Transition : public Component {
 public:
  using Callback = std::function<void()>;

  // entering: the open pose Show starts from; otherwise the closed pose Hide starts from.
  virtual void SetState(bool entering, bool showToolDesc) = 0;
  virtual void Show(Callback onCovered) = 0;
  virtual void Hide(Callback onUncovering) = 0;
  void DestroySelf();

  void Start() override;
  void Update() override;
};

}  // namespace qv
