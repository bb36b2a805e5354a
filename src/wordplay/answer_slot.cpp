/*
 * Runs one answer's reveal, hint and save logic over its cells. SetData comes first: it stores the
 * cells and derives completed from them, and until then IsShown is false. A cell whose owner is
 * gone reads as null, so the loops test each one. ShowAnswer changes the state at once and leaves
 * the animation to a delayed sequence.
 */
#include "wordplay/answer_slot.h"

#include "core/util/random_util.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/util/random.h"
#include "wordplay/board_services.h"
#include "wordplay/ports.h"

namespace qv {

const std::string& AnswerSlot::word() const {
  static const std::string empty;
  return answerInfo ? answerInfo->word : empty;
}

ILetterCell* AnswerSlot::Cell(int i) const {
  if (i < 0 || i >= CellCount()) return nullptr;
  return letterCells_[static_cast<size_t>(i)].get();
}

// A missing cell counts as not shown, while a slot given an empty cell list counts as shown, since
// the loop finds nothing against it.
bool AnswerSlot::IsShown() const {
  if (!hasCells_) return false;
  for (const CellRef& c : letterCells_) {
    ILetterCell* cell = c.get();
    if (!cell || !cell->IsShown()) return false;
  }
  return true;
}

std::vector<int> AnswerSlot::HiddenCells() const {
  std::vector<int> hidden;
  for (int i = 0; i < CellCount(); ++i) {
    ILetterCell* cell = Cell(i);
    if (cell && !cell->IsShown()) hidden.push_back(i);
  }
  return hidden;
}

void AnswerSlot::SetData(std::shared_ptr<AnswerInfo> answer, std::vector<CellRef> cells) {
  answerInfo = std::move(answer);
  letterCells_ = std::move(cells);
  hasCells_ = true;
  completed = IsShown();
}

std::vector<ShowType> AnswerSlot::GetSaveData() const {
  std::vector<ShowType> out;
  for (int i = 0; i < NumLetters(); ++i) {
    ILetterCell* cell = Cell(i);
    // A missing cell still gets an entry, so record i stays the record of letter i.
    out.push_back(cell ? cell->GetSaveData() : ShowType::None);
  }
  return out;
}

void AnswerSlot::TryRestore(const std::vector<ShowType>& records) {
  // Records for a different number of cells are dropped whole, leaving the cells and completed as
  // they were.
  if (static_cast<int>(records.size()) != CellCount()) return;
  for (int i = 0; i < CellCount(); ++i) {
    if (ILetterCell* cell = Cell(i)) cell->TryRestore(records[static_cast<size_t>(i)]);
  }
  completed = IsShown();
}

void AnswerSlot::ShowAnswer(std::function<void()> callback, float delay, Ref<Component> host) {
  completed = true;
  const int n = CellCount();
  for (int i = 0; i < n; ++i) {
    if (ILetterCell* cell = Cell(i)) cell->SetShowAnswer();
  }
  // Spreads the cells over 0.3 s: with 6 cells the step is 0.05, and the last one is handed 0.25.
  const float step = n > 0 ? 0.3f / static_cast<float>(n) : 0;
  // The callback runs later, so it takes its own copy of the cell references and does not touch
  // the slot, which may have new cells or be gone by then.
  std::vector<CellRef> cells = letterCells_;
  Sequence s = Sequence::Create();
  if (Component* h = host.get()) LinkTo(s, *h);
  s.AppendInterval(delay);
  s.AppendCallback([cells, step, callback = std::move(callback)] {
    for (size_t i = 0; i < cells.size(); ++i) {
      if (ILetterCell* cell = cells[i].get()) cell->Animate(step * static_cast<float>(i));
    }
    wordplay::ports().matchAnswerFinished();
    if (callback) callback();
  });
}

int AnswerSlot::PickHintCell(const std::vector<int>& hidden) const {
  if (hidden.empty()) return -1;
  int choices = static_cast<int>(hidden.size());
  // With cells 1, 3 and 4 hidden, choices drops from 3 to 2 and the draw is between 1 and 3; a
  // lone hidden cell is taken as it is.
  if (choices >= 2) {
    ILetterCell* last = Cell(hidden.back());
    if (last && !last->IsShown()) --choices;
  }
  return hidden[static_cast<size_t>(Random::Global().Range(0, choices))];
}

// A plain hint reveals just the chosen cell. A big hint gathers the hidden cells first, then draws
// up to count of them at random, numbered from firstIndex: count 2 and firstIndex 3 give 3 and 4.
void AnswerSlot::ShowHint(bool bigHint, int count, int firstIndex, int total) {
  std::vector<int> hidden = HiddenCells();
  if (hidden.empty()) {
    completed = true;
    return;
  }
  std::vector<int> others;
  const int chosen = PickHintCell(hidden);
  bool revealed = false;
  for (int i : hidden) {
    if (bigHint) {
      others.push_back(i);
      continue;
    }
    if (i == chosen) {
      Cell(i)->ShowHint();
      revealed = true;
      break;
    }
    others.push_back(i);
  }
  if (bigHint) {
    for (int k = 0; k < count && !others.empty(); ++k) {
      const int pos = Random::Global().Range(0, static_cast<int>(others.size()));
      Cell(others[static_cast<size_t>(pos)])->ShowBigHint(firstIndex + k, total);
      // Taking the drawn cell out keeps later rounds from picking it again and ends the loop early
      // when fewer than count are hidden.
      others.erase(others.begin() + pos);
      revealed = true;
    }
  }
  // A big hint with a count of 0 or less has revealed nothing by now, so the first hidden cell
  // gets a plain hint instead.
  if (!revealed) Cell(hidden.front())->ShowHint();
}

void AnswerSlot::ReplaceWord(const std::string& newWord, bool markAnswer) {
  if (!answerInfo) return;
  answerInfo->word = newWord;
  for (size_t i = 0; i < answerInfo->letterInfos.size() && i < newWord.size(); ++i) {
    answerInfo->letterInfos[i].letterChar = newWord[i];
  }
  const bool hasExplanation = BoardServices::Get().HasExplain(newWord);
  for (int i = 0; i < CellCount(); ++i) {
    if (auto* cell = BoardCell(i)) {
      cell->ReplaceInfo(answerInfo->letterInfos[static_cast<size_t>(i)], i == CellCount() - 1,
                        hasExplanation, markAnswer);
      cell->SetParentAnswer(newWord);
    }
  }
}

void AnswerSlot::ShowHammerHint(int index, SceneObject* effect) {
  if (ILetterCell* cell = Cell(index)) cell->ShowHammerHintAnim(effect);
}

bool AnswerSlot::CheckAllShown(Ref<Component> host) {
  // Hints uncover cells without setting completed, so a word finished by hints passes here once;
  // ShowAnswer then sets the flag and the next call returns false.
  if (IsShown() && !completed) {
    ShowAnswer(nullptr, 0, host);
    return true;
  }
  return false;
}

}  // namespace qv
