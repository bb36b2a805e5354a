#pragma once
// Star streams. Show flies n stars along a gentle three-point arc; ShowSolveFinish splits a total
// over a burst of stars (at most kMaxBurstStars) that pop out around the start, scatter, fly to
// the target and each report their share. One animation object per call, removed when its sequence
// is over; destroying its parent stops it without any further report.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"

namespace qv {

class Transform;

class StarAnimation : public Component {
 public:
  using Action = std::function<void()>;
  using ShareAction = std::function<void(int share)>;

  static constexpr const char* kTemplate = "Prefabs/StarAnimation";
  static constexpr int kMaxBurstStars = 25;
  static constexpr float kTailSeconds = 0.5f;

  Ref<SceneObject> starPrefab;  // one star, set up in the template
  Sequence tweener;

  static StarAnimation* Show(Transform* parent, int count, Vector3 start, Vector3 end,
                             Action onArrive, Action onComplete);
  static StarAnimation* ShowSolveFinish(Transform* parent, int total, Vector3 start, Vector3 end,
                                        ShareAction onShare, Action onComplete);
  // Start-up registers it; Show does it on first use when nobody has.
  static void RegisterTemplate();

  void StartAnimation(int count, Vector3 start, Vector3 end, Action onArrive, Action onComplete);
  void StartAnimationSolveFinish(int total, Vector3 start, Vector3 end, ShareAction onShare,
                                 Action onComplete);
  // One star of Show along the three points of `path`.
  Sequence StarFly(float duration, const std::vector<Vector3>& path, Action onArrive);
  // One star of the burst.
  Sequence PlayAnim(int share, Vector3 start, Vector3 end, int index, ShareAction onShare);

  // n shares adding up to total, the first total mod n of them one bigger, shuffled.
  static std::vector<int> SplitAmount(int total, int n);
  // Stars of a burst: the nearest integer to the square root of the total, at most kMaxBurstStars.
  static int BurstStarCount(int total);
  // Into one of the four quadrants, at least 0.5 away on each axis.
  static Vector3 RandomScatterOffset();
  // Middle point of Show's arc: 0.5 below or above the midpoint.
  static Vector3 ArcControlPoint(Vector3 start, Vector3 end);

  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

 private:
  static StarAnimation* Make(Transform* parent);
  SceneObject* NewStar();
  void Finish(Action onComplete);
};

}  // namespace qv
