/*
 * Moves a tutorial group through its steps and lifts the highlighted objects to the dialog's
 * sorting layer and back. The record is shared with GuideManager; a move writes the new step and
 * saves it before DoAction, extended by subclasses, acts on it. Elements are listed first, lifted
 * by OnAttach and put back by OnDetach or TakeDownProps, which also empty the list. Finishing a
 * group may start the one named by NextKey.
 */
#include "guides/guide_object.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "guides/guide_manager.h"
#include "ui/dialogs/dialog_base.h"

namespace qv {
namespace {

// Remembers where a canvas inside a lifted element was sorted, so that it can stay above the
// element while lifted and go back afterwards.
class LiftedSorting : public Component {
 public:
  std::string layer;
  int order = 0;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// Canvases drawn as layers of their own inside the element (a wheel's letters) would otherwise
// fall under the lifted element; they go along, keeping their order above it.
void LiftInner(SceneObject& object, const std::string& layer, int order) {
  for (Canvas* inner : object.GetComponentsInChildren<Canvas>(true)) {
    if (inner->gameObject() == &object || !inner->overrideSorting()) continue;
    SceneObject& holder = *inner->gameObject();
    // The mark stops a second lift from saving the lifted values as the originals.
    if (holder.GetComponent<LiftedSorting>()) continue;
    LiftedSorting* saved = holder.AddComponent<LiftedSorting>();
    saved->layer = inner->sortingLayerName();
    saved->order = inner->sortingOrder();
    inner->SetSortingLayerName(layer);
    // With the element at -10, an inner order of 3 becomes -6 and 4 becomes -5, so their order
    // among themselves holds.
    inner->SetSortingOrder(order + 1 + saved->order);
  }
}

void LowerInner(SceneObject& object) {
  for (LiftedSorting* saved : object.GetComponentsInChildren<LiftedSorting>(true)) {
    if (Canvas* inner = saved->gameObject()->GetComponent<Canvas>()) {
      inner->SetSortingLayerName(saved->layer);
      inner->SetSortingOrder(saved->order);
    }
    // Removed at once, because a leftover mark would make the next LiftInner skip this canvas.
    SceneObject::DestroyImmediate(saved);
  }
}

}  // namespace

void GuideObject::OnAttach(DialogBase* by, const std::string& sortingLayerName, int orderInLayer) {
  dialog = Ref<DialogBase>(by);
  // Kept for OnCovered, which lifts the elements again once the cover goes.
  attachLayer_ = sortingLayerName;
  attachOrder_ = orderInLayer;
  covered_ = false;
  AttachAllElements(sortingLayerName, orderInLayer);
}

void GuideObject::OnDetach() {
  covered_ = false;
  DetachAllElements();
}

void GuideObject::OnCovered(bool covered) {
  if (covered == covered_) return;
  covered_ = covered;
  // Handles the elements one by one, since DetachAllElements would empty the list needed for the
  // way back.
  for (const Ref<SceneObject>& element : elements) {
    if (!element.alive()) continue;
    if (covered) {
      DetachElement(element.get());
    } else {
      AttachElement(element.get(), attachLayer_, attachOrder_);
    }
  }
}

void GuideObject::RestartLater() {
  if (!guideRecord || IsCompleted()) return;
  // 0 counts as not running; no action runs now, and a later MoveNext goes on from there.
  guideRecord->StepId = 0;
  Save();
}

void GuideObject::TakeDownProps() {
  Ref<DialogBase> open = dialog;
  // Cleared before Close, so code that runs during closing no longer finds this dialog here.
  dialog.reset();
  DetachAllElements();
  covered_ = false;
  if (open.alive() && !open->IsClosing()) open->Close(false, false);
}

void GuideObject::Awake() {
  const std::string key = GroupKey();
  GroupVo = GuideManager::GetGroup(key);
  // A key without a record leaves this null, and then MoveNext, MoveToStep and Save change
  // nothing.
  guideRecord = GuideManager::GetGuideRecord(key);
  GuideManager::Resigter(key, this);
}

bool GuideObject::TryTriggerSelf() {
  DoAction();
  // False lets TriggerGuide go on to the guides after this one.
  return false;
}

void GuideObject::DoAction() {
  Ref<DialogBase> open = dialog;
  dialog.reset();
  if (open.alive() && !open->IsClosing()) open->Close(true, true);
}

bool GuideObject::IsCompleted() const {
  return guideRecord && guideRecord->StepId >= GroupVo.EndStepId;
}

bool GuideObject::IsRunning() const {
  // With an end of 4, steps 1 to 3 are running; 0 has not begun and 4 is done.
  return guideRecord && guideRecord->StepId > 0 && guideRecord->StepId < GroupVo.EndStepId;
}

void GuideObject::Save() { GuideManager::SaveGuideRecord(GroupKey(), guideRecord, true); }

void GuideObject::MoveNext() {
  if (!guideRecord || IsCompleted()) return;
  const GuideStepVO next = GroupVo.GetNextStep(guideRecord->StepId);
  guideRecord->StepId = next.Id;
  // Saved before DoAction, which reads the step and may move on itself; next is a copy, so the end
  // test below still speaks of this step.
  Save();
  DoAction();
  if (next.IsEnd && GroupVo.HasNext()) TriggerNext();
}

void GuideObject::MoveToStep(int stepId) {
  if (!guideRecord || IsCompleted()) return;
  guideRecord->StepId = stepId;
  Save();
  DoAction();
  if (GroupVo.GetNextStep(stepId).IsEnd && GroupVo.HasNext()) TriggerNext();
}

void GuideObject::MoveToEnd(bool doAction) {
  if (guideRecord) {
    // Returning here keeps the following group from being triggered a second time.
    if (IsCompleted()) return;
    guideRecord->StepId = GroupVo.EndStepId;
  }
  Save();
  if (doAction) DoAction();
  if (GroupVo.HasNext()) TriggerNext();
}

void GuideObject::TriggerNext() {
  const std::string nextKey = GroupVo.NextKey.value_or("");
  GuideObject* next = GuideManager::Get(nextKey);
  Ref<GuideObject> live(next);
  if (live.alive()) {
    const auto& record = live->guideRecord;
    // A group at 0 or below has not begun; one further along is left alone.
    if (record && record->StepId <= 0 && record->StepId < live->GroupVo.EndStepId) live->MoveNext();
    return;
  }
  if (nextKey.empty()) return;
  std::shared_ptr<GuideRecord> record = GuideManager::GetGuideRecord(nextKey);
  const GuideGroupVO& group = GuideManager::GetGroup(nextKey);
  if (record && record->StepId <= 0 && record->StepId < group.EndStepId) {
    // With no live guide the record alone advances and is saved; no action runs.
    record->StepId = group.GetNextStep(record->StepId).Id;
    GuideManager::SaveGuideRecord(nextKey, record, true);
  }
}

void GuideObject::SetElements(const std::vector<SceneObject*>& objects) {
  // Forgets the old elements without lowering them, so lifted ones must be detached first.
  elements.clear();
  AddElements(objects);
}

void GuideObject::AddElements(const std::vector<SceneObject*>& objects) {
  for (SceneObject* object : objects) elements.emplace_back(object);
}

void GuideObject::AttachAllElements(const std::string& sortingLayerName, int orderInLayer) {
  for (const Ref<SceneObject>& element : elements) {
    if (element.alive()) AttachElement(element.get(), sortingLayerName, orderInLayer);
  }
}

void GuideObject::DetachAllElements() {
  for (const Ref<SceneObject>& element : elements) {
    if (element.alive()) DetachElement(element.get());
  }
  elements.clear();
}

void GuideObject::AttachElement(SceneObject* object, const std::string& sortingLayerName,
                                int orderInLayer) {
  if (!object) return;
  // An object with a Canvas of its own keeps that sorting, and its inner canvases are placed
  // relative to it.
  if (!object->GetComponent<Canvas>()) {
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(sortingLayerName);
    canvas->SetSortingOrder(orderInLayer);
  }
  if (!object->GetComponent<GraphicRaycaster>()) object->AddComponent<GraphicRaycaster>();
  if (Canvas* own = object->GetComponent<Canvas>()) {
    LiftInner(*object, own->sortingLayerName(), own->sortingOrder());
  }
  object->SendMessage("SetVisible", false);
}

void GuideObject::DetachElement(SceneObject* object) {
  if (!object) return;
  // Inner canvases go back first, then the raycaster is removed, then the Canvas.
  LowerInner(*object);
  if (GraphicRaycaster* raycaster = object->GetComponent<GraphicRaycaster>()) {
    SceneObject::DestroyImmediate(raycaster);
  }
  if (Canvas* canvas = object->GetComponent<Canvas>()) SceneObject::DestroyImmediate(canvas);
  object->SendMessage("SetVisible", true);
}

}  // namespace qv
