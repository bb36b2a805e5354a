#pragma once
// The word sets of the club's quick games and the pools that deal them. A set is a few words, some
// marked as answers; the board decides which one the player must pick. The pools differ only in
// how they order a session. MiscLevelManager holds the pool of the game being played.
//
//   co_await MiscLevelManager::LoadLevels(std::make_unique<NailLevelPool>());
//   CandidateWordSet level = MiscLevelManager::GetNextLevel();
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_record.h"
#include "engine/scene/task.h"

namespace qv {

class CandidateWord {
 public:
  CandidateWord(std::string word, bool isAnswer) : Word(std::move(word)), IsAnswer(isAnswer) {}
  std::string Word;
  bool IsAnswer = false;
};

class CandidateWordSet {
 public:
  void Add(CandidateWord word) { words_.push_back(std::move(word)); }
  // Every entry, answers and wrong words alike.
  int NumberOfAnswers() const { return static_cast<int>(words_.size()); }
  // The list itself: boards shuffle it in place.
  std::vector<CandidateWord>& GetAllAnswerInfos() { return words_; }
  const std::vector<CandidateWord>& GetAllAnswerInfos() const { return words_; }
  bool empty() const { return words_.empty(); }

 private:
  std::vector<CandidateWord> words_;
};

using LevelList = std::vector<std::shared_ptr<CandidateWordSet>>;

class MiscLevelSource {
 public:
  static constexpr int kItemsPerFrame = 650;

  virtual ~MiscLevelSource() = default;
  // Fills the lists from the resource, a slice of items per frame. A resource that is missing or
  // damaged leaves the lists empty and says why in error().
  Task ParseLevels();
  virtual void NewSession() = 0;
  virtual std::shared_ptr<CandidateWordSet> GetNextLevel() = 0;
  virtual void Dispose() = 0;

  const std::string& error() const { return error_; }
  bool ok() const { return error_.empty(); }
  // Frames the parse waited (tests).
  int pauses() const { return pauses_; }

  virtual std::string_view ResourcePath() const = 0;
  // The resource's text (the packaged file unless a test gives its own).
  std::string textOverride;
  bool useTextOverride = false;
  // False parses in one go (a check outside play).
  bool sliced = true;

 protected:
  // The arrays of the resource and the list each fills, in reading order.
  virtual std::vector<std::pair<std::string, LevelList*>> Arrays() = 0;
  virtual void AfterArray(const std::string& /*name*/) {}
  // Whether what was read is enough to play; otherwise error() is set.
  virtual bool Enough() = 0;

  std::string error_;
  int pauses_ = 0;
};

// Whac-a-mole: the first 100 sets in five bands of 20 dealt in rising order, then the rest
// shuffled.
class MoleLevelPool : public MiscLevelSource {
 public:
  static constexpr int kBandSize = 20;
  static constexpr int kBandDraws[] = {2, 3, 5, 5, 5};

  std::string_view ResourcePath() const override { return "Misc/mole_levels"; }
  void NewSession() override;
  std::shared_ptr<CandidateWordSet> GetNextLevel() override;
  void Dispose() override;

  LevelList levels, session;
  int index = 0;
  // The level indexes the last session took from the bands (tests).
  std::vector<int> picked;

 protected:
  std::vector<std::pair<std::string, LevelList*>> Arrays() override {
    return {{"levels", &levels}};
  }
  bool Enough() override;
};

// Nail it: five easy sets first in a pool's life, then the normal sets shuffled per session.
class NailLevelPool : public MiscLevelSource {
 public:
  static constexpr int kEasyDraws = 5;

  std::string_view ResourcePath() const override { return "Misc/nail_levels"; }
  void NewSession() override;
  std::shared_ptr<CandidateWordSet> GetNextLevel() override;
  void Dispose() override;

  LevelList easy, normal;
  int index = 0;
  int drawCount = 0;

 protected:
  std::vector<std::pair<std::string, LevelList*>> Arrays() override {
    return {{"easy_levels", &easy}, {"levels", &normal}};
  }
  void AfterArray(const std::string& name) override;
  bool Enough() override;
};

class ToothLevelPool : public MiscLevelSource {
 public:
  std::string_view ResourcePath() const override { return "Misc/tooth_levels"; }
  void NewSession() override;
  std::shared_ptr<CandidateWordSet> GetNextLevel() override;
  void Dispose() override;

  LevelList levels;
  int index = 0;

 protected:
  std::vector<std::pair<std::string, LevelList*>> Arrays() override {
    return {{"levels", &levels}};
  }
  bool Enough() override { return !levels.empty(); }
};

class MiscLevelManager {
 public:
  // Disposes the previous pool, parses this one and starts its first session.
  static Task LoadLevels(std::unique_ptr<MiscLevelSource> source);
  static std::shared_ptr<CandidateWordSet> GetNextLevel();
  static MiscLevelSource* Source();
  // Empty when the pool is playable, else why not.
  static std::string LoadError();

  static bool CanTryPlayingLevel(int level, int passedLevel);
  static int GetNextPlayingLevel(int level);

  // Checks a packaged pool without keeping it (the club lists a damaged one as locked).
  static std::string CheckPool(std::unique_ptr<MiscLevelSource> source);
};

// The unseeded shuffle of the game: in-place Fisher-Yates from the end.
void ShuffleLevels(LevelList& list);
void ShuffleWords(std::vector<CandidateWord>& words);

// The text of a club level file, or of the override when there is one; none (logged, with the
// reason in *error) when the file is missing.
std::optional<std::string> ClubLevelText(const char* path,
                                         const std::optional<std::string>& override,
                                         std::string* error);
// Logs a level file that does not parse and gives the reason to show.
std::string ClubLevelDamaged(const char* path, const std::string& why);

// A club level file read into its record; none with the reason in *error when it is missing or
// damaged.
template <class T>
std::optional<T> ReadClubLevels(const char* path, const std::optional<std::string>& override,
                                std::string* error) {
  std::optional<std::string> text = ClubLevelText(path, override, error);
  if (!text) return std::nullopt;
  std::string why;
  std::optional<T> file = JsonRecord::FromText<T>(*text, &why);
  if (!file) *error = ClubLevelDamaged(path, why);
  return file;
}

// A picture game's levels, dealt one by one in a shuffled order that a new session deals again.
template <class Level>
class ClubLevelDeck {
 public:
  std::vector<std::shared_ptr<Level>> levels;
  int z = 0;
  std::optional<std::string> textOverride;

  virtual ~ClubLevelDeck() = default;
  virtual void NewSession() = 0;
  std::shared_ptr<Level> GetNextLevel() {
    if (levels.empty()) return nullptr;
    if (z >= static_cast<int>(levels.size())) NewSession();
    return levels[static_cast<size_t>(z++)];
  }
};

}  // namespace qv
