/*
 * Plays the level-end banner as a single sequence built in Start: the parts pop in, then shrink
 * while the whole rises and fades. Awake must have provided the canvas group by then, since the
 * fade runs on it. Missing parts are skipped, and the item destroys itself when the sequence
 * completes.
 */
#include "wordplay/you_made_it.h"

#include "engine/render/camera.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace qv {

void YouMadeIt::Awake() {
  ComplimentItemBase::Awake();
  if (!canvasGroup) {
    CanvasGroup* g = GetComponent<CanvasGroup>();
    // Added when the object has none, so the exit fade has something to act on.
    if (!g) g = gameObject()->AddComponent<CanvasGroup>();
    canvasGroup = Ref<CanvasGroup>(g);
  }
}

void YouMadeIt::OnCloned(const CloneMap& map) {
  container = map.Map(container);
  canvas = map.Map(canvas);
  canvasGroup = map.Map(canvasGroup);
  backgroundImage = map.Map(backgroundImage);
  leftImage = map.Map(leftImage);
  rightImage = map.Map(rightImage);
}

void YouMadeIt::Start() {
  if (Canvas* c = canvas.get()) {
    c->SetWorldCamera(Camera::main());
    c->transform().SetLocalScale({1, 1, 1});
  }
  CanvasGroup* g = canvasGroup.get();
  // Opacity, position and scale are reset here, so the animation does not depend on the pose the
  // template was saved in.
  if (g) g->SetAlpha(1);
  SceneObject* box = container.get();
  if (box) {
    if (RectTransform* rt = RectTransform::Of(*box)) rt->SetAnchoredPosition({0, 0});
    box->transform().SetLocalScale({1, 1, 1});
  }
  Image* bg = backgroundImage.get();
  Image* left = leftImage.get();
  Image* right = rightImage.get();
  // Scaled to nothing before the sequence starts, so no part shows ahead of its pop at 0.2 s or
  // 0.3 s.
  for (Image* i : {bg, left, right})
    if (i) i->transform().SetLocalScale({0, 0, 1});

  Sequence s = Sequence::Create();
  LinkTo(s, *this);
  if (bg) s.Insert(0.2f, DOScale(bg->transform(), 1, 0.3f).SetEase(Ease::kOutBack));
  for (Image* side : {left, right})
    if (side) s.Insert(0.3f, DOScale(side->transform(), 1, 0.3f).SetEase(Ease::kOutBack));
  s.AppendInterval(0);
  if (bg)
    s.Insert(kExitAt, DOScale(bg->transform(), {0.8f, 0.8f, 1}, 0.35f).SetEase(Ease::kInFlash));
  if (g) s.Insert(kExitAt, DOFade(*g, 0, 0.3f).SetEase(Ease::kFlash));
  if (box)
    if (RectTransform* rt = RectTransform::Of(*box))
      s.Insert(kExitAt, DOAnchorPosY(*rt, kRise, 0.35f).SetEase(Ease::kInOutBack));
  for (Image* side : {left, right})
    if (side)
      s.Insert(kExitAt, DOScale(side->transform(), {0.6f, 0.6f, 1}, 0.45f).SetEase(Ease::kInFlash));
  // The banner holds for a second after popping in; the exit runs inside that second.
  s.InsertCallback(kLife, [] {});
  // The last exit tween ends at 0.6 + 0.45 = 1.05 s. The empty callback at 1.6 s stretches the
  // sequence, so removal happens then.
  s.OnComplete([this] { DestroySelf(); });
  tween_ = s;
}

}  // namespace qv
