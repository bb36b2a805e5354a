// The real binary on the game page: a word that is never an answer but has an everyday sense
// (DAMN, TART, COKE) is taken as an extra word when the level has a row of its length, it fills
// no row, and it counts in the player's records; letters that spell no word count as nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/daily_bonus_seen.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kToGame =
    "wait 2\n"
    "tap-object Canvas/HomePage/PlayButton\n"
    "wait 1.5\n";

std::set<std::string> ReadLines(const std::string& path) {
  std::set<std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) out.insert(line);
  }
  return out;
}

// Words of never_answer.txt, upper-cased ("#" starts a comment).
std::set<std::string> NeverAnswerWords() {
  std::set<std::string> out;
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/tools/content/never_answer.txt");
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

bool Spells(const std::string& letters, const std::string& word) {
  std::multiset<char> have(letters.begin(), letters.end());
  for (char c : word) {
    auto it = have.find(c);
    if (it == have.end()) return false;
    have.erase(it);
  }
  return true;
}

struct Found {
  int order = 0;
  std::string word;
};

// The first level past the first whose wheel spells a never-an-answer word of the extra-only
// list, with a row of that word's length.
Found FirstLevelWithANeverAnswerWord() {
  const std::set<std::string> never = NeverAnswerWords();
  const std::set<std::string> extra =
      ReadLines(std::string(QUORVEL_ASSETS_DIR) + "/Word/extra.txt");
  const Json index = test::DecodePackaged("Travel/index");
  std::map<int, Json> packs;
  for (int order = 2; order <= 400 && order <= static_cast<int>(index.size()); ++order) {
    const int id = index[order - 1][0].get<int>();
    const int pack = index[order - 1][1].get<int>();
    if (!packs.count(pack)) packs[pack] = test::DecodePackaged("Travel/" + std::to_string(pack));
    const Json& level = packs[pack][std::to_string(id)];
    const std::string letters = level["letters"];
    std::set<size_t> lengths;
    for (const Json& a : level["answers"]) lengths.insert(a.get<std::string>().size());
    for (const std::string& w : never) {
      if (extra.count(w) && lengths.count(w.size()) && Spells(letters, w)) return {order, w};
    }
  }
  return {};
}

TEST(ExtraWordsE2e, ANeverAnswerWordIsTakenAsAnExtraWord) {
  const Found found = FirstLevelWithANeverAnswerWord();
  ASSERT_GT(found.order, 0) << "no early level spells a never-an-answer word";
  SCOPED_TRACE(found.word);
  test::QuorvelProcess run;
  run.dir().WriteFile("data/prefs.json", R"({"int":{"usr_max_passed_lvl":)" +
                                             std::to_string(found.order - 1) +
                                             R"(,"clear_progress_v1":0},"float":{},"string":{}})");
  // A returning player: an earlier launch, then Play brought the notice of the themes unlocked
  // by then; the daily bonus was taken today and the later tutorials seen.
  ASSERT_EQ(run.RunScript("wait 2\n").exit_code, 0);
  test::QuorvelResult seen = run.RunScript(std::string(kToGame) +
                                           "wait-for WallPaperShopDialog/View/CloseButton 10\n"
                                           "tap-object WallPaperShopDialog/View/CloseButton\n"
                                           "wait 1\n");
  ASSERT_EQ(seen.exit_code, 0) << seen.err;
  test::MarkDailyBonusSeen(run);
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult first = run.RunScript(std::string(kToGame) + "wait 2\ndump-tree game.json\n");
  ASSERT_EQ(first.exit_code, 0) << first.err;
  Json dump = Json::parse(run.dir().ReadFile("game.json"), nullptr, false);
  ASSERT_FALSE(dump.is_discarded());
  const std::vector<test::WheelBox> boxes = test::WheelBoxes(dump);
  const std::string swipe = test::SwipeLines(found.word, boxes);
  std::string shown;
  for (const test::WheelBox& b : boxes) shown += b.letter;
  ASSERT_FALSE(swipe.empty()) << "the wheel of level " << found.order << " shows " << shown;

  // The word, then its letters in an order that spells nothing.
  std::string scrambled = found.word;
  std::reverse(scrambled.begin(), scrambled.end());
  std::ostringstream script;
  script << kToGame << swipe << "wait 1.5\n"
         << test::SwipeLines(scrambled, boxes) << "wait 1.5\n"
         << "dump-tree judged.json\n"
         << "dump-prefs prefs.json\n";
  test::QuorvelResult second = run.RunScript(script.str());
  ASSERT_EQ(second.exit_code, 0) << second.err;

  Json judged = Json::parse(run.dir().ReadFile("judged.json"), nullptr, false);
  ASSERT_FALSE(judged.is_discarded());
  const std::vector<std::string> rows = test::BoardRows(judged);
  EXPECT_EQ(std::find(rows.begin(), rows.end(), found.word), rows.end())
      << "a never-an-answer word filled a row";
  Json prefs = Json::parse(run.dir().ReadFile("prefs.json"), nullptr, false);
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs["int"].value("extra_word_bonus_count", 0), 1)
      << "the word counts once as an extra word, the scrambled letters not at all";
}

}  // namespace
}  // namespace qv
