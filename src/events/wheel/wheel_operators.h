#pragma once
// What the player's letters do to the puzzle. In the guess mode a letter is a guessed consonant
// or a bought vowel: every hidden cell holding it is revealed (a consonant pays the cells' star
// scores). In the solve mode each letter fills the next hidden cell, the delete key takes the
// last one back, and the solve button shows once every hidden cell holds a letter. Also the
// small play panels: the hint panel and the vowel panel with its buttons.
//
// Objects: Canvas/WheelGame/VowelPanel/Vowel<A|E|I|O|U> (with Price), .../VowelPanel/Cancel.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "events/wheel/play_panel.h"

namespace qv {

class Button;
class LetterItem;
class Text;

class InputOperator {
 public:
  InputOperator(std::vector<Ref<LetterItem>> cells, std::function<void()> checkAnswer)
      : letterItems(std::move(cells)), checkAnswer(std::move(checkAnswer)) {}
  virtual ~InputOperator() = default;
  virtual void CheckNormalLetter(const std::string& letter, int star) = 0;
  virtual void CheckVowelLetter(const std::string& letter) = 0;
  virtual void DeleteAnswer() = 0;
  virtual void Cancel() = 0;

  std::vector<Ref<LetterItem>> letterItems;
  std::function<void()> checkAnswer;

 protected:
  // The hidden cells holding the letter, in grid order.
  std::vector<Ref<LetterItem>> Matches(const std::string& letter) const;
};

class GuessInputOperator : public InputOperator {
 public:
  using InputOperator::InputOperator;
  void CheckNormalLetter(const std::string& letter, int star) override;
  void CheckVowelLetter(const std::string& letter) override;
  void DeleteAnswer() override {}
  void Cancel() override {}
};

class SolveInputOperator : public InputOperator {
 public:
  SolveInputOperator(std::vector<Ref<LetterItem>> cells, std::function<void()> checkAnswer);
  void CheckNormalLetter(const std::string& letter, int star) override;
  void CheckVowelLetter(const std::string&) override {}
  void DeleteAnswer() override;
  void Cancel() override;
  void UpdateHint(const std::string& letter);

  std::vector<Ref<LetterItem>> pendingCells;  // back is the top: the next cell to fill
  std::vector<Ref<LetterItem>> filledCells;   // back is the last one typed

 private:
  int FilledScore() const;
};

class HintPanel : public PlayPanel {
 public:
  Ref<SceneObject> hintGroupRect;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class VowelPanel : public PlayPanel {
 public:
  std::vector<Ref<Text>> priceTxtList;
  void Awake() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class VowelLetter : public Component {
 public:
  Ref<Button> button;
  std::string letter;
  void Start() override;
  void OnClick();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv
