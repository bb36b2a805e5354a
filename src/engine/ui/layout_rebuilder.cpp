/*
 * Runs a layout pass over a branch of scene objects. Rebuild walks the branch once to list its
 * layout elements and controllers, then calls their hooks axis by axis. RebuildAll does this for
 * the root canvases, but returns early while the rect epoch and the counter raised by MarkDirty
 * still equal the values recorded at its last pass. The forced entry point goes straight to
 * Rebuild and leaves that record alone.
 */
#include "engine/ui/layout_rebuilder.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component_kinds.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// The lists hold Refs because a hook may destroy or disable a component listed after it; Run
// checks each one again just before its call.
struct Pass {
  std::vector<Ref<Component>> elements;     // pre-order
  std::vector<Ref<Component>> controllers;  // pre-order, self-controllers first per object

  void Collect(SceneObject* o) {
    // An inactive object ends the walk here, so its whole branch is left out.
    if (!o->activeInHierarchy()) return;
    const int n = o->componentCount();
    uint32_t all = 0;
    for (int i = 0; i < n; ++i) {
      Component* c = o->GetComponentAt(i);
      uint32_t kind = UiKind::Of(c);
      all |= kind;
      if ((kind & UiKind::kLayoutElement) && c->enabled()) elements.emplace_back(c);
    }
    // Two rounds, self == 1 then self == 0, put an object's self-controllers first whatever their
    // component order.
    for (int self = 1; (all & UiKind::kLayoutController) && self >= 0; --self) {
      for (int i = 0; i < n; ++i) {
        Component* c = o->GetComponentAt(i);
        uint32_t kind = UiKind::Of(c);
        if (!(kind & UiKind::kLayoutController) || !c->enabled()) continue;
        if (((kind & UiKind::kLayoutSelfController) != 0) == (self == 1)) {
          controllers.emplace_back(c);
        }
      }
    }
    for (int i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i));
  }

  // A hook that throws is logged and the pass goes on with the rest.
  template <class F>
  static void Guard(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      Log::Error(std::string("layout hook threw: ") + e.what());
    } catch (...) {
      Log::Error("layout hook threw");
    }
  }

  void Run() {
    for (int axis = 0; axis < 2; ++axis) {
      // Going backwards through pre-order reaches children before parents: for A with child B the
      // list is A, B and the calls go B, A.
      for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        Component* c = it->get();
        if (!c || !c->isActiveAndEnabled()) continue;
        ILayoutElement* e = UiKind::AsLayoutElement(c);
        Guard([&] {
          if (axis == 0) {
            e->CalculateLayoutInputHorizontal();
          } else {
            e->CalculateLayoutInputVertical();
          }
        });
      }
      for (auto& ref : controllers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        ILayoutController* l = UiKind::AsLayoutController(c);
        Guard([&] {
          if (axis == 0) {
            l->SetLayoutHorizontal();
          } else {
            l->SetLayoutVertical();
          }
        });
      }
    }
  }
};

}  // namespace

void LayoutRebuilder::Rebuild(SceneObject& root) {
  Pass pass;
  pass.Collect(&root);
  if (pass.controllers.empty()) return;  // nothing moves anything
  pass.Run();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root.object()); }

void LayoutRebuilder::RebuildAll() {
  static uint64_t done_epoch = 0, done_inputs = 0;
  const uint64_t epoch = RectTransform::LayoutEpoch(), inputs = inputs_;
  // The recorded values start at 0 and both counters at 1, so the first call always gets past this
  // test.
  if (epoch == done_epoch && inputs == done_inputs) return;
  for (Canvas* c : Canvas::allCanvases()) {
    if (c->isRootCanvas()) Rebuild(*c->gameObject());
  }
  // Recorded as they were before the pass: what the pass moved itself is laid out again next
  // frame, so layouts that settle over two passes still settle, and a pass that moves nothing
  // leaves the frames after it idle.
  done_epoch = epoch;
  done_inputs = inputs;
}

}  // namespace qv
