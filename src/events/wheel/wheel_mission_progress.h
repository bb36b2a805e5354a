#pragma once
// The wheel mission's progress bar: a fill that grows with the games counted, a separator per
// single count, and one reward box per stage. A reached stage's box can be tapped to claim its
// reward once; an unreached or claimed one says what it takes.
//
// Objects (under the bar's parent): MissionProgress/Goal ("Wins: 3/10"), MissionProgress/Track/
// Fill, MissionProgress/Track/Line<j>, MissionProgress/Node<i> (from 1) with Box, Mark and Glow.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class WheelMission;

class WheelMissionNode : public Component {
 public:
  TransformRef<RectTransform> rectTransform;
  Ref<Image> boxImg;
  Ref<Image> markImg;
  Ref<SceneObject> particle;
  std::shared_ptr<WheelMission> mission;
  int stage = 0;
  std::function<void()> onClickEvent;
  bool isCanClaim = false;

  void Setup(int stage, std::shared_ptr<WheelMission> mission);
  void Setup(float x);
  void SetClickEvent(std::function<void()> action) { onClickEvent = std::move(action); }
  void OnClickEvent();
  void ShowRewardAnim(std::function<void()> onComplete);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class WheelMissionProgress : public Component {
 public:
  static constexpr int kMaxStages = 6;
  static constexpr int kMaxLines = 30;

  TransformRef<RectTransform> maskPro;
  Ref<Text> missionGoalTxt;
  std::vector<Ref<WheelMissionNode>> collectNodes;
  std::vector<TransformRef<RectTransform>> lines;
  float minSize = 0;
  float maxSize = 0;
  std::shared_ptr<WheelMission> mission;

  // A bar `width` wide under `parent`, its object named "MissionProgress".
  static WheelMissionProgress* Build(SceneObject* parent, float width);

  void Init(std::shared_ptr<WheelMission> mission, bool showLastGain);
  // Animates to the mission's progress; onComplete(true) when a stage was reached exactly.
  void Refresh(std::function<void(bool)> onComplete, std::function<void()> unused = nullptr);
  Sequence RefreshProgress(float value, bool instant, std::function<void()> onComplete);
  // Claims on tap: a reached, unclaimed stage pays its reward and shows its mark.
  void EnableClaims();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void ShowGoal(int value);
  Sequence fill_;
};

}  // namespace qv
