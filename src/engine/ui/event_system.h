#pragma once
// Turns the frame's pointer events into UI events on the objects under the pointer. Put one
// EventSystem component in the scene (usually on a persistent object); disabling it switches all
// UI input off (held presses are cancelled: up without click, drags ended, hovers exited). Polled
// input (Input) keeps working either way.
//
// Per pointer, in the order the events arrived this frame:
//  - down: raycast; enter/exit for the hovered chain; InitializePotentialDrag to the drag target;
//    PointerDown to the first down handler walking up from the hit (the press target; the first
//    click handler when there is no down handler). The click target is the first click handler
//    walking up from the hit.
//  - move while held: raycast; exit/enter as the object under the pointer changes (also while the
//    press is held); once the pointer is pixelDragThreshold pixels or more from the press point,
//    BeginDrag to the drag target, then Drag on every move.
//  - up: PointerUp to the press target; PointerClick when no drag started and the first click
//    handler walking up from the object now under the pointer is the click target; EndDrag when a
//    drag started; then exit for everything hovered (touch input does not hover).
//  - scroll: Scroll to the first scroll handler walking up from the hit.
// Moves without a held pointer change nothing in the UI.
#include <map>
#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

namespace qv {

class EventSystem : public Component {
 public:
  static constexpr int kDefaultDragThreshold = 10;

  // The most recently enabled event system that is still enabled; nullptr when none.
  static EventSystem* current();

  int pixelDragThreshold() const { return drag_threshold_; }
  void SetPixelDragThreshold(int pixels) { drag_threshold_ = pixels < 0 ? 0 : pixels; }

  // Every raycast target under the screen point on canvases with a GraphicRaycaster, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screen);
  // True when the pointer (any when id < 0) was over a UI object at its last event of this frame
  // or is held over one.
  bool IsPointerOverGameObject(int pointer_id = -1) const;
  // State of a held pointer, nullptr when that pointer is not down.
  const PointerEventData* GetPointer(int pointer_id) const;

  // Dispatches one frame's events (the input phase calls this on the current system).
  void Process(const std::vector<PointerInputEvent>& events);
  // Cancels every held pointer as described above.
  void CancelAll();

  std::unique_ptr<Component> Clone() const override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Down(int id, Vector2 pos);
  void Move(int id, Vector2 pos);
  void Up(int id, Vector2 pos, bool cancelled);
  void Scroll(Vector2 pos, Vector2 delta);
  void UpdateHover(PointerEventData& data, SceneObject* new_enter);
  RaycastResult TopHit(Vector2 pos);
  bool Holds(int id, const std::shared_ptr<PointerEventData>& data) const;

  int drag_threshold_ = kDefaultDragThreshold;
  // Shared so that a handler cancelling the pointers mid-dispatch leaves the data alive.
  std::map<int, std::shared_ptr<PointerEventData>> pointers_;
  // What each pointer was over at its last event this frame (also after an up).
  std::map<int, Ref<SceneObject>> last_over_;
};

}  // namespace qv
