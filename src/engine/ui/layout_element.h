#pragma once
// Overrides the layout sizes of its object for the layout groups and content size fitters around
// it: any value >= 0 wins over what Image, Text or a group on the object report (it has a higher
// layoutPriority); -1 leaves that value to them. With ignoreLayout the object is left out of its
// parent's group altogether and keeps its own rect.
#include "engine/scene/component.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/layout_rebuilder.h"

namespace qv {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignore_layout_; }
  void SetIgnoreLayout(bool on) {
    ignore_layout_ = on;
    LayoutRebuilder::MarkDirty();
  }

  float minWidth() const override { return min_width_; }
  float minHeight() const override { return min_height_; }
  float preferredWidth() const override { return preferred_width_; }
  float preferredHeight() const override { return preferred_height_; }
  float flexibleWidth() const override { return flexible_width_; }
  float flexibleHeight() const override { return flexible_height_; }
  void SetMinWidth(float v) {
    min_width_ = v;
    LayoutRebuilder::MarkDirty();
  }
  void SetMinHeight(float v) {
    min_height_ = v;
    LayoutRebuilder::MarkDirty();
  }
  void SetPreferredWidth(float v) {
    preferred_width_ = v;
    LayoutRebuilder::MarkDirty();
  }
  void SetPreferredHeight(float v) {
    preferred_height_ = v;
    LayoutRebuilder::MarkDirty();
  }
  void SetFlexibleWidth(float v) {
    flexible_width_ = v;
    LayoutRebuilder::MarkDirty();
  }
  void SetFlexibleHeight(float v) {
    flexible_height_ = v;
    LayoutRebuilder::MarkDirty();
  }
  void SetPreferredSize(float w, float h) {
    preferred_width_ = w;
    preferred_height_ = h;
    LayoutRebuilder::MarkDirty();
  }

  int layoutPriority() const override { return layout_priority_; }
  void SetLayoutPriority(int p) {
    layout_priority_ = p;
    LayoutRebuilder::MarkDirty();
  }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  bool ignore_layout_ = false;
  float min_width_ = -1, min_height_ = -1;
  float preferred_width_ = -1, preferred_height_ = -1;
  float flexible_width_ = -1, flexible_height_ = -1;
  int layout_priority_ = 1;
};

}  // namespace qv
