#pragma once
// A button with ready-made click, enable and disable animations. The login buttons play the click
// animation on a tap and act in its completion.
#include <functional>
#include <memory>

#include "engine/tween/tween.h"
#include "engine/ui/button.h"

namespace qv {

class MButton : public Button {
 public:
  using Action = std::function<void()>;

  float aniDuration = 0.3f;
  // The click tween, kept after it ends so that a second tap can see it is still running.
  Tween tweener;

  MButton() = default;
  // Copies the settings, not the running tween (Instantiate).
  MButton(const MButton& other) : Button(other), aniDuration(other.aniDuration) {}

  // A scale punch; ignored (and `onCompleted` never called) while the previous one still runs.
  // Ends on a scale of exactly 1.
  void PlayClickAnimation(Action onCompleted = nullptr);
  // From scale 0, activating the object, to 1 over 0.15 s.
  void PlayEnableAnimation(Action onCompleted = nullptr);
  // The click animation; then `onCompleted`, then the button is disabled when `confirmDis`,
  // enabled otherwise.
  void PlayDisableAnimation(Action onCompleted, bool confirmDis);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  // Switched off mid-punch: scale 1 at once; the completion does not run.
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace qv
