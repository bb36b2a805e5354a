/*
 * Shows a tutorial's text bubble and ties an optional target to its lifetime. SetContext fills the
 * text, sets the canvas sorting and attaches the target; OnCovered passes covering on to that
 * target, and Dispose detaches it. RegisterTemplate puts the Canvas and the CanvasGroup on the
 * root, and GetShowAnimation fades that group while it scales the bubble.
 */
#include "guides/simple_guide_dialog.h"

#include "core/time/delay_scheduler.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"

namespace qv {

// The base call comes first because the rest reads selfContext, and a null one leaves the bubble
// as the template made it.
void SimpleGuideDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<SimpleGuideDialogContext>::SetContext(context);
  if (!selfContext) return;
  if (Text* text = toastText.get()) text->SetText(selfContext->Message);
  if (Canvas* own = canvas.get()) {
    own->SetOverrideSorting(true);
    own->SetSortingLayerName(selfContext->SortingLayer);
    own->SetSortingOrder(selfContext->OrderInLayer);
  }
  if (selfContext->Target) {
    selfContext->Target->OnAttach(this, selfContext->SortingLayer, 0);
  }
  // The text has its wrapped height only after a layout pass.
  DelayScheduler::Schedule(
      0.01f,
      [view = toastView, text = toastText] {
        // Both references are checked because the bubble can be destroyed during the delay. The
        // width is kept and only the height follows the text: a preferred height of 120 gives 120
        // + 64 = 184.
        if (!view.alive() || !text.alive()) return;
        RectTransform* rect = RectTransform::Of(*view);
        if (rect) rect->SetSizeDelta({rect->sizeDelta().x, text->preferredHeight() + kPadding});
      },
      Ref<Component>(this));
}

void SimpleGuideDialog::OnCovered(bool covered) {
  if (selfContext && selfContext->Target) selfContext->Target->OnCovered(covered);
  // The object is switched only when its state disagrees: covered and active hides it, uncovered
  // and inactive shows it. A repeated call with the same value changes nothing here, though the
  // target is still told.
  if (gameObject()->activeSelf() == covered) gameObject()->SetActive(!covered);
}

void SimpleGuideDialog::Dispose() {
  if (selfContext && selfContext->Target) selfContext->Target->OnDetach();
  SoundHelper::PlaySound("Close");
  DialogBaseT<SimpleGuideDialogContext>::Dispose();
}

// Alpha and scale are zeroed at once, before the tweens run, so the bubble doesn't appear at full
// size first. Both tweens are joined and last kShowTime; the back ease overshoots full size
// slightly before settling.
Sequence SimpleGuideDialog::GetShowAnimation() {
  Sequence sequence = Sequence::Create();
  auto alive = [self = Ref<SimpleGuideDialog>(this)] { return self.alive(); };
  if (CanvasGroup* group = object().GetComponent<CanvasGroup>()) {
    group->SetAlpha(0);
    sequence.Join(To([g = Ref<CanvasGroup>(group)] { return g ? g->alpha() : 1.0f; },
                     [g = Ref<CanvasGroup>(group)](float a) {
                       if (g) g->SetAlpha(a);
                     },
                     1.0f, kShowTime));
  }
  if (SceneObject* view = toastView.get()) {
    view->transform().SetLocalScale(Vector3(0, 0, 1));
    sequence.Join(
        To([v = Ref<SceneObject>(view)] { return v ? v->transform().localScale() : Vector3(); },
           [v = Ref<SceneObject>(view)](Vector3 s) {
             if (v) v->transform().SetLocalScale(s);
           },
           Vector3::one(), kShowTime)
            .SetEase(Ease::kOutBack));
  }
  SoundHelper::PlaySound("Open");
  sequence.SetLink(alive);
  return sequence;
}

void SimpleGuideDialog::RegisterTemplate() {
  RegisterDialog<SimpleGuideDialog>(
      DialogNames::SimpleGuide, DialogOptions::Bare(),
      [](DialogFrame& frame, SimpleGuideDialog& dialog) {
        // The bubble stands between the board and the wheel, so that it hides no row of the
        // board and no letter of the wheel.
        Text* text = UiKit::Pill(frame.body(), "Bubble", "", {Style::kDialogWidth, 120});
        text->SetSupportRichText(true);
        // The text is a child of the pill, so its parent is the object to move, scale and resize.
        SceneObject* bubble = text->gameObject()->parent();
        RectTransform::Of(*bubble)->SetAnchoredPosition({0, -kBelowCentre});
        dialog.toastView = bubble;
        dialog.toastText = text;
        dialog.viewTransform = bubble;
        dialog.canvas = frame.root()->GetComponent<Canvas>();
        frame.root()->AddComponent<CanvasGroup>();
      });
}

}  // namespace qv
