#pragma once
// What the crossword-grid scenes share (the daily challenge, the constellation levels): the board
// services that point the board at a record of its own, the board laid out by CrossBoardLayout,
// the wheel that keeps no letter order, and the controller base that hands a level to both, relays
// the wheel's words to the board, opens the dictionary of shown answers and builds the play area
// (board, wheel, HUD, feedback question, input mask) under a page.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/cross_level_info.h"
#include "levels/game_controller.h"
#include "levels/game_progress_info.h"
#include "levels/main_hud.h"
#include "wordplay/board_services.h"
#include "wordplay/display_zone.h"
#include "wordplay/operating_zone.h"

namespace qv {

class Button;

// The board's services while a crossword-grid level plays: a record of the mode's own in place of
// the main level's (by default the daily challenge's saved one), the main mode's dictionary, and no
// main-mode answer statistics.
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

 protected:
  // The record the board reads and writes, and where it is kept after a change.
  virtual GameProgressInfo& Record() const;
  virtual void Store();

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

// The wheel's view of a crossword level's record.
class CrossPanProgress : public IPanProgress {
 public:
  explicit CrossPanProgress(std::function<GameProgressInfo&()> record)
      : record_(std::move(record)) {}
  int currentLevel() const override { return record_().currentLevel; }
  std::string removedLetters() const override { return record_().removedLetters; }
  std::string unfrozenLetters() const override { return record_().unfrozenLetters; }

 private:
  std::function<GameProgressInfo&()> record_;
};

// The controller base of the crossword-grid scenes.
class CrossGameController : public GameController<CrossLevelInfo, CrossWordAnswer> {
 public:
  using PanFactory = std::function<CrossChallengePan*(SceneObject* disc)>;

  Ref<CrossChallengeWordRegion> board;
  Ref<CrossChallengePan> pan;
  Ref<Button> preferButton;
  GameProgressInfo* currentProgressInfo = nullptr;
  bool FromLevelClearGuide = false;

  void SetContext(const std::shared_ptr<SceneContext>& context) override;
  void OnShowDict(AppEventBase& event);
  std::vector<std::string> GetShowAnswers() const;
  virtual void OnPreferClick() = 0;

  // Builds board, wheel (its component from `makePan`, a CrossChallengePan when empty), HUD,
  // feedback button and input mask under `page`, wired to `controller`.
  static void BuildPlayArea(SceneObject* page, CrossGameController* controller,
                            const PanFactory& makePan = {});

 protected:
  // The services the board uses while this scene plays, over the main mode's.
  virtual std::shared_ptr<BoardServices> MakeBoardServices(std::shared_ptr<BoardServices> main) = 0;
  virtual HudMode hudMode() const = 0;
  void Initialize() override;
  void Deinitialize() override;
  // Hands the current level to wheel and board, the wheel reading `record`.
  void SetUpLevel(std::function<GameProgressInfo&()> record);

 private:
  using SwipeEvent = AppEvent<std::string, std::vector<int>>;
  void OnOperationEnded(SwipeEvent& event);
  void OnDestroy() override;

  std::shared_ptr<BoardServices> mainServices_;
  bool servicesInstalled_ = false;
};

}  // namespace qv
