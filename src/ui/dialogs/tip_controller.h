#pragma once
// The floating one-line tip any screen can show without opening a dialog: it fades in over
// 0.2 s, stays 1 s and fades out over 0.5 s. A new tip replaces the one on screen at once (the
// old one's completion is not called).
//
//   if (auto* tips = TipController::Instance()) tips->ShowTip("Not enough coins");
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class TipController : public Component {
 public:
  static constexpr float kFadeInSeconds = 0.2f;
  static constexpr float kStaySeconds = 1;
  static constexpr float kFadeOutSeconds = 0.5f;

  // The last tip controller created (kept until a newer one is made).
  static TipController* Instance() { return instance_.get(); }

  // Receives the tips.
  Ref<SceneObject> tipContainer;
  // The inactive template each tip is copied from; it needs a canvas group and a text inside.
  Ref<SceneObject> tipPrefab;

  void Awake() override;
  void ShowTip(const std::string& text, std::function<void()> onComplete = nullptr);

  // The tip on screen, nullptr when none.
  SceneObject* currentTip() const { return tip_.get(); }

  // A full-screen tip line with its container and the standard tip (a dark pill) under `parent`.
  static TipController* Create(SceneObject* parent = nullptr);

 private:
  inline static Ref<TipController> instance_;
  Sequence sequence_;
  Ref<SceneObject> tip_;
};

}  // namespace qv
