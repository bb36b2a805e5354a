#pragma once
// Reads a swipe on the letter wheel. It lives on the wheel's object, receives the presses of the
// wheel area and, each frame the finger is down, grows or shrinks the chain of picked boxes
// (moving back onto the previous box un-picks the last one), keeps the line under the finger and
// plays one note higher per box. Lifting the finger ends the word: the request and the reply
// ("requestEndOperation", "operationEnded") both carry the word and its wheel positions, so the
// board and the guides see the same thing. In hammer mode a tap picks a target box instead.
//
// Positions are indexes into the box list the wheel hands over; the wheel turns them into letters.
// Distances are world units (100 canvas units each); the finger is carried into world space on the
// plane of the wheel's canvas.
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/ui/event_handlers.h"
#include "engine/util/math_types.h"

namespace qv {

class LetterBox;
class Text;

// The payload of every swipe event: the word, then where each of its letters sits on the wheel.
using SwipeWordEvent = AppEvent<std::string, std::vector<int>>;

struct TapTracker {
  int index = 0;
  int count = 0;
};

class PanRecognizer : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr float kTouchRadius = 1.2f;
  static constexpr float kPointerDepth = 90;
  static constexpr float kTipReturnDelay = 0.3f;
  static constexpr int kSmoothSamples = 8;
  static constexpr const char* kUselessTipFormat = "Useless letters: {0}";
  static constexpr const char* kSwipeTip = "Please swipe the letters!";

  bool IgnoreDialog = false;
  Ref<Text> OobstructLettersTip;
  std::vector<int> CurrentIndexes;
  std::vector<Ref<LetterBox>> boxes;
  std::vector<Vector3> linePoints;
  Vector3 pointerPosition;
  bool IsShuffling = false;
  bool IsHammerSelecting = false;
  bool IsCurrentHammerHintOver = true;
  bool IsGetSmoothPoints = true;
  float touchRadius = kTouchRadius;
  bool isSwiping = false;
  TapTracker tapTracker;
  int maxSelectedCount = 0;
  bool showUselessTip = false;
  bool isEnabled = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  virtual void Initialize();
  virtual void Deinitialize();

  void ResetMe();
  void SetLetterBoxes(std::vector<Ref<LetterBox>> list) { boxes = std::move(list); }
  void SetObstructLettersNum(int n);
  void HideOobstructLettersTipText();
  // A tap landing on this object: the letter box it belongs to when the object (or the box it
  // sits in) carries the box tag, else none.
  static LetterBox* LetterBoxUnder(SceneObject* hit);
  // A dialog on top that the swipes must not go under.
  bool DialogHoldsInput() const;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

 private:
  void FrameStep();
  void Cancel();
  int NearestBox() const;
  bool IsSelected(int position) const;
  bool IsUsable(int position) const;
  Vector3 BoxPosition(int position) const;
  void AddLetter(int position);
  void TakeBack();
  void DrawLine();

  void OnRecognizeStateChanged(AppEvent<bool>& event);
  void OnRequestCancel(AppEventBase& event);
  void OnRequestEnd(SwipeWordEvent& event);
  void OnGameStops(AppEvent<int>& event);

  int pointer_id_ = -1;
  TaskHandle tip_task_;
};

}  // namespace qv
