/*
 * Runs the play button's looping animation and hands out the button's place and its picture for a
 * play mode. Awake stores the target in a reference shared by the whole class, which the static
 * getter reads without an instance. The animation waits first, then builds one endless sequence;
 * destroying its component ends both the wait and the sequence.
 */
#include "levels/home_play_button.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"

namespace qv {

void HomeScenePlayButton::Awake() { buttonTransform = target; }

Transform* HomeScenePlayButton::GetHomeScenePlayButton() {
  SceneObject* button = buttonTransform.get();
  return button ? &button->transform() : nullptr;
}

void PlayButtonAnim::Start() {
  if (SceneObject* shadow = flashShadow.get()) {
    shadowImage_ = Ref<Image>(shadow->GetComponent<Image>());
    // Read before the first sweep moves the shadow. The sweep ends at the negated value, so a
    // start at x -200 runs to 200.
    shadowStartX_ = shadow->transform().localPosition().x;
  }
  wait_ = DelayScheduler::Schedule(
      isHome ? kHomeWait : kOtherWait,
      [self = Ref<PlayButtonAnim>(this)] {
        if (PlayButtonAnim* anim = self.get()) anim->BuildSequence();
      },
      Ref<Component>(this));
}

void PlayButtonAnim::BuildSequence() {
  SceneObject* button = playButton.get();
  if (!button) return;
  seq = Sequence::Create();
  struct Step {
    float scale, seconds;
  };
  static constexpr Step kPulse[] = {{1.1f, 0.3f},     {0.97f, 0.2f},    {1.02f, 0.135f},
                                    {0.987f, 0.09f},  {1.009f, 0.06f},  {0.994f, 0.04f},
                                    {1.004f, 0.027f}, {0.998f, 0.018f}, {1, 0.012f}};
  Transform& bt = button->transform();
  seq.Append(DOScale(bt, kPulse[0].scale, kPulse[0].seconds).SetEase(Ease::kOutBack));
  // The nine pulse steps last 0.882 s together. The star (0.1 to 0.5 s) and the shadow (0.2 to 0.7
  // s) fit inside that, so one loop with the pause takes 5.882 s.
  for (size_t i = 1; i < std::size(kPulse); ++i)
    seq.Append(DOScale(bt, kPulse[i].scale, kPulse[i].seconds));
  if (SceneObject* star = flashStar.get()) {
    Transform& st = star->transform();
    seq.Insert(0.1f, DOScale(st, Vector3(1, 1, st.localScale().z), 0.2f).SetEase(Ease::kOutSine));
    seq.Insert(0.1f, DOLocalRotate(st, {0, 0, 55}, 0.2f));
    seq.Insert(0.3f, DOScale(st, Vector3(0, 0, st.localScale().z), 0.2f).SetEase(Ease::kInSine));
    seq.Insert(0.3f, DOLocalRotate(st, {0, 0, 80}, 0.2f));
  }
  if (SceneObject* shadow = flashShadow.get()) {
    seq.Insert(0.2f, DOLocalMoveX(shadow->transform(), -shadowStartX_, 0.5f));
    if (Image* picture = shadowImage_.get()) {
      // The zero-length fade hides the shadow before it rises to 0.6 and falls back to 0 at 0.7 s.
      seq.Insert(0.2f, DOFade(*picture, 0, 0));
      seq.Insert(0.2f, DOFade(*picture, 0.6f, 0.25f).SetEase(Ease::kInExpo));
      seq.Insert(0.45f, DOFade(*picture, 0, 0.25f).SetEase(Ease::kOutExpo));
    }
  }
  seq.AppendInterval(kPause);
  seq.SetLoops(-1);
  LinkTo(seq, *this);
}

void PlayButtonAnim::OnDestroy() {
  wait_.Stop();
  if (seq.IsActive()) seq.Kill();
}

// The first match wins when a mode is listed twice; null when none matches.
std::shared_ptr<const Sprite> HomeThemeProvider::GetPlayModeSprite(PlayMode mode) const {
  for (const PLayModeSpritePair& pair : buttonSprites) {
    if (pair.mode == mode) return pair.sprite;
  }
  return nullptr;
}

}  // namespace qv
