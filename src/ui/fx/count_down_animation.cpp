/*
 * Start launches an endless task that turns the pointer once a second, and OnDestroy ends both the
 * tweens and the task.
 */
#include "ui/fx/count_down_animation.h"

#include "engine/tween/tween_shortcuts.h"

namespace qv {

void CountDownAnimation::Start() { mainCor = StartTask(LoopRotate()); }

void CountDownAnimation::OnDestroy() {
  // The loop keeps no tween handles, so they are killed through their target.
  if (RectTransform* p = pointer.get()) DOKill(*p);
  mainCor.Stop();
}

Task CountDownAnimation::LoopRotate() {
  for (;;) {
    if (RectTransform* p = pointer.get()) {
      TransformRef<RectTransform> ref(p);
      DORotate(*p, {0, 0, -90}, 0.1f, RotateMode::kWorldAxisAdd)
          .SetEase(Ease::kInQuad)
          .OnComplete([ref] {
            // The pointer may be gone once the turn ends.
            if (RectTransform* r = ref.get())
              DOShakeRotation(*r, 0.2f, Vector3(0, 0, 60), 10, 90, true);
          });
    }
    co_await WaitSeconds(1);
  }
}

}  // namespace qv
