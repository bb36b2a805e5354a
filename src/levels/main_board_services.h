#pragma once
// The main mode's answers to the board: the packaged dictionary and explanations, the definitions
// of the dictionary bundle, the level controller's saved board ("lvlpgr.dat") and the answer
// statistics. Installed by the level services at start-up.
#include "wordplay/board_services.h"

namespace qv {

class MainBoardServices : public BoardServices {
 public:
  // Installs a fresh instance as the board's services.
  static void Install();

  bool DictionaryContains(std::string_view word) const override;
  bool IsOnlyExtra(const std::string& upperWord) const override;
  bool HasExplain(std::string_view word) const override;
  std::optional<std::string> ExplainText(std::string_view word) const override;
  bool HasDefinition(std::string_view word) const override;
  void OpenDictionary(std::string_view word) override;
  void OpenNoCoinsDialog() override;
  bool ArePropsFree() const override;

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

  void StatsCorrect(std::string_view word) override;
  void StatsError(int wordLength) override;
  void StatsHint(const std::string& word, bool big) override;
  void StatsBomb(const std::string& word) override;
  void StatsFirstHidden(const std::string& word) override;
  void StatsPropLetters(int letters) override;
  void StatsWordJudged(int level, PlayStatsGameType type, bool right) override;

  bool IsInLastUnlockedLevel(int levelNumber) const override;
  bool IsElephantBankFull() const override;
  bool IsUnlockedLevelBeforeTwo() const override;
  int HintPrice() const override;
  int BigHintPrice() const override;
};

}  // namespace qv
