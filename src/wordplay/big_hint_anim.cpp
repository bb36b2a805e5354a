/*
 * Aims a beam of light at a cell and times its glow. Init sets the drawing order and the particle
 * length; BigHintLight turns the beam at once but grows it after a delay that rises with the
 * index. The two fades act separately, one on the light and one on the component's own image.
 * Delayed work and tweens are bound to the component.
 */
#include "wordplay/big_hint_anim.h"

#include <cmath>

#include "core/time/delay_scheduler.h"
#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"

namespace qv {

namespace {

void SortOnTop(SceneObject* o, int order) {
  if (!o) return;
  // A canvas already there is reused, so a repeated call only sets the order again.
  Canvas* c = o->GetComponent<Canvas>();
  if (!c) c = o->AddComponent<Canvas>();
  c->SetOverrideSorting(true);
  c->SetSortingOrder(order);
}

}  // namespace

void BigHintAnim::OnCloned(const CloneMap& map) {
  lightImage = map.Map(lightImage);
  movingLightParticle = map.Map(movingLightParticle);
}

void BigHintAnim::OnDestroy() { tweener_.Kill(); }

void BigHintAnim::Init(float scale, int index, int count) {
  sphereScale = scale;
  Image* light = lightImage.get();
  if (light) light->gameObject()->SetActive(true);
  // The effect draws above the board, its beam just below the effect.
  SortOnTop(gameObject(), 2);
  if (light) SortOnTop(light->gameObject(), 1);
  if (ParticleSystem* p = movingLightParticle.get()) {
    p->SetStartSize(scale);
    p->SetLoop(false);
    // With 4 cells both values come to 2.4 + 0.35 * 4 = 3.8 s.
    p->SetDuration(ParticleDuration(count));
    p->SetStartLifetimeMultiplier(ParticleDuration(count));
    // Only the light at count - 2 plays its particles from here, index 2 of 4; with a count of 1
    // that would need index -1, so none plays.
    if (index == count - 2) {
      DelayScheduler::Schedule(
          kParticleDelay,
          [ref = movingLightParticle] {
            if (ParticleSystem* q = ref.get()) q->Play();
          },
          Ref<Component>(this));
    }
  }
}

void BigHintAnim::BigHintLight(Vector3 target, int index) {
  endPosition = target;
  Image* light = lightImage.get();
  if (!light) return;
  const Vector3 from = transform().position();
  const Vector3 d = target - from;
  // The beam grows along its own y axis; pointed at the target and turned half a circle it hangs
  // from the effect down to the cell.
  const float z = std::atan2(d.y, d.x) * 57.2957795f - 90.f + 180.f;
  // For a target straight below, atan2 gives -90 degrees and z = 0, so the unturned beam points
  // down; a target to the right gives z = 90.
  light->transform().SetEulerAngles({0, 0, z});
  // Measured now and captured, so movement during the delay does not change the beam's length.
  const float distance = Vector3::Distance(target, from);
  DelayScheduler::Schedule(
      BeamDelay(index),
      [this, distance] {
        Image* l = lightImage.get();
        if (!l) return;
        l->gameObject()->SetActive(true);
        SoundHelper::PlaySoundEffect(SoundNames::BIG_HINT_LIGHT);
        // A tween from an earlier call has to stop first, or two would resize the same beam.
        tweener_.Kill();
        RectTransform* rt = RectTransform::Of(*l);
        if (!rt) return;
        // The width stays and only the height grows: a distance of 3 units ends at 300.
        tweener_ = DOSizeDelta(*rt, {rt->sizeDelta().x, kBeamPerUnit * distance}, kBeamGrow);
        LinkTo(tweener_, *this);
      },
      Ref<Component>(this));
}

void BigHintAnim::PlayBigHintRotate() {
  if (Animator* a = GetComponent<Animator>()) a->Play("BigHint");
}

void BigHintAnim::LightImageAlpha() {
  if (Image* l = lightImage.get()) LinkTo(DOFade(*l, 0, kFade), *this);
}

void BigHintAnim::HideBigHintAnim() {
  if (Image* own = GetComponent<Image>()) LinkTo(DOFade(*own, 0, kFade), *this);
}

}  // namespace qv
