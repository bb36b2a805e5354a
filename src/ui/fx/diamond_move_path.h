#pragma once
// A curved flight path with some randomness, so a burst of flying rewards spreads out instead of
// moving in one line.
#include <vector>

#include "engine/util/math_types.h"

namespace qv {

enum class DiamondPathStyle { LeftUp = 0, RightUp = 1, Circle = 2 };

class DiamondMovePath {
 public:
  static constexpr int kPointCount = 100;
  // 100 positions at z 0: the curve from just past start to end, then end repeated. Draws from
  // Random::Global().
  static std::vector<Vector3> GetDiamondMovePath(Vector3 start, Vector3 end,
                                                 DiamondPathStyle style);
};

}  // namespace qv
