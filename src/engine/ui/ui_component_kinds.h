#pragma once
// What UI roles a component plays, found once per component type: the per-frame walks (drawing,
// raycasts, layout) ask this instead of trying a dynamic_cast for every role on every component,
// which dominated their cost. Engine-internal.
#include <cstdint>

namespace qv {

class Component;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class ITextMeshModifier;

struct UiKind {
  static constexpr uint32_t kCanvas = 1u << 0;
  static constexpr uint32_t kCanvasGroup = 1u << 1;
  static constexpr uint32_t kMask = 1u << 2;
  static constexpr uint32_t kRectMask2D = 1u << 3;
  static constexpr uint32_t kGraphic = 1u << 4;
  static constexpr uint32_t kGraphicRaycaster = 1u << 5;
  static constexpr uint32_t kShadow = 1u << 6;
  static constexpr uint32_t kOutline = 1u << 7;
  static constexpr uint32_t kTextMeshModifier = 1u << 8;
  static constexpr uint32_t kLayoutElement = 1u << 9;
  static constexpr uint32_t kLayoutController = 1u << 10;
  static constexpr uint32_t kLayoutSelfController = 1u << 11;
  static constexpr uint32_t kLayoutIgnorer = 1u << 12;

  // The roles of the component's dynamic type (0 for nullptr).
  static uint32_t Of(const Component* c);
  // Cross-casts to the interfaces (nullptr when the component does not implement them). The offset
  // of a base is fixed for a given complete type, so it is found once per type.
  static ILayoutElement* AsLayoutElement(Component* c);
  static ILayoutController* AsLayoutController(Component* c);
  static ITextMeshModifier* AsTextMeshModifier(Component* c);
  static ILayoutIgnorer* AsLayoutIgnorer(Component* c);

  // The component's classification, found once and kept on the component (opaque here).
  static const void* Info(const Component* c);
};

}  // namespace qv
