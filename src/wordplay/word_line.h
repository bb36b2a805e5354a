#pragma once
// One answer row of the board: a run of letter cells taken from the cell pool, and the row's
// answer slot. Rows are pooled; a row given another answer rebuilds its cells.
#include <memory>
#include <vector>

#include "core/player/play_stats_game_type.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "wordplay/answer_info.h"
#include "wordplay/answer_slot.h"
#include "wordplay/letter_cell.h"

namespace qv {

class SceneObject;

class WordLine : public Component {
 public:
  // A row template under `parent`, switched off.
  static WordLine* BuildTemplate(SceneObject* parent);

  WordLine() : answer_(std::make_shared<AnswerSlot>()) {}
  WordLine(const WordLine& other) : Component(other), answer_(std::make_shared<AnswerSlot>()) {}

  void SetInfo(std::shared_ptr<AnswerInfo> answer);
  void SetGameType(PlayStatsGameType type) { mType_ = type; }
  void ConfigLine(float cellSize, float gapCoef);
  void UpdateSize();
  void BuildLine();
  std::vector<Vector2> CalculateAnchordPositions() const;
  void Recycle();
  void Dispose() {}
  bool LetterCellsNotShow() const;
  void Collapse();
  void SetActive(bool on);
  Sequence PlayAppearAnimation();

  float LineWidth() const;
  float cellSize() const { return cellSize_; }
  float gapCoef() const { return gapCoef_; }
  const std::shared_ptr<AnswerSlot>& answer() const { return answer_; }
  const std::shared_ptr<AnswerInfo>& answerInfo() const { return answerInfo_; }
  const std::vector<Ref<LetterCell>>& letterCells() const { return letterCells_; }
  Sequence lineSequence;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  std::vector<Ref<LetterCell>> letterCells_;
  float gapCoef_ = 0;
  float cellSize_ = 0;
  std::shared_ptr<AnswerSlot> answer_;
  std::shared_ptr<AnswerInfo> answerInfo_;
  PlayStatsGameType mType_ = PlayStatsGameType::Main;
};

}  // namespace qv
