#pragma once
// Walks an object along a list of points at constant speed, smoothing the path as it goes, and
// reports each segment it enters (OnWayPoint). JumpLevelAnim places its local position; MapMove
// places its world position and also draws the walked path with the swipe line drawer.
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/util/math_types.h"
#include "ui/fx/path_walker.h"

namespace qv {

class JumpLevelAnim : public Component {
 public:
  static constexpr int kSmoothSamples = 8;

  std::function<void(int)> OnWayPoint;
  PathWalker walker;
  float speed = 0.02f;
  float elapsed = 0;

  bool IsPlaying() const { return is_playing_; }

  // A fresh walk over `positions`; plays at once when asked.
  void SetPositions(std::vector<Vector3> positions, bool play);
  // From the first point again; tells OnWayPoint(0).
  void StartPlay();

  void Update() override;

 protected:
  // Moves to where the walk is at `elapsed`; returns the smoothed path walked so far.
  virtual std::vector<Vector3> StepAlongPath();

 private:
  bool is_playing_ = false;
};

class MapMove : public JumpLevelAnim {
 public:
  MapMove() { speed = 10; }

 protected:
  std::vector<Vector3> StepAlongPath() override;
};

}  // namespace qv
