#pragma once
// The idle swipe hint of levels 1 and 2: after a while without a touch it demonstrates the
// shortest answer still hidden, once per idle spell; a touch or a tutorial on screen stops it.
#include <memory>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "guides/guide_trigger.h"

namespace qv {

class OperationGuide : public Component {
 public:
  enum class ShownHint { None = 0, SwipeToFormAWord = 1 };
  static constexpr float kIdleSeconds = 5;
  static constexpr int kLastHintedLevel = 2;

  int currentLevel = 0;
  float idleTime = 0;
  bool isActive = false;
  ShownHint shownHint = ShownHint::None;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnGuideProgress(AppEvent<GuideTriggerStage>& event);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void StopHint();
};

}  // namespace qv
