#pragma once
// The reveal of a newly reached crown frame: the frame appears, the icon bounces, the mask fades
// in, a circle bursts out, the light background shows and starts turning forever. The frame can
// also be switched between the current-level look and the other look. The timings live in the
// one sequence PlayNewCrownAnim builds, so the parts stay in step with each other.
#include <memory>
#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {

class NewCrownAnim : public Component {
 public:
  static constexpr const char* kPurple = "#843390";
  static constexpr const char* kYellow = "#FCEE6D";
  static constexpr const char* kBrown = "#AA4D14";

  Ref<Image> frame, lightFrame, lightBg, circleImage, icon, maskImage, rewardFrame;
  Ref<Text> rewardRequirementText;
  std::vector<Ref<Text>> rewardCountTexts;
  Ref<ParticleSystem> pitchOnParticleSystem, bgParticleSystem;
  // [0] for the current level, [1] otherwise.
  std::vector<std::shared_ptr<const Sprite>> rewardFrameSprites;
  Sequence tweener;

  // Hides the parts that the reveal brings in.
  void Init();
  void PlayNewCrownAnim();
  void ShowCurrentLevel();
  void HideCurrentLevel();
  // Stops the reveal and the particles; the light rotation ends with its object.
  void Dispose();
  // Turns the light background forever (8 s a turn).
  void StartLightRotation();

  void OnDestroy() override { tweener.Kill(); }

 private:
  void ApplyLook(Color requirement, Color outline, Color counts, int sprite);
};

}  // namespace qv
