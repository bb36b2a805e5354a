#pragma once
// The default scene-change curtain: cloud banks slide in from above and below over a white flash,
// with a loading indicator and a tip (an item picture and a line of text) in the middle; when the
// next scene is ready the clouds drift apart and fade, and the curtain destroys itself.
//
// Timeline of Show (seconds): coloured clouds fade in 0-0.27 and drop in 0-0.43, top clouds fade
// in 0-0.2 and drop in 0-0.33, "wind_in" at 0.067, white flash 0.27-0.54, bottom clouds appear at
// 0.37 and rise 0.37-0.5, loading and tip grow 0.4-0.55, onCovered at 0.6.
// Timeline of Hide: coloured clouds fade 0-0.89 and grow to 2 over 0-0.9, loading and tip fade
// 0-0.27, white fades 0-0.13, "wind_out" at 0.067, top and bottom clouds fade to 0.8 over 0.13-0.53
// and leave the screen over 0.13-0.93, onUncovering at 0.17, destroyed at 0.93.
#include <memory>
#include <string>
#include <vector>

#include "engine/util/math_types.h"
#include "engine/scene/ref.h"
#include "ui/transitions/transition_base.h"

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
