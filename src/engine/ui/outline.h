#pragma once
// A shadow drawn four times, at (+x, +y), (+x, -y), (-x, +y), (-x, -y) of effectDistance, which
// reads as an outline around the graphic.
#include "engine/ui/shadow.h"

namespace qv {

class Outline : public Shadow {
 public:
  int CopyCount() const override { return 4; }
  Vector2 CopyOffset(int index) const override;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
