#pragma once
// Lets the player flip the board's pages by a horizontal swipe or the two arrow buttons, and
// shows "{current} / {count}".
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/util/math_types.h"

namespace qv {

class Button;
class RectTransform;
class Text;

enum class PageTurnDirection { None = 0, Left = 1, Right = 2 };

class PageTurningAnim : public Component {
 public:
  static constexpr float kPageStride = 920;
  static constexpr float kPageTime = 0.3f;
  // Swipes no longer than this (in projected units) turn nothing.
  static constexpr float kMinSwipe = 20000;

  Ref<SceneObject> content;
  Ref<Button> leftButton;
  Ref<Button> rightButton;
  Ref<Text> pageText;
  PageTurnDirection direction = PageTurnDirection::None;
  int CurIndex = 0;
  float startPointX = 0;
  float endPointX = 0;
  int pageCount = 1;
  float heightUpShifting = 0;
  float heightDownShifting = 0;

  void ShowDots(int count);
  void ChangeDots(int index);
  void OnLeftButtonClicked();
  void OnRightButtonClicked();
  // Turns by the swipe from startPointX to endPointX.
  void TurnPage();
  void UpdateButtons();
  // The projected x of a raw pixel position, as the swipe measures it.
  static float Project(float pixelX);
  // The turn a swipe between two projected x values asks for.
  static PageTurnDirection DirectionOf(float startX, float endX);

  void Start() override;
  void Update() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void SlideTo(int index);
  bool tracking_ = false;
};

}  // namespace qv
