/*
 * Readies a pooled marker for an answer, sizes it together with its touch area, and fades it out
 * when done. SetData undoes what Disappear did, so one object can serve many answers.
 */
#include "wordplay/finish_line.h"

#include "engine/fx/particle_system.h"
#include "engine/fx/physics2d.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace qv {

// The copied refs still point at the source's parts; mapping them moves them to the clone's own.
void FinishLine::OnCloned(const CloneMap& map) {
  canvasGroup = map.Map(canvasGroup);
  bgImage = map.Map(bgImage);
  systemOrange = map.Map(systemOrange);
  systemYellow = map.Map(systemYellow);
  systemGreen = map.Map(systemGreen);
  boxCollider = map.Map(boxCollider);
}

void FinishLine::OnInit() {
  MonoPoolObject::OnInit();
  boxCollider = Ref<BoxCollider2D>(GetComponent<BoxCollider2D>());
}

void FinishLine::OnKill() {
  MonoPoolObject::OnKill();
  for (const Ref<ParticleSystem>* p : {&systemOrange, &systemYellow, &systemGreen})
    if (ParticleSystem* s = p->get()) s->Clear();
  tweener_.Kill();
}

void FinishLine::SetSize(float width, float height) {
  if (RectTransform* rt = RectTransform::Of(*gameObject())) {
    rt->SetSizeWithCurrentAnchors(0, width);
    rt->SetSizeWithCurrentAnchors(1, height);
  }
  if (BoxCollider2D* c = boxCollider.get()) c->SetSize({width, height});
}

void FinishLine::SetData(std::shared_ptr<AnswerInfo> answer) {
  answer_ = std::move(answer);
  // A fade still running would pull the alpha down again after it is set to 1, so it is killed
  // first.
  tweener_.Kill();
  if (CanvasGroup* g = canvasGroup.get()) g->SetAlpha(1);
  if (BoxCollider2D* c = boxCollider.get()) c->SetEnabled(true);
}

void FinishLine::Disappear() {
  // Touches stop at once, not after the 0.25 s fade.
  if (BoxCollider2D* c = boxCollider.get()) c->SetEnabled(false);
  tweener_.Kill();
  if (CanvasGroup* g = canvasGroup.get()) tweener_ = LinkTo(DOFade(*g, 0, kFade), *this);
}

}  // namespace qv
