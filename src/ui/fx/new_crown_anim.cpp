/*
 * Drives the reveal of a crown frame and switches between its two static looks. PlayNewCrownAnim
 * lays the reveal out on `tweener`, whose callbacks start a separate burst sequence and the
 * endless light rotation. It does not call Init, so parts left visible by an earlier play stay so
 * unless the caller runs Init first. ShowCurrentLevel and HideCurrentLevel both pass their colours
 * and sprite index to ApplyLook. Dispose kills `tweener` alone; the burst and the rotation are
 * linked to this component and to the light's object.
 */
#include "ui/fx/new_crown_anim.h"

#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/outline.h"
#include "ui/widgets/color_alpha_util.h"

namespace qv {
namespace {

// Text that does not parse gives white.
Color Parse(const char* html) {
  return ColorAlphaUtil::ParseHtmlColor(html).value_or(Color::white());
}

void Activate(const Ref<Image>& image, bool on) { ColorAlphaUtil::SetActive(image.get(), on); }

}  // namespace

void NewCrownAnim::Init() {
  Activate(frame, false);
  Activate(lightBg, false);
  Activate(circleImage, false);
  ColorAlphaUtil::SetAlpha(lightFrame.get(), 0);
  ColorAlphaUtil::SetAlpha(maskImage.get(), 0);
  if (Image* circle = circleImage.get()) circle->transform().SetLocalScale(Vector3::one() * 0.25f);
}

void NewCrownAnim::PlayNewCrownAnim() {
  tweener.Kill();
  tweener = Sequence::Create();
  LinkTo(tweener, *this);
  Ref<NewCrownAnim> self(this);

  tweener.InsertCallback(0, [self] {
    if (self) Activate(self->frame, true);
  });
  // Delays the appended icon bounce to 0.35 s. Its six steps add up to 0.54 s, so it ends at 0.89
  // s.
  tweener.AppendInterval(0.35f);
  if (Image* i = icon.get()) {
    const float steps[][2] = {{1.1f, 0.08f}, {1, 0.08f},    {0.85f, 0.1f},
                              {1.15f, 0.1f}, {0.92f, 0.1f}, {1, 0.08f}};
    for (const auto& s : steps) tweener.Append(DOScale(i->transform(), s[0], s[1]));
  }
  // Inserted at an absolute time, so it overlaps the bounce and runs from 0.1 s to 0.9 s.
  if (Image* mask = maskImage.get()) tweener.Insert(0.1f, DOFade(*mask, 1, 0.8f));
  tweener.InsertCallback(0.35f, [self] {
    NewCrownAnim* me = self.get();
    if (!me) return;
    if (ParticleSystem* ps = me->pitchOnParticleSystem.get()) ps->Play();
    Image* circle = me->circleImage.get();
    if (!circle) return;
    Activate(me->circleImage, true);
    // Times in this sequence count from the callback, not from the start of the reveal: the light
    // background comes on at 0.4 s here, which is 0.75 s into the reveal.
    Sequence burst = Sequence::Create();
    LinkTo(burst, *me);
    burst.Append(DOScale(circle->transform(), 1, 0.5f));
    if (Image* light = me->lightFrame.get()) burst.Append(DOFade(*light, 1, 0.3f));
    // The circle fades from 0.2 s to 0.5 s, vanishing just as its growth ends and the light frame
    // begins to fade in.
    burst.Insert(0.2f, DOFade(*circle, 0, 0.3f));
    burst.InsertCallback(0.4f, [self] {
      if (self) Activate(self->lightBg, true);
    });
  });
  tweener.InsertCallback(0.5f, [self] {
    NewCrownAnim* me = self.get();
    if (!me) return;
    if (ParticleSystem* ps = me->bgParticleSystem.get()) ps->Play();
    me->StartLightRotation();
  });
}

void NewCrownAnim::StartLightRotation() {
  Image* light = lightBg.get();
  if (!light) return;
  Transform& t = light->transform();
  // Not kept: it runs as long as the light background exists.
  Sequence spin = Sequence::Create();
  // Two linear half turns of 4 s keep the speed even, and -360 is the same pose as 0, so the loop
  // restarts without a jump.
  spin.Append(DOLocalRotate(t, {0, 0, -180}, 4, RotateMode::kFastBeyond360).SetEase(Ease::kLinear));
  spin.Append(DOLocalRotate(t, {0, 0, -360}, 4, RotateMode::kFastBeyond360).SetEase(Ease::kLinear));
  spin.SetLoops(kInfiniteLoops);
  LinkTo(spin, light->object());
}

void NewCrownAnim::ApplyLook(Color requirement, Color outline, Color counts, int sprite) {
  if (Text* t = rewardRequirementText.get()) {
    t->SetColor(requirement);
    // One text can carry several outlines; they all take the same colour.
    for (Outline* o : t->object().GetComponents<Outline>()) o->SetEffectColor(outline);
  }
  for (const auto& ref : rewardCountTexts) {
    if (Text* t = ref.get()) t->SetColor(counts);
  }
  // With too few sprites the current one stays: a list of one entry ignores index 1.
  if (Image* r = rewardFrame.get(); r && sprite < static_cast<int>(rewardFrameSprites.size())) {
    r->SetSprite(rewardFrameSprites[sprite]);
  }
}

void NewCrownAnim::ShowCurrentLevel() {
  ColorAlphaUtil::SetAlpha(maskImage.get(), 1);
  Activate(frame, true);
  const Color purple = Parse(kPurple);
  ApplyLook(Color::white(), purple, purple, 0);
}

void NewCrownAnim::HideCurrentLevel() {
  // Runs on its own, outside `tweener`, so Dispose does not stop it.
  if (Image* mask = maskImage.get()) DOFade(*mask, 0, 0.8f);
  Activate(frame, false);
  const Color brown = Parse(kBrown);
  ApplyLook(Parse(kYellow), brown, brown, 1);
}

void NewCrownAnim::Dispose() {
  tweener.Kill();
  tweener = Sequence();
  if (ParticleSystem* ps = pitchOnParticleSystem.get()) ps->Stop();
  if (ParticleSystem* ps = bgParticleSystem.get()) ps->Stop();
}

}  // namespace qv
