#pragma once
// A row of dots that fill up one by one, then start again: something is being thought about.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"

namespace qv {

class Image;

class ThinkingGroup : public Component {
 public:
  static constexpr float kStepSeconds = 0.25f;

  std::vector<Ref<Image>> dotList;
  int index = 0;  // dots shown

  void OnEnable() override;
  void OnDisable() override;
  // One more dot, or none again after all of them.
  void StepDots();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Task Run();
  TaskHandle sequence;
};

}  // namespace qv
