#pragma once
// What the answer board needs from the level side of the game (dictionary, explanations, the saved
// board of the level in play, answer statistics, level standing), behind one interface so that the
// word-play layer never reaches up. The start-up installs the main mode's implementation; until it
// does, the board works on an in-memory record and knows no words.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/player/play_stats_game_type.h"
#include "wordplay/show_type.h"

namespace qv {

using SavedRows = std::vector<std::vector<ShowType>>;

class BoardServices {
 public:
  virtual ~BoardServices() = default;

  // The installed services, or the built-in in-memory ones.
  static BoardServices& Get();
  static void Install(std::shared_ptr<BoardServices> services);
  // The installed services (null until something is installed), so a mode can put its own in
  // front for a while and give them back.
  static std::shared_ptr<BoardServices> Current();

  // Words.
  virtual bool DictionaryContains(std::string_view word) const;
  // Upper-cased word among the words that count only as extra words.
  virtual bool IsOnlyExtra(const std::string& upperWord) const;
  virtual bool HasExplain(std::string_view word) const;
  // The explanation of an answer word, or nothing.
  virtual std::optional<std::string> ExplainText(std::string_view /*word*/) const {
    return std::nullopt;
  }
  virtual bool HasDefinition(std::string_view word) const;
  // Opens the dictionary dialog on the word.
  virtual void OpenDictionary(std::string_view word);
  // Opens the dialog shown when an explanation cannot be paid for.
  virtual void OpenNoCoinsDialog();

  // The saved board of the level in play. BeginLevel makes it current (a record of another
  // level is replaced).
  virtual void BeginLevel(int levelNumber, int levelId);
  virtual int ProgressLevel() const;
  // Missing when the record holds no board.
  virtual std::optional<SavedRows> LoadRows() const;
  // Stores the rows and writes the record.
  virtual void SaveRows(SavedRows rows);
  // Drops the rows and writes the record.
  virtual void ClearRows();
  virtual void SetScores(int scores);
  virtual int Scores() const;
  virtual std::vector<std::string>* ExplainedWords();
  virtual std::vector<std::string>* ExtraWords();
  virtual std::vector<std::string>* ExtraAnswers();
  // Writes the record as it stands.
  virtual void SaveProgress();

  // Answer statistics of the main mode.
  virtual void StatsCorrect(std::string_view /*word*/) {}
  virtual void StatsError(int /*wordLength*/) {}
  virtual void StatsHint(const std::string& /*word*/, bool /*big*/) {}
  virtual void StatsBomb(const std::string& /*word*/) {}

  // Play statistics of the level in play: the first answer still hidden after a miss, letters
  // given away by boosters (counted as errors of the main mode), and each word judged right or
  // wrong in the given kind of play.
  virtual void StatsFirstHidden(const std::string& /*word*/) {}
  virtual void StatsPropLetters(int /*letters*/) {}
  virtual void StatsWordJudged(int /*level*/, PlayStatsGameType /*type*/, bool /*right*/) {}

  // Level standing.
  virtual bool IsInLastUnlockedLevel(int /*levelNumber*/) const { return false; }
  virtual bool IsUnlockedLevelBeforeTwo() const { return false; }
  // Boosters cost nothing in this level.
  virtual bool ArePropsFree() const { return false; }
  virtual int HintPrice() const { return 50; }
  // The golden elephant bank cannot take more coins.
  virtual bool IsElephantBankFull() const { return false; }
  virtual int BigHintPrice() const { return 120; }

 private:
  struct Record {
    int level = 0;
    int levelId = 0;
    int scores = 0;
    std::optional<SavedRows> rows;
    std::vector<std::string> explained, extraWords, extraAnswers;
  };
  Record record_;
};

}  // namespace qv
