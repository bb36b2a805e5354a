#pragma once
// One answer of the board together with the cells that display it. Everything the board does to
// an answer (ask, reveal, hint, save, restore) goes through its slot, so a row's layout can change
// without the board noticing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "wordplay/answer_info.h"
#include "wordplay/letter_cell.h"

namespace qv {

class SceneObject;

class AnswerSlot {
 public:
  // The cells are components of the scene; a cell destroyed with its scene drops out.
  struct CellRef {
    Ref<Component> owner;
    ILetterCell* cell = nullptr;
    ILetterCell* get() const { return owner.alive() ? cell : nullptr; }
  };

  virtual ~AnswerSlot() = default;

  std::shared_ptr<AnswerInfo> answerInfo;
  bool completed = false;

  int NumLetters() const { return answerInfo ? answerInfo->NumLetters() : 0; }
  const std::string& word() const;
  int CellCount() const { return static_cast<int>(letterCells_.size()); }
  ILetterCell* Cell(int i) const;
  // Cells as LetterCell, where they are.
  LetterCell* BoardCell(int i) const { return dynamic_cast<LetterCell*>(Cell(i)); }

  bool IsShown() const;
  virtual bool IsHard() const { return false; }
  virtual void SetData(std::shared_ptr<AnswerInfo> answer, std::vector<CellRef> cells);
  virtual std::vector<ShowType> GetSaveData() const;
  virtual void TryRestore(const std::vector<ShowType>& records);
  virtual void ShowAnswer(std::function<void()> callback, float delay, Ref<Component> host);
  virtual void ShowHint(bool bigHint, int count, int firstIndex, int total);
  void ReplaceWord(const std::string& newWord, bool markAnswer);
  void ShowHammerHint(int index, SceneObject* effect);
  bool CheckAllShown(Ref<Component> host);
  bool IsAllShown() const { return IsShown(); }
  // A random hidden cell; the last of two or more is never chosen when it is hidden.
  int PickHintCell(const std::vector<int>& hidden) const;
  std::vector<int> HiddenCells() const;

 private:
  std::vector<CellRef> letterCells_;
  bool hasCells_ = false;
};

}  // namespace qv
