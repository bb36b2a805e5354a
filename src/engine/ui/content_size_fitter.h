#pragma once
// Sizes its own rect to its content during the layout pass: along each axis to the min or the
// preferred size the object's layout elements report (a layout group's arrangement, a Text's
// text), or leaves that axis alone. Anchors stay; the size changes about the pivot.
#include "engine/scene/component.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/layout_rebuilder.h"

namespace qv {

class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { kUnconstrained, kMinSize, kPreferredSize };

  FitMode horizontalFit() const { return horizontal_; }
  void SetHorizontalFit(FitMode m) {
    horizontal_ = m;
    LayoutRebuilder::MarkDirty();
  }
  FitMode verticalFit() const { return vertical_; }
  void SetVerticalFit(FitMode m) {
    vertical_ = m;
    LayoutRebuilder::MarkDirty();
  }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void Fit(int axis);

  FitMode horizontal_ = FitMode::kUnconstrained;
  FitMode vertical_ = FitMode::kUnconstrained;
};

}  // namespace qv
