/*
 * Turns one answer into a row of pooled letter cells laid out left to right. SetInfo stores the
 * answer, then ConfigLine takes the cell size and gap, sizes the row and builds its cells, so the
 * answer has to be set first. The cells are held both here and in the answer slot, and Recycle
 * hands them back to the pool before the row is built again.
 */
#include "wordplay/word_line.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/board_services.h"
#include "wordplay/mono_util.h"

namespace qv {

WordLine* WordLine::BuildTemplate(SceneObject* parent) {
  SceneObject* row = UiKit::Node("WordLine", parent, {100, 100});
  RectTransform* rt = RectTransform::Of(*row);
  // Anchors and pivot both sit at the top left, so a row grows right and down from its position,
  // and the cell offsets below use a negative y.
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  row->SetActive(false);
  return row->AddComponent<WordLine>();
}

void WordLine::SetInfo(std::shared_ptr<AnswerInfo> answer) {
  answerInfo_ = std::move(answer);
  // Stops the previous answer's animation. The cells stay as they are until ConfigLine or
  // BuildLine runs.
  lineSequence.Kill();
  lineSequence = Sequence();
}

float WordLine::LineWidth() const {
  const float n = answerInfo_ ? static_cast<float>(answerInfo_->NumLetters()) : 0;
  if (n <= 0) return 0;
  // There is one gap fewer than there are letters: 5 letters at size 100 and gap 0.1 give 40 + 500
  // = 540.
  return gapCoef_ * cellSize_ * (n - 1) + cellSize_ * n;
}

void WordLine::ConfigLine(float cellSize, float gapCoef) {
  cellSize_ = cellSize;
  gapCoef_ = gapCoef;
  UpdateSize();
  BuildLine();
}

void WordLine::UpdateSize() {
  if (RectTransform* rt = RectTransform::Of(*this)) rt->SetSizeDelta({LineWidth(), cellSize_});
}

std::vector<Vector2> WordLine::CalculateAnchordPositions() const {
  std::vector<Vector2> out;
  const int n = answerInfo_ ? answerInfo_->NumLetters() : 0;
  for (int k = 0; k < n; ++k) {
    // Cell centres measured from the row's top left corner. Size 100 and gap 0.1 give x = 50, 160,
    // 270 and so on, with y = -50.
    out.push_back({cellSize_ * 0.5f + (gapCoef_ * cellSize_ + cellSize_) * static_cast<float>(k),
                   -cellSize_ * 0.5f});
  }
  return out;
}

// Appends to letterCells_ without clearing it, so a row that already has cells needs Recycle
// first.
void WordLine::BuildLine() {
  if (!answerInfo_) return;
  BoardServices& services = BoardServices::Get();
  const bool hasExplanation = services.HasExplain(answerInfo_->word);
  const std::vector<std::string>* explained = services.ExplainedWords();
  const bool bought = explained && std::find(explained->begin(), explained->end(),
                                             answerInfo_->word) != explained->end();
  const std::vector<Vector2> positions = CalculateAnchordPositions();
  MonoUtil* pools = MonoUtil::instance();
  std::vector<AnswerSlot::CellRef> cells;
  const int n = answerInfo_->NumLetters();
  for (int i = 0; i < n; ++i) {
    Ref<LetterCell> ref = pools && pools->cellPooler ? pools->cellPooler->Get() : Ref<LetterCell>();
    LetterCell* cell = ref.get();
    // When the pool yields no cell, this letter is skipped; later letters still take their own
    // positions because those are indexed by letter.
    if (!cell) continue;
    cell->SetInfoByWordLine(answerInfo_->letterInfos[static_cast<size_t>(i)], i == n - 1,
                            hasExplanation);
    cell->SetGameType(mType_);
    cell->SetParentAnswer(answerInfo_->word);
    cell->object().SetName("Cell" + std::to_string(i));
    cell->object().SetParent(gameObject(), false);
    if (RectTransform* rt = RectTransform::Of(*cell)) {
      rt->SetAnchors({0, 1}, {0, 1});
      rt->SetPivot({0.5f, 0.5f});
      rt->SetSizeDelta({cellSize_, cellSize_ * 1.046f});
      rt->SetAnchoredPosition(positions[static_cast<size_t>(i)]);
    }
    cell->FitToSize(cellSize_);
    cell->ShowExplainPrice(!bought);
    letterCells_.push_back(ref);
    cells.push_back({Ref<Component>(cell), cell});
  }
  answer_->SetData(answerInfo_, std::move(cells));
}

void WordLine::Recycle() {
  MonoUtil* pools = MonoUtil::instance();
  for (Ref<LetterCell>& ref : letterCells_) {
    if (LetterCell* cell = ref.get()) {
      // The cell is reset before it goes back to the pool. Without a pool it is only reset and
      // dropped from the list.
      cell->Recycle();
      if (pools && pools->cellPooler) pools->cellPooler->Put(ref);
    }
  }
  letterCells_.clear();
}

bool WordLine::LetterCellsNotShow() const {
  for (const Ref<LetterCell>& ref : letterCells_) {
    if (const LetterCell* c = ref.get(); c && c->IsShown()) return false;
  }
  // A row without cells also counts as not shown.
  return true;
}

void WordLine::Collapse() {
  const float n = static_cast<float>(letterCells_.size());
  const Vector2 at{cellSize_ * 0.5f + n * 0.5f * (gapCoef_ * cellSize_ + cellSize_),
                   -cellSize_ * 0.5f};
  for (const Ref<LetterCell>& ref : letterCells_) {
    if (LetterCell* c = ref.get()) RectTransform::Of(*c)->SetAnchoredPosition(at);
  }
}

void WordLine::SetActive(bool on) {
  if (gameObject()->activeSelf() != on) gameObject()->SetActive(on);
}

Sequence WordLine::PlayAppearAnimation() {
  Sequence s = Sequence::Create();
  LinkTo(s, *this);
  for (size_t k = 0; k < letterCells_.size(); ++k) {
    if (LetterCell* c = letterCells_[k].get()) {
      c->transform().SetLocalScale({0, 0, 1});
      // Starts are staggered by 0.05 s, so 5 cells finish after 0.2 + 0.3 = 0.5 s.
      s.Insert(0.05f * static_cast<float>(k), DOScale(c->transform(), 1, 0.3f));
    }
  }
  lineSequence = s;
  return s;
}

}  // namespace qv
