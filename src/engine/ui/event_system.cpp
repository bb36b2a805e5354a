/*
 * Turns a frame's pointer events into handler calls on the scene objects under each pointer.
 * Process feeds the events in order to Down, Move, Up and Scroll, which raycast through TopHit and
 * dispatch through ExecuteEvents. A press creates a PointerEventData in pointers_, later moves
 * update it, and Up removes it. Handlers may destroy objects, disable the system or cancel
 * pointers during a dispatch, so targets are held as Refs and Holds is checked again after calls
 * that could end the press.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/ui_frame.h"

namespace qv {
namespace {

// Kept in enabling order, newest last. The entries are Refs, so a destroyed system has to be
// tested for before it is used.
std::vector<Ref<EventSystem>>& Stack() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
  return std::any_of(list.begin(), list.end(),
                     [o](const Ref<SceneObject>& r) { return r.get() == o; });
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& s = Stack();
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    if (EventSystem* e = it->get(); e && e->isActiveAndEnabled()) return e;
  }
  return nullptr;
}

std::unique_ptr<Component> EventSystem::Clone() const {
  auto copy = std::make_unique<EventSystem>();
  copy->drag_threshold_ = drag_threshold_;
  return copy;
}

void EventSystem::OnEnable() {
  UiFrame::EnsureInstalled();
  auto& s = Stack();
  // Removing this system before appending it moves a re-enabled one to the end, so it becomes
  // current again and is never listed twice.
  std::erase_if(s, [this](const Ref<EventSystem>& e) { return !e.alive() || e.get() == this; });
  s.emplace_back(this);
}

void EventSystem::OnDisable() {
  CancelAll();
  last_over_.clear();
  std::erase_if(Stack(),
                [this](const Ref<EventSystem>& e) { return !e.alive() || e.get() == this; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
  return GraphicRaycaster::RaycastAll(screen);
}

RaycastResult EventSystem::TopHit(Vector2 pos) {
  for (const RaycastResult& r : RaycastAll(pos)) {
    if (r.isValid()) return r;
  }
  return {};
}

bool EventSystem::IsPointerOverGameObject(int pointer_id) const {
  for (const auto& [id, over] : last_over_) {
    if ((pointer_id < 0 || id == pointer_id) && over.alive()) return true;
  }
  // A held pointer that sent no event this frame has no entry in last_over_, so its press data
  // answers for it.
  for (const auto& [id, data] : pointers_) {
    if ((pointer_id < 0 || id == pointer_id) && data->pointerEnter.alive()) return true;
  }
  return false;
}

const PointerEventData* EventSystem::GetPointer(int pointer_id) const {
  auto it = pointers_.find(pointer_id);
  return it == pointers_.end() ? nullptr : it->second.get();
}

// Compares the data as well as the id: a handler may cancel the press and start another with the
// same id, and the old dispatch must not continue on the new press.
bool EventSystem::Holds(int id, const std::shared_ptr<PointerEventData>& data) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second == data;
}

void EventSystem::Process(const std::vector<PointerInputEvent>& events) {
  // Entries last for one batch of events, even when that batch is empty.
  last_over_.clear();
  // A handler may destroy this component, so the Ref is tested before any member is touched in the
  // next round.
  Ref<EventSystem> self(this);
  for (const PointerInputEvent& e : events) {
    if (!self.alive() || !isActiveAndEnabled()) return;  // a handler switched input off
    switch (e.kind) {
      case PointerInputEvent::Kind::kDown:
        Down(e.id, e.position);
        break;
      case PointerInputEvent::Kind::kMove:
        Move(e.id, e.position);
        break;
      case PointerInputEvent::Kind::kUp:
        Up(e.id, e.position, false);
        break;
      case PointerInputEvent::Kind::kCancel:
        Up(e.id, e.position, true);
        break;
      case PointerInputEvent::Kind::kScroll:
        Scroll(e.position, e.scrollDelta);
        break;
    }
  }
}

void EventSystem::UpdateHover(PointerEventData& d, SceneObject* new_enter) {
  // A null target never returns early: when the entered object has been destroyed, pointerEnter
  // also reads null, yet its surviving ancestors still need their exit.
  if (new_enter == d.pointerEnter.get() && new_enter) return;
  std::vector<Ref<SceneObject>> chain;
  // With A > B > C hovered and the pointer moving to D under B, the chain is D, B, A: C gets an
  // exit, B and A are kept without events, and D gets an enter.
  for (SceneObject* o = new_enter; o; o = o->parent()) chain.emplace_back(o);
  // Leave what is no longer under the pointer, leaf first; then enter the new part, leaf first.
  std::vector<Ref<SceneObject>> old = d.hovered;
  std::vector<Ref<SceneObject>> kept;
  for (auto& ref : old) {
    SceneObject* o = ref.get();
    if (!o) continue;
    if (Contains(chain, o)) {
      kept.push_back(ref);
    } else {
      ExecuteEvents::Execute(o, d, &IPointerExitHandler::OnPointerExit);
    }
  }
  d.pointerEnter = new_enter;
  std::vector<Ref<SceneObject>> hovered;
  for (auto& ref : chain) {
    SceneObject* o = ref.get();
    // Checked again here because an exit or enter handler may have destroyed part of the chain.
    if (!o) continue;
    if (!Contains(kept, o)) ExecuteEvents::Execute(o, d, &IPointerEnterHandler::OnPointerEnter);
    hovered.push_back(ref);
  }
  d.hovered = std::move(hovered);
}

void EventSystem::Down(int id, Vector2 pos) {
  if (pointers_.count(id)) Up(id, pos, true);  // a lost release: end the old press quietly
  auto data = std::make_shared<PointerEventData>();
  // Stored before the first handler runs, so that the Holds checks below can tell whether a
  // handler ended this press.
  pointers_[id] = data;
  PointerEventData& d = *data;
  d.pointerId = id;
  d.position = pos;
  d.pressPosition = pos;
  d.pressed = true;
  d.eligibleForClick = true;
  RaycastResult hit = TopHit(pos);
  d.pointerCurrentRaycast = hit;
  d.pointerPressRaycast = hit;
  last_over_[id] = hit.gameObject;
  UpdateHover(d, hit.gameObject.get());
  if (!Holds(id, data)) return;
  Ref<SceneObject> go = hit.gameObject;
  d.rawPointerPress = go;
  // Found before the down handlers run, so changes they make to the hierarchy do not alter the
  // click target.
  d.pointerClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go.get());
  SceneObject* press =
      ExecuteEvents::ExecuteHierarchy(go.get(), d, &IPointerDownHandler::OnPointerDown);
  if (!Holds(id, data)) return;
  d.pointerPress = press ? press : d.pointerClick.get();
  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(go.get());
  if (SceneObject* drag = d.pointerDrag.get()) {
    ExecuteEvents::Execute(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
}

void EventSystem::Move(int id, Vector2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  std::shared_ptr<PointerEventData> data = it->second;
  PointerEventData& d = *data;
  d.delta = pos - d.position;
  d.position = pos;
  RaycastResult hit = TopHit(pos);
  d.pointerCurrentRaycast = hit;
  last_over_[id] = hit.gameObject;
  UpdateHover(d, hit.gameObject.get());
  if (!Holds(id, data)) return;
  SceneObject* drag = d.pointerDrag.get();
  if (!drag || (d.delta.x == 0 && d.delta.y == 0)) return;
  if (!d.dragging) {
    float threshold = static_cast<float>(drag_threshold_);
    // Squared lengths avoid a square root. With a threshold of 10, an offset of (6, 8) gives 100 <
    // 100, which is false, so the drag starts at exactly 10 pixels; a threshold of 0 starts it on
    // the first real movement.
    if (d.useDragThreshold && (pos - d.pressPosition).SqrMagnitude() < threshold * threshold) {
      return;
    }
    ExecuteEvents::Execute(drag, d, &IBeginDragHandler::OnBeginDrag);
    if (!Holds(id, data)) return;
    d.dragging = true;
    d.eligibleForClick = false;
    // A press on something else (a button inside a scroll view) is released once the drag wins.
    if (SceneObject* press = d.pointerPress.get(); press && press != d.pointerDrag.get()) {
      ExecuteEvents::Execute(press, d, &IPointerUpHandler::OnPointerUp);
      if (!Holds(id, data)) return;
      // Cleared so that Up does not send this object a second OnPointerUp.
      d.pointerPress.reset();
      d.rawPointerPress.reset();
    }
  }
  // Read again from the Ref, since the begin-drag or pointer-up handlers may have destroyed the
  // target.
  if (SceneObject* target = d.pointerDrag.get()) {
    ExecuteEvents::Execute(target, d, &IDragHandler::OnDrag);
  }
}

void EventSystem::Up(int id, Vector2 pos, bool cancelled) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  std::shared_ptr<PointerEventData> data = it->second;
  pointers_.erase(it);  // a handler re-entering the system sees the pointer as released
  PointerEventData& d = *data;
  // A cancel keeps the last known position, because CancelAll has none to give and passes a zero
  // vector.
  if (!cancelled) {
    d.delta = pos - d.position;
    d.position = pos;
  }
  d.pressed = false;
  RaycastResult hit = cancelled ? RaycastResult() : TopHit(d.position);
  d.pointerCurrentRaycast = hit;
  if (!cancelled) last_over_[id] = hit.gameObject;
  if (SceneObject* press = d.pointerPress.get()) {
    ExecuteEvents::Execute(press, d, &IPointerUpHandler::OnPointerUp);
  }
  if (!cancelled && d.eligibleForClick) {
    SceneObject* click = d.pointerClick.get();
    // Compares handlers, not the objects hit: pressing a button's label and releasing over its
    // icon still clicks the button. The target is read after OnPointerUp, so one destroyed there
    // gets no click.
    if (click &&
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject.get()) == click) {
      ExecuteEvents::Execute(click, d, &IPointerClickHandler::OnPointerClick);
    }
  }
  if (d.dragging) {
    if (SceneObject* drag = d.pointerDrag.get()) {
      ExecuteEvents::Execute(drag, d, &IEndDragHandler::OnEndDrag);
    }
  }
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  d.pointerDrag.reset();
  d.pointerClick.reset();
  // Runs last, so exits follow the up, click and end-drag events.
  UpdateHover(d, nullptr);
}

void EventSystem::Scroll(Vector2 pos, Vector2 delta) {
  // Scrolling uses temporary data and touches neither pointers_ nor last_over_, so it does not
  // affect held presses or IsPointerOverGameObject.
  PointerEventData d;
  d.position = pos;
  d.scrollDelta = delta;
  RaycastResult hit = TopHit(pos);
  d.pointerCurrentRaycast = hit;
  ExecuteEvents::ExecuteHierarchy(hit.gameObject.get(), d, &IScrollHandler::OnScroll);
}

void EventSystem::CancelAll() {
  // The ids are copied first because Up erases from pointers_. If a handler has already released
  // one of them, Up finds nothing and returns.
  std::vector<int> ids;
  for (const auto& [id, data] : pointers_) ids.push_back(id);
  for (int id : ids) Up(id, {}, true);
}

}  // namespace qv
