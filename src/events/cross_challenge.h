#pragma once
// The "CrossChallenge" scene: today's daily challenge on a crossword-grid board over the main
// mode's letter wheel and HUD. The board, the wheel and the level flow are the word-play engine's
// own; this adds where the level and its saved board come from (the challenge's data, its own
// progress file "dcprogress.dat") and what a finished puzzle opens (the win dialog).
//
// Objects (paths the automation uses, page = Canvas/CrossPage):
//   Canvas/CrossPage/BoardArea/Viewport/Container/Board      the grid; cells "Cell<column>_<row>"
//   .../Board/Cell<column>_<row>/Frame/Letter                the letter once shown, else empty
//   Canvas/CrossPage/Wheel, Wheel/CenterPoint/LetterBox      the wheel and its letters
//   Canvas/CrossPage/Hud/...                                 the HUD, as on the game page;
//                                                            Hud/TopBar/LevelText "Daily Challenge"
//   Canvas/CrossPage/PreferButton                            the level's feedback question
#include <memory>
#include <string>
#include <vector>

#include "events/cross_level_info.h"
#include "levels/game_controller.h"
#include "levels/game_progress_info.h"
#include "wordplay/board_services.h"
#include "wordplay/display_zone.h"
#include "wordplay/operating_zone.h"

namespace qv {

class Button;

// The board's services while the challenge plays: the challenge's own saved record in place of
// the main level's, the main mode's dictionary, and no main-mode answer statistics.
class CrossBoardServices : public BoardServices {
 public:
  explicit CrossBoardServices(std::shared_ptr<BoardServices> main) : main_(std::move(main)) {}
  const std::shared_ptr<BoardServices>& main() const { return main_; }

  bool DictionaryContains(std::string_view word) const override;
  bool IsOnlyExtra(const std::string& upperWord) const override;
  bool HasExplain(std::string_view) const override { return false; }
  bool HasDefinition(std::string_view word) const override;
  void OpenDictionary(std::string_view word) override;
  void OpenNoCoinsDialog() override;
  void BeginLevel(int levelNumber, int levelId) override;
  int ProgressLevel() const override;
  std::optional<SavedRows> LoadRows() const override;
  void SaveRows(SavedRows rows) override;
  void ClearRows() override;
  void SetScores(int scores) override;
  int Scores() const override;
  std::vector<std::string>* ExplainedWords() override;
  std::vector<std::string>* ExtraWords() override;
  std::vector<std::string>* ExtraAnswers() override;
  void SaveProgress() override;
  bool ArePropsFree() const override;
  int HintPrice() const override;
  int BigHintPrice() const override;
  bool IsElephantBankFull() const override;

 private:
  std::shared_ptr<BoardServices> main_;
};

class CrossChallengeWordRegion : public DisplayZone<CrossWordAnswer> {
 public:
  static CrossChallengeWordRegion* instance() { return instance_.get(); }
  void OnCreated() override;
  void Deinitialize() override;
  // Lays today's level out and restores its saved board.
  void Setup(std::shared_ptr<CrossLevelInfo> level);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 protected:
  void SaveLevelProgress() override;
  void ClearLevelProgress() override;

 private:
  inline static Ref<CrossChallengeWordRegion> instance_;
};

// The challenge's wheel: a new letter order at every visit, never stored.
class CrossChallengePan : public OperatingZone<CrossWordAnswer> {
 public:
  static CrossChallengePan* instance() { return instance_.get(); }
  void Awake() override;
  void OnDestroy() override;
  void Deinitialize() override;
  std::vector<int> GetPanWordIndexes() override { return {}; }
  void SavePanWordIndexes() override {}
  std::vector<std::string> HiddenAnswerWords() const override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  inline static Ref<CrossChallengePan> instance_;
};

class CrossChallengeController : public GameController<CrossLevelInfo, CrossWordAnswer> {
 public:
  static CrossChallengeController* Instance() { return instance_.get(); }

  Ref<CrossChallengeWordRegion> board;
  Ref<CrossChallengePan> pan;
  Ref<Button> preferButton;
  GameProgressInfo* currentProgressInfo = nullptr;
  bool FromLevelClearGuide = false;

  void SetContext(const std::shared_ptr<SceneContext>& context) override;
  void OnEscape() override;
  void WillLoad() override;
  void DidLoad() override;
  std::shared_ptr<CrossLevelInfo> GetLevelInfo() override;
  void OnGameCompletionAfter() override;
  void OnGameDidFinish() override;
  void OnFindExtraWord(WordObjectEvent& event) override;
  void OnPreferClick();
  void OnShowDict(AppEventBase& event);
  std::vector<std::string> GetShowAnswers() const;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  // Registers the scene and the dialogs it opens.
  static void Register();
  // The scene's objects (what loading "CrossChallenge" builds).
  static void BuildScene();

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  using SwipeEvent = AppEvent<std::string, std::vector<int>>;
  void OnOperationEnded(SwipeEvent& event);
  void OnDestroy() override;

  inline static Ref<CrossChallengeController> instance_;
  std::shared_ptr<BoardServices> mainServices_;
  bool servicesInstalled_ = false;
};

}  // namespace qv
