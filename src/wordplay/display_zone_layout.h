#pragma once
// The answer board's view of the layout that builds and places its rows, over the answer type.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wordplay/answer_slot.h"
#include "wordplay/level_info.h"

namespace qv {

class RectTransform;

template <class T>
class IDisplayZoneLayout {
 public:
  virtual ~IDisplayZoneLayout() = default;
  virtual void SetParent(RectTransform* board) = 0;
  virtual void Dispose() = 0;
  virtual void BuildAnswers() = 0;
  virtual void Layout() = 0;
  virtual void Recycle() = 0;
  virtual std::vector<std::shared_ptr<AnswerSlot>> GetAnswers() const = 0;
  virtual std::shared_ptr<LevelInfo<T>> GetLevelInfo() const = 0;
  virtual void PlayAppearAnimation(std::function<void()> done) = 0;
  virtual void PlayJackpotAppearAnimation(std::function<void()> done) = 0;
  // Turns the board to the word's page; the seconds that takes (0 on a one-page board).
  virtual float MoveAnim(const std::string& word) = 0;
  // The crossword layouts of the events answer false.
  virtual bool IsPagedLayout() const { return false; }
};

struct PageLayoutInfo {
  int pageNo = 0;
  int startWordIdx = 0;
  int wordCount = 0;
  int lineCount = 0;
  int columnCount = 1;
  int maxLetterCountPerLine = 0;
  float startFromX = 0;
};

}  // namespace qv
