#pragma once
// The hammer booster's staging: the selection view (a dark mask, a tip sliding in, the target
// letters lifted above the mask and wobbling, the HUD's hammer button swinging) and the beat (the
// hammer flies to the chosen box and strikes it). It tells the wheel and the HUD what happens
// through events; the HUD's "hammer hint complete" flag is reached through HammerHintComplete.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "wordplay/ports.h"

namespace qv {

class Animator;
class Button;
class Image;
class LetterBox;
class RectTransform;
class SceneObject;
class Transform;

struct HammerBeatData {
  Ref<LetterBox> Box;
  bool Frozen = false;
  bool UseCredits = false;
  bool isNormalLetterBox = false;
  bool isLetterAllShown = false;
};

struct HammerCanvasState {
  bool IsContainGraphicRaycaster = false;
  bool IsContainCanvas = false;
  bool OverrideSorting = false;
  std::string SortingLayer;
  int OrderInLayer = 0;
};

class Hammer : public Component {
 public:
  static constexpr float kMaskAlpha = 0.6f;
  static constexpr float kRippleEnd = 117;
  static constexpr float kWobbleDelay = 3;
  static constexpr float kWobbleRepeat = 5;
  static constexpr float kFlight = 0.4f;
  static constexpr const char* kLiftLayer = "UI";

  // The HUD's "hammer hint complete" step.
  static void HammerHintComplete() { wordplay::ports().hammerHintComplete(); }

  Ref<Image> mask;
  Ref<Button> maskButton;
  Ref<Animator> anim;
  // UI objects: the tip panel, the ripple, the select area, the HUD button's icon.
  Ref<SceneObject> tip;
  Ref<SceneObject> ripple;
  Ref<SceneObject> hammerSelectMask;
  Ref<SceneObject> hammerButtonIcon;
  Ref<SceneObject> hammerButton;
  // The hammer picture that flies and strikes; the component's own object also holds the mask
  // and the tip, so only the picture comes and goes. The own object when the template leaves it
  // empty.
  Ref<SceneObject> hammerBody;
  std::optional<HammerBeatData> currentData;
  std::optional<Vector3> originalPosition;
  Sequence tweener, tipAnimSeq, lettersSeq, letterAnimWait, hammerButtonSeq;
  Vector2 tipStartPos;
  bool isDoRippleAnim = false;
  float rippleMoveSpeed = 25;
  std::vector<Ref<SceneObject>> targets;
  std::map<uint64_t, std::pair<Ref<SceneObject>, HammerCanvasState>> containCanvasDict;
  bool isRepeat = true;
  bool isInGuiding = false;

  // Registers the animation events "OnBeat" and "OnComplete" (once per process).
  static void RegisterMessages();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void ShowSelectViewAnim(const std::vector<Ref<SceneObject>>& list, Ref<SceneObject> button,
                          bool inGuiding);
  void HideSelectViewAnim(std::function<void()> callback);
  void Beat(Ref<LetterBox> box, bool frozen, bool useCredits, bool normalLetterBox,
            bool letterAllShown);
  void OnBeat();
  void OnComplete();
  void LiftHammerButtonCanvas(AppEventBase& event);
  void ReduceHammerButtonCanvas();
  void Dispose();

  // Gives the object a canvas of its own sorted above the mask, remembering what it had.
  void LiftTarget(SceneObject& target);
  // Puts back every lifted object as it was before its first lift.
  void RestoreTargets();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void StartWobble();
  void SetMaskCatchesTaps(bool on);
  void OnMaskClicked();
};

}  // namespace qv
