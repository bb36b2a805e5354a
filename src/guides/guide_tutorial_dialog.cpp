/*
 * Shows one tutorial step: it raises the step's target above a dark mask, puts a tip bubble near
 * it, points an arrow at it and waits for a tap. SetContext fills in and wires the parts while the
 * bubble is still scaled to nothing; GetShowAnimation schedules the pop that makes it visible. The
 * wired buttons lead to CloseAndContinue, which closes first and then runs the step's callback.
 * Dispose takes the lifting and the listeners back. Much of the work runs later from timers and
 * tweens, so those closures hold Refs and test them before use.
 */
#include "guides/guide_tutorial_dialog.h"

#include <cmath>

#include "core/time/delay_scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "guides/guide_object.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"

namespace qv {
namespace {

int AttachOrder(const GuideTutorialDialogContext& c) { return c.IsMustClick ? 2 : 0; }

// Both closures test the Ref, since the tween can outlive the image.
Tween FadeImage(Ref<Image> image, float to, float seconds) {
  return To([image] { return image ? image->color().a : 0.0f; },
            [image](float a) {
              if (image) image->SetAlpha(a);
            },
            to, seconds);
}

Tween ScaleTo(Ref<SceneObject> object, Vector3 to, float seconds) {
  return To([object] { return object ? object->transform().localScale() : Vector3(); },
            [object](Vector3 s) {
              if (object) object->transform().SetLocalScale(s);
            },
            to, seconds);
}

}  // namespace

void GuideTutorialDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<GuideTutorialDialogContext>::SetContext(context);
  if (!selfContext) return;
  GuideTutorialDialogContext& c = *selfContext;
  // Goes first because it sets targetObjectAreaRect, from which the bubble is placed further down.
  SetTip();

  auto self = Ref<GuideTutorialDialog>(this);
  auto onContinue = [self] {
    if (self) self->CloseAndContinue();
  };
  if (Button* b = continueButton.get()) b->onClick().AddListener(onContinue);
  if (Button* b = okButton.get()) b->onClick().AddListener(onContinue);
  // The button is active even when taps outside the target must not end the step; it then simply
  // gets no listener here.
  if (Button* b = fullScreenBtn.get()) {
    b->object().SetActive(true);
    if (!c.ExternalAreaNoClick) b->onClick().AddListener(onContinue);
  }
  // The target's button belongs to the page and may have listeners of its own, so the id is kept
  // to let Dispose remove this one alone.
  if (c.IsMustClick && c.TargetObject) {
    objectButton = c.TargetObject->GetComponent<Button>();
    if (Button* b = objectButton.get()) clickListener_ = b->onClick().AddListener(onContinue);
  }

  // An animated mask starts clear and is faded in by GetShowAnimation or DoOpenAction.
  if (Image* mask = _maskBlack.get()) mask->SetAlpha(c.IsDoMaskAnim ? 0 : kMaskAlpha);
  if (SceneObject* view = continueTipView.get()) {
    view->transform().SetLocalScale(Vector3(0, 0, 1));
    const float offset = kTipShift + c.TipViewOffset;
    if (SceneObject* area = targetObjectAreaRect.get()) {
      // The bubble goes to the target's height and then 3 units plus TipViewOffset back towards
      // where it stood. With no extra offset and the bubble at y 0, a target at y 2 puts it at -1,
      // and a target at y -2 puts it at 1. Equal heights count as the second case and move it up.
      const Vector3 target = area->transform().position();
      const Vector3 bubble = view->transform().position();
      // Measured before the bubble moves. Even when Pos gives the place, the side it is shifted to
      // still follows from the bubble's old height.
      const float distance = target.y - bubble.y;
      view->transform().SetPosition(c.Pos ? *c.Pos : Vector3(bubble.x, target.y, 0));
      Vector3 p = view->transform().position();
      p.y += distance > 0 ? -offset : offset;
      view->transform().SetPosition(p);
    } else {
      Vector3 p = view->transform().position();
      p.y += c.TipViewOffset;
      view->transform().SetPosition(p);
    }
  }
  if (c.HideOkButton) {
    if (Button* b = okButton.get()) b->object().SetActive(false);
  }
  Attach();
  // The target is lifted at once and again after 0.2 seconds, when the arrow is placed from the
  // position the target has by then.
  DelayScheduler::Schedule(
      0.2f,
      [self] {
        if (!self) return;
        self->Attach();
        self->PlaceArrow();
      },
      Ref<Component>(this));
}

// Fills the bubble from the context and schedules the parts that come later, the height and the
// hand. Needs selfContext, which SetContext has checked.
void GuideTutorialDialog::SetTip() {
  GuideTutorialDialogContext& c = *selfContext;
  targetObjectAreaRect = c.TargetObjectArea;
  tip = c.Tip.empty() ? std::string(kDefaultTip) : c.Tip;
  if (Text* text = continueTipText.get()) text->SetText(tip);
  // The height follows the text after a short delay: a text 60 high gives a bubble of 60 + 340 =
  // 400. The width is left alone.
  DelayScheduler::Schedule(
      0.1f,
      [view = continueTipView, text = continueTipText] {
        if (!view || !text) return;
        if (RectTransform* rect = RectTransform::Of(*view)) {
          rect->SetSizeDelta({rect->sizeDelta().x, text->preferredHeight() + kBubblePadding});
        }
      },
      Ref<Component>(this));
  if (c.IsShowHandGuide && c.TargetObject) {
    auto self = Ref<GuideTutorialDialog>(this);
    DelayScheduler::Schedule(
        kHandDelay,
        [self] {
          // A second has passed since scheduling, so the dialog, its context and the target are
          // all tested again.
          if (!self || !self->selfContext || !self->selfContext->TargetObject) return;
          if (!SceneManager::HasTemplate(kHandTemplate)) return;
          SceneObject* hand = SceneManager::InstantiateTemplate(
              kHandTemplate, self->selfContext->TargetObject.get());
          if (!hand) return;
          Vector3 p = hand->transform().position();
          hand->transform().SetPosition({p.x + 0.45f, p.y - 0.5f, p.z});
          // Kept so that Dispose can remove the hand when the step ends before its eight seconds
          // are up.
          self->hintGuideHand = hand;
          DelayScheduler::Schedule(
              kHandLife,
              [hand = Ref<SceneObject>(hand)] {
                if (hand) SceneObject::Destroy(hand.get());
              },
              Ref<Component>(self.get()));
        },
        Ref<Component>(this));
  }
  // The shift is relative to where the triangle stands, from x 0 to -630 with the template's
  // layout, so it counts on running once per dialog.
  if (c.IsTrianglePosLeft) {
    if (Image* t = _trangle.get()) {
      if (RectTransform* rect = RectTransform::Of(t->object())) {
        Vector2 a = rect->anchoredPosition();
        rect->SetAnchoredPosition({a.x - kTriangleLeftShift, a.y});
      }
    }
  }
  if (Image* t = _trangle.get()) t->object().SetActive(!c.IsHideTriangle);
}

// Lifts through the guide object when there is one, which handles its own elements, or else lifts
// the bare target when the context says it is not a guide's. Called again after the opening delay
// and on uncovering, so it must bear repetition.
void GuideTutorialDialog::Attach() {
  if (!selfContext) return;
  GuideTutorialDialogContext& c = *selfContext;
  if (c.Object && !c.IsNotGuideObj) {
    c.Object->OnAttach(this, kSortingLayer, AttachOrder(c));
  } else if (c.IsNotGuideObj && c.TargetObject) {
    GuideObject::AttachElement(c.TargetObject.get(), kSortingLayer, AttachOrder(c));
  }
}

// Puts the arrow below a target in the upper half of the screen and above one in the lower half,
// so that it lies on the side towards the middle. It stays hidden when nothing was lifted or a
// rect is missing.
void GuideTutorialDialog::PlaceArrow() {
  Image* image = arrow.get();
  if (!image || !selfContext) return;
  GuideTutorialDialogContext& c = *selfContext;
  const bool attached = (c.Object && !c.IsNotGuideObj) || (c.IsNotGuideObj && c.TargetObject);
  SceneObject* target = c.TargetObject.get();
  RectTransform* targetRect = target ? RectTransform::Of(*target) : nullptr;
  RectTransform* arrowRect = RectTransform::Of(image->object());
  if (!attached || !targetRect || !arrowRect) {
    image->object().SetActive(false);
    return;
  }
  Canvas* canvas = object().GetComponent<Canvas>();
  // Divides rect heights into world offsets; the lower bound keeps it above zero. Without a canvas
  // d is 100, so a target 200 high and an arrow 90 high give 290 / 100 = 2.9, plus the gap of 0.3.
  const float d = 2 * (canvas ? std::max(canvas->planeDistance(), 0.01f) : 50.0f);
  const float h = targetRect->rect().height + arrowRect->rect().height;
  const Vector3 at = target->transform().position();
  if (at.y > 0) {
    image->transform().SetLocalEulerAngles({0, 0, 90});
    // The context's offsets count in this branch alone, and a vertical one of zero or less falls
    // back to 0.3.
    const float o = c.arrowOffsetY > 0 ? c.arrowOffsetY : 0.3f;
    image->transform().SetPosition({at.x - c.arrowOffset / d, at.y - (h / d + o), at.z});
  } else {
    image->transform().SetLocalEulerAngles({0, 0, -90});
    image->transform().SetPosition({at.x, at.y + h / d + 0.3f, at.z});
  }
  image->SetAlpha(0);
  image->object().SetActive(true);
  arrow_sequence.Kill();
  arrow_sequence = Sequence::Create();
  Ref<Image> ref(image);
  arrow_sequence.Append(FadeImage(ref, 1, 0.3f));
  // Once faded in, the arrow is raised by 20 and then swings between that height and 40 below it.
  // From local y 100 it goes to 120, down to 80 and back, 0.35 seconds each way, without end.
  arrow_sequence.AppendCallback([self = Ref<GuideTutorialDialog>(this), ref] {
    if (!self || !ref) return;
    Ref<SceneObject> body(&ref->object());
    Vector3 p = body->transform().localPosition();
    p.y += 20;
    body->transform().SetLocalPosition(p);
    const float top = p.y;
    Sequence bounce = Sequence::Create();
    auto setY = [body](float y) {
      if (!body) return;
      Vector3 q = body->transform().localPosition();
      q.y = y;
      body->transform().SetLocalPosition(q);
    };
    auto getY = [body] { return body ? body->transform().localPosition().y : 0.0f; };
    bounce.Append(To(getY, setY, top - kArrowBounce, kArrowBeat));
    bounce.Append(To(getY, setY, top, kArrowBeat));
    bounce.SetLoops(-1);
    bounce.SetLink([self] { return self.alive(); });
    // Replaces the finished fade, so the Kill in Dispose or in a later PlaceArrow reaches the
    // endless bounce.
    self->arrow_sequence = bounce;
  });
  arrow_sequence.SetLink([self = Ref<GuideTutorialDialog>(this)] { return self.alive(); });
}

void GuideTutorialDialog::CloseAndContinue() {
  // Copied before closing, so the call below does not depend on the context still being there.
  DialogAction callback = selfContext ? selfContext->Callback : DialogAction();
  Close(true, false);
  if (callback) callback();
}

void GuideTutorialDialog::DoOpenAction() {
  if (!selfContext) return;
  if (selfContext->IsDoMaskAnim) FadeImage(_maskBlack, kMaskAlpha, kPopTime);
  if (continueTipView) {
    ScaleTo(continueTipView, Vector3::one(), kPopTime).SetEase(Ease::kOutBack).OnComplete([] {
      SoundHelper::PlaySound("Open");
    });
  }
}

// Returns an empty sequence in each case; the visible pop runs on its own after WaitTime. With
// IsWaitTime the mask darkens at once, so the page is already dimmed while the bubble waits.
Sequence GuideTutorialDialog::GetShowAnimation() {
  if (!selfContext) return Sequence();
  if (selfContext->IsDoMaskAnim && selfContext->IsWaitTime) {
    FadeImage(_maskBlack, kMaskAlpha, kPopTime);
  }
  auto self = Ref<GuideTutorialDialog>(this);
  DelayScheduler::Schedule(
      selfContext->WaitTime,
      [self] {
        if (self) self->DoOpenAction();
      },
      Ref<Component>(this));
  return Sequence();
}

// Swells the bubble to 1.1 and shrinks it to nothing while a canvas group, if found on the dialog
// or the bubble, fades out. An empty sequence means there is nothing to play.
Sequence GuideTutorialDialog::GetHideAnimation() {
  if (!selfContext || selfContext->HideDialogImmediately || !continueTipView) return Sequence();
  Sequence sequence = Sequence::Create();
  sequence.Append(ScaleTo(continueTipView, Vector3::one() * 1.1f, 0.1f).SetEase(Ease::kOutSine));
  sequence.Append(ScaleTo(continueTipView, Vector3(), 0.2f).SetEase(Ease::kInSine));
  CanvasGroup* group = object().GetComponent<CanvasGroup>();
  if (!group && viewTransform) group = viewTransform->GetComponent<CanvasGroup>();
  if (group) {
    Ref<CanvasGroup> g(group);
    sequence.Join(To([g] { return g ? g->alpha() : 0.0f; },
                     [g](float a) {
                       if (g) g->SetAlpha(a);
                     },
                     0.0f, 0.3f));
  }
  // Unscaled time lets the closing run even while the game's time scale is zero.
  sequence.SetUpdate(UpdateType::kUnscaled);
  return sequence;
}

// A guide object is told and handles its own elements; a bare target is put down here and lifted
// again by Attach when the cover goes.
void GuideTutorialDialog::OnCovered(bool covered) {
  if (gameObject()->activeSelf() == covered) gameObject()->SetActive(!covered);
  if (!selfContext) return;
  if (selfContext->Object && !selfContext->IsNotGuideObj) {
    selfContext->Object->OnCovered(covered);
  } else if (selfContext->IsNotGuideObj && selfContext->TargetObject) {
    if (covered) {
      GuideObject::DetachElement(selfContext->TargetObject.get());
    } else {
      Attach();
    }
  }
}

// Puts the lifted elements back by the same choice of route as Attach, then stops what still runs.
// The base call comes last, after the final use of selfContext.
void GuideTutorialDialog::Dispose() {
  if (selfContext) {
    if (selfContext->Object && !selfContext->IsNotGuideObj) {
      selfContext->Object->OnDetach();
    } else if (selfContext->IsNotGuideObj && selfContext->TargetObject) {
      GuideObject::DetachElement(selfContext->TargetObject.get());
    }
  }
  arrow_sequence.Kill();
  for (Button* b : {continueButton.get(), okButton.get(), fullScreenBtn.get()}) {
    if (b) b->onClick().RemoveAllListeners();
  }
  // An id of -1 means no listener was added to the target.
  if (Button* b = objectButton.get(); b && clickListener_ >= 0) {
    b->onClick().RemoveListener(clickListener_);
  }
  SoundHelper::PlaySound("Close");
  if (selfContext && selfContext->OnDisposeAction) selfContext->OnDisposeAction();
  StopAllTasks();
  if (hintGuideHand) SceneObject::Destroy(hintGuideHand.get());
  DialogBaseT<GuideTutorialDialogContext>::Dispose();
}

void GuideTutorialDialog::RegisterTemplate() {
  DialogOptions options = DialogOptions::Bare();
  RegisterDialog<GuideTutorialDialog>(
      DialogNames::GuideTutorialDialog, options,
      [](DialogFrame& frame, GuideTutorialDialog& dialog) {
        SceneObject* root = frame.root();
        // The full-screen button under the mask catches taps beside the lifted elements.
        SceneObject* full = UiKit::Node("FullScreen", root, {1080, 1920});
        UiKit::Stretch(full);
        Image* mask = full->AddComponent<Image>();
        mask->SetColor(Color(0, 0, 0, kMaskAlpha));
        dialog._maskBlack = mask;
        dialog.fullScreenBtn = full->AddComponent<Button>();

        Text* text = UiKit::Pill(root, "Tip", "", {Style::kDialogWidth, 200});
        text->SetSupportRichText(true);
        // The pill hands back its text, so the bubble that gets scaled and moved is the text's
        // parent.
        SceneObject* bubble = text->gameObject()->parent();
        dialog.continueTipView = bubble;
        dialog.continueTipText = text;
        dialog.viewTransform = bubble;
        Image* triangle = UiKit::Panel(bubble, "Triangle", {60, 40});
        RectTransform::Of(triangle->object())->SetAnchoredPosition({0, 120});
        dialog._trangle = triangle;
        Button* next = UiKit::MakeButton(bubble, "Continue", "Continue", ButtonKind::kSecondary);
        RectTransform::Of(next->object())->SetAnchoredPosition({-200, -150});
        dialog.continueButton = next;
        Button* ok = UiKit::MakeButton(bubble, "OK", "OK", ButtonKind::kPrimary);
        RectTransform::Of(ok->object())->SetAnchoredPosition({200, -150});
        dialog.okButton = ok;
        Image* pointer = UiKit::Panel(root, "Arrow", {90, 90}, "Sprites/btn_accent");
        pointer->object().SetActive(false);
        dialog.arrow = pointer;
        root->AddComponent<CanvasGroup>();
      });
}

}  // namespace qv
