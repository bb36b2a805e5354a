#pragma once
// Presses a button's label and icons down while the button is pressed: each moves
// contentMoveOffset units down on the press and back up on release or exit. Targets are taken from
// where the parts are when each event arrives, so a release during the downward move ends that
// much higher.
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_handlers.h"

namespace qv {

class AdjustButtonContent : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerExitHandler {
 public:
  static constexpr float kDuration = 0.1f;

  Ref<SceneObject> content;
  std::vector<Ref<SceneObject>> contents;
  float contentMoveOffset = 6;

  AdjustButtonContent() = default;
  AdjustButtonContent(const AdjustButtonContent& other);

  bool pressed() const { return pressed_; }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

  // Switched off mid-press or mid-move (a dialog closing on the click): every part goes straight
  // to where it was heading, released. Its tweens would otherwise stop where they are.
  void OnDisable() override;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 private:
  void MoveAll(float dy);
  void MoveBy(SceneObject* o, float dy);
  void Release();

  bool pressed_ = false;
  // Each part's latest move and where it is heading.
  struct Move {
    Ref<SceneObject> object;
    float target = 0;
    std::vector<Tween> tweens;  // a release may start while the press's move still runs
  };
  std::vector<Move> moves_;
};

}  // namespace qv
