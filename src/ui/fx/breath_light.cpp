/*
 * Show only schedules Breathe, which builds the looping sequence out of two 0.8 s halves.
 */
#include "ui/fx/breath_light.h"

#include "core/time/delay_scheduler.h"
#include "engine/tween/tween_shortcuts.h"

namespace qv {

void BreathLight::Show() {
  Ref<BreathLight> self(this);
  DelayScheduler::Schedule(
      kShowDelay,
      [self] {
        if (self) self->Breathe();
      },
      Ref<Component>(this));
}

void BreathLight::Breathe() {
  breathSequence.Kill();
  RectTransform* rt = button.get();
  Image* light = outlinelight.get();
  breathSequence = Sequence::Create();
  if (rt) breathSequence.Append(DOScale(*rt, 1.05f, 0.8f));
  // Insert places a tween at an absolute time, so the light keeps its timing even when there is no
  // button to scale.
  if (light) breathSequence.Insert(0, DOFade(*light, 1, 0.8f));
  if (rt) breathSequence.Insert(0.8f, DOScale(*rt, 1, 0.8f));
  if (light) breathSequence.Insert(0.8f, DOFade(*light, 0.2f, 0.8f));
  breathSequence.SetLoops(kInfiniteLoops);
  LinkTo(breathSequence, *this);
}

}  // namespace qv
