#pragma once
// The swipe line over the letter wheel. The recognizer starts it, hands it the points of every
// frame and clears it; the board ends it with the verdict's colour and lets it fade out. The live
// drawer is reachable as LineDrawer::instance(). LineDrawerInDialog is the same line for a
// dialog's own demonstration (no instance; it fades faster and keeps its colour).
#include <vector>

#include "engine/fx/line_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/util/math_types.h"

namespace qv {

class LineDrawer : public Component {
 public:
  // Opacity lost per second while fading.
  static constexpr float kFadeSpeed = 2;

  static LineDrawer* instance() { return instance_.get(); }

  void Begin();
  void Draw(const std::vector<Vector3>& positions);
  void End(Color color);
  void Clear();
  bool IsFading() const { return fading_.running(); }
  // The renderer it draws with (on its own object; added when missing).
  LineRenderer* line() const { return line_.get(); }

  void Awake() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Task StartFading(Color color);

  inline static Ref<LineDrawer> instance_;
  Ref<LineRenderer> line_;
  TaskHandle fading_;
};

class LineDrawerInDialog : public Component {
 public:
  static constexpr float kFadeSpeed = 5;

  void Begin();
  void Draw(const std::vector<Vector3>& positions);
  void End(Color color);
  void Clear();
  LineRenderer* line() const { return line_.get(); }

  void Awake() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Task StartFading();

  Ref<LineRenderer> line_;
  TaskHandle fading_;
};

}  // namespace qv
