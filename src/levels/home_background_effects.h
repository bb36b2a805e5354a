#pragma once
// The animated layers of the live wallpapers: small flat shapes that drift across the screen
// (rain, twinkling stars, bubbles, leaves, snow, blown sand). Each is a template object, off until
// the page background copies it beside itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"

namespace qv {

class SceneObject;

class BgParticles : public Component {
 public:
  enum class Motion { Fall, Rise, Twinkle, Blow };

  std::string sprite = "Sprites/circle";
  Color color = Color(1, 1, 1, 0.7f);
  Vector2 size{12, 12};
  int count = 20;
  float seconds = 6;  // one crossing of the screen
  Motion motion = Motion::Fall;
  float drift = 0;  // sideways travel per crossing

  void Start() override;
  void OnDestroy() override;
  int Spawned() const { return static_cast<int>(tweens_.size()); }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  std::vector<Tween> tweens_;
};

// The effect templates in their table order (0 rain, 1 night stars, 2 bubbles, 3 leaves,
// 4 snow, 5 sand), built under `parent`.
std::vector<Ref<SceneObject>> BuildBackgroundEffects(SceneObject* parent);

}  // namespace qv
