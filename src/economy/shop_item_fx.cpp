/*
 * Runs an endless tween for the button shine and a per-frame visibility test for an item's
 * particles. The particle part works in two stages: Start turns the effect off, and a delayed Init
 * finds the area and the item that Update needs. Until then Update returns early and the effect
 * stays off.
 */
#include "economy/shop_item_fx.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/rect_transform.h"

namespace qv {

void ShopButtonSao::Start() {
  SceneObject* shine = gameObject()->FindPath(kShinePath);
  if (!shine) return;
  seq_ = Sequence::Create();
  // With the default times one round takes 4 seconds: 3 at rest and 1 moving.
  seq_.AppendInterval(waitTime);
  seq_.Append(DOLocalMoveX(shine->transform(), kEndX, moveTime));
  seq_.SetLoops(-1, LoopType::kRestart);
  LinkTo(seq_, *this);
}

void ShopButtonSao::OnDestroy() {
  if (seq_.IsActive()) seq_.Kill();
}

void ShopParticleUtils::Start() {
  if (SceneObject* effect = gameObject()->FindChild(kEffectName)) {
    part = Ref<SceneObject>(effect);
    effect->SetActive(false);
  }
  init_ = DelayScheduler::Schedule(
      kInitDelay,
      [self = Ref<ShopParticleUtils>(this)] {
        if (ShopParticleUtils* utils = self.get()) utils->Init();
      },
      Ref<Component>(this));
}

void ShopParticleUtils::Init() {
  SceneObject* holder = gameObject();
  SceneObject* area = holder->Ancestor(isChristmasParticle ? kFestiveAreaAncestor : kAreaAncestor);
  SceneObject* item = holder->Ancestor(isChristmasParticle ? kFestiveItemAncestor : kItemAncestor);
  if (!area || !item) return;
  RectTransform* rect = RectTransform::Of(*area);
  if (!rect) return;
  scrollRect = Ref<SceneObject>(area);
  shopItem = Ref<SceneObject>(item);
  // An area 1200 high gives 600 / 100 = 6 world units, so an item at y 5.9 has its effect on and
  // one at 6 has it off.
  height = std::abs(rect->rect().height * 0.5f) / kCanvasUnitsPerWorldUnit;
}

void ShopParticleUtils::Update() {
  SceneObject* item = shopItem.get();
  SceneObject* effect = part.get();
  if (!scrollRect.get() || !item || !effect) return;
  const bool inView = std::abs(item->transform().position().y) < height;
  if (effect->activeSelf() != inView) effect->SetActive(inView);
}

// Cancels an Init that has not run yet.
void ShopParticleUtils::OnDestroy() { init_.Stop(); }

}  // namespace qv
