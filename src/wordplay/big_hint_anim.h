#pragma once
// The light a big hint shines on each cell it reveals. The letter cell makes one per cell and
// drives it: Init on the way to the cell, BigHintLight when it arrives (the beams of a big hint
// come on one after another, by the cell's index), the fades when the letter shows.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/util/math_types.h"

namespace qv {

class Image;
class ParticleSystem;

class BigHintAnim : public Component {
 public:
  static constexpr float kBeamStep = 0.25f;
  static constexpr float kBeamGrow = 0.4f;
  static constexpr float kFade = 0.4f;
  static constexpr float kBeamPerUnit = 100;
  static constexpr float kParticleBase = 2.4f;
  static constexpr float kParticlePerCell = 0.35f;
  static constexpr float kParticleDelay = 0.3f;

  Ref<Image> lightImage;
  Ref<ParticleSystem> movingLightParticle;
  Vector3 endPosition{};
  float sphereScale = 1;

  // When the beam of the cell at `index` shows, counted from its arrival.
  static float BeamDelay(int index) { return kBeamStep * static_cast<float>(index); }
  static float ParticleDuration(int count) {
    return kParticleBase + kParticlePerCell * static_cast<float>(count);
  }

  void Init(float scale, int index, int count);
  void BigHintLight(Vector3 target, int index);
  void PlayBigHintRotate();
  void LightImageAlpha();
  void HideBigHintAnim();

  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

 private:
  Tween tweener_;
};

}  // namespace qv
