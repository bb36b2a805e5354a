/*
 * Starts the tilt and fade of both halves together; the right half's fade carries the callback
 * that destroys the whole object, looked up again at that moment.
 */
#include "ui/fx/lose_heart.h"

#include "engine/tween/tween_shortcuts.h"

namespace qv {

void LoseHeart::Start() {
  if (Image* left = leftHeartImage.get()) {
    DOLocalRotate(left->transform(), {0, 0, 70}, kDuration);
    DOFade(*left, 0, kDuration);
  }
  Image* right = rightHeartImage.get();
  if (!right) return;
  DOLocalRotate(right->transform(), {0, 0, -70}, kDuration);
  Ref<SceneObject> self(gameObject());
  DOFade(*right, 0, kDuration).OnComplete([self] {
    if (SceneObject* o = self.get()) SceneObject::Destroy(o);
  });
}

}  // namespace qv
