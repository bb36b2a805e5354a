#pragma once
// Teaches the first swipe. It sits between the wheel and the board for as long as it exists,
// forwarding each finished swipe as the board's "checkAnswer", which lets it filter: on level 1,
// once the opening animation is over (input is held until then), it points at one short answer
// (bubble, lit row, hand demonstration) and passes any other word on as empty, so nothing but the
// taught word can be found; a wrong try replays the hand. Finding that word removes the props.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "guides/guide_object.h"
#include "guides/guide_trigger.h"
#include "wordplay/pan_recognizer.h"

namespace qv {

class WordLine;
using GuideProgressEvent = AppEvent<GuideTriggerStage>;

// The board's side of the tutorial, kept apart from the wheel's headers.
namespace first_level_board {
// The shortest answer not shown yet, or empty; none without a board.
std::optional<std::string> GuideWord();
// The board row showing exactly that word, if any.
Ref<WordLine> RowOf(const std::string& word);
SceneObject* RowObject(const Ref<WordLine>& row);
void Highlight(const Ref<WordLine>& row, bool on);
}  // namespace first_level_board

class FirstLevelGuide : public GuideObject {
 public:
  static constexpr const char* kGroupKey = "first_level";
  static constexpr const char* kMessage = "Swipe to get the word <color=#67cc15>{0}</color>.";
  static constexpr const char* kSortingLayer = "Letters";
  static constexpr int kSortingOrder = -10;
  static constexpr float kReplayDelay = 0.1f;

  // Set while the guide waits for its word; every other swipe is blanked.
  std::optional<std::string> guideWord;
  Ref<WordLine> guideLine;

  std::string GroupKey() const override { return kGroupKey; }
  void Awake() override;
  void OnDestroy() override;
  void DoAction() override;
  void OnOperationEnded(SwipeWordEvent& event);
  void OnGuideProgress(GuideProgressEvent& event);
  static std::string Message(const std::string& word);
  static std::string WheelGuideWord();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  static void Relay(const std::string& word, const std::vector<int>& positions);
  static void ShowHint(const std::string& word, float delay);
  void SetRowHighlight(bool on);
  // Takes the bubble, the lit row, the lifted objects and the hand down.
  void TakeDown();
};

}  // namespace qv
