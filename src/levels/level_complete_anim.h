#pragma once
// The "Level complete" logo that pops over the game page when the board is full: it grows in,
// throws two bursts of sparks, holds, flashes out and then hands over to the level end.
//
// Objects: LevelCompleteAnim/Logo (with Logo/Label, Logo/LeftWing, Logo/RightWing), .../Sparks,
// .../Sparks2.
#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class CanvasGroup;
class ParticleSystem;
class SceneObject;

class LevelCompleteAnim : public Component {
 public:
  using Action = std::function<void()>;
  static constexpr float kDuration = 1.05f;
  static constexpr float kBannerWidth = 860, kLabelWidth = 660;
  static constexpr int kLabelFont = 64;

  Ref<SceneObject> levelClear;
  Ref<CanvasGroup> levelClearGroup;
  Ref<ParticleSystem> _particleSystem;
  Ref<ParticleSystem> _particleSystem2;
  Ref<SceneObject> leftWing;
  Ref<SceneObject> rightWing;

  // The logo, hidden, stretched over `parent`.
  static LevelCompleteAnim* Build(SceneObject* parent);

  // Plays the logo once; `done` runs when it has gone. A second Show restarts it and drops the
  // first callback.
  void Show(Action done);
  bool IsPlaying() const { return sequence_.IsActive(); }

  void OnDestroy() override { sequence_.Kill(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Sequence sequence_;
};

}  // namespace qv
