/*
 * Turns a polyline into tables of distance and time from the start, then answers queries for a
 * given time. Reset fills the tables; CalculatePath and isFinished only read them.
 */
#include "ui/fx/path_walker.h"

#include <algorithm>

namespace qv {

void PathWalker::Reset(float speed, std::vector<Vector3> points) {
  speed_ = speed;
  points_ = std::move(points);
  count_ = static_cast<int>(points_.size());
  lengths_.assign(count_, 0.f);
  times_.assign(count_, 0.f);
  // Points at x 0, 3 and 7 with speed 2 give lengths 0, 3, 7 and times 0, 1.5, 3.5.
  for (int k = 1; k < count_; ++k) {
    lengths_[k] = lengths_[k - 1] + Vector3::Distance(points_[k], points_[k - 1]);
    // A zero speed would give infinite times; such a walker never moves past its first point.
    times_[k] = speed_ > 0 ? lengths_[k] / speed_ : (lengths_[k] > 0 ? 1e30f : 0.f);
  }
  totalTime_ = count_ > 0 ? times_[count_ - 1] : 0.f;
}

std::vector<Vector3> PathWalker::CalculatePath(float t,
                                               const std::function<void(int)>& onSegment) const {
  std::vector<Vector3> result;
  if (count_ == 0) {
    if (onSegment) onSegment(0);
    return result;
  }
  result.push_back(points_[0]);
  int segment = count_ - 1;
  for (int m = 0; m + 1 < count_; ++m) {
    if (t <= times_[m + 1]) {
      float span = times_[m + 1] - times_[m];
      // With those times, t = 2.5 gives f = 1 / 2 and a trail of x 0, 3, 5. A segment that takes
      // no time uses 1, which avoids dividing by zero.
      float f = span > 0 ? std::clamp((t - times_[m]) / span, 0.f, 1.f) : 1.f;
      result.push_back(Vector3::Lerp(points_[m], points_[m + 1], f));
      segment = m;
      break;
    }
    result.push_back(points_[m + 1]);
  }
  if (onSegment) onSegment(segment);
  return result;
}

bool PathWalker::isFinished(float t) const { return count_ == 0 || t >= times_[count_ - 1]; }

}  // namespace qv
