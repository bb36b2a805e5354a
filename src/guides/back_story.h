#pragma once
// The back story told after the second level: the young woman of the job titles thanks the
// player and asks for help (BackStoryPrelude), then stands before her office on her first day
// (BackStoryDialog). Each scene types its sentence into a bubble; a tap while she speaks plays the
// rest five times faster, a tap after it moves on. She is a skeletal animation whose four poses
// are pictures of tools/content/gen_back_story.py.
//
// Objects: Dialogs/BackStoryPrelude and Dialogs/BackStoryDialog, each with Woman, SayBubble/Text,
// TapText and the full-screen ContinueButton (the dialog also has Building).
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_events.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class Button;
class RectTransform;
class SceneObject;
class SkeletonGraphic;
class Text;

// The woman's skeleton: its animations "1".."4" each show one pose.
struct BackStoryWoman {
  static constexpr const char* kSkeleton = "back_story_woman";
  static constexpr const char* kPosePrefix = "Sprites/BackStory/woman_";
  static void RegisterData();
  // Keeps the pose picture (the graphic's child "Pose") on the playing animation.
  static void FollowPoses(SkeletonGraphic& woman);
};

class BackStoryPrelude : public DialogBaseT<BackStoryPreludeContext> {
 public:
  static constexpr const char* kText = "Great! You have learned how to play. Now I need your help.";
  static constexpr float kWomanX = 441;
  static constexpr float kSpeedUp = 5;
  static constexpr float kTypeSeconds = 3;

  Ref<SkeletonGraphic> woman;
  TransformRef<RectTransform> womanRect;
  TransformRef<RectTransform> sayBubble;
  Ref<Text> sayText;
  Ref<Button> continueButton;
  Ref<Text> tapText;
  Sequence sequence;
  Sequence fadeSequence;
  bool isSayEnd = false;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  Sequence GetShowAnimation() override;
  Sequence GetHideAnimation() override { return Sequence(); }
  void Dispose() override;
  void OnContinueClicked();

  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void Show();
};

class BackStoryDialog : public DialogBaseT<DialogContextBase> {
 public:
  static constexpr const char* kText =
      "Today is my first day! Collect stars to help me get promoted faster.";
  static constexpr float kBuildingY = 2220;

  TransformRef<RectTransform> building;
  Ref<SkeletonGraphic> woman;
  TransformRef<RectTransform> sayBubble;
  Ref<Text> sayText;
  Ref<Button> continueButton;
  Ref<Text> tapText;
  Sequence sequence;
  Sequence fadeSequence;
  bool isSayEnd = false;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  Sequence GetShowAnimation() override { return Sequence(); }
  void ShowAnim();
  void OnContinueClicked();

  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
