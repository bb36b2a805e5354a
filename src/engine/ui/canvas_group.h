#pragma once
// Controls a whole branch of the UI at once: alpha multiplies down the tree (a group with
// ignoreParentGroups starts afresh), interactable = false makes every widget below refuse input,
// blocksRaycasts = false lets the pointer pass through the branch to whatever is behind it. An
// alpha of 0 on its own still receives raycasts, as on the usual engines. A disabled group does
// nothing.
#include <cstdint>

#include "engine/scene/component.h"

namespace qv {

class SceneObject;

class CanvasGroup : public Component {
 public:
  CanvasGroup() { Invalidate(); }
  CanvasGroup(const CanvasGroup& other);
  ~CanvasGroup() override { Invalidate(); }

  float alpha() const { return alpha_; }
  void SetAlpha(float a);  // clamped to 0..1
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool blocksRaycasts() const { return blocks_raycasts_; }
  void SetBlocksRaycasts(bool on) { blocks_raycasts_ = on; }
  bool ignoreParentGroups() const { return ignore_parent_groups_; }
  void SetIgnoreParentGroups(bool on);

  // Product of the enabled groups' alpha from the object up (stopping after a group that ignores
  // its parents).
  static float AlphaInHierarchy(const SceneObject& object);
  // False when an enabled group on the object or above (up to one that ignores its parents) is
  // not interactable. Widgets check this before reacting to input.
  static bool AllowsInteraction(const SceneObject& object);
  // Moves whenever an answer of AllowsInteraction may change (a group's settings, a group enabled,
  // added or removed, an object re-parented), so callers can keep the answer until it moves.
  static uint64_t InteractionGeneration();
  static void Invalidate();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;
};

}  // namespace qv
