/*
 * Publishes the last woken bomb button as the shared instance and gives it a Button, adding one
 * when its object has none.
 */
#include "wordplay/bomb_button.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace qv {

void BombButton::Awake() {
  instance_ = Ref<BombButton>(this);
  if (bombButton) return;
  Button* b = GetComponent<Button>();
  if (!b) b = gameObject()->AddComponent<Button>();
  bombButton = Ref<Button>(b);
}

void BombButton::OnCloned(const CloneMap& map) { bombButton = map.Map(bombButton); }

}  // namespace qv
