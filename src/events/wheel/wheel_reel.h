#pragma once
// The reel of the wheel game: a vertical strip of five outcome cells behind a window. Shown, the
// frame slides up, one outcome is drawn, the strip scrolls past at least 20 rows so that it stops
// on that outcome (cells leaving at the bottom are moved to the top and relabelled), the cell
// lights up, the frame slides away and the outcome is announced (WheelGameEvents::SpinResult).
//
// Objects: Canvas/WheelGame/SpinPanel/Frame/Window/Strip/Cell (five, each with Label),
// .../Frame/Lamps/Dot<i>.
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "events/wheel/play_panel.h"
#include "events/wheel/wheel_records.h"

namespace qv {

class CanvasGroup;
class Image;
class RectTransform;
class Text;

class SpinCell : public Component {
 public:
  Ref<Text> spinItemTxt;
  Ref<Image> starImg;
  Ref<Image> lightFrameImg;
  Ref<Image> bgImg;
  Ref<Image> frameImg;
  Ref<Image> specialImg;
  Sequence mainTween;
  SpinItem item;

  void SetItem(const SpinItem& outcome);
  void Preload();
  void InsetCell(SpinCell& other, float spacing) const;
  void AppendCell(SpinCell& other, float spacing) const;
  void Prize();
  RectTransform* rect() const;
  void OnDestroy() override { mainTween.Kill(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

class SpinLightDotsAnimation : public Component {
 public:
  std::vector<Ref<Image>> lightDots;
  TaskHandle animatorCoroutine;
  int step = 0;

  void PlaySpinAnimation();
  void PlayCompleteAnimation();
  void OnDestroy() override { animatorCoroutine.Stop(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Task Chase();
  Task Blink();
};

class GameSpin : public Component {
 public:
  static constexpr int kOutcomes = 9;
  int minSpinCount = 20;
  float spinDuration = 3;
  Ref<SpinLightDotsAnimation> spinAnimation;
  Ref<CanvasGroup> bgLightGroup;
  Ref<Image> bgImg;
  Ref<SceneObject> spinPanel;      // the frame that slides in and out
  Ref<SceneObject> scrollRect;     // the window
  Ref<SceneObject> scrollContent;  // the strip
  Vector2 cellSize{300, 150};
  float spacing = 20;
  int minRowIndex = 0;
  int maxRowIndex = 0;
  int currentMinIndex = -1;
  SpinItem spinResult;
  std::deque<Ref<SpinCell>> cells;  // bottom first
  std::vector<Ref<SpinCell>> cellList;
  bool isComplete = false;
  float targetHeight = 0;
  Sequence spinSeq;

  // Star 1 .. Star 9; also the draw of every hidden letter's score.
  static const std::array<SpinItem, kOutcomes>& spinConfigs();
  // Rows the strip scrolls for outcome index i (0..8).
  static int ScrollRows(int index, int minSpinCount);
  // The label of a cell `a` rows into the recycled strip.
  static const SpinItem& LabelAt(int a);

  void Start() override;
  void OnSpinClickEvent();
  void Reset() { currentMinIndex = -1; }
  void Clear();
  void OnDestroy() override { spinSeq.Kill(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // The strip's anchored y (tests read it).
  float StripY() const;

 private:
  void BuildStrip();
  void UpdateRowsAndRecycle();
  void ComeOver();
  void ShowStrip();
  void OnSpinEvent();
  void OnComplete(bool instant);
  void Gone();
  float rowSize() const { return cellSize.y + spacing; }
};

class SpinPanel : public PlayPanel {
 public:
  Ref<GameSpin> gameSpin;
  using PlayPanel::Show;
  void Show() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
