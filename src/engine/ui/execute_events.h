#pragma once
// Sends an event to the handler components of an object, the way the event system does; widgets
// use it to pass events on (a scroll view handing a drag to the scroll view around it).
//   ExecuteEvents::ExecuteHierarchy(object, data, &IDragHandler::OnDrag);
// Handlers are enabled components of active objects. Each handler call is guarded: an exception is
// logged and goes no further. A handler may destroy objects; the rest of the dispatch skips them.
#include <exception>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/util/log.h"

namespace qv {

class ExecuteEvents {
 public:
  template <class Handler>
  static bool CanHandle(const SceneObject* object) {
    if (!object || !object->activeInHierarchy() || object->IsDestroyPending()) return false;
    for (int i = 0; i < object->componentCount(); ++i) {
      Component* c = object->GetComponentAt(i);
      if (c && c->isActiveAndEnabled() && !c->IsDestroyPending() && dynamic_cast<Handler*>(c)) {
        return true;
      }
    }
    return false;
  }

  // The object itself or the nearest ancestor with a handler; nullptr when none.
  template <class Handler>
  static SceneObject* GetEventHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent()) {
      if (CanHandle<Handler>(o)) return o;
    }
    return nullptr;
  }

  // Calls every handler on the object; true when there was at least one.
  template <class Handler>
  static bool Execute(SceneObject* object, PointerEventData& data,
                      void (Handler::*method)(PointerEventData&)) {
    if (!CanHandle<Handler>(object)) return false;
    std::vector<Ref<Component>> targets;
    for (int i = 0; i < object->componentCount(); ++i) {
      Component* c = object->GetComponentAt(i);
      if (c && dynamic_cast<Handler*>(c)) targets.emplace_back(c);
    }
    bool any = false;
    for (auto& ref : targets) {
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
      any = true;
      try {
        (dynamic_cast<Handler*>(c)->*method)(data);
      } catch (const std::exception& e) {
        Log::Error(std::string("UI event handler threw: ") + e.what());
      } catch (...) {
        Log::Error("UI event handler threw");
      }
    }
    return any;
  }

  // Execute on the nearest object up the chain that has a handler; that object, or nullptr.
  template <class Handler>
  static SceneObject* ExecuteHierarchy(SceneObject* object, PointerEventData& data,
                                       void (Handler::*method)(PointerEventData&)) {
    SceneObject* target = GetEventHandler<Handler>(object);
    if (!target) return nullptr;
    Ref<SceneObject> alive(target);
    Execute(target, data, method);
    return alive.get();
  }
};

}  // namespace qv
