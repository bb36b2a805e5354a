/*
 * Runs one letter box of the wheel: its letter, scale, selection mark, frozen chain and effects.
 * SetLetter fills the box and stores the letter count that AdjustBoxSize turns into a scale, so it
 * comes first. Recycle returns the looks and the frozen state to neutral for reuse. Awake and
 * Dispose pair the listeners on the app's dispatcher and on the chain's; through the latter a
 * broken chain makes Pan update its letters. Bomb plays a hit as one timed sequence that also
 * calls on Pan and reports the hint step.
 */
#include "wordplay/letter_box.h"

#include "core/events/event_names.h"
#include "core/time/delay_scheduler.h"
#include "core/util/app_globals.h"
#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "wordplay/alphabet.h"
#include "wordplay/chain.h"
#include "wordplay/hammer.h"
#include "wordplay/pan.h"

namespace qv {
namespace {

void StopParticles(const Ref<ParticleSystem>& p) {
  if (ParticleSystem* s = p.get()) s->Stop(true);
}

void PlayParticles(const Ref<ParticleSystem>& p) {
  if (ParticleSystem* s = p.get()) {
    s->object().SetActive(true);
    s->Play();
  }
}

}  // namespace

// Each letter above 4 takes 0.05 off the base: with a base of 1, 6 letters give 0.9 and 9 give
// 0.75. Any other count keeps the template's own scale.
float LetterBox::ScaleForCount(int count, float base, float templateScale) {
  switch (count) {
    case 4:
      return base;
    case 5:
      return base - 0.05f;
    case 6:
      return base - 0.1f;
    case 7:
      return base - 0.15f;
    // Wheels with useless letters added: keep shrinking by the same steps so the letters stay
    // clear of each other on the tighter circle.
    case 8:
      return base - 0.2f;
    case 9:
      return base - 0.25f;
    default:
      return templateScale;
  }
}

void LetterBox::Awake() {
  // Negative means not yet taken. It is saved once, because AdjustBoxSize overwrites scaleSize
  // later.
  if (template_scale_ < 0) template_scale_ = scaleSize;
  myRectTransform = Ref<SceneObject>(gameObject());
  if (Image* bg = bgImage.get()) originBgImageAlpha = bg->alpha();
  if (Chain* c = chain.get()) {
    c->Init();
    if (AppEventDispatcher* d = c->EventDispatcher()) {
      d->AddEventListener(EventNames::CHAIN_BROKEN, this, &LetterBox::OnChainBroken);
    }
  }
  StopParticles(system);
  StopParticles(systemSphere);
  StopParticles(FragmentParticles);
  AppGlobals::EventDispatcher().AddEventListener(EventNames::GAME_IS_READY, this,
                                                 &LetterBox::OnGameIsReady);
  listening_ = true;
}

void LetterBox::Dispose() {
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::GAME_IS_READY, this,
                                                    &LetterBox::OnGameIsReady);
  listening_ = false;
  if (Chain* c = chain.get()) {
    // The listener goes before the chain is disposed, as the dispatcher is reached through it.
    if (AppEventDispatcher* dispatcher = c->EventDispatcher()) {
      dispatcher->RemoveEventListener(EventNames::CHAIN_BROKEN, this, &LetterBox::OnChainBroken);
    }
    c->Dispose();
  }
}

void LetterBox::SetActive(bool on) { object().SetActive(on); }

RectTransform* LetterBox::rect() const {
  return myRectTransform.alive() ? RectTransform::Of(*myRectTransform) : nullptr;
}

void LetterBox::SetLetter(const std::string& value, int count, const std::string& hidden,
                          bool checkHidden) {
  letter = value;
  hiddenChar = hidden;
  numLetters = count;
  bool drawHidden = false;
  // The hidden look needs an equal length and the same bytes but for case: "A" matches "a", while
  // "AB" does not.
  if (checkHidden && value.size() == hidden.size()) {
    drawHidden = true;
    for (size_t i = 0; i < value.size(); ++i) {
      // tolower is undefined for negative values, which a byte above 127 may be as a plain char,
      // hence the cast.
      if (std::tolower(static_cast<unsigned char>(value[i])) !=
          std::tolower(static_cast<unsigned char>(hidden[i]))) {
        drawHidden = false;
      }
    }
  }
  if (Alphabet* a = alphabet.get()) a->SetLetter(value, drawHidden);
  if (Text* t = label.get()) t->SetText(value);
  SetActive(true);
  StopParticles(system);
  StopParticles(systemSphere);
}

void LetterBox::AdjustBoxSize() {
  // Before Awake there is no saved template scale, so the current scaleSize stands in.
  scaleSize =
      ScaleForCount(numLetters, GetBaseScale(), template_scale_ < 0 ? scaleSize : template_scale_);
  if (SceneObject* c = container.get()) c->transform().SetLocalScale({scaleSize, scaleSize, 1});
}

void LetterBox::Recycle() {
  if (Chain* c = chain.get()) c->Reset();
  IsFrozen = false;
  StopParticles(FragmentParticles);
  if (FragmentParticles.alive()) FragmentParticles->Clear();
  if (SceneObject* bomb = bombImage.get()) bomb->SetActive(false);
  if (Image* bg = bgImage.get()) bg->SetAlpha(originBgImageAlpha);
  if (Alphabet* a = alphabet.get()) {
    if (Image* img = a->targetImage.get()) img->SetAlpha(1);
  }
  if (CanvasGroup* g = canvasGroup.get()) g->SetAlpha(1);
  StopParticles(system);
  StopParticles(systemSphere);
  if (Chain* c = chain.get()) {
    // The true takes in inactive children too, so hidden chain parts are whitened as well; each
    // image keeps its alpha.
    for (Image* img : c->gameObject()->GetComponentsInChildren<Image>(true)) {
      img->SetColor({1, 1, 1, img->alpha()});
    }
  }
  HideEmoji();
  SetSelected(false);
  StopAllTasks();
}

// The hit comes at 0, the fragments at 0.05 s, the box shrinks to nothing from 0.1 to 0.2 s, Pan
// reshows its boxes at 0.8 s and the hint step is reported at 1 s.
void LetterBox::Bomb() {
  if (SceneObject* bomb = bombImage.get()) bomb->SetActive(true);
  Sequence seq = Sequence::Create();
  seq.InsertCallback(0, [this] { HammerBeat(); });
  seq.InsertCallback(0.05f, [this] { PlayParticles(FragmentParticles); });
  seq.Insert(0.1f, DOScale(transform(), Vector3(0, 0, 1), 0.1f));
  seq.InsertCallback(0.8f, [] {
    if (Pan* pan = Pan::instance()) pan->ReshowBoxes();
  });
  seq.InsertCallback(1.0f, [] { Hammer::HammerHintComplete(); });
  LinkTo(seq, object());
}

void LetterBox::HammerBeat() {
  if (Animator* flip = flipAnim.get()) {
    if (flip->enabled()) flip->SetEnabled(false);
  }
  PlayParticles(system);
  PlayParticles(systemSphere);
}

void LetterBox::PlayClearParticle() {
  if (Animator* flip = flipAnim.get()) flip->SetEnabled(false);
  Random& rnd = Random::Global();
  if (ParticleSystem* s = system.get()) {
    s->SetStartLifetime(rnd.Range(0.15f, 0.23f));
    s->SetStartSize(rnd.Range(0.2f, 0.3f));
  }
  if (ParticleSystem* s = systemSphere.get()) {
    s->SetStartLifetime(rnd.Range(0.15f, 0.23f));
    s->SetStartSize(rnd.Range(0.4f, 0.6f));
  }
  PlayParticles(system);
  PlayParticles(systemSphere);
}

void LetterBox::JumpAnim() {
  Transform& t = transform();
  // The height at the call: from 50 the box rises to 60 in 0.2 s, holds 0.1 s and is back at 50
  // after 0.4 s.
  const float y0 = t.localPosition().y;
  Sequence seq = Sequence::Create();
  seq.Append(DOScale(t, 1.1f, 0.2f).SetEase(Ease::kOutSine));
  seq.Join(DOLocalMoveY(t, y0 + 10, 0.2f).SetEase(Ease::kOutSine));
  seq.AppendInterval(0.1f);
  seq.Append(DOScale(t, 1.0f, 0.1f).SetEase(Ease::kInSine));
  seq.Join(DOLocalMoveY(t, y0, 0.1f).SetEase(Ease::kOutSine));
  // Unscaled time, so the jump also plays while the game's time scale is 0.
  seq.SetUpdate(UpdateType::kUnscaled);
  LinkTo(seq, object());
}

void LetterBox::SetFrozenState(bool frozen) {
  IsFrozen = frozen;
  // Freezing shows the chain; unfreezing only clears the flag and leaves the chain object as it
  // is.
  if (frozen) {
    if (Chain* c = chain.get()) c->object().SetActive(true);
  }
}

void LetterBox::DoFrozenBombAnim(bool flag) {
  if (Chain* c = chain.get()) c->PlayBrokenAni(flag);
  Hammer::HammerHintComplete();
}

void LetterBox::ShowEmoji() {
  if (Image* e = EmojiImage.get()) e->object().SetActive(true);
}

void LetterBox::HideEmoji() {
  if (Image* e = EmojiImage.get()) e->object().SetActive(false);
}

void LetterBox::BeforeRemoveableLettersAppear() {
  if (Alphabet* a = alphabet.get()) a->object().SetActive(false);
}

void LetterBox::AfterRemoveableLettersAppear() {
  if (Alphabet* a = alphabet.get()) a->object().SetActive(true);
}

void LetterBox::SetSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  if (Image* mark = selectedImg.get()) mark->object().SetActive(selected);
}

void LetterBox::OnGameIsReady(AppEventBase& /*event*/) {
  // Each awake box listens, but only a frozen one has a lock to play.
  if (!IsFrozen) return;
  if (Chain* c = chain.get()) c->PlayLockAni();
}

void LetterBox::OnChainBroken(AppEvent<bool>& event) {
  if (!IsFrozen) return;
  // The event's flag is passed on negated: data false calls UpdateLetters(false, true).
  if (Pan* pan = Pan::instance()) pan->UpdateLetters(false, !event.data());
}

void LetterBox::OnCloned(const CloneMap& map) {
  // The copied refs still name the source's parts; one left unmapped would make the clone change
  // the original box.
  myRectTransform = map.Map(myRectTransform);
  bgImage = map.Map(bgImage);
  canvasGroup = map.Map(canvasGroup);
  alphabet = map.Map(alphabet);
  EmojiImage = map.Map(EmojiImage);
  selectedImg = map.Map(selectedImg);
  system = map.Map(system);
  systemSphere = map.Map(systemSphere);
  FragmentParticles = map.Map(FragmentParticles);
  flipAnim = map.Map(flipAnim);
  bombImage = map.Map(bombImage);
  chain = map.Map(chain);
  hintParticle = map.Map(hintParticle);
  container = map.Map(container);
  label = map.Map(label);
  // The copy has added no listeners yet; its own Awake does that.
  listening_ = false;
}

}  // namespace qv
