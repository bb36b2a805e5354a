/*
 * Init gives the particle systems their random look, while PlayFireWork and Dispose act on
 * `fireWork` alone. Systems that are not set are skipped.
 */
#include "ui/fx/fire_work.h"

#include "engine/util/random.h"
#include "ui/widgets/color_alpha_util.h"

namespace qv {

Color FireWork::RandomColor() {
  static constexpr const char* kColors[] = {"#28F1F1", "#FFF857", "#EA69E9"};
  // Has to stay within 1 to 3, as pick - 1 indexes the three colours.
  const int pick = Random::Global().Range(1, 4);
  return ColorAlphaUtil::ParseHtmlColor(kColors[pick - 1]).value_or(Color(1, 0.92f, 0.016f, 1));
}

void FireWork::Init() {
  Random& random = Random::Global();
  const float s = random.Range(3.f, 7.f);
  const float r = random.Range(0.5f, 0.8f);
  if (ParticleSystem* b = bomb.get()) {
    // With r = 0.6 and s = 5, lifetimes span 0.6 to 1.1 and speeds 5 to 8.
    b->SetStartLifetime({r, r + 0.5f});
    b->SetStartSpeed({s, s + 3});
  }
  const Color c = RandomColor();
  for (const Ref<ParticleSystem>* ps :
       {&bomb, &dotParticle, &lineParticle, &flashParticle, &tail}) {
    if (ParticleSystem* p = ps->get()) p->SetStartColor(c);
  }
}

void FireWork::PlayFireWork() {
  if (ParticleSystem* ps = fireWork.get()) ps->Play();
}

void FireWork::Dispose() {
  if (ParticleSystem* ps = fireWork.get()) ps->Stop();
}

}  // namespace qv
