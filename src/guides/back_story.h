#pragma once
// The back story told after the second level: the young woman of the job titles thanks the
// player and asks for help (BackStoryPrelude), then stands before her office on her first day
// (BackStoryDialog). Each scene types its sentence into a bubble; a tap while she speaks plays the
// rest five times faster, a tap after it moves on. She is a skeletal animation whose four poses
// are pictures of tools/content/gen_back_story.py.
//
// Objects: Dialogs/BackStoryPrelude and Dialogs/BackStoryDialog, each with Woman, SayBubble/Text,
// TapText and the full-screen ContinueButton (the dialog also has Building).
//
// IStoryHost is the host's side of the club's story modes (scene jumps, counters, sound
// switches); StoryHostDefault answers for a host without them.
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

class IStoryHost {
 public:
  virtual ~IStoryHost() = default;
  virtual void GoHome() = 0;
  virtual void GoWordMarket() = 0;
  virtual void GoWordFindError() = 0;
  virtual void GoWordStoryGameScene() = 0;
  virtual int LevelOrder() = 0;
  virtual int Bills() = 0;
  virtual int Energy() = 0;
  virtual void AddBills(int amount, int kind, const std::string& reason) = 0;
  virtual void ReduceBills(int amount, const std::string& reason) = 0;
  virtual void AddEnergy(int amount) = 0;
  virtual void ReduceEnergy(int amount) = 0;
  virtual bool IsBgMusicOn() = 0;
  virtual bool IsSoundOn() = 0;
  virtual void ReportEvent(const std::string& name, const std::string& a, const std::string& b) = 0;
  virtual void ReportRealTimeEvent(const std::string& name, const std::string& a,
                                   const std::string& b) = 0;
  virtual void SendEvent(const std::string& name, const std::string& value) = 0;
  virtual void RecordUserBehavior(const std::string& a, const std::string& b,
                                  const std::string& c) = 0;
};

class StoryHostDefault : public IStoryHost {
 public:
  static constexpr int kBills = 500;
  static IStoryHost& Instance();

  void GoHome() override;
  void GoWordMarket() override;
  void GoWordFindError() override;
  void GoWordStoryGameScene() override;
  int LevelOrder() override { return 0; }
  int Bills() override { return kBills; }
  int Energy() override { return 0; }
  void AddBills(int, int, const std::string&) override {}
  void ReduceBills(int, const std::string&) override {}
  void AddEnergy(int) override {}
  void ReduceEnergy(int) override {}
  bool IsBgMusicOn() override { return true; }
  bool IsSoundOn() override { return true; }
  void ReportEvent(const std::string&, const std::string&, const std::string&) override {}
  void ReportRealTimeEvent(const std::string&, const std::string&, const std::string&) override {}
  void SendEvent(const std::string&, const std::string&) override {}
  void RecordUserBehavior(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace qv
