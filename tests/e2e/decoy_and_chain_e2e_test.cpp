// The real binary, from a returning player's data folder, on the first packaged levels with
// useless letters (fixed and random decoys) and with a chained letter: the first visit shows the
// feature's tutorial over a playable wheel, and a later visit plays the level to its clear dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/board_play.h"
#include "e2e/daily_bonus_seen.h"
#include "e2e/quorvel_process.h"
#include "e2e/tutorials_seen.h"

namespace qv {
namespace {

using test::Json;

constexpr const char* kToGame =
    "wait 2\n"
    "tap-object Canvas/HomePage/PlayButton\n";
constexpr const char* kTutorialContinue = "GuideTutorialDialog/Tip/Continue";
constexpr const char* kMask = "Canvas/GamePage/Mask";

Json Dump(const test::QuorvelProcess& run, const std::string& file) {
  return Json::parse(run.dir().ReadFile(file), nullptr, false);
}

int PassedLevels(const test::QuorvelProcess& run, const std::string& file) {
  const Json prefs = Dump(run, file);
  return prefs.is_object() ? prefs["int"].value("usr_max_passed_lvl", -1) : -1;
}

struct Case {
  const char* name;
  const char* feature;  // the level record's field that switches the feature on
  const char* tip;      // the tutorial's text on the first visit
  bool bombGift;        // the useless letters' bomb comes once they are in
};

constexpr const char* kGiftContinue = "GiftPropDialog/View/Continue";

// The first packaged level whose record carries the field; 0 for none.
int FirstLevelWith(const char* feature) {
  for (int n = 1; n <= 500; ++n) {
    const Json record = test::LevelRecord(n);
    if (record.is_object() && record.contains(feature)) return n;
  }
  return 0;
}

class SpecialLettersE2e : public testing::TestWithParam<Case> {};

TEST_P(SpecialLettersE2e, TheTutorialComesOnceAndTheLevelIsWonOnTheNextVisit) {
  const Case c = GetParam();
  const int level = FirstLevelWith(c.feature);
  ASSERT_GT(level, 1) << c.feature;
  const Json record = test::LevelRecord(level);
  // Answers without the chained letters come first.
  const std::string chained = record.value("frozen_letters", "");
  test::QuorvelProcess run;
  run.dir().WriteFile("data/prefs.json", R"({"int":{"usr_max_passed_lvl":)" +
                                             std::to_string(level - 1) +
                                             R"(,"clear_progress_v1":0},"float":{},"string":{}})");
  // Two earlier launches make this a returning player: on the second, Play brought the notice
  // of the themes unlocked by then; the bonus was taken today.
  ASSERT_EQ(run.RunScript("wait 2\n").exit_code, 0);
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult seen = run.RunScript(std::string(kToGame) +
                                           "wait-for WallPaperShopDialog/View/CloseButton 10\n"
                                           "tap-object WallPaperShopDialog/View/CloseButton\n"
                                           "wait 1\n");
  ASSERT_EQ(seen.exit_code, 0) << seen.err;
  test::MarkDailyBonusSeen(run);

  std::string first = std::string(kToGame) + "wait-for " + kTutorialContinue + " 20\n" +
                      "dump-tree tutorial.json\n" + "wait 1\n" + "tap-object " + kTutorialContinue +
                      "\n";
  if (c.bombGift) {
    first += std::string("wait-for ") + kGiftContinue + " 10\n" + "dump-tree gift.json\n" +
             "wait 1\n" + "tap-object " + kGiftContinue + "\n" + "wait 1\n" +
             "dump-prefs gifted.json\n";
  }
  first += "wait 8\n" + std::string("dump-tree wheel.json\n");
  test::MarkLaterTutorialsSeen(run);
  test::QuorvelResult r = run.RunScript(first);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err.find("letter wheel"), std::string::npos) << r.err;
  const Json tutorial = Dump(run, "tutorial.json");
  bool tipShown = false;
  for (const Json& o : tutorial["objects"]) {
    if (o.value("text", "") == c.tip) tipShown = true;
  }
  EXPECT_TRUE(tipShown) << c.tip;
  if (c.bombGift) {
    EXPECT_TRUE(test::HasObject(Dump(run, "gift.json"), "GiftPropDialog/View/Gift"));
    const Json gifted = Dump(run, "gifted.json");
    EXPECT_NE(gifted["string"].value("guide_bombGuide", "").find(R"("StepId":2)"),
              std::string::npos)
        << "the bomb's gift is taken once";
  }
  const Json wheel = Dump(run, "wheel.json");
  EXPECT_FALSE(test::HasObject(wheel, kMask)) << "the page takes swipes once the tip is closed";
  EXPECT_FALSE(test::HasObject(wheel, "GuideTutorialDialog"));
  const std::vector<test::WheelBox> boxes = test::WheelBoxes(wheel);
  const std::vector<std::string> answers = test::LevelAnswers(level);
  ASSERT_FALSE(answers.empty());
  EXPECT_GT(boxes.size(), std::string(record["letters"]).size() - 1);

  // Coming back deals the same wheel; the answers that need no chained letter go first.
  std::vector<std::string> order = answers;
  std::stable_partition(order.begin(), order.end(), [&](const std::string& w) {
    return chained.empty() || w.find_first_of(chained) == std::string::npos;
  });
  std::string second = std::string(kToGame) + "wait 6\n" + "dump-tree again.json\n";
  for (const std::string& word : order) {
    const std::string lines = test::SwipeLines(word, boxes);
    ASSERT_FALSE(lines.empty()) << word;
    second += lines + "wait 1\n";
  }
  second += std::string("wait-for ") + test::kClearNextPath + " 30\n" + "dump-prefs prefs.json\n";
  r = run.RunScript(second);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(test::HasObject(Dump(run, "again.json"), "GuideTutorialDialog"))
      << "the tutorial is not shown twice";
  EXPECT_EQ(PassedLevels(run, "prefs.json"), level);
}

constexpr const char* kUselessTip =
    "Useless letter <color=#16BA64>can't make up</color> the answer!";
constexpr const char* kChainTip =
    "Find enough answers to free <color=#16BA64>chained letter</color>.";

INSTANTIATE_TEST_SUITE_P(Levels, SpecialLettersE2e,
                         testing::Values(Case{"FixedDecoys", "obstruct_letters", kUselessTip, true},
                                         Case{"RandomDecoys", "random_count", kUselessTip, true},
                                         Case{"ChainedLetter", "frozen_letters", kChainTip, false}),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qv
