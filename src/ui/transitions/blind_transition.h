#pragma once
// Venetian-blind curtain: tall strips flip one after another until they cover the screen, then
// flip back. Runs on scaled game time, so a slowed game slows the curtain too (the step times are
// the constants below).
//
// Two users: BlindTransition is the scenes controller's curtain for the gamble route;
// BlindTransitionOld is the in-scene effect TransController plays for TransEffectType::Blind.
#include <memory>
#include <vector>

#include "core/scenes/transition_base.h"
#include "engine/scene/ref.h"
#include "engine/util/math_types.h"

namespace qv {

class Image;
class RectTransform;
class SceneObject;

// The strips and their layout, shared by both blinds.
class BlindStrips {
 public:
  static constexpr float kStripStagger = 0.02f;
  static constexpr float kStripTurnTime = 0.4f;
  static constexpr Vector2 kReference{1080, 1920};

  // Number of strips for a container of this size: its diagonal D, lengthened to the reference
  // diagonal on smaller screens, over the strip width, rounded up.
  static int StripCount(Vector2 container_size, float cell_size);
  // The strips' length (D after the small-screen stretch).
  static float StripLength(Vector2 container_size);
  static float PlayTime(int strips) {
    return strips > 0 ? (strips - 1) * kStripStagger + kStripTurnTime : 0;
  }

  Ref<SceneObject> container;  // when unset, the effect's own rect
  float cellSize = 200;
  float rotation = 0;      // degrees about the screen's normal
  std::string cellPrefab;  // template path of one strip image
  std::vector<Ref<Image>> cells;

  // Creates the strips in the container (the owner's own rect when none is set).
  void Build(SceneObject& owner);
  // The in and out sequences: strips turn from edge-on to face-on (first to last) or back (last to
  // first). Angles are reset before the sequence starts.
  Sequence PlayIn();
  Sequence PlayOut();
};

class BlindTransition : public Transition {
 public:
  BlindStrips strips;
  Sequence tweener;

  void Awake() override;
  void OnDestroy() override;
  void SetState(bool /*entering*/, bool /*showToolDesc*/) override {}
  void Show(Callback onCovered) override;
  void Hide(Callback onUncovering) override;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class BlindTransitionOld : public TransitionBase {
 public:
  BlindStrips strips;

  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;
  // Deactivates the effect, then calls the exit callback.
  void OnExitComplete() override;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
