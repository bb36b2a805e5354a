#pragma once
// Belongs on the UI input object: at creation it hands that system to the
// guides' input switch, sets the drag threshold to ceil(dpi / 20) pixels, lets input through and
// keeps the object across scene loads.
#include "engine/scene/component.h"

namespace qv {

class EventSystemOnly : public Component {
 public:
  static int DragThresholdFor(float dpi);

  void Awake() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
