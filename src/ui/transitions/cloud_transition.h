#pragma once
// The curtain most scene changes use. Show closes it (clouds meet over a white flash, with a
// spinner and a random tip in the gap) and calls onCovered once nothing of the old scene shows;
// Hide parts the clouds, calls onUncovering as soon as the new scene starts to appear, and the
// curtain destroys itself when the clouds are gone. The step times are the k* constants below;
// the sounds are keyed to the moments the clouds start to move.
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/transition_base.h"
#include "engine/scene/ref.h"
#include "engine/util/math_types.h"

namespace qv {

class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class SceneObject;
class Text;
struct Sprite;

class CloudTransition : public Transition {
 public:
  static constexpr float kOffscreenMargin = 100;
  static constexpr float kBottomStartDrop = 150;
  static constexpr float kCoverTime = 0.6f;
  static constexpr float kUncoverCallTime = 0.17f;
  static constexpr float kHideLength = 0.93f;

  // Set on the template.
  Ref<SceneObject> myTransform;  // full-screen rect; its height is the reference for off-screen
  Ref<Image> whiteImage;
  Ref<CanvasGroup> topPart, bottomPart, coloredPart;
  Ref<CanvasGroup> Loading, tips;
  Ref<SceneObject> LoadingTransform, tipsTransform;
  Ref<Image> icon;
  Ref<Text> title;
  std::vector<std::shared_ptr<const Sprite>> tools;
  std::vector<std::string> desc{"Get a hint letter", "Collect more for next trip"};

  // Recorded when the component is created.
  Sequence tweener;
  Vector2 topOriginalPosition, bottomOriginalPosition, coloredOriginalPosition;
  bool showToolDesc = false;

  void Awake() override;
  void OnDestroy() override;
  void SetState(bool entering, bool showToolDesc) override;
  void Show(Callback onCovered) override;
  void Hide(Callback onUncovering) override;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  float ScreenHeight() const;
  void KillSequence();
};

// Scrolls a cloud texture sideways while the curtain is up.
class CloudMove : public Component {
 public:
  Ref<RawImage> cloudRawImage;
  float speed = 0.01f;  // texture widths per second

  void Update() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
