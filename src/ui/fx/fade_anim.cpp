/*
 * Starts the fade on Awake and keeps either variant in `tweener`, so one handle is enough to kill
 * it.
 */
#include "ui/fx/fade_anim.h"

#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_shortcuts.h"

namespace qv {

void FadeAnim::Awake() {
  if (!myImage) myImage = GetComponent<Image>();
  Image* image = myImage.get();
  if (!image) return;
  if (!isLoop) {
    tweener = DOFade(*image, fadeAlpha, fadeTime).SetEase(Ease::kLinear);
    return;
  }
  Sequence s = Sequence::Create();
  s.Append(DOFade(*image, fadeAlpha, fadeTime).SetEase(Ease::kLinear));
  // Returns to 1, not to the alpha the image began with.
  s.Append(DOFade(*image, 1, fadeTime).SetEase(Ease::kLinear));
  s.SetLoops(kInfiniteLoops);
  LinkTo(s, *this);
  tweener = s;
}

}  // namespace qv
