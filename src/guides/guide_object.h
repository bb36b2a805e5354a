#pragma once
// Base of every guide component. It ties the component to its guide group and to the progress
// record the guide manager keeps; advancing saves the new step before acting on it, so a guide
// interrupted by a crash resumes where it was rather than repeating a step. At a group's last step
// the next group takes over. Elements a step points at are raised above the guide's dimming mask.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "guides/guide_config.h"
#include "ui/widgets/guide_attachable.h"

namespace qv {

class DialogBase;

class GuideObject : public Component, public IGuideAttachable {
 public:
  GuideGroupVO GroupVo;
  std::shared_ptr<GuideRecord> guideRecord;
  Ref<DialogBase> dialog;
  std::vector<Ref<SceneObject>> elements;

  void OnAttach(DialogBase* dialog, const std::string& sortingLayerName, int orderInLayer) override;
  void OnDetach() override;
  void OnCovered(bool covered) override;
  virtual std::string GroupKey() const = 0;

  void Awake() override;
  virtual bool TryTriggerSelf();
  virtual void DoAction();

  bool IsCompleted() const;
  bool IsRunning() const;
  // Whether a running step has something on the page; most steps always do.
  virtual bool IsShowing() const { return true; }
  int StepId() const { return guideRecord ? guideRecord->StepId : 0; }

  void MoveNext();
  void MoveToStep(int stepId);
  void MoveToEnd(bool doAction);
  void TriggerNext();

  void SetElements(const std::vector<SceneObject*>& objects);
  void AddElements(const std::vector<SceneObject*>& objects);
  void AttachAllElements(const std::string& sortingLayerName, int orderInLayer);
  void DetachAllElements();
  static void AttachElement(SceneObject* object, const std::string& sortingLayerName,
                            int orderInLayer);
  static void DetachElement(SceneObject* object);

 protected:
  // Takes down what the guide shows on the game page (its dialog, the lifted elements); for a
  // page left in the middle of a step.
  void TakeDownProps();
  // Back to before the first step, stored: the guide starts again when its level comes back.
  void RestartLater();

 private:
  void Save();
  std::string attachLayer_;
  int attachOrder_ = 0;
  bool covered_ = false;
};

}  // namespace qv
