#pragma once
// The constellation event's map, the home layer of the "Constellation" scene: the pages of the
// three constellations, the play button with the level's time limit, the hearts, the event's
// time left and the piggy bank. Play spends nothing by itself: without a heart it opens the
// refill dialog, otherwise it cross-fades to the level view. After a won level it takes the
// screen back and plays the award: the stars grow, fly onto the next unlit nodes, coins drop into
// the pig, and a completed constellation gets its unlocked dialog.
//
// Objects (root Canvas/ConstellationHome):
//   TopBar/BackButton, TopBar/HowToPlayButton, TopBar/LeftTime ("Ends in: hh:mm:ss")
//   Hearts (Button, Count, Time: "mm:ss" to the next heart, empty when full)
//   Map (the pages), ButtonGroup/PlayButton (label "PLAY" or "DONE"), ButtonGroup/Clock/Text
//   ("60s") Stars/Star<0..2> (the award stars), PigBank
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "events/constellation/constellation_scene.h"

namespace qv {

class Button;
class CanvasGroup;
class ConstellationSceneContext;
class HomeBackground;
class Image;
class PigBank;
class RectTransform;
class SceneObject;
class Text;

// The hearts on the map: the count, the time to the next heart, a tap for the refill.
class ConstellationEnergyGroup : public Component {
 public:
  Ref<Text> energyTime;
  Ref<Text> energyCount;
  Ref<Button> button;
  float timeCount = 0;
  std::string mTag;

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void OnClick();
  void SetLogTag(std::string tag) { mTag = std::move(tag); }
  void RefreshEnergy();
  void OnEnergyCountChange(AppEvent<int>& event);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  bool listening_ = false;
};

class ConstellationHome : public Component {
 public:
  Ref<HomeBackground> background;
  ConstellationMapPanel constellationPanel;
  ConstellationLevelLayer constellationController;
  Ref<SceneObject> buttonGroup;
  Ref<Text> buttonTxt;
  Ref<SceneObject> buttonClock;
  Ref<Text> leftTimeTxt;
  Ref<Text> clockTxt;
  std::vector<Ref<Image>> stars;
  Ref<CanvasGroup> homeCanvasGroup;
  Ref<CanvasGroup> gameCanvasGroup;
  Ref<PigBank> pigBank;
  Ref<SceneObject> startPoint;
  std::shared_ptr<ConstellationSceneContext> constellationContext;
  std::map<const Image*, Vector2> addStarPos;
  Vector3 originButtonGroupScale{1, 1, 1};
  bool isPlaying = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetSelfContext(std::shared_ptr<ConstellationSceneContext> context);
  void Show();
  void OnPlayClick();
  void OnBackClick();
  void OnClickHowToPlay();
  // The award of a won level (the stars are already added to the event).
  void AddStar(int count);
  // Back from a lost level: the map fades in again, no award.
  void BackFromLevel();
  void CheckFinishStatus();
  void UpdateClockText(int seconds);
  void OnDurationTick(int seconds);

  void SetMap(SceneObject* map) { map_ = Ref<SceneObject>(map); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void InitView();
  void InitStar();
  void RefreshStarPos();
  void ListenDuration();
  void ShowHome();
  void RestoreButtonGroup();
  void CheckComplete();
  bool IsOutOfHearts() const;
  void DoPlayClick();
  void OnEnter();
  void ShowFallbackMap();

  Sequence sequence_;
  Ref<SceneObject> map_;
  int shownStage_ = 0;
  std::map<const Image*, Vector2> restPos_;
};

}  // namespace qv
