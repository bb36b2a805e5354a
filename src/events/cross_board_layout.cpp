/*
 * Turns a crossword level into pooled letter cells and answer slots, and relays two hint events
 * under the names the board uses. SetParent supplies the board, BuildAnswers measures it and fills
 * the grid, and Layout then puts the cells in place. Answer slots refer to the same cells as the
 * grid, so crossing answers share one cell. Recycle returns the cells to the pool; Dispose only
 * ends the listening.
 */
#include "events/cross_board_layout.h"

#include <algorithm>

#include "core/events/event_names.h"
#include "core/player/play_stats_game_type.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "wordplay/answer_slot.h"
#include "wordplay/mono_util.h"

namespace qv {

CrossBoardLayout::CrossBoardLayout(std::shared_ptr<CrossLevelInfo> level)
    : levelInfo_(std::move(level)) {
  const int rows = levelInfo_ ? std::max(0, levelInfo_->numY) : 0;
  const int columns = levelInfo_ ? std::max(0, levelInfo_->numX) : 0;
  cellGrid_.assign(static_cast<size_t>(rows),
                   std::vector<Ref<LetterCell>>(static_cast<size_t>(columns)));
}

CrossBoardLayout::~CrossBoardLayout() { Dispose(); }

// May be called again with another board: then only the reference changes, since listening_ keeps
// the handlers from being added twice.
void CrossBoardLayout::SetParent(RectTransform* board) {
  board_ = Ref<SceneObject>(board ? board->gameObject() : nullptr);
  if (listening_) return;
  listening_ = true;
  auto& d = AppGlobals::EventDispatcher();
  d.AddEventListener(EventNames::HINT_PLAY_ONE,
                     MakeTokenHandler<HintEvent>(
                         this, [this](HintEvent& e) { Relay(e, EventNames::PLAY_NORMAL_HINT); }));
  d.AddEventListener(EventNames::HINT_PLAY_MORE,
                     MakeTokenHandler<HintEvent>(&bigToken_, [this](HintEvent& e) {
                       Relay(e, EventNames::PLAY_BIG_HINT);
                     }));
}

void CrossBoardLayout::Dispose() {
  if (!listening_) return;
  listening_ = false;
  auto& d = AppGlobals::EventDispatcher();
  // The lambdas here are empty, so a handler can be matched only by event name and token; both
  // must stay as in SetParent.
  d.RemoveEventListener(EventNames::HINT_PLAY_ONE,
                        MakeTokenHandler<HintEvent>(this, [](HintEvent&) {}));
  d.RemoveEventListener(EventNames::HINT_PLAY_MORE,
                        MakeTokenHandler<HintEvent>(&bigToken_, [](HintEvent&) {}));
}

void CrossBoardLayout::Relay(HintEvent& e, const char* name) {
  AppGlobals::EventDispatcher().DispatchEventWith(name, e.Value().Item1, 0.f);
}

// Takes the largest square cell that fits both ways, gaps included, up to MAX_CELL_SIZE. A 5 by 5
// grid in 1000 by 1000 gets 1000 / 5.48 = 182.5; a 3 by 3 grid would get 308.6 and is cut to 198.
// x and y are the centre of the top-left cell, measured from the board's top-left corner: about
// 91.2 and -91.2 for the 5 by 5 grid.
void CrossBoardLayout::Metrics(int numX, int numY, float w, float h, float* cell, float* x,
                               float* y) {
  const float columns = static_cast<float>(std::max(1, numX));
  const float rows = static_cast<float>(std::max(1, numY));
  float size = w / (columns + CELL_GAP * (columns - 1));
  const float byHeight = std::min(h / (rows + CELL_GAP * (rows - 1)), MAX_CELL_SIZE);
  if (byHeight < size) size = byHeight;
  *cell = size;
  *x = (w - (1 + CELL_GAP) * size * (columns - 1)) / 2;
  *y = ((1 + CELL_GAP) * size * (rows - 1) - h) / 2;
}

LetterCell* CrossBoardLayout::CellAt(int row, int column) const {
  if (row < 0 || column < 0 || row >= static_cast<int>(cellGrid_.size())) return nullptr;
  const auto& line = cellGrid_[static_cast<size_t>(row)];
  if (column >= static_cast<int>(line.size())) return nullptr;
  return line[static_cast<size_t>(column)].get();
}

// Slots are appended, so Recycle must come before a second build.
void CrossBoardLayout::BuildAnswers() {
  if (!levelInfo_) return;
  SceneObject* board = board_.get();
  RectTransform* rt = board ? RectTransform::Of(*board) : nullptr;
  const float w = rt ? rt->rect().width : 1000;
  const float h = rt ? rt->rect().height : 1000;
  Metrics(levelInfo_->numX, levelInfo_->numY, w, h, &cellSize_, &originX_, &originY_);
  MonoUtil* pools = MonoUtil::instance();
  for (const auto& entry : levelInfo_->answerInfos()) {
    const std::shared_ptr<CrossWordAnswer>& answer = entry.second;
    std::vector<AnswerSlot::CellRef> cells;
    for (int i = 0; i < answer->NumLetters(); ++i) {
      int column = 0, row = 0;
      CrossLevelInfo::CellOf(*answer, i, &column, &row);
      // A letter outside the grid is skipped, so a slot can hold fewer cells than its answer has
      // letters.
      if (row < 0 || column < 0 || row >= static_cast<int>(cellGrid_.size()) ||
          column >= static_cast<int>(cellGrid_[static_cast<size_t>(row)].size())) {
        continue;
      }
      Ref<LetterCell>& slot = cellGrid_[static_cast<size_t>(row)][static_cast<size_t>(column)];
      // The first answer to reach a square sets the cell's letter; a crossing answer reuses the
      // cell unchanged.
      if (!slot.get()) {
        slot = pools && pools->cellPooler ? pools->cellPooler->Get() : Ref<LetterCell>();
        LetterCell* cell = slot.get();
        if (!cell) continue;
        cell->SetInfoByWordLine(answer->letterInfos[static_cast<size_t>(i)], false, false);
        cell->SetGameType(PlayStatsGameType::CrossChallenge);
        cell->SetParentAnswer("");
        cell->object().SetName("Cell" + std::to_string(column) + "_" + std::to_string(row));
        cell->object().SetParent(board, false);
        if (RectTransform* crt = RectTransform::Of(*cell)) {
          // Top-left anchor and centred pivot are what the origin from Metrics and the offsets in
          // Layout count on.
          crt->SetAnchors({0, 1}, {0, 1});
          crt->SetPivot({0.5f, 0.5f});
          crt->SetSizeDelta({cellSize_, cellSize_});
        }
        cell->FitToSize(cellSize_);
        cell->ShowExplainPrice(false);
      }
      if (LetterCell* cell = slot.get()) cells.push_back({Ref<Component>(cell), cell});
    }
    auto answerSlot = std::make_shared<AnswerSlot>();
    answerSlot->SetData(answer, std::move(cells));
    answerSlots_.push_back(std::move(answerSlot));
  }
}

// Relies on the size and origin stored by BuildAnswers. In the 5 by 5 example, row 1, column 2
// lands at about (500, -295.6).
void CrossBoardLayout::Layout() {
  const float pitch = (1 + CELL_GAP) * cellSize_;
  for (size_t l = 0; l < cellGrid_.size(); ++l) {
    for (size_t k = 0; k < cellGrid_[l].size(); ++k) {
      LetterCell* cell = cellGrid_[l][k].get();
      if (!cell) continue;
      if (RectTransform* rt = RectTransform::Of(*cell)) {
        rt->SetAnchoredPosition(
            {originX_ + pitch * static_cast<float>(k), originY_ - pitch * static_cast<float>(l)});
      }
      cell->transform().SetLocalScale({1, 1, 1});
    }
  }
}

void CrossBoardLayout::Recycle() {
  MonoUtil* pools = MonoUtil::instance();
  for (auto& line : cellGrid_) {
    // Going through the grid and not the slots returns a shared cell to the pool once.
    for (Ref<LetterCell>& ref : line) {
      if (LetterCell* cell = ref.get()) {
        cell->Recycle();
        if (pools && pools->cellPooler) pools->cellPooler->Put(ref);
      }
      ref = Ref<LetterCell>();
    }
  }
  answerSlots_.clear();
}

}  // namespace qv
