#pragma once
// Base of the interactive widgets (Button, Toggle, Slider, InputField, Dropdown): the interactable
// flag, the pointer state, and the colour tint of a target graphic that follows the state.
//
// A widget reacts to input only while IsInteractable(): its own interactable flag is on and no
// enabled CanvasGroup above it (up to one that ignores its parents) has interactable off (and, like
// every handler, only while it is active and enabled). The state is
//   disabled     not IsInteractable()
//   pressed      a press that began on the widget is held and the pointer is over it
//   highlighted  the pointer is over it (mouse hover, or a press held from elsewhere)
//   normal       otherwise
// and is looked at again every frame, so a canvas group switched off greys the widget out.
//
// The tint goes into the target graphic's `tint` (see graphic.h), never its colour, so game code
// that colours a button keeps its colour; fades take colors.fadeDuration seconds of real time.
// The target graphic defaults to the first Graphic on the widget's object.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/util/math_types.h"

namespace qv {

class Graphic;

enum class SelectionState { kNormal, kHighlighted, kPressed, kDisabled };

enum class SelectableTransition { kNone, kColorTint };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1;  // 1..5
  float fadeDuration = 0.1f;  // seconds, unscaled

  Color ForState(SelectionState state) const;
  bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Whether the widget takes input now (see above).
  virtual bool IsInteractable() const;

  SelectableTransition transition() const { return transition_; }
  void SetTransition(SelectableTransition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  Graphic* targetGraphic() const { return target_graphic_.get(); }
  void SetTargetGraphic(Graphic* graphic);

  SelectionState currentSelectionState() const { return state_; }
  bool isPointerInside() const { return pointer_inside_; }
  bool isPointerDown() const { return pointer_down_; }

  // The tint the target graphic fades towards.
  Color targetTint() const { return fade_to_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnCloned(const CloneMap& map) override;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);

  // Re-reads the state and starts the transition when it changed (or always with `instant`).
  void EvaluateState(bool instant);
  // Subclasses may add their own transition (a sprite swap, an animation); call the base.
  virtual void DoStateTransition(SelectionState state, bool instant);

 private:
  SelectionState ComputeState() const;
  void StartTint(Color to, bool instant);
  void ApplyTint(Color c);

  bool interactable_ = true;
  // What the canvas groups above said, and for which generation of them (0: not asked yet).
  mutable uint64_t groups_seen_ = 0;
  mutable bool groups_allow_ = true;
  SelectableTransition transition_ = SelectableTransition::kColorTint;
  ColorBlock colors_;
  Ref<Graphic> target_graphic_;
  bool target_set_ = false;  // set in code: Awake keeps it, even when it is nullptr
  SelectionState state_ = SelectionState::kNormal;
  bool pointer_inside_ = false;
  bool pointer_down_ = false;
  // Tint fade.
  Color fade_from_ = Color::white();
  Color fade_to_ = Color::white();
  float fade_elapsed_ = 0;
  float fade_duration_ = 0;
};

}  // namespace qv
