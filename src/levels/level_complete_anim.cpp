/*
 * Builds a hidden banner under a parent object and plays it as one tween sequence. Build creates
 * the scene objects and leaves references to them in the component; Show drives those references,
 * and without a logo it goes straight to its callback. The sequence member is the whole playing
 * state, so Show and OnDestroy both kill it before anything else can happen to it. The callbacks
 * run after Show has returned and therefore hold a checked reference to the component, not a bare
 * pointer.
 */
#include "levels/level_complete_anim.h"

#include "engine/fx/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {
namespace {

ParticleSystem* Burst(SceneObject* parent, const char* name, const char* sprite, Color a, Color b,
                      int count, float speed) {
  SceneObject* o = UiKit::Node(name, parent, {0, 0});
  ParticleSystem* p = o->AddComponent<ParticleSystem>();
  // Show activates the logo before the sparks are due, so they have to wait for an explicit Play.
  p->SetPlayOnAwake(false);
  p->SetLoop(false);
  p->SetDuration(0.3f);
  p->SetStartLifetime({0.5f, 0.9f});
  // Speeds spread from half to full: a speed of 7 gives 3.5 to 7.
  p->SetStartSpeed({speed * 0.5f, speed});
  p->SetStartSize({0.15f, 0.35f});
  p->SetStartRotation({0, 360});
  p->SetStartColor(a, b);
  p->SetColorOverLifetime(a, b.WithAlpha(0));
  p->SetGravityModifier(0.3f);
  // No steady emission; the particles come from the single burst of `count` at time 0.
  p->SetRateOverTime(0);
  p->AddBurst(0, count);
  p->SetShape(ParticleShape::kCircle);
  p->SetShapeRadius(1.2f);
  p->SetSpritePath(sprite);
  p->SetSortingOrder(20);
  return p;
}

SceneObject* Wing(SceneObject* logo, const char* name, float x, float angle) {
  SceneObject* wing = UiKit::Node(name, logo, {120, 120});
  RectTransform::Of(*wing)->SetAnchoredPosition({x, 30});
  wing->transform().SetLocalEulerAngles({0, 0, angle});
  Image* star = wing->AddComponent<Image>();
  star->SetSpritePath("Sprites/star");
  star->SetColor(Style::kCoinGold);
  // Decoration only, so it must not take touches meant for something else.
  star->SetRaycastTarget(false);
  return wing;
}

}  // namespace

LevelCompleteAnim* LevelCompleteAnim::Build(SceneObject* parent) {
  SceneObject* root = UiKit::Node("LevelCompleteAnim", parent);
  UiKit::Stretch(root);
  auto* anim = root->AddComponent<LevelCompleteAnim>();

  SceneObject* logo = UiKit::Node("Logo", root, {kBannerWidth, 180});
  RectTransform::Of(*logo)->SetAnchoredPosition({0, 200});
  auto* group = logo->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  Image* ribbon = logo->AddComponent<Image>();
  ribbon->SetSpritePath("Sprites/rounded");
  ribbon->SetType(Image::Type::kSliced);
  ribbon->SetColor(Style::kAccent);
  ribbon->SetRaycastTarget(false);
  // The words keep between the two end stars, which sit on the banner's ends.
  // One line only: the box is too low for two, so best fit shrinks the line instead of wrapping.
  Text* label =
      UiKit::Label(logo, "Label", "Level Complete!", TextStyle::kButton, {kLabelWidth, 100});
  label->SetResizeTextMaxSize(kLabelFont);
  label->SetFontSize(kLabelFont);
  Outline* edge = label->gameObject()->AddComponent<Outline>();
  edge->SetEffectColor(Style::kAccentDark);
  edge->SetEffectDistance({3, -3});
  // The star centres sit 430 from the middle. A 120 wide star tilted by 18 degrees reaches about
  // 76 inwards, to 354, while half the label is 330, so widening either one by much makes them
  // overlap.
  anim->leftWing = Ref<SceneObject>(Wing(logo, "LeftWing", -kBannerWidth / 2, 18));
  anim->rightWing = Ref<SceneObject>(Wing(logo, "RightWing", kBannerWidth / 2, -18));
  anim->levelClear = Ref<SceneObject>(logo);
  anim->levelClearGroup = Ref<CanvasGroup>(group);
  anim->_particleSystem = Ref<ParticleSystem>(
      Burst(logo, "Sparks", "Sprites/star", Style::kCoinGold, Style::kCoinGoldLight, 24, 7));
  anim->_particleSystem2 = Ref<ParticleSystem>(
      Burst(logo, "Sparks2", "Sprites/circle", Style::kAccentLight, Style::kSurface, 30, 9));
  // Only the logo is switched off, not the root that carries the component; Show switches it on
  // again.
  logo->SetActive(false);
  return anim;
}

void LevelCompleteAnim::Show(Action done) {
  // Two live sequences would both write the logo's scale and alpha.
  sequence_.Kill();
  SceneObject* logo = levelClear.get();
  // Nothing can be played, so the caller continues at once instead of waiting for a callback that
  // would not come.
  if (!logo) {
    if (done) done();
    return;
  }
  logo->SetActive(true);
  Transform& t = logo->transform();
  // Reset on every run: the last one ended at scale 0.4 and alpha 0, or was cut off somewhere in
  // between.
  t.SetLocalScale({0, 0, 1});
  CanvasGroup* group = levelClearGroup.get();
  if (group) group->SetAlpha(0);
  SoundHelper::PlaySound(SoundNames::LEVEL_COMPLETE_SHOW);

  sequence_ = Sequence::Create();
  sequence_.Append(DOScale(t, 1.1f, 0.22f).SetEase(Ease::kOutQuad));
  if (group) sequence_.Join(DOFade(*group, 1, 0.15f).SetEase(Ease::kInQuad));
  sequence_.Append(DOScale(t, 1.f, 0.1f).SetEase(Ease::kInQuad));
  const Ref<LevelCompleteAnim> self(this);
  // Insert times count from the start of the sequence, so the first sparks fly just before the
  // growth ends at 0.22 and the second during the settling step.
  sequence_.InsertCallback(0.2f, [self] {
    if (self && self->_particleSystem) self->_particleSystem->Play();
  });
  sequence_.InsertCallback(0.28f, [self] {
    if (self && self->_particleSystem2) self->_particleSystem2->Play();
  });
  // The steps add up to 0.22 + 0.1 + 0.4 + 0.05 + 0.28 = 1.05, the value of kDuration. That
  // constant is not derived from them, so change both together.
  sequence_.AppendInterval(0.4f);
  sequence_.Append(DOScale(t, 1.1f, 0.05f));
  sequence_.Append(DOScale(t, 0.4f, 0.28f).SetEase(Ease::kFlash));
  if (group) sequence_.Join(DOFade(*group, 0, 0.28f).SetEase(Ease::kFlash));
  // The logo is hidden before `done` runs, so whatever `done` starts finds it off. If the
  // component is gone, `done` is not called.
  sequence_.AppendCallback([self, done = std::move(done)] {
    if (!self) return;
    if (SceneObject* l = self->levelClear.get()) l->SetActive(false);
    if (done) done();
  });
  sequence_.SetLink([self] { return self.alive(); });
}

}  // namespace qv
