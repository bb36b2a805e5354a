// Checks the committed daily-challenge levels through the game's own loader: a year of real
// crosswords (every answer crosses another, crossings agree, every run of letters is an answer,
// the grid is connected and fits the board), wheels of 5 to 7 letters that spell every answer,
// common words only, and puzzles that grow harder over the week. The constellation event's four
// groups are held to the same rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "events/cross_data_manager.h"
#include "events/cross_level_info.h"
#include "levels/level_manager_new.h"
#include "levels/word_dictionary.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

constexpr int kDays = 365;
constexpr int kMaxGrid = 8;
// The rarest word asked for (the main levels' floors), and base forms of the common lists.
constexpr int kRankFloor = 10000;

std::unordered_set<std::string> WordSet(const std::string& name) {
  std::unordered_set<std::string> out;
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/tools/content/" + name);
  EXPECT_TRUE(in.good()) << name;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string w;
    while (words >> w) {
      for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      out.insert(w);
    }
  }
  return out;
}

std::unordered_map<std::string, int> Ranks() {
  std::unordered_map<std::string, int> out;
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/tools/content/answer_ranks.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string word;
    int rank = 0;
    fields >> word >> rank;
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out[word] = rank;
  }
  return out;
}

struct Grid {
  std::map<std::pair<int, int>, char> cells;                  // (column, row) -> letter
  std::map<std::pair<int, int>, std::vector<size_t>> owners;  // answers through a cell
};

class CrossLevelsContent : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(data_.path());
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    PlayerPrefs::DeleteAll();
    CrossDataManager::ResetInstance();
    WordDictionary::ResetInstance();
  }
  void TearDown() override {
    CrossDataManager::ResetInstance();
    WordDictionary::ResetInstance();
    DataFolder::Set("");
  }
  test::TempFolder data_;
};

// What every crossword-grid level must be, wherever it is packaged: a real crossword (every
// answer crosses another, crossings agree, every run of letters is an answer, the grid is connected
// and fits the board) from a wheel of 5 to 7 letters, in common words only.
class CrosswordChecker {
 public:
  CrosswordChecker() : ranks_(Ranks()) {
    banned_ = WordSet("never_answer.txt");
    for (const auto& list : {"blocklist.txt", "bonus_only.txt"}) {
      for (const std::string& w : WordSet(list)) banned_.insert(w);
    }
  }

  void Check(CrossLevelInfo& level, const std::string& table) {
    ASSERT_TRUE(level.pendingJson) << table << ": a level without its node";
    const JsonNode node = *level.pendingJson;
    level.PrepareLevel();
    const std::string where = table + " level " + std::to_string(level.id);
    const WordDictionary& dictionary = WordDictionary::Instance();
    EXPECT_TRUE(ids_[table].insert(level.id).second) << where << " repeats an id";
    EXPECT_EQ(level.NumAnswers(), static_cast<int>(node["answers"].Count()))
        << where << ": the loader left an answer out";
    EXPECT_GE(level.NumLetters(), 5) << where;
    EXPECT_LE(level.NumLetters(), 7) << where;
    EXPECT_GE(level.numX, 1) << where;
    EXPECT_LE(level.numX, kMaxGrid) << where;
    EXPECT_LE(level.numY, kMaxGrid) << where;
    ASSERT_GE(level.NumAnswers(), 3) << where;

    Grid grid;
    std::vector<std::shared_ptr<CrossWordAnswer>> answers;
    for (const auto& entry : level.answerInfos()) {
      const CrossWordAnswer& a = *entry.second;
      const size_t k = answers.size();
      answers.push_back(entry.second);
      EXPECT_TRUE(dictionary.Exists(a.word)) << where << ": " << a.word << " is no word";
      EXPECT_FALSE(banned_.count(a.word)) << where << ": " << a.word << " is never an answer";
      auto rank = ranks_.find(a.word);
      EXPECT_TRUE(rank != ranks_.end() && rank->second <= kRankFloor)
          << where << ": " << a.word << " is not common enough";
      for (int i = 0; i < a.NumLetters(); ++i) {
        int column = 0, row = 0;
        CrossLevelInfo::CellOf(a, i, &column, &row);
        EXPECT_TRUE(column >= 0 && row >= 0 && column < level.numX && row < level.numY)
            << where << ": " << a.word << " leaves the grid";
        const char letter = a.word[static_cast<size_t>(i)];
        auto [it, fresh] = grid.cells.emplace(std::make_pair(column, row), letter);
        EXPECT_EQ(it->second, letter) << where << ": crossing letters disagree";
        grid.owners[{column, row}].push_back(k);
      }
    }
    // Every maximal run of two or more letters across or down is an answer in place.
    std::set<std::tuple<std::string, int, int, bool>> placed;
    for (const auto& a : answers) {
      placed.emplace(a->word, a->posX, a->posY, a->direction == CrossWordDirection::Horizontal);
    }
    for (const auto& [cell, letter] : grid.cells) {
      for (bool across : {true, false}) {
        const int dx = across ? 1 : 0, dy = across ? 0 : 1;
        if (grid.cells.count({cell.first - dx, cell.second - dy})) continue;
        std::string run;
        for (int x = cell.first, y = cell.second; grid.cells.count({x, y}); x += dx, y += dy) {
          run += grid.cells.at({x, y});
        }
        if (run.size() >= 2) {
          EXPECT_TRUE(placed.count({run, cell.first, cell.second, across}))
              << where << ": " << run << " at " << cell.first << "," << cell.second
              << " touches without forming an answer";
        }
      }
    }
    // Each answer crosses another, and all answers hang together.
    std::vector<std::set<size_t>> links(answers.size());
    for (const auto& [cell, owners] : grid.owners) {
      for (size_t a : owners) {
        for (size_t b : owners) {
          if (a != b) links[a].insert(b);
        }
      }
    }
    std::set<size_t> reached{0};
    std::vector<size_t> todo{0};
    while (!todo.empty()) {
      const size_t a = todo.back();
      todo.pop_back();
      for (size_t b : links[a]) {
        if (reached.insert(b).second) todo.push_back(b);
      }
    }
    for (size_t k = 0; k < answers.size(); ++k) {
      EXPECT_FALSE(links[k].empty()) << where << ": " << answers[k]->word << " crosses nothing";
    }
    EXPECT_EQ(reached.size(), answers.size()) << where << ": the grid falls apart";
  }

 private:
  std::unordered_set<std::string> banned_;
  std::unordered_map<std::string, int> ranks_;
  std::map<std::string, std::set<int>> ids_;
};

TEST_F(CrossLevelsContent, AYearOfRealCrosswordsFromCommonWords) {
  CrossDataManager& data = CrossDataManager::Instance();
  const int total = data.TotalLevelCount();
  ASSERT_GE(total, kDays);
  const WordDictionary& dictionary = WordDictionary::Instance();
  ASSERT_TRUE(dictionary.Exists("TEA") && !dictionary.Exists("TQZ")) << "the word lists are read";
  CrosswordChecker checker;
  std::array<double, CrossDataManager::PERIOD> answersByDay{}, lettersByDay{};
  std::array<int, CrossDataManager::PERIOD> levelsByDay{};
  int n = 0;
  for (const auto& [number, chapter] : data.ChaptersDict()) {
    for (const auto& level : chapter->Levels()) {
      checker.Check(*level, CrossDataManager::kLevelsAsset);
      const size_t day = static_cast<size_t>(n % CrossDataManager::PERIOD);
      answersByDay[day] += level->NumAnswers();
      lettersByDay[day] += level->NumLetters();
      ++levelsByDay[day];
      ++n;
    }
  }
  EXPECT_EQ(n, total);
  // The week starts easy and ends hard.
  const auto mean = [&](const std::array<double, 7>& sum, size_t d) {
    return sum[d] / std::max(1, levelsByDay[d]);
  };
  EXPECT_LT(mean(answersByDay, 0), mean(answersByDay, 6));
  EXPECT_LT(mean(lettersByDay, 0), mean(lettersByDay, 6));
  for (size_t d = 1; d < 7; ++d) {
    EXPECT_LE(mean(lettersByDay, d - 1), mean(lettersByDay, d)) << "day " << d + 1;
  }
}

// The constellation event's four committed groups: the same crosswords, ids that stand for one
// level across the groups (the event remembers the ids it has drawn), and each group at least as
// hard as the one before.
TEST_F(CrossLevelsContent, TheConstellationGroupsAreRealCrosswordsGrowingHarder) {
  ASSERT_TRUE(WordDictionary::Instance().Exists("TEA")) << "the word lists are read";
  CrosswordChecker checker;
  std::set<int> seen;
  double lastLetters = 0;
  for (int group = 0; group < 4; ++group) {
    const std::string name = "Config/level_" + std::to_string(group);
    const std::optional<std::string> text = LevelManagerNew::LoadPackagedJson(name);
    ASSERT_TRUE(text) << name << " is not packaged";
    const JsonNode root = JsonNode::Parse(*text);
    const JsonNode& levels = root["levels"];
    ASSERT_TRUE(levels.IsArray()) << name;
    ASSERT_GE(levels.Count(), 10u) << name << ": too few levels to draw from";
    double letters = 0;
    for (size_t i = 0; i < levels.Count(); ++i) {
      CrossLevelInfo level;
      level.LazyLoadFromJSON(levels[i]);
      checker.Check(level, name);
      EXPECT_TRUE(seen.insert(level.id).second) << name << ": id " << level.id << " repeats";
      letters += level.NumLetters();
    }
    letters /= static_cast<double>(levels.Count());
    EXPECT_GE(letters, lastLetters) << name << " is easier than the group before";
    lastLetters = letters;
  }
}

// The constellation event reads each group as one object whose "levels" are crossword-grid
// level nodes. The generator writes beside itself, so it runs from a copy.
TEST_F(CrossLevelsContent, TheGeneratorWritesEachConstellationGroupUnderALevelsKey) {
  namespace fs = std::filesystem;
  test::TempFolder copy;
  const fs::path tools = fs::path(copy.path()) / "tools" / "content";
  fs::create_directories(tools);
  for (const auto& file : fs::directory_iterator(fs::path(QUORVEL_SOURCE_DIR) / "tools/content")) {
    const std::string ext = file.path().extension().string();
    if (file.is_regular_file() && (ext == ".py" || ext == ".txt")) {
      fs::copy_file(file.path(), tools / file.path().filename());
    }
  }
  const std::string command = "python3 " + (tools / "gen_cross_levels.py").string() +
                              " --count 1 --constellation 2 > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Resources::SetAssetsRoot(copy.Join("assets"));
  for (int group = 0; group < 4; ++group) {
    const std::string name = "Config/level_" + std::to_string(group);
    const std::optional<std::string> text = LevelManagerNew::LoadPackagedJson(name);
    ASSERT_TRUE(text) << name << " not written";
    const JsonNode root = JsonNode::Parse(*text);
    ASSERT_TRUE(root.IsObject()) << name;
    const JsonNode& levels = root["levels"];
    ASSERT_TRUE(levels.IsArray()) << name;
    ASSERT_EQ(levels.Count(), 2u) << name;
    for (size_t i = 0; i < levels.Count(); ++i) {
      CrossLevelInfo level;
      level.LazyLoadFromJSON(levels[i]);
      level.PrepareLevel();
      EXPECT_GE(level.NumAnswers(), 3) << name << " level " << i;
      EXPECT_EQ(level.NumAnswers(), static_cast<int>(levels[i]["answers"].Count()))
          << name << " level " << i << ": the loader left an answer out";
    }
  }
}

}  // namespace
}  // namespace qv
