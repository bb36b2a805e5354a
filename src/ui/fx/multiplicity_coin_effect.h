#pragma once
// The burst that announces a wheel spin's multiplier: the number pops over a flashing backdrop with
// particles, then everything fades. The object stays active but invisible afterwards; each show
// resets the resting look first so repeated spins look the same.
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"

namespace qv {

class CanvasGroup;
class Image;
class Text;

class MultiplicityCoinEffect : public Component {
 public:
  // Set up in the scene.
  Ref<Image> roundImage;
  Ref<Image> bgImage;
  Ref<Text> multipleTxt;
  Ref<CanvasGroup> highLightFrame;

  float restAlpha = 0.95f;
  Color restColor{1, 1, 0.5f, 1};
  Color flashColor{1, 0.75f, 0.5f, 1};
  Vector2 roundScale{1, 1};  // roundImage's scale when the effect was created

  void ResetEffect();
  // The outcome's display text (a wheel spin outcome's DisplayTxt).
  void ShowAnimation(const std::string& displayText);

  void Awake() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

 private:
  Sequence flash_;
};

}  // namespace qv
