#pragma once
// The tooth game's first-play guide: a tilting phone until the player tilts the device far enough
// sideways (listening only after 2 s), then a tapping hand; the first tap on the board ends it for
// good.
//
// Paths: Canvas/Tooth/ToothGuide (shown while the guide runs) with Picture/Phone, Picture/Hand
// and Desc (the instruction as `text`).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/delay_scheduler.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "guides/guide_step_state.h"

namespace qv {

class FrameTimer;
class Image;
class Text;

class ToothLevelGuide : public Component {
 public:
  static constexpr const char* kDoneKey = "is_guide_ToothLevelGuide_done";
  static constexpr float kListenAfter = 2;
  static constexpr float kTiltNeeded = 0.2f;
  static constexpr float kTapsAfter = 0.5f;

  Ref<SceneObject> content;
  Ref<Image> phoneImage;
  std::vector<std::string> phoneSprites;
  // The phone leans with each frame (degrees, one per frame).
  std::vector<float> phoneAngles;
  Ref<Image> handImage;
  std::vector<std::string> handSprites;
  Ref<Text> descText;
  Ref<FrameTimer> timer;
  Ref<Image> animImage;
  std::vector<std::string> sprites;
  int currentIndex = 0;
  bool canUpdate = false;
  std::optional<GuideStepState> guideContext;

  static ToothLevelGuide* instance();

  void Show(GuideStepState step);
  void Done();
  static bool IsDone();
  bool IsShowing() const;
  static void SetDone(bool value);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnShow(GuideStepState step);
  void OnFrame(float interval);
  void ShowFrame(int index);
  void Later(float seconds, DelayScheduler::Action action);
  void CancelPending();
  std::vector<TaskHandle> pending_;
  bool hooked_ = false;
};

}  // namespace qv
