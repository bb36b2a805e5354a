// The club's picture games on the real binary: a returning player at level 900 enters
// picture-to-word, association or find words from the club list, wins two rounds by acting on
// what the dump shows (lines from pictures to their words, pieces dragged into the box, the words
// the picture shows), loses three, declines the continue and gets the result dialog; the best
// score is stored. Deals are random, so each dump is read before the next move is chosen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/live_run.h"
#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using test::Json;
using test::LiveRun;

// Runs three picture games through one shared test: it dumps the live game's object tree, hands
// the dump to the game's own play function, then dumps again to check the score. The play
// functions solve a board by matching its sprites and texts against the packaged level files, and
// their win flag selects right or wrong moves. Texts and coordinates come from the dump passed in,
// so it has to be taken after the board has settled. Lookups by path return a pointer into that
// dump, or null when the object is absent, so the dump must outlive the pointer.
const Json* At(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

std::string TextAt(const Json& dump, const std::string& path) {
  const Json* o = At(dump, path);
  return o ? o->value("text", "") : "<missing>";
}

// Absent objects and objects without a sprite both give an empty string, which the callers treat
// as an empty slot.
std::string SpriteAt(const Json& dump, const std::string& path) {
  const Json* o = At(dump, path);
  return o ? o->value("sprite", "") : "";
}

// Centre of an object's rect in canvas units.
std::pair<int, int> Centre(const Json& dump, const std::string& path) {
  // Halves are rounded, so x 100 with width 51 gives 126. An absent object gives -1, -1.
  const Json* o = At(dump, path);
  if (!o) return {-1, -1};
  const Json& r = (*o)["rect"];
  return {static_cast<int>(std::lround(r["x"].get<double>() + r["width"].get<double>() / 2)),
          static_cast<int>(std::lround(r["y"].get<double>() + r["height"].get<double>() / 2))};
}

Json Packaged(const std::string& name) {
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/assets/Misc/" + name + ".json");
  // Parsing without exceptions turns a missing or broken file into a discarded value.
  return Json::parse(in, nullptr, false);
}

std::string Strip(const std::string& sprite, const std::string& folder) {
  // The folder is removed only at the very start, so "WordPictures/cat" becomes "cat" and other
  // names pass unchanged.
  return sprite.rfind(folder, 0) == 0 ? sprite.substr(folder.size()) : sprite;
}

void Drag(LiveRun& run, std::pair<int, int> from, std::pair<int, int> to) {
  run.Send("down " + std::to_string(from.first) + " " + std::to_string(from.second));
  for (int i = 1; i <= 4; ++i) {
    // Multiplying before dividing makes the fourth step land exactly on the target: from 100 to
    // 210 the moves go to 127, 155, 182 and 210.
    const int x = from.first + (to.first - from.first) * i / 4;
    const int y = from.second + (to.second - from.second) * i / 4;
    run.Send("move " + std::to_string(x) + " " + std::to_string(y));
  }
  run.Send("up " + std::to_string(to.first) + " " + std::to_string(to.second));
}

// Picture-to-word: the word of each picture frame, read from the packaged pairs.
void PlayPic2Word(LiveRun& run, const Json& dump, bool win) {
  // Static, so the file is parsed on the first call only and shared by later rounds.
  static const Json levels = Packaged("pic2word_levels");
  std::map<std::string, std::string> wordOf;  // the frame's pictures joined -> its word
  for (const Json& level : levels["levels"]) {
    for (const Json& item : level["items"]) {
      std::string key;
      // The comma after each name keeps "ab" + "c" apart from "a" + "bc". Order counts too, so the
      // key below is built from Image0 upwards in the same form.
      for (const Json& name : item["images"]) key += name.get<std::string>() + ",";
      wordOf[key] = item["word"];
    }
  }
  const std::string board = "Canvas/Pic2Word/Board/";
  std::vector<std::string> words;
  for (int k = 0; k < 3; ++k)
    words.push_back(TextAt(dump, board + "WordFrame" + std::to_string(k) + "/Word"));
  for (int k = 0; k < 3; ++k) {
    const std::string frame = board + "PicFrame" + std::to_string(k);
    // A board may show fewer than three pairs; absent frames are skipped.
    if (!At(dump, frame)) continue;
    std::string key;
    for (int i = 0; i < 3; ++i) {
      const std::string s = SpriteAt(dump, frame + "/Image" + std::to_string(i));
      if (!s.empty()) key += Strip(s, "WordPictures/") + ",";
    }
    // An unknown key must stop here, since wordOf[key] would insert an empty word for it. The
    // assertion leaves only this function, so the test has to check for a fatal failure itself.
    ASSERT_TRUE(wordOf.count(key)) << key;
    int target = -1;
    for (int w = 0; w < 3; ++w) {
      // Winning takes the equal word and losing a different one, the last that fits: with words A,
      // B, C and B as the answer, a win picks 1 and a loss picks 2. An absent word frame also
      // differs from the answer, hence the second condition.
      if ((words[static_cast<size_t>(w)] == wordOf[key]) == win &&
          words[static_cast<size_t>(w)] != "<missing>")
        target = w;
    }
    ASSERT_GE(target, 0);
    Drag(run, Centre(dump, frame), Centre(dump, board + "WordFrame" + std::to_string(target)));
    run.Send("wait 0.3");
    if (!win) return;  // the first wrong pair ends the round
  }
}

// Association: the right pieces are the answers of the packaged level with this word and pieces.
void PlayVantor(LiveRun& run, const Json& dump, bool win) {
  static const Json levels = Packaged("vantor_levels");
  const std::string board = "Canvas/VantorMode/Board/";
  const std::string word = TextAt(dump, board + "Target/Word");
  // A multiset, so that a picture shown twice must also appear twice in the packaged level.
  std::multiset<std::string> shown;
  std::vector<std::string> pieces;
  for (int i = 0; i < 8; ++i) {
    const std::string s =
        Strip(SpriteAt(dump, board + "Piece" + std::to_string(i)), "WordPictures/");
    // Empty slots are kept in the list, so index i still names Piece i when dragging.
    pieces.push_back(s);
    if (!s.empty()) shown.insert(s);
  }
  std::set<std::string> right;
  for (const Json& level : levels["levels"]) {
    std::multiset<std::string> names;
    for (const Json& p : level["pieces"]) names.insert(p["image"].get<std::string>());
    // The word and the whole set of pieces must both match; the first such level supplies the
    // answers.
    if (level["word"] != word || names != shown) continue;
    for (const Json& a : level["answers"]) right.insert(a["image"].get<std::string>());
    break;
  }
  // With no answers known every piece would look wrong, so a win would drag nothing and a loss
  // would prove nothing.
  ASSERT_FALSE(right.empty()) << word;
  const auto target = Centre(dump, board + "Target");
  for (size_t i = 0; i < pieces.size(); ++i) {
    // The count in a set is 0 or 1 and is compared with win as a number. A win drags each answer
    // in turn, a loss only the first wrong piece.
    if (pieces[i].empty() || right.count(pieces[i]) != static_cast<size_t>(win)) continue;
    Drag(run, Centre(dump, board + "Piece" + std::to_string(i)), target);
    run.Send("wait 0.3");
    if (!win) return;
  }
}

// Find words: a word is in the picture when a packaged level of that picture counts it right.
void PlayFind(LiveRun& run, const Json& dump, bool win) {
  static const Json levels = Packaged("find_levels");
  const std::string board = "Canvas/FindMode/Board/";
  const std::string picture = Strip(SpriteAt(dump, board + "Picture"), "FindPictures/");
  // Collected over all levels with this picture, not just one. Only on-screen words are lowered
  // before the lookup, so packaged words must be in lower case.
  std::set<std::string> inPicture;
  for (const Json& level : levels["levels"]) {
    if (level["image"] != picture) continue;
    for (const Json& w : level["answers"]["right"]) inPicture.insert(w.get<std::string>());
  }
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  if (At(dump, board + "YesOrNo/Yes")) {
    const std::string message = TextAt(dump, board + "Message");
    // The word stands between the first '>' and the next '<': in "<b>Cat</b>" open is 3, the
    // length is 6 - 3 = 3, and the result is "cat".
    const size_t open = message.find('>') + 1;
    const std::string word = lower(message.substr(open, message.find('<', open) - open));
    const bool yes = inPicture.count(word) > 0;
    // When losing, the answer is reversed: a word that is in the picture gets No, one that is not
    // gets Yes.
    run.Send(std::string("tap-object ") + board + "YesOrNo/" + (yes == win ? "Yes" : "No"));
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const std::string choice = board + "Choices/Choice" + std::to_string(i);
    const bool right = inPicture.count(lower(TextAt(dump, choice + "/Text"))) > 0;
    // A win taps every choice that is in the picture; a loss stops after the first one that is
    // not.
    if (right != win) continue;
    run.Send("tap-object " + choice);
    run.Send("wait 0.3");
    if (!win) return;
  }
}

struct Game {
  const char* name;
  const char* item;
  const char* scene;
  const char* bestKey;
  // Returns void because the ASSERT macros need it; failures are picked up through
  // HasFatalFailure.
  void (*play)(LiveRun&, const Json&, bool);
};

class ClubPicturesE2e : public ::testing::TestWithParam<Game> {};

TEST_P(ClubPicturesE2e, TwoRoundsWonThreeLostAndTheResult) {
  const Game g = GetParam();
  test::QuorvelProcess files;
  files.dir().WriteFile(
      "data/prefs.json",
      R"({"int":{"usr_max_passed_lvl":899,"clear_progress_v1":0,"usr_credit_amount":1000},"float":{},"string":{}})");
  const std::string scene = std::string("Canvas/") + g.scene;
  LiveRun run(files.dir(), files.DataDir());
  run.Send("wait 2");
  run.Send("tap-object Canvas/HomePage/MainEntry/ClubButton");
  run.Send("wait 1");
  run.Send(std::string("tap-object WordClubDialog/View/List/") + g.item + "/PlayButton");
  run.Send("wait 3");
  run.Send(std::string("screenshot guide_") + g.name + ".png");
  for (int round = 0; round < 2; ++round) {
    Json board = run.Tree("won" + std::to_string(round) + ".json");
    ASSERT_EQ(board["scene"], g.scene) << files.dir().ReadFile("stderr.txt");
    g.play(run, board, true);
    // A fatal assertion inside play ends only that call, so without this check the test would go
    // on with an unsolved board.
    if (HasFatalFailure()) return;
    if (round == 1) run.Send(std::string("screenshot round_") + g.name + ".png");
    run.Send("wait 2");
    Json after = run.Tree("scored" + std::to_string(round) + ".json");
    // Each won round adds 10, so the score reads 10 and then 20.
    EXPECT_EQ(TextAt(after, scene + "/Hud/Score"), std::to_string(10 * (round + 1)))
        << files.dir().ReadFile("stderr.txt");
  }
  // Three lost rounds use up the hearts and bring up the continue dialog, which still shows the 20
  // points won.
  for (int miss = 0; miss < 3; ++miss) {
    Json board = run.Tree("lost" + std::to_string(miss) + ".json");
    g.play(run, board, false);
    if (HasFatalFailure()) return;
    run.Send("wait 2");
  }
  Json over = run.Tree("over.json");
  ASSERT_NE(At(over, "ModeContinueDialog/View/Buttons/NoThanks"), nullptr)
      << files.dir().ReadFile("stderr.txt");
  EXPECT_EQ(TextAt(over, "ModeContinueDialog/View/Score"), "20");
  run.Send("wait 0.6");
  run.Send("tap-object ModeContinueDialog/View/Buttons/NoThanks");
  run.Send("wait 1");
  run.Send(std::string("screenshot result_") + g.name + ".png");
  Json result = run.Tree("result.json");
  EXPECT_NE(At(result, "TimeLimitedRewardDialog/View/Buttons/Restart"), nullptr);
  EXPECT_NE(TextAt(result, "TimeLimitedRewardDialog/View/Score"), "<missing>");
  Json prefs = run.Prefs("prefs.json");
  EXPECT_GT(prefs["int"].value(g.bestKey, 0), 0);
  // The preferences written above hold no ticket count, so the game starts from the full 5 and
  // entering once leaves 4.
  EXPECT_EQ(prefs["int"].value("wm_tickets", -1), 4);
  ASSERT_EQ(run.Finish(), 0) << files.dir().ReadFile("stderr.txt");
  const std::filesystem::path shots = std::filesystem::path(QUORVEL_BINARY_DIR) / "club_e2e";
  std::filesystem::create_directories(shots);
  for (const auto& e : std::filesystem::directory_iterator(files.dir().path())) {
    if (e.path().extension() == ".png") {
      // Overwriting lets a repeated run replace its older pictures, where copy_file would
      // otherwise report an error. The game's name in each file name keeps the three games apart
      // in the shared folder.
      std::filesystem::copy_file(e.path(), shots / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Games, ClubPicturesE2e,
    ::testing::Values(Game{"line", "Item_line", "Pic2Word", "pic2word_best_score", PlayPic2Word},
                      Game{"vantor", "Item_vantor", "VantorMode", "vantor_best_score", PlayVantor},
                      Game{"find", "Item_find", "FindMode", "find_best_score", PlayFind}),
    [](const ::testing::TestParamInfo<Game>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
