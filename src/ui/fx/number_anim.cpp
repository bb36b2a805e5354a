/*
 * Spawns short-lived number pops from a template. NumberAnim::Show copies the template and passes
 * the number to the copy's NumberAnimItem. That base class creates the sequence, links it and
 * destroys the item at its end, while a subclass such as ScoreItem only adds tweens in SetupTween.
 * The NumberAnim whose Awake ran last is the one instance() returns.
 */
#include "ui/fx/number_anim.h"

#include <string>

#include "engine/scene/clone_map.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"

namespace qv {

// --- NumberAnimItem ---

NumberAnimItem::NumberAnimItem(const NumberAnimItem& other)
    : Component(other), container(other.container), text(other.text) {}

void NumberAnimItem::OnCloned(const CloneMap& map) {
  container.Remap(map);
  text = map.Map(text);
}

void NumberAnimItem::Awake() {
  if (!container) container = RectTransform::Of(*this);
  if (!text) text = GetComponent<Text>();
}

void NumberAnimItem::Show(int n) {
  KillTween();
  tweener = Sequence::Create();
  LinkTo(tweener, *this);
  Ref<NumberAnimItem> self(this);
  tweener.OnComplete([self] {
    if (self) self->DestroySelf();
  });
  SetupTween(n);
}

void NumberAnimItem::KillTween() {
  tweener.Kill();
  tweener = Sequence();
}

void NumberAnimItem::DestroySelf() {
  KillTween();
  // Hide may come after the sequence has already ended the item; the flag lets Destroy run only
  // once.
  if (isDestroyed) return;
  isDestroyed = true;
  SceneObject::Destroy(gameObject());
}

// --- ScoreItem ---

void ScoreItem::SetupTween(int n) {
  Text* label = text.get();
  RectTransform* box = container.get();
  if (!label || !box) {
    Log::Warning("ScoreItem: no text or container to animate");
    return;
  }
  label->SetText("+" + std::to_string(n));
  Transform& label_t = label->transform();
  label_t.SetLocalScale({0, 0, 1});
  box->SetAnchoredPosition({0, 0});
  box->SetLocalScale(Vector3::one());

  Sequence grow = Sequence::Create();
  grow.Append(DOScale(label_t, 1, 0.5f).SetEase(Ease::kOutBack));
  tweener.Append(grow);
  tweener.AppendInterval(0.3f);
  // The label has grown by 0.5 s and holds until 0.8 s. It then shrinks to 60 % by 1.05 s, while
  // the joined rise starts at the same 0.8 s and is over at 1 s.
  tweener.Append(DOScale(label_t, {0.6f, 0.6f, 1}, 0.25f).SetEase(Ease::kInFlash));
  tweener.Join(DOAnchorPosY(*box, kRise, 0.2f).SetEase(Ease::kInCubic));
}

// --- NumberAnim ---

void NumberAnim::Awake() {
  instance_ = Ref<NumberAnim>(this);
  if (!container) container = RectTransform::Of(*this);
}

void NumberAnim::OnDestroy() {
  // A newer NumberAnim may have taken the slot in its Awake, and the old one must not clear that
  // on its way out.
  if (instance_.get() == this) instance_.reset();
}

void NumberAnim::Show(int n) {
  SceneObject* prefab = itemPrefab.get();
  RectTransform* parent = container.get();
  if (!prefab || !parent) {
    Log::Warning("NumberAnim: no item template or container");
    return;
  }
  SceneObject* copy = SceneObject::Instantiate(*prefab, parent->gameObject());
  if (!copy) return;
  // Templates kept in a scene are switched off so that they never show themselves.
  if (!copy->activeSelf()) copy->SetActive(true);
  auto* item = copy->GetComponent<NumberAnimItem>();
  if (!item) {
    Log::Warning("NumberAnim: the item template has no number item");
    return;
  }
  item->Show(n);
}

}  // namespace qv
