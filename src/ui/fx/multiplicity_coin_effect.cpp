/*
 * Plays a burst on an object that is reused from show to show. ShowAnimation stops a running
 * flash, puts the round image and the backdrop back to their resting look, sets the text and lays
 * out a new sequence. Awake records the round image's scale, the base of both the reset and the
 * growth, so those need Awake to have run. Image, text, frame and particles are each skipped when
 * absent.
 */
#include "ui/fx/multiplicity_coin_effect.h"

#include "engine/fx/particle_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/color_alpha_util.h"

namespace qv {

namespace {

constexpr float kBackgroundSeconds = 0.75f;
// The round image is done at 0.03 + 0.375 = 0.405 s, well before the backdrop, whose 0.75 s set
// the length of the flash.
constexpr float kRoundSeconds = 0.375f;
constexpr float kRoundDelay = 0.03f;
constexpr float kRoundGrowth = 13;

}  // namespace

// roundScale and flash_ are left out: Awake measures the scale again, and a copy begins with no
// flash of its own.
std::unique_ptr<Component> MultiplicityCoinEffect::Clone() const {
  auto copy = std::make_unique<MultiplicityCoinEffect>();
  copy->roundImage = roundImage;
  copy->bgImage = bgImage;
  copy->multipleTxt = multipleTxt;
  copy->highLightFrame = highLightFrame;
  copy->restAlpha = restAlpha;
  copy->restColor = restColor;
  copy->flashColor = flashColor;
  return copy;
}

void MultiplicityCoinEffect::OnCloned(const CloneMap& map) {
  roundImage = map.Map(roundImage);
  bgImage = map.Map(bgImage);
  multipleTxt = map.Map(multipleTxt);
  highLightFrame = map.Map(highLightFrame);
}

void MultiplicityCoinEffect::Awake() {
  if (Image* round = roundImage.get()) {
    Vector3 s = round->transform().localScale();
    roundScale = Vector2(s.x, s.y);
  }
  ColorAlphaUtil::SetColor(bgImage.get(), restColor, restAlpha);
}

void MultiplicityCoinEffect::OnDestroy() { flash_.Kill(); }

// A finished show leaves the round image at 13 times its scale with alpha 0 and the backdrop faded
// out, so scale, alpha and colour all have to be put back before a replay.
void MultiplicityCoinEffect::ResetEffect() {
  if (Image* round = roundImage.get()) {
    round->transform().SetLocalScale({roundScale.x, roundScale.y, 0});
  }
  ColorAlphaUtil::SetAlpha(roundImage.get(), 1);
  ColorAlphaUtil::SetColor(bgImage.get(), restColor, restAlpha);
}

void MultiplicityCoinEffect::ShowAnimation(const std::string& displayText) {
  // A flash still running would keep writing over the rest look.
  flash_.Kill();
  ResetEffect();
  if (Text* text = multipleTxt.get()) text->SetText(displayText);
  gameObject()->SetActive(true);

  flash_ = Sequence::Create();
  if (Image* bg = bgImage.get()) {
    flash_.Insert(0, DOColor(*bg, flashColor, kBackgroundSeconds).SetEase(Ease::kInCubic));
    flash_.Insert(0, DOFade(*bg, 0, kBackgroundSeconds).SetEase(Ease::kInCubic));
  }
  if (Image* round = roundImage.get()) {
    // The growth is relative to the recorded scale and keeps the proportions: an image at 0.5 by
    // 0.4 grows to 6.5 by 5.2.
    const Vector3 big(kRoundGrowth * roundScale.x, kRoundGrowth * roundScale.y, 0);
    flash_.Insert(kRoundDelay,
                  DOScale(round->transform(), big, kRoundSeconds).SetEase(Ease::kInCubic));
    flash_.Insert(kRoundDelay, DOFade(*round, 0, kRoundSeconds).SetEase(Ease::kInCubic));
  }
  if (CanvasGroup* frame = highLightFrame.get()) {
    flash_.Insert(kRoundDelay, DOFade(*frame, 0, kRoundSeconds).SetEase(Ease::kInCubic));
  }
  LinkTo(flash_, *this);
  if (ParticleSystem* particles = GetComponent<ParticleSystem>()) particles->Play();
}

}  // namespace qv
