#pragma once
// Moves a point along a polyline at constant speed; the caller keeps the elapsed time.
#include <functional>
#include <vector>

#include "engine/util/math_types.h"

namespace qv {

class PathWalker {
 public:
  PathWalker() = default;
  PathWalker(float speed, std::vector<Vector3> points) { Reset(speed, std::move(points)); }

  void Reset(float speed, std::vector<Vector3> points);

  // The trail walked so far at time t: the corners passed, then the walker's own position last.
  // onSegment hears which segment the walker is on (count - 1 once it has arrived).
  std::vector<Vector3> CalculatePath(float t, const std::function<void(int)>& onSegment = {}) const;
  bool isFinished(float t) const;

  const std::vector<Vector3>& points() const { return points_; }
  const std::vector<float>& lengths() const { return lengths_; }
  const std::vector<float>& times() const { return times_; }
  int count() const { return count_; }
  float speed() const { return speed_; }
  float totalTime() const { return totalTime_; }

 private:
  std::vector<Vector3> points_;
  std::vector<float> lengths_;
  std::vector<float> times_;
  int count_ = 0;
  float speed_ = 0;
  float totalTime_ = 0;
};

}  // namespace qv
