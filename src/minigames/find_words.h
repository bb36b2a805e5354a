/*
 * Declares the level records of the picture quiz, the deck that deals them, the four-word panel
 * and the controller that runs the rounds. FindWordsLevelSet reads the records and shares each
 * kept level by pointer. FindWordController shows the current level and hands the word lists to
 * FindModeChoices when the level calls for them. The panel judges the taps itself and reports one
 * result through OnUserSelectionFinish, while Yes and No are judged by the controller.
 */
#pragma once
// Find words ("FindMode"): a picture and either a yes/no question about one word or four words
// of which the player picks the two the picture shows. The first wrong answer loses the round.
//
// Paths: Canvas/FindMode/Board/Picture (`sprite` "FindPictures/<name>"), Board/Message (the
// question), Board/YesOrNo/Yes and Board/YesOrNo/No, Board/Choices/Choice<i> (its word in
// Choice<i>/Text), Board/Answers (the popped-up pictures of right words), Board/CorrectMark,
// Board/ErrorMark, Board/BlockMask (on while a result shows).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "minigames/misc_levels.h"
#include "minigames/pic2word.h"

namespace qv {

class Button;

// A picture that pops up for a right word. It is found by comparing name with the word exactly,
// capitals included; x and y are offsets on the level picture, before scaling to the screen.
struct FindAnswerImage {
  std::string name;
  std::string image;
  float x = 0, y = 0;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("image", image);
    v("x", x);
    v("y", y);
  }
};

// Yes/no levels draw their word from all and look it up in right. Four-word levels use right,
// wrong and answerImages, and need at least two words in right and in wrong.
struct FindWordsAnswer {
  std::vector<std::string> all, right, wrong;
  std::vector<FindAnswerImage> answerImages;
  template <class V>
  void Fields(V& v) {
    v("all", all);
    v("right", right);
    v("wrong", wrong);
    v("answerImages", answerImages);
  }
};

struct FindWordsLevel {
  int id = 0;
  std::string image;
  // 1 is the yes/no question; any other value, the default 0 included, is the four-word kind.
  int type = 0;
  FindWordsAnswer answers;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("image", image);
    v("type", type);
    v("answers", answers);
  }
};

struct FindWordsLevelData {
  std::vector<FindWordsLevel> levels;
  template <class V>
  void Fields(V& v) {
    v("levels", levels);
  }
};

// The level picture's path, or nothing when there is no such picture.
std::optional<std::string> FindPicturePath(const std::string& name);

class FindWordsLevelSet : public ClubLevelDeck<FindWordsLevel> {
 public:
  static constexpr const char* kPath = "Misc/find_levels";
  static constexpr const char* kFirstPlayKey = "isFirstPlay";

  std::string LoadLevels();
  void NewSession() override;
};

struct FindModeChoice {
  std::string Word;
  // The field has the same name as its class, so the type must be written with qv:: in front.
  Ref<qv::Button> Button;
  bool IsSelected = false;
  bool IsCorrect = false;
};

class FindModeChoices : public Component {
 public:
  std::vector<Ref<Button>> choiceButtons;
  std::string normalSprite = "Sprites/btn_secondary";
  std::string correctSprite = "Sprites/btn_primary";
  std::string wrongSprite = "Sprites/btn_close";
  Ref<SceneObject> targetImageTransform;
  std::function<void(bool)> OnUserSelectionFinish;
  std::vector<FindAnswerImage> answerImages;
  std::vector<FindModeChoice> choices;
  // Runs from 0 to 2; at 2 further taps are ignored until SetWords resets it.
  int rightSelectionCount = 0;
  Sequence sequence;

  void SetWords(std::vector<std::string> right, std::vector<std::string> wrong,
                const std::vector<FindAnswerImage>& images);
  void OnChoiceButtonClicked(int index);
  void EnableAll(bool on);
  void Bind();
  // Stops the pop-up animation so it doesn't run on after the panel is gone.
  void OnDestroy() override { sequence.Kill(); }
  // The clone starts with default fields: buttons, target and callback are not carried over and
  // must be set again.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<FindModeChoices>(); }

 private:
  // The latest popped-up picture, kept so that the next right word can remove it early.
  Ref<SceneObject> popped_;
};

class FindWordController : public TimedRoundController {
 public:
  static constexpr const char* kSceneName = "FindMode";
  static constexpr const char* kBestScoreKey = "find_best_score";
  std::unique_ptr<FindWordsLevelSet> levelLoader;
  // Shared with the deck, so the level on the board stays valid when the deck is cleared or
  // reloaded.
  std::shared_ptr<FindWordsLevel> level;
  Ref<Image> image;
  Ref<Text> message;
  Ref<SceneObject> yesOrNo;
  Ref<Button> yesButton, noButton;
  Ref<FindModeChoices> multiChoices;
  Ref<SceneObject> correctMark, errorMark;
  Ref<SceneObject> blockMask;
  bool isSelectedWordExist = false;
  std::string questionWord;

  PlayMode Mode() const override { return PlayMode::Find; }
  std::string From() const override { return "find_mode"; }
  std::string BestScoreKey() const override { return kBestScoreKey; }

  void WillLoad() override;
  void OnPositiveBtnClicked();
  void OnNegativeBtnClicked();
  void OnChoicesFinished(bool result);
  void EndAnswer(bool result);
  void UpdateContent();
  static void RegisterScene();

 protected:
  void Initialize() override;
  void Deinitialize() override;
  std::string LoadLevelSource() override;
  bool HasLevel() const override { return level != nullptr; }
  bool TakeNextLevel() override;
  void FeedBoard() override;
  bool StartAnalyticsEveryGame() const override { return false; }

 private:
  // True from the accepted answer until FeedBoard puts up the next board.
  bool answered_ = false;
};

}  // namespace qv
