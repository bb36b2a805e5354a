#pragma once
// The wheel game's phrase on a grid of 4 rows of 15 letter cells. The panel lays a level out
// (the block centred on its longest line, a fifth of the letters and all punctuation shown, every
// hidden letter with its own star score from 1 to 9), routes the typed letters to the current
// input operator, checks a finished solve and a hint that completes the phrase, and lights its red
// lamps after a wrong solve.
//
// Objects: Canvas/WheelGame/GamePanel/Guide (the category), .../Grid/Cell<i> (i = row * 15 +
// column) with Letter (the shown or typed letter, empty while hidden) and Score (the star score of
// a hidden cell), .../Lamps/Lamp<i>.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"

namespace qv {

class Image;
class InputOperator;
class Text;
class WheelLevelInfo;

enum class LetterGridStatus { DISABLE = 0, EMPTY = 1, FILL = 2, FINISH = 3, PRE_FINISH = 4 };
enum class KeyboardMode { Empty = 0, Normal = 1, Solve = 2 };

class LetterItem : public Component {
 public:
  Ref<SceneObject> letterBg;
  Ref<Text> letterTxt;
  Ref<Text> scoreTxt;
  std::vector<Ref<Image>> covers;  // 0 disabled, 1 normal, 2 cursor
  int GridId = 0;
  std::string Answer;
  int Score = 0;
  std::string FillLetter;
  LetterGridStatus status = LetterGridStatus::DISABLE;
  bool isCursor = false;
  Sequence cursorSeq;
  int selectCover = -1;

  void Awake() override;
  void OnDestroy() override;
  void Init(int gridId);
  void SelectCover(int index);
  void ChangeStatus(LetterGridStatus s, const std::string& letter = "");
  bool CheckAnswer() const;
  void SetAnswer(const std::string& letter, bool shown);
  void ShowAnswer(bool animated, int order, std::function<void()> onComplete, bool fast);
  void ShowCursor();
  void ShowCursor(int gridId);
  void CloseCursor();
  std::pair<int, int> PosVector() const { return {GridId % 15, GridId / 15}; }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

 private:
  uint64_t showCursorId_ = 0;
  uint64_t closeCursorId_ = 0;
  Sequence reveal_;
};

class GamePanel : public Component {
 public:
  static constexpr int GRID_LETTER = 13;
  static constexpr int GRID_WIDTH = 15;
  static constexpr int GRID_HEIGHT = 4;

  Ref<SceneObject> guideRect;
  Ref<SceneObject> guideMask;
  Ref<Text> guideTxt;
  std::vector<Ref<LetterItem>> _letterItems;
  std::vector<Ref<Image>> redLights;
  std::map<int, std::vector<Ref<LetterItem>>> LetterDic;
  std::shared_ptr<WheelLevelInfo> wheelLevelInfo;
  KeyboardMode inputMode = KeyboardMode::Empty;
  std::shared_ptr<InputOperator> inputOperator;
  Vector2 oriGuideMaskSize;

  // Column of every line's first cell: the block centred on its longest line.
  static int ColumnOffset(const std::map<int, std::optional<std::string>>& lines);
  // Letters shown at the start: a fifth of them, to the nearest whole number.
  static int RevealCount(int letters);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void SetMode(KeyboardMode mode);
  void NextRound() { SetMode(KeyboardMode::Normal); }
  int GetEmptyCount() const;
  void Cancel();
  void SetLevelInfo(std::shared_ptr<WheelLevelInfo> level, std::function<void()> onComplete);
  void CheckAnswer();
  void CheckGuessHintWin();
  void ShowRedLight(bool animated, float duration);
  void HideRedLight();
  std::vector<LetterItem*> Cells() const;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  bool AllRight() const;
  void FinishWithStars();
  uint64_t normalId_ = 0, vowelId_ = 0, deleteId_ = 0;
  Sequence layout_;
};

}  // namespace qv
