/*
 * Turns pointer events, the interactable flag and canvas group permission into one selection
 * state, and fades the target graphic's tint to match. Handlers and setters change a flag and call
 * EvaluateState, which recomputes the state and hands a change to DoStateTransition; that starts a
 * fade which Update advances. Update also recomputes the state each frame, since a canvas group
 * can change without any event reaching the widget.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace qv {

Color ColorBlock::ForState(SelectionState state) const {
  Color c = normalColor;
  switch (state) {
    case SelectionState::kNormal:
      c = normalColor;
      break;
    case SelectionState::kHighlighted:
      c = highlightedColor;
      break;
    case SelectionState::kPressed:
      c = pressedColor;
      break;
    case SelectionState::kDisabled:
      c = disabledColor;
      break;
  }
  float m = std::clamp(colorMultiplier, 1.f, 5.f);
  // Each channel is capped at 1, and alpha is multiplied too: with a multiplier of 2 the default
  // disabled alpha of 0.5 becomes fully opaque.
  return {std::min(c.r * m, 1.f), std::min(c.g * m, 1.f), std::min(c.b * m, 1.f),
          std::min(c.a * m, 1.f)};
}

// Copies the settings only. Pointer flags, state, fade and the cached group answer keep their
// defaults, so a copy does not start out pressed or in mid-fade.
Selectable::Selectable(const Selectable& other)
    : IEventSystemHandler(other),
      Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      colors_(other.colors_),
      target_graphic_(other.target_graphic_),
      target_set_(other.target_set_) {}

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  // Drops the held press, so switching the widget on again under the same press does not show it
  // as pressed.
  if (!on) pointer_down_ = false;
  if (isActiveAndEnabled()) EvaluateState(false);
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  const SceneObject* o = gameObject();
  if (!o) return false;
  const uint64_t generation = CanvasGroup::InteractionGeneration();
  // The groups are asked again only when the generation has moved on, which keeps this cheap
  // enough for the per-frame call from Update.
  if (groups_seen_ != generation) {
    groups_allow_ = CanvasGroup::AllowsInteraction(*o);
    groups_seen_ = generation;
  }
  return groups_allow_;
}

void Selectable::SetTransition(SelectableTransition t) {
  if (transition_ == t) return;
  if (transition_ == SelectableTransition::kColorTint) ApplyTint(Color::white());
  transition_ = t;
  if (isActiveAndEnabled()) EvaluateState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  // Instant, because the state itself has not changed and EvaluateState(false) would return
  // without applying the new colours.
  if (isActiveAndEnabled()) EvaluateState(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Later tints go to the new graphic, so the old one would otherwise stay in its last state
  // colour.
  if (Graphic* old = target_graphic_.get(); old && old != graphic) old->SetTint(Color::white());
  target_graphic_ = graphic;
  target_set_ = true;
  if (isActiveAndEnabled()) EvaluateState(true);
}

void Selectable::Awake() {
  // A live reference brought along by a copy is kept as well.
  if (!target_set_ && !target_graphic_.alive()) target_graphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { EvaluateState(true); }

void Selectable::OnDisable() {
  pointer_down_ = false;
  pointer_inside_ = false;
  state_ = SelectionState::kNormal;
  if (transition_ == SelectableTransition::kColorTint) StartTint(colors_.normalColor, true);
}

void Selectable::Update() {
  if (ComputeState() != state_) EvaluateState(false);
  // An instant change leaves both values at 0, so this test skips it. With a duration of 0.1, an
  // elapsed time of 0.025 gives t = 0.25.
  if (fade_elapsed_ < fade_duration_) {
    fade_elapsed_ += Time::unscaledDeltaTime();
    float t = fade_duration_ > 0 ? std::min(fade_elapsed_ / fade_duration_, 1.f) : 1.f;
    ApplyTint(Color::Lerp(fade_from_, fade_to_, t));
  }
}

void Selectable::OnCloned(const CloneMap& map) { target_graphic_ = map.Map(target_graphic_); }

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
  if (!IsInteractable()) return;
  pointer_down_ = true;
  EvaluateState(false);
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
  // Cleared even when the widget is not interactable, unlike the press above, so the flag cannot
  // stay set after release.
  pointer_down_ = false;
  EvaluateState(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
  pointer_inside_ = true;
  EvaluateState(false);
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
  pointer_inside_ = false;
  EvaluateState(false);
}

SelectionState Selectable::ComputeState() const {
  if (!IsInteractable()) return SelectionState::kDisabled;
  // Tested before the highlight, which would otherwise hide it. A press dragged off the widget
  // shows normal and turns pressed again when the pointer returns.
  if (pointer_down_ && pointer_inside_) return SelectionState::kPressed;
  if (pointer_inside_) return SelectionState::kHighlighted;
  return SelectionState::kNormal;
}

void Selectable::EvaluateState(bool instant) {
  SelectionState s = ComputeState();
  if (s == state_ && !instant) return;
  // Stored before the virtual call, so an override that reads currentSelectionState() sees the new
  // state.
  state_ = s;
  DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition_ != SelectableTransition::kColorTint) return;
  StartTint(colors_.ForState(state), instant);
}

void Selectable::StartTint(Color to, bool instant) {
  Graphic* g = target_graphic_.get();
  // Starts from the tint shown now, so a fade interrupted halfway continues from there without a
  // jump.
  fade_from_ = g ? g->tint() : to;
  fade_to_ = to;
  fade_elapsed_ = 0;
  fade_duration_ = instant ? 0 : std::max(colors_.fadeDuration, 0.f);
  if (fade_duration_ <= 0) ApplyTint(to);
}

void Selectable::ApplyTint(Color c) {
  if (Graphic* g = target_graphic_.get()) g->SetTint(c);
}

}  // namespace qv
