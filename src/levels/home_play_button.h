#pragma once
// The home page's play button: the target that reward fly-ins land on, its looping attention
// animation (a springy pulse, a twinkling star, a shine sweeping across), and the provider of the
// play-mode button pictures of the home theme.
#include <memory>
#include <vector>

#include "core/player/play_mode.h"
#include "core/time/delay_scheduler.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "levels/home_entries.h"

namespace qv {

class Image;
struct Sprite;
class Transform;

class HomeScenePlayButton : public Component {
 public:
  Ref<SceneObject> target;

  void Awake() override;
  // Where the landing rewards fly to; none while no play button was created.
  static Transform* GetHomeScenePlayButton();
  static void PlayButtonAnim() {}

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  inline static Ref<SceneObject> buttonTransform;
};

class PlayButtonAnim : public Component {
 public:
  static constexpr float kHomeWait = 6;
  static constexpr float kOtherWait = 1;
  static constexpr float kPause = 5;

  Ref<SceneObject> playButton;
  Ref<SceneObject> flashShadow;
  Ref<SceneObject> flashStar;
  bool isHome = true;

  void Start() override;
  void OnDestroy() override;
  bool IsLooping() const { return seq.IsActive(); }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void BuildSequence();
  Ref<Image> shadowImage_;
  float shadowStartX_ = 0;
  Sequence seq;
  TaskHandle wait_;
};

class HomeThemeProvider : public Component {
 public:
  std::vector<PLayModeSpritePair> buttonSprites;

  static HomeThemeProvider* Instance() { return instance_.get(); }
  void Awake() override { instance_ = Ref<HomeThemeProvider>(this); }
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
  }
  std::shared_ptr<const Sprite> GetPlayModeSprite(PlayMode mode) const;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  inline static Ref<HomeThemeProvider> instance_;
};

}  // namespace qv
