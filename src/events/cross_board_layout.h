#pragma once
// Lays a crossword-grid level out on the answer board: one cell per grid square an answer passes,
// shared by the answers that cross there, the whole grid fitted and centred in the board. The
// board (hints, combos, level end) works on the answer slots this builds, as on the main board.
//
// Cells are named "Cell<column>_<row>" under the board object; their letter shows in
// "Cell<column>_<row>/Frame/Letter" once revealed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "events/cross_level_info.h"
#include "wordplay/display_zone_layout.h"
#include "wordplay/letter_cell.h"

namespace qv {

class RectTransform;
class SceneObject;

class CrossBoardLayout : public IDisplayZoneLayout<CrossWordAnswer> {
 public:
  static constexpr float MAX_CELL_SIZE = 198;
  static constexpr float CELL_GAP = 0.12f;

  explicit CrossBoardLayout(std::shared_ptr<CrossLevelInfo> level);
  ~CrossBoardLayout() override;

  void SetParent(RectTransform* board) override;
  void Dispose() override;
  void BuildAnswers() override;
  void Layout() override;
  void Recycle() override;
  std::vector<std::shared_ptr<AnswerSlot>> GetAnswers() const override { return answerSlots_; }
  std::shared_ptr<LevelInfo<CrossWordAnswer>> GetLevelInfo() const override { return levelInfo_; }
  void PlayAppearAnimation(std::function<void()> done) override {
    if (done) done();
  }
  void PlayJackpotAppearAnimation(std::function<void()> done) override {
    if (done) done();
  }
  float MoveAnim(const std::string& /*word*/) override { return 0; }

  float cellSize() const { return cellSize_; }
  float originX() const { return originX_; }
  float originY() const { return originY_; }
  // The cell at [row, column], or null where no answer passes.
  LetterCell* CellAt(int row, int column) const;
  // The cell metrics for a grid in a board of width w and height h.
  static void Metrics(int numX, int numY, float w, float h, float* cell, float* x, float* y);

 private:
  using HintEvent = AppEvent<SceneObject*, std::string>;
  void Relay(HintEvent& e, const char* name);

  std::shared_ptr<CrossLevelInfo> levelInfo_;
  Ref<SceneObject> board_;
  float cellSize_ = MAX_CELL_SIZE, originX_ = 0, originY_ = 0;
  std::vector<std::vector<Ref<LetterCell>>> cellGrid_;
  std::vector<std::shared_ptr<AnswerSlot>> answerSlots_;
  bool listening_ = false;
  char bigToken_ = 0;
};

}  // namespace qv
