#pragma once
// A particle firework: Init picks a random burst size, speed and one of three colours for the
// bomb and its trails; PlayFireWork fires it.
#include "engine/fx/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/util/math_types.h"

namespace qv {

class FireWork : public Component {
 public:
  Ref<ParticleSystem> fireWork, bomb, tail, fireTail, dotParticle, lineParticle, flashParticle;

  // Random lifetime and speed for the bomb, one random colour for the bomb, dots, lines, flash and
  // tail (the fire tail keeps its own).
  void Init();
  void PlayFireWork();
  void Dispose();
  // Cyan, yellow or pink, with equal chance.
  static Color RandomColor();
};

}  // namespace qv
