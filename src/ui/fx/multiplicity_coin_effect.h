#pragma once
// The flash that presents a wheel spin outcome: a multiplier text over a round image that blows up
// and fades, a coloured background that flashes and fades, a highlight frame that fades, and the
// particles of the effect's own object. It leaves the object active and faded out; the next show
// restores the rest look first.
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/util/math_types.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"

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
