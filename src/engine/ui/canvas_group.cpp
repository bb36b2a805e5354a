#include "engine/ui/canvas_group.h"

#include "engine/scene/scene_object.h"

namespace qv {

void CanvasGroup::SetAlpha(float a) { alpha_ = Clamp01(a); }

float CanvasGroup::AlphaInHierarchy(const SceneObject& object) {
  float alpha = 1;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    for (int i = 0; i < o->componentCount(); ++i) {
      auto* g = dynamic_cast<CanvasGroup*>(o->GetComponentAt(i));
      if (!g || !g->enabled()) continue;
      alpha *= g->alpha_;
      if (g->ignore_parent_groups_) return alpha;
    }
  }
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    for (int i = 0; i < o->componentCount(); ++i) {
      auto* g = dynamic_cast<CanvasGroup*>(o->GetComponentAt(i));
      if (!g || !g->enabled()) continue;
      if (!g->interactable_) return false;
      if (g->ignore_parent_groups_) return true;
    }
  }
  return true;
}

}  // namespace qv
