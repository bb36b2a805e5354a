/*
 * Creates the loading panel from its template on demand, then reuses it, switching its object on
 * and off by a request count.
 */
#include "core/scenes/loading_panel_counter.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"

namespace qv {

void LoadingPanelCounter::Show(bool circleMode) {
  if (!panel_) {
    SceneObject* object = SceneManager::InstantiateTemplate(template_path_);
    LoadingIndicator* panel = object ? object->GetComponent<LoadingIndicator>() : nullptr;
    if (!panel) {
      Log::Error("loading panel: template '" + template_path_ + "' has no panel");
      // Removes the unusable instance from the scene; the count stays unchanged.
      if (object) SceneObject::DestroyImmediate(object);
      return;
    }
    panel_ = Ref<LoadingIndicator>(panel);
  } else {
    panel_->gameObject()->SetActive(true);
  }
  panel_->SetCircleLoadingMode(circleMode);
  ++count_;
  panel_->Restart();
}

void LoadingPanelCounter::Hide() {
  if (!panel_) return;
  --count_;
  // Show never tests the count, so a negative one does no harm: from -1, Show makes it 0 and the
  // next Hide still hides the panel.
  if (count_ <= 0) panel_->gameObject()->SetActive(false);
}

void LoadingPanelCounter::SetOrder(int order) {
  if (panel_) panel_->SetSortingOrder(order);
}

bool LoadingPanelCounter::IsLoading() const {
  return panel_ && panel_->gameObject()->activeInHierarchy();
}

}  // namespace qv
