/*
 * Answers which UI types and interfaces a component has without repeating dynamic_cast on each
 * query. The first query for a type runs the casts in Classify and stores the result by type; the
 * component then keeps a pointer to that entry, so later queries read bits or add a stored offset.
 * This works because objects of the same dynamic type share one layout.
 */
#include "engine/ui/ui_component_kinds.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// Zero is a real offset, for a base that starts where the Component does, so absence needs a value
// of its own.
constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

struct TypeInfo {
  uint32_t kinds = 0;
  std::ptrdiff_t element = kNone, controller = kNone, modifier = kNone, ignorer = kNone;
};

template <class To>
std::ptrdiff_t OffsetOf(Component* c) {
  To* to = dynamic_cast<To*>(c);
  if (!to) return kNone;
  // A distance from the Component part rather than a pointer, so that it fits other objects of the
  // same type.
  return reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(c);
}

TypeInfo Classify(Component* c) {
  TypeInfo info;
  uint32_t& k = info.kinds;
  // Bits add up over the bases: a Text gets both kGraphic and kLayoutElement.
  if (dynamic_cast<Canvas*>(c)) k |= UiKind::kCanvas;
  if (dynamic_cast<CanvasGroup*>(c)) k |= UiKind::kCanvasGroup;
  if (dynamic_cast<Mask*>(c)) k |= UiKind::kMask;
  if (dynamic_cast<RectMask2D*>(c)) k |= UiKind::kRectMask2D;
  if (dynamic_cast<Graphic*>(c)) k |= UiKind::kGraphic;
  if (dynamic_cast<GraphicRaycaster*>(c)) k |= UiKind::kGraphicRaycaster;
  if (dynamic_cast<Shadow*>(c)) k |= UiKind::kShadow;
  if (dynamic_cast<Outline*>(c)) k |= UiKind::kOutline;
  if (dynamic_cast<ILayoutSelfController*>(c)) k |= UiKind::kLayoutSelfController;
  info.element = OffsetOf<ILayoutElement>(c);
  info.controller = OffsetOf<ILayoutController>(c);
  info.modifier = OffsetOf<ITextMeshModifier>(c);
  info.ignorer = OffsetOf<ILayoutIgnorer>(c);
  if (info.ignorer != kNone) k |= UiKind::kLayoutIgnorer;
  if (info.element != kNone) k |= UiKind::kLayoutElement;
  if (info.controller != kNone) k |= UiKind::kLayoutController;
  if (info.modifier != kNone) k |= UiKind::kTextMeshModifier;
  return info;
}

const TypeInfo& Lookup(const Component* c) {
  // Keyed by the type_info object: one entry per type (two if a type's info is duplicated, which
  // only costs a second classification). Main thread only, like the walks that use it. Map nodes
  // never move, so components keep a pointer to theirs.
  static std::unordered_map<const std::type_info*, TypeInfo> cache;
  // typeid names the most derived type only once construction has got that far. Queried from a
  // base constructor, the component would keep the base's entry, as Info does not look it up
  // again.
  const std::type_info* t = &typeid(*c);
  auto it = cache.find(t);
  if (it == cache.end()) it = cache.emplace(t, Classify(const_cast<Component*>(c))).first;
  return it->second;
}

}  // namespace

// A member of UiKind so it may use the component's cached pointer.
const void* UiKind::Info(const Component* c) {
  // c must not be null here; the functions below test it before they call.
  if (!c->ui_kind_) c->ui_kind_ = &Lookup(c);
  return c->ui_kind_;
}

namespace {

const TypeInfo& InfoOf(const Component* c) {
  return *static_cast<const TypeInfo*>(UiKind::Info(c));
}

template <class To>
To* Apply(Component* c, std::ptrdiff_t offset) {
  if (!c || offset == kNone) return nullptr;
  // To must be the interface the offset was measured for: with 48 stored for ILayoutElement, that
  // part of the object begins 48 bytes after c.
  return reinterpret_cast<To*>(reinterpret_cast<char*>(c) + offset);
}

}  // namespace

uint32_t UiKind::Of(const Component* c) { return c ? InfoOf(c).kinds : 0; }

ILayoutElement* UiKind::AsLayoutElement(Component* c) {
  return c ? Apply<ILayoutElement>(c, InfoOf(c).element) : nullptr;
}

ILayoutController* UiKind::AsLayoutController(Component* c) {
  return c ? Apply<ILayoutController>(c, InfoOf(c).controller) : nullptr;
}

ITextMeshModifier* UiKind::AsTextMeshModifier(Component* c) {
  return c ? Apply<ITextMeshModifier>(c, InfoOf(c).modifier) : nullptr;
}

ILayoutIgnorer* UiKind::AsLayoutIgnorer(Component* c) {
  return c ? Apply<ILayoutIgnorer>(c, InfoOf(c).ignorer) : nullptr;
}

}  // namespace qv
