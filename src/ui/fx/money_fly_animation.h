#pragma once
// A stream of small coins (or chips) flying from one screen point to another along one randomised
// curve. Each arrival and the end of the stream are reported; callers update their counters
// there. Every call makes its own animation object, gone once its stream is over;
// destroying its parent (closing the host dialog) stops it without any further report.
//
//   MoneyFlyAnimation::Show(&dialog->transform(), 10, fromRow, toRow, [=] { Tick(); }, nullptr);
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"

namespace qv {

class Transform;

class MoneyFlyAnimation : public Component {
 public:
  using Action = std::function<void()>;

  static constexpr const char* kCoinTemplate = "Prefab/MoneyFlyAnimation";
  static constexpr const char* kChipTemplate = "Prefab/ChipFlyAnimation";
  static constexpr float kItemGap = 0.05f;     // between two items setting off
  static constexpr float kScaleTime = 0.05f;   // pop in at the start, shrink away at the end
  static constexpr float kTailSeconds = 0.5f;  // after the last arrival, before onComplete

  Ref<SceneObject> coinPrefab;  // one flying item, set up in the template
  Sequence tweener;

  // Copies the coin (chip) template under `parent` and starts the stream; returns the animation.
  static MoneyFlyAnimation* Show(Transform* parent, int count, Vector3 start, Vector3 end,
                                 Action onArrive, Action onComplete);
  static MoneyFlyAnimation* ShowChip(Transform* parent, int count, Vector3 start, Vector3 end,
                                     Action onArrive, Action onComplete);
  // Registers both templates (start-up; Show does it on first use when nobody has).
  static void RegisterTemplates();

  void StartAnimation(int count, Vector3 start, Vector3 end, Action onArrive, Action onComplete);
  // The sequence of one item along `path` over `duration` seconds; not started by itself.
  Sequence StarFly(float duration, const std::vector<Vector3>& path, Action onArrive);

  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

 private:
  static MoneyFlyAnimation* ShowFrom(const char* path, Transform* parent, int count, Vector3 start,
                                     Vector3 end, Action onArrive, Action onComplete);
};

}  // namespace qv
