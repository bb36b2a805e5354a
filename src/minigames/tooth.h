#pragma once
// The tooth board ("Tooth"): a row of teeth in a mouth, each with a word, and a plier hanging from
// a carriage on a rail above them. Tilting the device slides the carriage (eased in physics steps);
// a tap anywhere on the board drops the plier straight down onto whatever a ray from the carriage
// meets. Pulling the tooth whose word is not one of the set's answers wins the round; pulling an
// answer loses it. The board reports through app events to ToothLevelController.
//
// Paths: Canvas/Tooth/Board (tap it), Canvas/Tooth/Board/Mouth/Teeth/Tooth<i> with .../Picture/
// Plate/Word (its word as `text`); Canvas/Tooth/Platformer/Carriage (its x follows the tilt) and
// .../Carriage/Pincer/Clip/{Left,Right}.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "core/objects/mono_pool_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/event_handlers.h"
#include "minigames/misc_levels.h"

namespace qv {

class CanvasGroup;
class Collider2D;
class Image;
class RectTransform;
class Text;

enum class ToothState { Init = 0, Appear = 1, Idle = 2, Success = 3, Failed = 4, Quit = 5 };

class Tooth : public MonoPoolObject {
 public:
  // The picture rises this far when pulled.
  static constexpr float kPulledRise = 200;

  Ref<CanvasGroup> canvasGroup;
  Ref<Image> avatarImage;
  std::vector<std::string> avatarSprites;  // in the mouth, pulled out
  Ref<SceneObject> happyFaceTransform;
  Ref<Image> cryFaceImage;
  Ref<Image> failFaceImage;
  Ref<Image> trailImage;
  Ref<Image> wordBgImage;
  std::vector<std::string> wordBgSprites;  // before, after the pull
  Ref<Text> wordText;
  Ref<Image> yesImage;
  Ref<Image> errorImage;
  Sequence animTweener;

  bool IsInteractable = false;
  ToothState State = ToothState::Init;
  CandidateWord AnswerInfo{"", false};

  void OnInit() override;
  void OnDispose() override;
  void OnDestroy() override;

  void SetData(const CandidateWord& word);
  void PerformSuccessAction() { ChangeStateTo(ToothState::Success); }
  void PerformFailedAction() { ChangeStateTo(ToothState::Failed); }
  void PerformQuitAction() { ChangeStateTo(ToothState::Quit); }
  void PerformQuitActionImmediately(bool notify);
  void PlayAppearAnimation() { ChangeStateTo(ToothState::Appear); }
  void ShowYesMark(bool /*show*/) {}
  void ChangeStateTo(ToothState state);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

 private:
  void OnItemDisappear(AppEventBase& event);
  void ResetFace();
  void SetPicture(int index);
  void SetPlate(int index);
  bool listening_ = false;
};

class ToothLevelDisplayLayout {
 public:
  std::vector<Ref<Tooth>> teeth;
  Ref<SceneObject> container;
  std::shared_ptr<CandidateWordSet> level;

  void Initialize(const std::vector<Ref<Tooth>>& all);
  void SetLevelInfo(std::shared_ptr<CandidateWordSet> l) { level = std::move(l); }
  void SetParent(SceneObject* parent) { container = Ref<SceneObject>(parent); }
  const std::vector<Ref<Tooth>>& GetItems() const { return teeth; }
  void Layout() {}
  void Recycle() {}
  void BuildAnswers();
  void Dispose();
};

// The carriage and its plier. The carriage eases toward a point proportional to the sideways tilt.
class ToothPlatformer : public Component {
 public:
  static constexpr float kTiltScale = 1000;
  static constexpr float kEasing = 12;
  static constexpr float kLimit = 540;
  static constexpr float kDropY = -270;

  Ref<SceneObject> myTransform;      // the carriage
  Ref<SceneObject> pincerTransform;  // the plier, with Clip/Left and Clip/Right
  // The rod from the carriage to the plier's clip; it reaches down as far as the plier drops.
  Ref<SceneObject> rodTransform;
  float rodLength = 240;
  Sequence pincerAnimTweener;
  bool CanMove = false;

  void Initialize() { CanMove = false; }
  void Deinitialize() { pincerAnimTweener.Kill(); }
  void ResetPincer();
  // Drops the plier onto what the ray met; pulls it when it is a tooth still in play.
  void Drop(Collider2D* collider);
  // One physics step of `dt` seconds toward the tilt reading's x.
  void Step(float tiltX, float dt);
  float CarriageX() const;

  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override { Deinitialize(); }

 private:
  RectTransform* Jaw(const char* name) const;
};

class ToothLevelOperatingZone : public Component, public IPointerClickHandler {
 public:
  // The layer of the teeth and the gum, the only colliders the plier's ray looks at.
  static constexpr int kColliderLayer = 8;

  Ref<SceneObject> itemsContainerTransform;
  std::vector<Ref<Tooth>> teeth;
  std::unique_ptr<ToothLevelDisplayLayout> displayLayout;
  Ref<ToothPlatformer> platformer;
  std::vector<Ref<Tooth>> allItems;
  std::shared_ptr<CandidateWordSet> levelInfo;
  bool IsInteractable = false;
  bool isHiding = false;
  int tryCount = 0;
  bool success = false;

  void OnPointerClick(PointerEventData& data) override;
  virtual void Initialize(ToothPlatformer* platformer);
  virtual void Deinitialize();

  void SetData(std::shared_ptr<CandidateWordSet> level, bool flag);
  void ShowItems();
  void HideItems();
  // The tap's work without a pointer (the board's own click calls it).
  void Tap();

  void OnItemClicked(AppEvent<Tooth*>& event);
  void OnItemDisappear(AppEventBase& event);
  void OnDestroy() override;

  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

 private:
  void Later(float seconds, std::function<void()> action);
  void SetTeethInteractable(bool on);
  std::vector<TaskHandle> pending_;
  bool initialized_ = false;
};

}  // namespace qv
