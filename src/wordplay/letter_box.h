#pragma once
// One letter tile of the letter wheel: background, the letter, a selection mark, a chain for a
// chained letter, a face for a decoy letter, the bomb that removes decoys, and the particle effects
// of each. Boxes are copies of the box template kept in MonoUtil's letter-box pool; the wheel
// labels, places and recycles them.
//
// The box object carries the tag "LetterBox" (so does its background, which takes the touches).
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class Alphabet;
class Animator;
class CanvasGroup;
class Chain;
class Image;
class ParticleSystem;
class RectTransform;
class SceneObject;
class Text;
class Transform;

class LetterBox : public Component {
 public:
  static constexpr const char* kTag = "LetterBox";
  static constexpr float consultSize = 0.85f;

  Ref<SceneObject> myRectTransform;  // the box's own object, whose rect it is
  Ref<Image> bgImage;
  float originBgImageAlpha = 1;
  Ref<CanvasGroup> canvasGroup;
  Ref<Alphabet> alphabet;
  Ref<Image> EmojiImage;
  Ref<Image> selectedImg;
  Ref<ParticleSystem> system;
  Ref<ParticleSystem> systemSphere;
  Ref<ParticleSystem> FragmentParticles;
  Ref<Animator> flipAnim;
  Ref<SceneObject> bombImage;
  Ref<Chain> chain;
  Ref<SceneObject> hintParticle;
  Ref<SceneObject> container;
  // The box's own label: transparent (the drawn letter sits in the container), so the box reads
  // as its letter in tree dumps and to accessibility readers.
  Ref<Text> label;
  std::string letter;
  std::string hiddenChar;
  int numLetters = 0;
  bool IsFrozen = false;
  float scaleSize = 1;  // the template's value; the size rule sets it per wheel
  int Index = 0;

  void Awake() override;
  void Dispose();
  virtual float GetBaseScale() const { return consultSize; }

  void SetActive(bool on);
  void SetLetter(const std::string& value, int count, const std::string& hidden = std::string(),
                 bool checkHidden = false);
  void AdjustBoxSize();
  void SetIndex(int value) { Index = value; }
  RectTransform* rect() const;
  void Recycle();
  void Bomb();
  void HammerBeat();
  void PlayClearParticle();
  void JumpAnim();
  void SetFrozenState(bool frozen);
  void DoFrozenBombAnim(bool flag);
  void ShowEmoji();
  void HideEmoji();
  void BeforeRemoveableLettersAppear();
  void AfterRemoveableLettersAppear();
  void SetSelected(bool selected);
  bool IsSelected() const { return selected_; }
  const std::string& Letter() const { return letter; }

  // The size factor of the letter for a wheel of this many letters; the template's own factor
  // outside the sizes the rule knows.
  static float ScaleForCount(int count, float base, float templateScale);

  void OnGameIsReady(AppEventBase& event);
  void OnChainBroken(AppEvent<bool>& event);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

 private:
  float template_scale_ = -1;  // scaleSize as the template had it, taken when created
  bool selected_ = false;
  bool listening_ = false;
};

}  // namespace qv
