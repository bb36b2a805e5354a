/*
 * Covers the screen with cloud parts, a white layer and a loading sign, then draws them apart and
 * removes itself. Awake records where the parts rest, SetState puts everything at the start of one
 * direction, and Show or Hide plays a timed sequence from there. SetState has to come before Show,
 * because Show animates from whatever values it finds. Parts that are not set are skipped.
 * CloudMove works separately and scrolls a cloud texture frame by frame.
 */
#include "ui/transitions/cloud_transition.h"

#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "ui/audio/sound_helper.h"

namespace qv {
namespace {

RectTransform* RectOf(const Ref<CanvasGroup>& group) {
  return group ? RectTransform::Of(*group) : nullptr;
}

RectTransform* RectOf(const Ref<SceneObject>& object) {
  return object ? RectTransform::Of(*object) : nullptr;
}

float HeightOf(const RectTransform* rt) { return rt ? rt->sizeDelta().y : 0; }

void SetAlpha(const Ref<CanvasGroup>& group, float alpha) {
  if (group) group->SetAlpha(alpha);
}

void SetScale(const Ref<SceneObject>& object, float scale) {
  if (object) object->transform().SetLocalScale({scale, scale, scale});
}

void SetChildrenActive(const Ref<CanvasGroup>& group, bool active) {
  if (!group) return;
  for (SceneObject* child : group->gameObject()->Children()) child->SetActive(active);
}

// Places a tween in the sequence when its target exists.
void InsertFade(Sequence& seq, float at, const Ref<CanvasGroup>& group, float alpha, float d) {
  // Start times are absolute, so a skipped part leaves the timing of the others unchanged.
  if (group) seq.Insert(at, DOFade(*group, alpha, d));
}

void InsertMove(Sequence& seq, float at, RectTransform* rt, Vector2 to, float d, Ease ease) {
  if (rt) seq.Insert(at, DOAnchorPos(*rt, to, d).SetEase(ease));
}

void InsertScale(Sequence& seq, float at, const Ref<SceneObject>& object, float scale, float d,
                 Ease ease = kDefaultEase) {
  if (object) seq.Insert(at, DOScale(object->transform(), scale, d).SetEase(ease));
}

}  // namespace

void CloudTransition::Awake() {
  // These places are the targets of Show and the base for the off-screen ones, so they must be
  // read before SetState moves anything.
  if (RectTransform* rt = RectOf(topPart)) topOriginalPosition = rt->anchoredPosition();
  if (RectTransform* rt = RectOf(bottomPart)) bottomOriginalPosition = rt->anchoredPosition();
  if (RectTransform* rt = RectOf(coloredPart)) coloredOriginalPosition = rt->anchoredPosition();
}

void CloudTransition::OnDestroy() {
  // Nothing of a destroyed curtain may call back.
  KillSequence();
}

void CloudTransition::KillSequence() {
  tweener.Kill();
  // The dead handle is replaced by an empty one, so the curtain no longer refers to the killed
  // sequence.
  tweener = Sequence();
}

float CloudTransition::ScreenHeight() const {
  RectTransform* rt = RectOf(myTransform);
  if (!rt) rt = RectTransform::Of(*this);
  // With no rect the height is 0, and off-screen places then count only half the part's height and
  // the margin.
  return rt ? rt->rect().height : 0;
}

void CloudTransition::SetState(bool entering, bool showTips) {
  showToolDesc = showTips;
  if (!showTips && tips) tips->gameObject()->SetActive(false);

  RectTransform* top = RectOf(topPart);
  RectTransform* bottom = RectOf(bottomPart);
  RectTransform* colored = RectOf(coloredPart);
  const float h = ScreenHeight();

  // Entering means hidden and displaced, ready for Show. The other case, after this block, sets
  // the fully covered picture that Hide starts from.
  if (entering) {
    if (whiteImage) whiteImage->SetAlpha(0);
    SetAlpha(topPart, 0);
    SetAlpha(bottomPart, 0);
    SetAlpha(coloredPart, 0);
    SetChildrenActive(bottomPart, false);
    if (colored) {
      // Half the screen plus half the part puts a centred part just above the screen, and the
      // margin adds a gap. With a 1920 screen and a 600 part, y is 1260 plus the margin.
      colored->SetAnchoredPosition(
          {coloredOriginalPosition.x, (h + HeightOf(colored)) * 0.5f + kOffscreenMargin});
      colored->SetLocalScale(Vector3::one());
    }
    if (top) {
      top->SetAnchoredPosition(
          {topOriginalPosition.x, (h + HeightOf(top)) * 0.5f + kOffscreenMargin});
    }
    // This part starts at a fixed offset from its resting place instead. Its alpha stays 0 until
    // Show raises it at 0.37 s.
    if (bottom) {
      bottom->SetAnchoredPosition(
          {bottomOriginalPosition.x, bottomOriginalPosition.y + kBottomStartDrop});
    }
    SetScale(LoadingTransform, 0);
    SetScale(tipsTransform, 0);

    if (!tools.empty()) {
      // One index picks both the picture and the text, so entries at the same place in tools and
      // desc must belong together. The upper bound has to be exclusive, as the result indexes
      // tools directly.
      const int e = Random::Global().Range(0, static_cast<int>(tools.size()));
      const std::shared_ptr<const Sprite>& picture = tools[e];
      if (icon) {
        icon->SetSprite(picture);
        icon->SetNativeSize();
        if (picture && picture->name == "cloud_stars") {
          if (RectTransform* rt = RectTransform::Of(*icon)) {
            // Shifts x alone and keeps the y the layout gave.
            rt->SetAnchoredPosition({-5, rt->anchoredPosition().y});
          }
        }
      }
      // A shorter text list leaves the line as it is rather than reading past its end.
      if (title && e < static_cast<int>(desc.size())) title->SetText(desc[e]);
    }
    return;
  }

  if (whiteImage) whiteImage->SetAlpha(1);
  SetAlpha(topPart, 1);
  SetAlpha(bottomPart, 1);
  SetAlpha(coloredPart, 1);
  SetChildrenActive(bottomPart, true);
  if (top) top->SetAnchoredPosition(topOriginalPosition);
  if (bottom) bottom->SetAnchoredPosition(bottomOriginalPosition);
  if (colored) {
    colored->SetAnchoredPosition(coloredOriginalPosition);
    colored->SetLocalScale(Vector3::one());
  }
  SetScale(LoadingTransform, 1);
  SetScale(tipsTransform, 1);
  SetAlpha(Loading, 1);
  SetAlpha(tips, 1);
}

void CloudTransition::Show(Callback onCovered) {
  KillSequence();
  RectTransform* top = RectOf(topPart);
  RectTransform* bottom = RectOf(bottomPart);
  RectTransform* colored = RectOf(coloredPart);

  // The steps overlap: the colored and top parts move first, white fades in from 0.27 s, and the
  // bottom part follows at 0.37 s. The last tweens, the scaling of the loading sign and tips, end
  // at 0.55 s.
  Sequence seq = Sequence::Create();
  InsertFade(seq, 0, coloredPart, 1, 0.27f);
  InsertMove(seq, 0, colored, coloredOriginalPosition, 0.43f, Ease::kInSine);
  InsertFade(seq, 0, topPart, 1, 0.2f);
  InsertMove(seq, 0, top, topOriginalPosition, 0.33f, Ease::kInSine);
  seq.InsertCallback(0.067f, [] { SoundHelper::PlaySound("wind_in", 1); });
  if (whiteImage) seq.Insert(0.27f, DOFade(*whiteImage, 1, 0.27f).SetEase(Ease::kInOutFlash));
  // The callback captures only this reference, so it needs no pointer to the curtain itself.
  Ref<CanvasGroup> bottomGroup = bottomPart;
  seq.InsertCallback(0.37f, [bottomGroup] { SetAlpha(bottomGroup, 1); });
  InsertMove(seq, 0.37f, bottom, bottomOriginalPosition, 0.13f, Ease::kInSine);
  InsertScale(seq, 0.4f, LoadingTransform, 1, 0.15f);
  InsertScale(seq, 0.4f, tipsTransform, 1, 0.15f);
  seq.InsertCallback(kCoverTime, [onCovered = std::move(onCovered)] {
    if (onCovered) onCovered();
  });
  LinkTo(seq, *this);
  tweener = seq;
}

void CloudTransition::Hide(Callback onUncovering) {
  KillSequence();
  RectTransform* top = RectOf(topPart);
  RectTransform* bottom = RectOf(bottomPart);
  RectTransform* colored = RectOf(coloredPart);
  const float h = ScreenHeight();

  Sequence seq = Sequence::Create();
  InsertFade(seq, 0, coloredPart, 0, 0.89f);
  // The colored part does not travel; it grows to double size while it fades. SetState puts the
  // scale back to 1.
  if (colored) seq.Insert(0, DOScale(*colored, 2, 0.9f).SetEase(Ease::kInOutSine));
  InsertFade(seq, 0, Loading, 0, 0.27f);
  InsertFade(seq, 0, tips, 0, 0.27f);
  if (whiteImage) seq.Insert(0, DOFade(*whiteImage, 0, 0.13f));
  seq.InsertCallback(0.067f, [] { SoundHelper::PlaySound("wind_out", 1); });
  // The fades stop at 0.8 because movement, not fading, takes these two parts away; they are off
  // the screen at 0.93 s.
  InsertFade(seq, 0.13f, topPart, 0.8f, 0.4f);
  InsertFade(seq, 0.13f, bottomPart, 0.8f, 0.4f);
  if (top) {
    InsertMove(seq, 0.13f, top,
               {topOriginalPosition.x, (h + HeightOf(top)) * 0.5f + kOffscreenMargin}, 0.8f,
               Ease::kInFlash);
  }
  if (bottom) {
    // Mirrors the top part's exit: the target lies below the screen by the same sum of half
    // heights and margin.
    InsertMove(seq, 0.13f, bottom,
               {bottomOriginalPosition.x, -(h + HeightOf(bottom)) * 0.5f - kOffscreenMargin}, 0.8f,
               Ease::kInFlash);
  }
  seq.InsertCallback(kUncoverCallTime, [onUncovering = std::move(onUncovering)] {
    if (onUncovering) onUncovering();
  });
  // onUncovering may destroy the curtain before the removal step is reached, so that step goes
  // through a Ref.
  Ref<CloudTransition> self(this);
  seq.InsertCallback(kHideLength, [self] {
    if (self) self->DestroySelf();
  });
  LinkTo(seq, *this);
  tweener = seq;
}

void CloudMove::Update() {
  RawImage* image = cloudRawImage.get();
  if (!image) return;
  Rect uv = image->uvRect();
  // speed counts texture widths per second, whatever the frame rate: 0.1 takes 10 s for one full
  // width.
  uv.x += speed * Time::deltaTime();
  image->SetUvRect(uv);
}

}  // namespace qv
