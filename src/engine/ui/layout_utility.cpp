/*
 * Answers what size an object wants along an axis by asking its layout components. The
 * per-property getters hand GetLayoutProperty a captureless lambda that reads one value, and it
 * settles which component wins; the axis variants only choose between the width and height
 * getters. Nothing is cached here, so each call scans the components again.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component_kinds.h"

namespace qv {

float LayoutUtility::GetLayoutProperty(const SceneObject& object, Property property,
                                       float default_value) {
  float value = default_value;
  // Starts at the lowest int, so the first value found at a higher priority replaces the default
  // even when it is smaller.
  int best = INT_MIN;
  if (!object.activeInHierarchy()) return value;
  for (int i = 0; i < object.componentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    if (!(UiKind::Of(c) & UiKind::kLayoutElement) || !c->isActiveAndEnabled()) continue;
    ILayoutElement* e = UiKind::AsLayoutElement(c);
    int priority = e->layoutPriority();
    if (priority < best) continue;
    float v = property(*e);
    // Skipping before `best` is raised keeps an element without an opinion from blocking lower
    // priorities: priority 0 giving 50 and priority 1 giving -1 yield 50, while priority 1 giving
    // 30 yields 30.
    if (v < 0) continue;
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

// One active ignorer that says yes is enough, whatever the others answer.
bool LayoutUtility::IgnoresLayout(const SceneObject& object) {
  for (int i = 0; i < object.componentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    if (!(UiKind::Of(c) & UiKind::kLayoutIgnorer)) continue;
    if (c->isActiveAndEnabled() && UiKind::AsLayoutIgnorer(c)->ignoreLayout()) return true;
  }
  return false;
}

float LayoutUtility::GetMinWidth(const RectTransform& rect) {
  return GetLayoutProperty(
      rect.object(), [](const ILayoutElement& e) { return e.minWidth(); }, 0);
}

float LayoutUtility::GetPreferredWidth(const RectTransform& rect) {
  float pref = GetLayoutProperty(
      rect.object(), [](const ILayoutElement& e) { return e.preferredWidth(); }, 0);
  // With min 80 and preferred 50 this gives 80, so callers can rely on preferred - min not being
  // negative.
  return std::max(GetMinWidth(rect), pref);
}

float LayoutUtility::GetFlexibleWidth(const RectTransform& rect) {
  return GetLayoutProperty(
      rect.object(), [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0);
}

float LayoutUtility::GetMinHeight(const RectTransform& rect) {
  return GetLayoutProperty(
      rect.object(), [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredHeight(const RectTransform& rect) {
  float pref = GetLayoutProperty(
      rect.object(), [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  return std::max(GetMinHeight(rect), pref);
}

float LayoutUtility::GetFlexibleHeight(const RectTransform& rect) {
  return GetLayoutProperty(
      rect.object(), [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

}  // namespace qv
