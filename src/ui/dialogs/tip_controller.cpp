/*
 * Shows one floating tip at a time by copying an inactive pill and running a fade sequence on the
 * copy. Create builds the canvas, the container and the pattern, and stores the last two in the
 * controller. Without either of them ShowTip only clears the old tip, and the completion callback
 * is not called.
 */
#include "ui/dialogs/tip_controller.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/kit/ui_kit.h"

namespace qv {

void TipController::Awake() { instance_ = Ref<TipController>(this); }

void TipController::ShowTip(const std::string& text, std::function<void()> onComplete) {
  // Killed before the old tip goes, so its fade and completion cannot run on into the new one.
  sequence_.Kill();
  if (SceneObject* old = tip_.get()) {
    old->SetActive(false);
    SceneObject::Destroy(old);
  }
  // Cleared before the early return, so currentTip gives nullptr when no new tip can be made.
  tip_.reset();
  if (!tipPrefab || !tipContainer) return;

  SceneObject* tip = SceneObject::Instantiate(*tipPrefab, tipContainer.get());
  tip->SetActive(true);
  tip_ = Ref<SceneObject>(tip);
  if (auto* label = tip->GetComponentInChildren<Text>()) label->SetText(text);
  CanvasGroup* group = tip->GetComponent<CanvasGroup>();
  if (!group) group = tip->AddComponent<CanvasGroup>();
  group->SetAlpha(0);

  // A full run takes 0.2 + 1 + 0.5 = 1.7 seconds.
  Sequence seq = Sequence::Create();
  seq.Append(DOFade(*group, 1, kFadeInSeconds));
  seq.AppendInterval(kStaySeconds);
  seq.Append(DOFade(*group, 0, kFadeOutSeconds));
  LinkTo(seq, *tip);
  Ref<SceneObject> mine = tip_;
  Ref<TipController> self(this);
  seq.OnComplete([self, mine, done = std::move(onComplete)] {
    if (done) done();
    if (SceneObject* t = mine.get()) SceneObject::Destroy(t);
    // The callback may itself have called ShowTip; tip_ then points to the newer tip and must be
    // kept.
    if (self && self->tip_ == mine) self->tip_.reset();
  });
  sequence_ = seq;
}

TipController* TipController::Create(SceneObject* parent) {
  SceneObject* root = UiKit::CanvasRoot("TipLine", parent, UiKit::kDialogSortingOrder + 50);
  SceneObject* container = UiKit::Node("Tips", root, {Style::kDialogWidth, 160});
  // In the lower third, clear of the letter wheel's centre.
  RectTransform::Of(*container)->SetAnchoredPosition({0, -420});
  Text* label = UiKit::Pill(container, "Tip", "", {Style::kDialogWidth, 120});
  label->SetSupportRichText(false);
  SceneObject* prefab = label->gameObject()->parent();
  prefab->AddComponent<CanvasGroup>();
  // A tip never keeps a tap from what lies below it.
  if (auto* image = prefab->GetComponent<Image>()) image->SetRaycastTarget(false);
  prefab->SetActive(false);
  auto* controller = root->AddComponent<TipController>();
  controller->tipContainer = Ref<SceneObject>(container);
  controller->tipPrefab = Ref<SceneObject>(prefab);
  return controller;
}

}  // namespace qv
