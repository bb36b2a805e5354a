#pragma once
// Relays the board's hint effects from a booster button to the letter cells: when the board has
// turned to a hinted cell's page it starts the trail (hint button) or the light sphere (big-hint
// button) from the button towards the cell. Needs its "ParticleTrailsStar" child; without it the
// button relays nothing. Delayed effects are hosted by the button, so they die with it.
#include <string>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class SceneObject;

class ShowHintAnim : public Component {
 public:
  static constexpr const char* kTrailName = "ParticleTrailsStar";
  static constexpr const char* kSpherePath = "Icon/BigHintSphere";

  bool isMoreHint = false;

  SceneObject* part() const { return part_.get(); }
  SceneObject* sphere() const { return sphere_.get(); }
  bool listening() const { return listening_; }

  void Start() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  void OnPlayOne(AppEvent<SceneObject*, float>& e);
  void OnPlayMore(AppEvent<SceneObject*, float>& e);
  void OnShowAnswer(AppEvent<SceneObject*>& e);

 private:
  Ref<SceneObject> part_;
  Ref<SceneObject> sphere_;
  bool listening_ = false;
};

}  // namespace qv
