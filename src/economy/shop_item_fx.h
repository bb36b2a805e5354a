#pragma once
// Two touches the shop's item templates carry: a shine that keeps sweeping over a buy button, and
// the switch that keeps an item's particle effect off while the item is scrolled out of the list.
// Particles are drawn among the world renderers, so the list's clipping does not hide them; the
// switch does it instead.
#include <memory>

#include "core/time/delay_scheduler.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class SceneObject;

// On a button whose child "MaskImage" clips the shine "SaoImage": waits, moves the shine's local
// x to kEndX, then starts over from where the shine was placed. Without the shine it does nothing.
class ShopButtonSao : public Component {
 public:
  static constexpr const char* kShinePath = "MaskImage/SaoImage";
  static constexpr float kEndX = 200;

  float waitTime = 3;
  float moveTime = 1;

  void Start() override;
  void OnDestroy() override;
  bool IsSweeping() const { return seq_.IsActive(); }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Sequence seq_;
};

// On the holder of an item's effect (its child "Particle System"). A short moment after start it
// finds the list's area and the item among its ancestors; from then on the effect is on only
// while the item's world y lies within the area's half height of the screen's middle.
class ShopParticleUtils : public Component {
 public:
  static constexpr const char* kEffectName = "Particle System";
  static constexpr float kInitDelay = 0.1f;
  // Ancestors of the holder: the list's area and the item.
  static constexpr int kAreaAncestor = 6;
  static constexpr int kItemAncestor = 2;
  // The festive templates hang the holder straight on the item.
  static constexpr int kFestiveAreaAncestor = 5;
  static constexpr int kFestiveItemAncestor = 1;
  static constexpr float kCanvasUnitsPerWorldUnit = 100;

  Ref<SceneObject> scrollRect;  // the list's area
  Ref<SceneObject> shopItem;
  Ref<SceneObject> part;
  bool isChristmasParticle = false;
  float height = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Finds the area and the item; leaves both unset when the hierarchy is too short.
  void Init();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  TaskHandle init_;
};

}  // namespace qv
