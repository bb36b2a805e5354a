/*
 * Answers two questions by walking from an object up through its parents: the combined alpha and
 * whether input is allowed. Both walks skip disabled groups and go no higher than a group that
 * ignores its parents. A global counter, raised by Invalidate, tells callers when a kept input
 * answer may be stale.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/picture_epoch.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_component_kinds.h"

namespace qv {

namespace {
uint64_t g_interaction_generation = 1;
}  // namespace

CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Component(other),
      alpha_(other.alpha_),
      interactable_(other.interactable_),
      blocks_raycasts_(other.blocks_raycasts_),
      ignore_parent_groups_(other.ignore_parent_groups_) {
  Invalidate();
}

uint64_t CanvasGroup::InteractionGeneration() { return g_interaction_generation; }
void CanvasGroup::Invalidate() { ++g_interaction_generation; }

void CanvasGroup::SetAlpha(float a) {
  const float v = Clamp01(a);
  // Alpha changes the picture but not the interaction generation, because AllowsInteraction
  // doesn't read it.
  if (v != alpha_) PictureEpoch::Bump();
  alpha_ = v;
}

void CanvasGroup::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  Invalidate();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (on == ignore_parent_groups_) return;
  ignore_parent_groups_ = on;
  PictureEpoch::Bump();
  Invalidate();
}

float CanvasGroup::AlphaInHierarchy(const SceneObject& object) {
  float alpha = 1;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (!(UiKind::Of(c) & UiKind::kCanvasGroup)) continue;
      auto* g = static_cast<CanvasGroup*>(c);
      if (!g->enabled()) continue;
      // A group at 0.5 below one at 0.8 yields 0.4; if the lower one ignores its parents, the walk
      // ends with 0.5.
      alpha *= g->alpha_;
      if (g->ignore_parent_groups_) return alpha;
    }
  }
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (!(UiKind::Of(c) & UiKind::kCanvasGroup)) continue;
      auto* g = static_cast<CanvasGroup*>(c);
      if (!g->enabled()) continue;
      // Tested before the ignore flag, so a group that ignores its parents can still refuse for
      // itself.
      if (!g->interactable_) return false;
      if (g->ignore_parent_groups_) return true;
    }
  }
  return true;
}

}  // namespace qv
