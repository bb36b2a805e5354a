/*
 * Builds the coin and chip templates in code, copies one per call and sends a stream of items
 * along a shared curve. Show and ShowChip differ only in the template name they hand to ShowFrom,
 * which finds the component on the copy and calls StartAnimation. That method nests one StarFly
 * sequence per item in `tweener`, each set off kItemGap after the one before. Arrivals are
 * reported from the item sequences, while the completion of the outer one reports the end and
 * destroys the copy.
 */
#include "ui/fx/money_fly_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/fx/diamond_move_path.h"
#include "ui/kit/style.h"

namespace qv {

namespace {

// Returns a root that holds the animation and one inactive item. The item is never shown itself:
// StarFly copies it through coinPrefab and switches the copy on.
SceneObject* BuildFlyTemplate(SceneObject* parent, const char* name, Color tint) {
  SceneObject* root = SceneObject::CreateWith<RectTransform>(name, parent);
  RectTransform::Of(*root)->SetSizeDelta({0, 0});
  auto* anim = root->AddComponent<MoneyFlyAnimation>();
  SceneObject* item = SceneObject::CreateWith<RectTransform>("Item", root);
  RectTransform::Of(*item)->SetSizeDelta({72, 72});
  Image* image = item->AddComponent<Image>();
  image->SetSpritePath("Sprites/coin");
  image->SetColor(tint);
  // Keeps flying items from catching pointer input meant for the UI beneath them.
  image->SetRaycastTarget(false);
  item->SetActive(false);
  anim->coinPrefab = Ref<SceneObject>(item);
  return root;
}

}  // namespace

void MoneyFlyAnimation::RegisterTemplates() {
  SceneManager::RegisterTemplate(kCoinTemplate, [](SceneObject* parent) {
    return BuildFlyTemplate(parent, "MoneyFlyAnimation", Color(1, 1, 1, 1));
  });
  SceneManager::RegisterTemplate(kChipTemplate, [](SceneObject* parent) {
    return BuildFlyTemplate(parent, "ChipFlyAnimation", Style::kSecondaryLight);
  });
}

MoneyFlyAnimation* MoneyFlyAnimation::Show(Transform* parent, int count, Vector3 start, Vector3 end,
                                           Action onArrive, Action onComplete) {
  return ShowFrom(kCoinTemplate, parent, count, start, end, std::move(onArrive),
                  std::move(onComplete));
}

MoneyFlyAnimation* MoneyFlyAnimation::ShowChip(Transform* parent, int count, Vector3 start,
                                               Vector3 end, Action onArrive, Action onComplete) {
  return ShowFrom(kChipTemplate, parent, count, start, end, std::move(onArrive),
                  std::move(onComplete));
}

MoneyFlyAnimation* MoneyFlyAnimation::ShowFrom(const char* path, Transform* parent, int count,
                                               Vector3 start, Vector3 end, Action onArrive,
                                               Action onComplete) {
  if (!SceneManager::HasTemplate(path)) RegisterTemplates();
  SceneObject* copy =
      SceneManager::InstantiateTemplate(path, parent ? parent->gameObject() : nullptr);
  MoneyFlyAnimation* anim = copy ? copy->GetComponent<MoneyFlyAnimation>() : nullptr;
  if (!anim) {
    Log::Error(std::string("MoneyFlyAnimation: template without the animation: ") + path);
    return nullptr;
  }
  anim->StartAnimation(count, start, end, std::move(onArrive), std::move(onComplete));
  return anim;
}

void MoneyFlyAnimation::StartAnimation(int count, Vector3 start, Vector3 end, Action onArrive,
                                       Action onComplete) {
  SoundHelper::PlaySound(SoundNames::WheelCollectStar, 1);
  const float distance = Vector2::Distance(start.xy(), end.xy());
  // One curve per call: every item of the stream follows it.
  const std::vector<Vector3> path =
      DiamondMovePath::GetDiamondMovePath(start, end, DiamondPathStyle::LeftUp);
  tweener.Kill();
  tweener = Sequence::Create();
  // All item copies are created in this loop, before the stream plays; the gap only delays their
  // tweens. With 10 items the last sets off at 0.45 s. A count of zero or less adds no item and
  // leaves just the tail before onComplete.
  for (int k = 0; k < count; ++k) {
    // The flight time comes from the straight distance, not from the length of the curve: points 8
    // units apart give 0.8 s per item.
    tweener.Insert(k * kItemGap, StarFly(distance / 10, path, onArrive));
  }
  // For 10 items of 0.8 s the last arrives at 1.25 s, so onComplete comes at 1.75 s.
  tweener.AppendInterval(kTailSeconds);
  Ref<MoneyFlyAnimation> self(this);
  tweener.OnComplete([self, onComplete] {
    // The callback may itself destroy this object, so the reference is looked up only after it has
    // run.
    if (onComplete) onComplete();
    if (MoneyFlyAnimation* a = self.get()) SceneObject::Destroy(a->gameObject());
  });
  LinkTo(tweener, *this);
}

Sequence MoneyFlyAnimation::StarFly(float duration, const std::vector<Vector3>& path,
                                    Action onArrive) {
  Sequence seq = Sequence::Create();
  SceneObject* tmpl = coinPrefab.get();
  // The empty sequence returned here still fits into the caller's stream, which goes on to its
  // end, but onArrive is not called for this item.
  if (!tmpl || path.empty()) {
    Log::Once("MoneyFlyAnimation.item", "MoneyFlyAnimation: no item template or path");
    return seq;
  }
  SceneObject* item = SceneObject::Instantiate(*tmpl, gameObject());
  item->SetActive(true);
  Transform& t = item->transform();
  t.SetPosition(path.front());
  seq.Insert(0, DOPath(t, path, duration, PathType::kCatmullRom, 10));
  seq.Insert(0, DOScale(t, 0.8f, kScaleTime));
  // On a 0.8 s flight the shrink runs from 0.75 s to 0.8 s. The clamp keeps its start from going
  // negative when the flight is shorter than kScaleTime.
  seq.Insert(std::max(0.f, duration - kScaleTime), DOScale(t, 0, kScaleTime));
  Ref<SceneObject> item_ref(item);
  seq.InsertCallback(duration, [item_ref, onArrive] {
    if (onArrive) onArrive();
    if (SceneObject* o = item_ref.get()) SceneObject::Destroy(o);
  });
  return seq;
}

void MoneyFlyAnimation::OnDestroy() { tweener.Kill(); }

// Carries over only the template link; the copy gets its own empty `tweener` and shares no running
// stream with the source.
std::unique_ptr<Component> MoneyFlyAnimation::Clone() const {
  auto copy = std::make_unique<MoneyFlyAnimation>();
  copy->coinPrefab = coinPrefab;
  return copy;
}

// Clone leaves coinPrefab as the source had it, so it is mapped here to the matching object of the
// copy.
void MoneyFlyAnimation::OnCloned(const CloneMap& map) { coinPrefab = map.Map(coinPrefab); }

}  // namespace qv
