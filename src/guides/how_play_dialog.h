#pragma once
// How to play: two pages, each with a looping demonstration on a small letter wheel. On the first
// a finger swipes a word, the line follows it, the word builds up above the wheel and its answer
// row pops in with a tick; on the second the finger finds a word, then a wrong one (a shaking
// cross), then another. The arrows (and the keys 2 and 3) turn the pages.
//
// Objects: Dialogs/HowPlayDialog with View/Pages/Content/Page0 and Page1 (each Wheel with
// Circle<i>, Preview with Letter<i>, Answers with Tile<i>), View/LeftButton, View/RightButton,
// View/Dots/Dot<i>, View/Finger and View/CloseButton.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class Button;
class CanvasGroup;
class Image;
class LineDrawerInDialog;
class RectTransform;
class SceneObject;
class Text;

// Slides a strip of pages side by side.
class HowPlay_PageTurningAnim : public Component {
 public:
  static constexpr int kDefaultCellSize = 860;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr int pageCount = 2;

  TransformRef<RectTransform> content;
  Ref<Button> leftButton, rightButton;
  int cellSize = 0;
  int CurIndex = 0;
  Sequence _sequence;

  bool OnLeftButtonClicked(std::function<void()> callback);
  bool OnRightButtonClicked(std::function<void()> callback);
  void MoveToPage(int page, std::function<void()> callback);
  void ChangeDots(int index) { CurIndex = index; }
  // Where the strip stands for a page.
  static float PageX(int page, int cellSize);

  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class HowPlayAnswer : public Component {
 public:
  Ref<SceneObject> part_1, part_2;
  void PlayParticle();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class HowPlayDialog : public DialogBaseT<DialogContextBase> {
 public:
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kMinPointGap = 0.2f;  // world units
  static constexpr float kStraightDegrees = 10;
  static constexpr int kSmoothSamples = 8;

  Ref<Button> closeButton, _leftBtn, _rightBtn;
  Ref<HowPlay_PageTurningAnim> _pageTurningAnim;
  Ref<LineDrawerInDialog> _lineDrawer;
  Ref<Image> fingerPoint;
  std::vector<Ref<Image>> lightDots;
  std::vector<std::string> previewBgSprites;
  std::vector<std::string> answerBgSprite;
  Ref<SceneObject> HorAnsweContainer;
  std::vector<Ref<Image>> HorAnswerImgs;
  std::vector<Ref<Image>> swipeLetterbgs;
  Ref<Image> previewBg;
  std::vector<Ref<Text>> previewLetters;
  std::vector<Ref<Image>> pageTwoAnswerImgs;
  std::vector<Ref<Image>> pageTwoswipeLetterbgs;
  Ref<Image> pageTwoPreviewBg;
  std::vector<Ref<Text>> pageTwoPreviewLetters;
  Ref<Image> error, correct;
  Ref<CanvasGroup> pan_1, pan_2;
  std::vector<Vector3> linePoints;
  bool canDrawLine = false;
  Sequence pageOneSequence, pageTwoSequence;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void Update() override;

  void PreviousPage();
  void NextPage();
  int CurrentPage() const;
  // The line's points after the finger reached `point`.
  static void AddLinePoint(std::vector<Vector3>& points, Vector3 point);

  static void RegisterTemplate();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void RefreshIndicators();
  void AfterTurn();
  void ResetPreviews();
  void HideCircles();
  void KillDemos();
  void StopLine();
  void StartLine();
  void DoPageOneAnim();
  void DoPageTwoAnim();
  void PopTiles(const std::vector<Ref<Image>>& tiles, const std::vector<int>& which);
  void FillTick();
  void Layout(std::vector<Ref<Text>>& letters);
  void FingerStep(Sequence& seq, const std::vector<Ref<Image>>& circles, int i,
                  std::vector<Ref<Text>>& letters, int letter);
};

}  // namespace qv
