#pragma once
// The coin counters' registry, as far as the coin fly-in needs it: counters register when created
// and leave when released; the fly-in asks for one by depth and pulses it as each coin lands.
// The counter itself (its label, counting and shop button) builds on this.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_sequence.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class CreditCanvas : public Component {
 public:
  // The counter's coin icon, the landing point of the fly-in; may be none.
  TransformRef<Transform> creditIcon;
  Sequence pulse;

  // Counted from the last registered: 1 the last, 2 the one before. On a device with a display
  // cut-out always the one before the last. None when too few are registered.
  static CreditCanvas* GetTopCanvas(int depth);
  static const std::vector<Ref<CreditCanvas>>& canvases();

  // Pulses the counter's scale to 1.2 and back.
  void ShowAddAnim();

  void Awake() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<CreditCanvas>();
    copy->creditIcon = creditIcon;
    return copy;
  }
  void OnCloned(const CloneMap& map) override { creditIcon.Remap(map); }
};

}  // namespace qv
