#pragma once
// One player's place on the battle match screen: searching dots while it waits, then the
// player's head and name. A head that is slow to come shows the default picture after 6 s.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/tween/tween_sequence.h"

namespace qv {

class CanvasGroup;
class Image;
class MatchPlayerInfo;
class RawImage;
class SceneObject;
class Text;
class Texture;

class MatchItem : public Component {
 public:
  static constexpr float kHeadTimeoutSeconds = 6;

  Ref<CanvasGroup> canvasGroup;
  Ref<Text> nameTxt;
  Ref<SceneObject> loadingGroup;
  Ref<RawImage> headImg;
  std::vector<Ref<Image>> matchDots;
  // The picture of a player without one, or whose picture is late or failed.
  std::shared_ptr<Texture> defaultIm2;
  Sequence matchTween;
  std::shared_ptr<MatchPlayerInfo> matchInfo;
  bool headCallBacked = false;

  // Shows the player's head; callback(ok) runs once, when the head has settled.
  void SetupHead(std::shared_ptr<MatchPlayerInfo> info, std::function<void(bool)> callback);
  // The wait is over: no more searching, the name shows.
  void ReadyPlay();
  // Fades in and starts the searching dots.
  void Show();

  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void PlaySearchAnimation();
  void ShowHead(std::shared_ptr<Texture> texture);
  TaskHandle headTimer;
};

}  // namespace qv
