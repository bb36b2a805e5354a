#pragma once
// The 4 x 4 board of the Boggle battle: sixteen dice rolled onto sixteen tiles (at least three
// vowels; a board of 49 words or fewer is rolled once more), every word it holds found by the
// dictionary, the player's swipes across neighbouring tiles judged (new, already taken or wrong),
// and words handed to the robots. Tile i stands in row i / 4, column i % 4; its id is (i / 4, i %
// 4) and it is the dictionary's cell i.
//
// Paths: Canvas/Boggle/Game/Board/Tile<i> (its letter in Tile<i>/View/Letter, "Qu" for the Q tile),
// Canvas/Boggle/Game/Buttons/{HintButton,PassButton,GoBackButton}, Canvas/Boggle/Game/WordPreview.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battles/boggle_dictionary.h"
#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/event_handlers.h"
#include "engine/util/math_types.h"

namespace qv {

class BoggleTopDisplayArea;
class Button;
class Image;
class LineRenderer;
class Text;
class WordPreview;

struct ScoredWord {
  std::string word;
  int score = 0;
};

enum class BoggleAnswerResult { True = 0, Wrong = 1, Repeat = 2 };

class BoardLetterBox : public Component, public IPointerDownHandler, public IPointerEnterHandler {
 public:
  Vector2Int id;
  char letter = 'A';
  Ref<SceneObject> view;
  Ref<Text> alphaText;
  Ref<Image> bgImage;
  Sequence animSeq;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void SetLetter(char c);
  void ChooseLetterBox(Color colour);
  void RestoreLetterBox();
  void ResponseAnswerCallBack(BoggleAnswerResult result);
  void LetterShowAnim(float delay);
  void OnDestroy() override;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

class BoggleBoard : public Component, public IBoggleGrid {
 public:
  static constexpr int kMinWords = 49;  // a board with this many words or fewer is rolled again
  static constexpr std::array<const char*, 16> kDices = {
      "LRYTTE", "VTHRWE", "EGHWNE", "SEOTIS", "ANAEEG", "IDSYTT", "OATTOW", "MTOICU",
      "AFPKFS", "XLDERI", "HCPOAS", "ENSIEU", "YLDEVR", "ZNRNHL", "NMIQHU", "OBBAOJ"};
  static constexpr const char* kVowels = "AEIOU";

  Ref<BoggleTopDisplayArea> boggleTopDisplayArea;
  std::vector<Ref<BoardLetterBox>> _boardLetterBoxes;
  Ref<Button> hintBtn, passBtn, gobackBtn;
  Ref<LineRenderer> lineRender;
  Ref<WordPreview> preview;
  int row = 4;
  int col = 4;
  std::vector<Vector2Int> drawLetterIds;
  std::vector<ScoredWord> vaildsWords;
  std::map<std::string, int> foundedWords;
  int allScore = 0;
  bool isYourTurn = false;
  int rolls = 0;  // boards rolled for this match (1, or 2 after a poor first board)
  Sequence seq;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int Rows() const override { return row; }
  int Cols() const override { return col; }
  char GetLetter(int a, int b) const override;
  const std::string& Letters() const { return letters_; }

  void SetBoardLetters();
  // Puts the letters (row order) on the board as a roll would, and finds its words.
  void SetLetters(const std::string& letters);
  void FindValidWords();
  void ShowStartAnim();
  void Reset();
  std::optional<ScoredWord> GetRobotoWordByLength(int length);
  // The judged word of a path (the Q tile gives "QU").
  std::string WordOfPath(const std::vector<Vector2Int>& path) const;
  BoggleAnswerResult Judge(const std::string& word);
  // The hint's pick among the n words still free: from n / 2 up to n - 2.
  static int HintIndex(int n, int draw);
  std::vector<int> FindWordPath(const std::string& word) const;

  void OnStartDraw(AppEvent<Vector2Int>& event);
  void OnDraw(AppEvent<Vector2Int>& event);
  void FinishDraw();
  void OnHintClicked();
  void OnPassClicked();
  void OnGoBackClicked();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void RollLetters(const std::vector<int>& diceOrder);
  void RedrawLine();
  BoardLetterBox* Tile(Vector2Int id) const;
  std::string letters_ = std::string(16, 'A');
  std::map<std::string, std::vector<int>> paths_;  // a path of each word, as the solver met it
  bool listening_ = false;
};

}  // namespace qv
