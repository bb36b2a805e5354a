// The real binary's daily bonus: on a later launch the play button opens the golden eggs, a tapped
// egg is smashed and shows its reward, the claim goes on to the game page where the reward lands,
// and it is still there after a restart. The next press of play goes straight to the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

Json Load(const test::QuorvelProcess& run, const std::string& file) {
  return Json::parse(run.dir().ReadFile(file), nullptr, false);
}

const Json* Find(const Json& tree, const std::string& path) {
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "") == path) return &o;
  }
  return nullptr;
}

int Stored(const Json& prefs, const char* key, int fallback) {
  return prefs["int"].value(key, fallback);
}

TEST(DailyBonusE2e, ThePlayButtonOpensTheEggsAndTheSmashedEggsRewardLandsAndStays) {
  test::QuorvelProcess run;
  const std::vector<std::string> base = {"--headless", "--data-dir", run.DataDir(), "--seed", "4"};
  auto launch = [&](const char* script) {
    std::vector<std::string> args = base;
    args.push_back("--script");
    args.push_back(script);
    return run.RunRaw(args);
  };
  // The first launch never offers it.
  run.dir().WriteFile("first.txt",
                      "wait 2\n"
                      "tap-object Canvas/HomePage/PlayButton\n"
                      "wait 2\n"
                      "dump-tree first_tree.json\n"
                      "dump-prefs first.json\n"
                      "quit\n");
  test::QuorvelResult r = launch("first.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  const Json first_tree = Load(run, "first_tree.json");
  ASSERT_FALSE(first_tree.is_discarded());
  EXPECT_EQ(Find(first_tree, "DailyBounsDialog"), nullptr);
  const Json first = Load(run, "first.json");
  const int coins = Stored(first, "usr_credit_amount", 60);
  const int hints = Stored(first, "usr_hint_amount", 0);

  run.dir().WriteFile("bonus.txt",
                      "wait 2\n"
                      "tap-object Canvas/HomePage/PlayButton\n"
                      "wait 3.5\n"
                      "expect-text DailyBounsDialog/View/TitleBg/Title Daily Bonus\n"
                      "tap-object DailyBounsDialog/Card4/GoldenEgg\n"
                      "wait 6\n"
                      "screenshot eggs.png\n"
                      "dump-tree eggs.json\n"
                      "tap-object DailyBounsDialog/ClaimButton\n"
                      "wait 5\n"
                      "dump-tree game.json\n"
                      "dump-prefs claimed.json\n"
                      "quit\n");
  r = launch("bonus.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  const Json eggs = Load(run, "eggs.json");
  ASSERT_FALSE(eggs.is_discarded());
  const Json* count = Find(eggs, "DailyBounsDialog/Card4/Card/Other/RewardCount");
  const Json* picture = Find(eggs, "DailyBounsDialog/Card4/Card/Other/RewardImage");
  ASSERT_NE(count, nullptr) << "the smashed egg shows a coin or hint reward";
  ASSERT_NE(picture, nullptr);
  const std::string shown = count->value("text", "");
  ASSERT_EQ(shown.rfind("+ ", 0), 0u) << shown;
  const int amount = std::stoi(shown.substr(2));
  const bool coin = picture->value("sprite", "") == "Sprites/shop_coins";
  // Every other egg shows its own reward too.
  for (int i = 0; i < 9; ++i) {
    const std::string card =
        "DailyBounsDialog/Card" + std::to_string(i) + "/Card/Other/RewardCount";
    EXPECT_NE(Find(eggs, card), nullptr) << card;
  }

  const Json game = Load(run, "game.json");
  EXPECT_EQ(Find(game, "DailyBounsDialog"), nullptr) << "the claim closes the eggs";
  EXPECT_NE(Find(game, "Canvas/GamePage"), nullptr) << "and goes on to the game";
  const Json claimed = Load(run, "claimed.json");
  EXPECT_EQ(Stored(claimed, "usr_credit_amount", 60) - coins, coin ? amount : 0);
  EXPECT_EQ(Stored(claimed, "usr_hint_amount", 0) - hints, coin ? 0 : amount);
  EXPECT_TRUE(claimed["string"].contains("landing_show_date_time"));

  // A restart keeps the reward, and within six hours play goes straight to the game.
  run.dir().WriteFile("again.txt",
                      "wait 2\n"
                      "tap-object Canvas/HomePage/PlayButton\n"
                      "wait 2\n"
                      "dump-tree again_tree.json\n"
                      "dump-prefs again.json\n"
                      "quit\n");
  r = launch("again.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  const Json again = Load(run, "again.json");
  EXPECT_EQ(Stored(again, "usr_credit_amount", 60), Stored(claimed, "usr_credit_amount", 60));
  EXPECT_EQ(Stored(again, "usr_hint_amount", 0), Stored(claimed, "usr_hint_amount", 0));
  EXPECT_EQ(Find(Load(run, "again_tree.json"), "DailyBounsDialog"), nullptr);
}

}  // namespace
}  // namespace qv
