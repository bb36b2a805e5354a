/*
 * Runs the button's scale tweens. The click punch is held in `tweener`, which doubles as the busy
 * flag; the disable animation is built on that punch, so a call made mid-punch is dropped along
 * with its callback.
 */
#include "ui/widgets/m_button.h"

#include <utility>

#include "engine/tween/tween_shortcuts.h"

namespace qv {

void MButton::PlayClickAnimation(Action onCompleted) {
  if (tweener.IsActive() && tweener.IsPlaying()) return;
  tweener.Kill();  // the finished one, kept only for the test above
  Ref<MButton> self(this);
  tweener = DOPunchScale(transform(), {0.1f, 0.1f, 0}, aniDuration, 20, 0)
                .SetEase(Ease::kOutBack)
                .SetAutoKill(false)
                .OnComplete([self, done = std::move(onCompleted)] {
                  if (!self) return;
                  // Restores the scale before `done` runs, so the callback finds the button at its
                  // resting size.
                  self->transform().SetLocalScale(Vector3::one());
                  if (done) done();
                });
}

void MButton::PlayEnableAnimation(Action onCompleted) {
  transform().SetLocalScale(Vector3::zero());
  object().SetActive(true);
  DOScale(transform(), 1, 0.15f)
      .SetEase(Ease::kOutBack)
      .OnComplete([done = std::move(onCompleted)] {
        if (done) done();
      });
}

void MButton::PlayDisableAnimation(Action onCompleted, bool confirmDis) {
  Ref<MButton> self(this);
  PlayClickAnimation([self, done = std::move(onCompleted), confirmDis] {
    // `done` may destroy the button, so `self` is tested only afterwards.
    if (done) done();
    if (self) self->SetEnabled(!confirmDis);
  });
}

void MButton::OnDisable() {
  if (tweener.IsPlaying()) {
    tweener.Kill();
    transform().SetLocalScale(Vector3::one());
  }
  Button::OnDisable();
}

void MButton::OnDestroy() {
  tweener.Kill();
  Button::OnDestroy();
}

}  // namespace qv
