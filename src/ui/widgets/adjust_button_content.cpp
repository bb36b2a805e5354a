/*
 * Slides a button's parts with tweens and remembers the target and tweens of each, so that
 * OnDisable can finish the motion at once. Press and release both go through MoveAll, and pressed_
 * makes them alternate: a second press, or an exit after the release, does nothing.
 */
#include "ui/widgets/adjust_button_content.h"

#include "engine/scene/clone_map.h"
#include "engine/tween/tween_shortcuts.h"

namespace qv {
// pressed_ and moves_ are left out on purpose: a copy starts released and must not hold tweens
// that move the original's parts. OnCloned then maps the copied references.
AdjustButtonContent::AdjustButtonContent(const AdjustButtonContent& other)
    : IEventSystemHandler(),
      Component(other),
      IPointerDownHandler(),
      IPointerUpHandler(),
      IPointerExitHandler(),
      content(other.content),
      contents(other.contents),
      contentMoveOffset(other.contentMoveOffset) {}

void AdjustButtonContent::OnCloned(const CloneMap& map) {
  content = map.Map(content);
  for (auto& c : contents) c = map.Map(c);
}

void AdjustButtonContent::MoveBy(SceneObject* o, float dy) {
  if (!o) return;
  Transform& t = o->transform();
  const float target = t.localPosition().y + dy;
  Tween tween = DOLocalMoveY(t, target, kDuration);
  for (Move& m : moves_) {
    if (m.object.get() != o) continue;
    // A part keeps one entry: finished tweens are dropped, a press still running stays beside the
    // new release, and target follows the latest move.
    std::erase_if(m.tweens, [](const Tween& w) { return !w.IsActive(); });
    m.target = target;
    m.tweens.push_back(tween);
    return;
  }
  moves_.push_back({Ref<SceneObject>(o), target, {tween}});
}

void AdjustButtonContent::OnDisable() {
  const bool release = pressed_;
  pressed_ = false;
  for (Move& m : moves_) {
    SceneObject* o = m.object.get();
    bool moving = false;
    for (Tween& w : m.tweens) {
      // Must be read before Kill, which ends the tween.
      moving = moving || w.IsActive();
      w.Kill();
    }
    // A released part that has come to rest is skipped, so a position set since then is not
    // overwritten.
    if (!o || (!moving && !release)) continue;
    Transform& t = o->transform();
    Vector3 p = t.localPosition();
    // A part at 10 pressed by 6 has target 4; switched off while pressed, it gets 4 + 6 = 10, its
    // place before the press.
    p.y = m.target + (release ? contentMoveOffset : 0);
    t.SetLocalPosition(p);
  }
  moves_.clear();
}

void AdjustButtonContent::MoveAll(float dy) {
  MoveBy(content.get(), dy);
  for (const auto& c : contents) MoveBy(c.get(), dy);
}

void AdjustButtonContent::OnPointerDown(PointerEventData& /*data*/) {
  if (pressed_) return;
  MoveAll(-contentMoveOffset);
  pressed_ = true;
}

void AdjustButtonContent::Release() {
  if (!pressed_) return;
  MoveAll(contentMoveOffset);
  pressed_ = false;
}

void AdjustButtonContent::OnPointerUp(PointerEventData& /*data*/) { Release(); }

void AdjustButtonContent::OnPointerExit(PointerEventData& /*data*/) { Release(); }

}  // namespace qv
