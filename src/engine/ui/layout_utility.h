#pragma once
// Reads the layout values of an object from its ILayoutElement components (enabled ones on an
// active object): for each property the element with the highest layoutPriority that has a value
// (>= 0) wins, ties taking the largest value. Preferred sizes are never below min sizes.
#include "engine/ui/layout_interfaces.h"

namespace qv {

class RectTransform;
class SceneObject;

class LayoutUtility {
 public:
  static float GetMinWidth(const RectTransform& rect);
  static float GetPreferredWidth(const RectTransform& rect);
  static float GetFlexibleWidth(const RectTransform& rect);
  static float GetMinHeight(const RectTransform& rect);
  static float GetPreferredHeight(const RectTransform& rect);
  static float GetFlexibleHeight(const RectTransform& rect);
  // axis 0 = horizontal, 1 = vertical.
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);

  using Property = float (*)(const ILayoutElement&);
  static float GetLayoutProperty(const SceneObject& object, Property property, float default_value);
  // True when an enabled ILayoutIgnorer on the object says so.
  static bool IgnoresLayout(const SceneObject& object);
};

}  // namespace qv
