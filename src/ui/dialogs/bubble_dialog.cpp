/*
 * Shows a message in one of four ready-made bubbles and closes on a later tap. RegisterTemplate
 * builds the bubbles, panels and texts as three parallel lists; SetContext uses the direction as
 * the index into all of them, then fills, grows and places the chosen bubble. FitPanel follows
 * after kFitDelay and shifts only the panel, so the arrow stays at the point.
 */
#include "ui/dialogs/bubble_dialog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/time/delay_scheduler.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"

namespace qv {

void BubbleDialog::ShowDialog(std::shared_ptr<BubbleDialogContext> context) {
  DialogManager::ShowDialog(DialogNames::BubbleDialog, std::move(context), DialogShowMode::kStack);
}

void BubbleDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<BubbleDialogContext>::SetContext(context);
  // Set before the early returns, so Update has a valid opening frame even when the context is
  // missing or has another type.
  opened_frame_ = Time::frameCount();
  if (!selfContext) return;
  const size_t index = static_cast<size_t>(selfContext->EBubbleType);
  // All three lists are checked because one index serves them all. A negative direction would
  // become a huge size_t and be turned away here too.
  if (index >= bubbles.size() || index >= panels.size() || index >= texts.size()) return;
  bubble = bubbles[index];
  panel = panels[index];
  text = texts[index];

  initPos = selfContext->Pos;
  if (text) text->SetText(selfContext->Message);
  adaptation = selfContext->EAdaptation.value_or(BubbleAdaptation::Horizontal);

  if (SceneObject* b = bubble.get()) {
    if (selfContext->Active) {
      b->SetActive(*selfContext->Active);
      b->transform().SetLocalScale(Vector3(0, 0, 0));
    } else {
      // The template leaves its bubbles inactive, so on a new dialog this toggle switches the
      // bubble on; its scale of 0 is where the tween starts.
      b->SetActive(!b->activeSelf());
      Ref<SceneObject> ref(b);
      To([ref] { return ref ? ref->transform().localScale() : Vector3(); },
         [ref](Vector3 s) {
           if (ref) ref->transform().SetLocalScale(s);
         },
         Vector3::one(), 0.2f)
          .SetEase(Ease::kInOutBack)
          .SetLink([self = Ref<BubbleDialog>(this)] { return self.alive(); });
    }
  }
  // FitPanel reads the bubble's anchored position, so it has to run after the placement at the end
  // of this method.
  DelayScheduler::Schedule(
      kFitDelay,
      [self = Ref<BubbleDialog>(this)] {
        if (self) self->FitPanel();
      },
      Ref<Component>(this));
  if (bubble) bubble->transform().SetPosition(initPos);
}

void BubbleDialog::FitPanel() {
  RectTransform* body = RectTransform::Of(Body().object());
  RectTransform* p = panel ? RectTransform::Of(*panel) : nullptr;
  RectTransform* b = bubble ? RectTransform::Of(*bubble) : nullptr;
  if (!body || !p || !b) return;
  const int axis = adaptation == BubbleAdaptation::Vertical ? 1 : 0;
  const Vector2 body_size = body->rect().size();
  const Vector2 panel_size = p->rect().size();
  const float r = axis ? body_size.y - panel_size.y : body_size.x - panel_size.x;
  const Vector2 at = b->anchoredPosition();
  const float v = axis ? at.y : at.x;
  // With a body 1080 wide and a panel 600 wide, r is 480 and half is 240. A bubble at x 400 is
  // clamped to 240, so shift is -160 and the panel moves 160 to the left; at x -100 the shift is
  // 0. A panel wider than the body makes half 0, which keeps the clamp range valid.
  const float half = std::max(r, 0.f) / 2;
  const float shift = std::clamp(v, -half, half) - v;
  Vector2 pos = p->anchoredPosition();
  if (axis) {
    pos.y += shift;
  } else {
    pos.x += shift;
  }
  // The shift is added to the panel's present position while the bubble stays put, so a second run
  // for the same placement would add it again.
  p->SetAnchoredPosition(pos);
}

void BubbleDialog::Update() {
  if (Time::frameCount() > opened_frame_ && Input::GetPointerDown()) Close(true, true);
}

void BubbleDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Bare();
  RegisterDialog<BubbleDialog>(
      DialogNames::BubbleDialog, options, [](DialogFrame& frame, BubbleDialog& dialog) {
        constexpr Vector2 kPanelSize{600, 200};
        constexpr float kArrow = 40;
        // Where the panel sits from the point, per direction: above, below, left, right.
        const Vector2 offsets[] = {{0, kPanelSize.y / 2 + kArrow},
                                   {0, -kPanelSize.y / 2 - kArrow},
                                   {-kPanelSize.x / 2 - kArrow, 0},
                                   {kPanelSize.x / 2 + kArrow, 0}};
        // The order must match both the offsets above and BubbleDirection, since i also fixes the
        // place in the dialog's lists.
        const char* names[] = {"Top", "Down", "Left", "Right"};
        for (int i = 0; i < 4; ++i) {
          SceneObject* b = UiKit::Node(std::string("Bubble") + names[i], frame.body(), {0, 0});
          Image* arrow =
              UiKit::Panel(b, "Arrow", {kArrow * 1.4f, kArrow * 1.4f}, "Sprites/rounded");
          // The arrow is a square of side 56 turned by 45 degrees, about 40 from centre to corner.
          // Centred 20 from the point, it reaches to about 60, which bridges the gap of 40 and
          // overlaps the panel.
          RectTransform::Of(*arrow->gameObject())
              ->SetAnchoredPosition(offsets[i].Normalized() * (kArrow / 2));
          arrow->transform().SetLocalEulerAngles(Vector3(0, 0, 45));
          arrow->SetRaycastTarget(false);
          Image* panel = UiKit::Panel(b, "Panel", kPanelSize, "Sprites/panel");
          panel->SetRaycastTarget(false);
          RectTransform::Of(*panel->gameObject())->SetAnchoredPosition(offsets[i]);
          Text* text =
              UiKit::Label(panel->gameObject(), "Text", "", TextStyle::kBody,
                           {kPanelSize.x - 2 * Style::kSpaceL, kPanelSize.y - 2 * Style::kSpaceM});
          b->transform().SetLocalScale(Vector3(0, 0, 0));
          b->SetActive(false);
          dialog.bubbles.emplace_back(b);
          dialog.panels.emplace_back(panel->gameObject());
          dialog.texts.emplace_back(text);
        }
      });
}

}  // namespace qv
