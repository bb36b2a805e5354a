// The real binary's game page: Play shows the HUD and the page's coin counter with the stored
// coins, a developer purchase counts the counter up to the new amount, and the amount is what the
// counter shows after a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/daily_bonus_seen.h"
#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// The half-second delay leaves the first sample, taken 0.25 s after the key, from before the
// store's answer.
constexpr const char* kStore = R"({"pay": {"outcome": "success", "delay": 0.5}})";
constexpr const char* kCount = "Canvas/GamePage/Hud/TopBar/CoinCounter/Count";

// The result points into `dump`, so it is valid only while that dump lives; null when no object
// has the path.
const Json* Find(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o.value("path", "") == path) return &o;
  }
  return nullptr;
}

// Gives -1 for a dump that does not parse, a counter that is absent or one without text. A -1
// after a real count breaks the rising order checked below, so a lost sample there cannot pass
// unnoticed.
int Shown(const test::QuorvelProcess& run, const std::string& file) {
  const Json dump = Json::parse(run.dir().ReadFile(file), nullptr, false);
  if (dump.is_discarded()) return -1;
  const Json* count = Find(dump, kCount);
  return count ? std::stoi(count->value("text", "-1")) : -1;
}

TEST(HudE2e, CounterShowsStoredCoinsCountsUpAPurchaseAndKeepsItOverARestart) {
  test::QuorvelProcess run;
  run.dir().WriteFile("store.json", kStore);
  std::string script =
      "wait 2\n"
      "tap-object Canvas/HomePage/PlayButton\n"
      "wait 1.5\n"
      "dump-tree game.json\n"
      "expect-text Canvas/GamePage/Hud/TopBar/CoinCounter/Count 60\n"
      "key 1\n";  // coin_1: the store answers after 0.5 s, the coins land within 2.2 s
  // Samples while the coins land and the counter counts.
  for (int i = 0; i < 12; ++i) script += "wait 0.25\ndump-tree c" + std::to_string(i) + ".json\n";
  // Twelve samples cover 3 s and this wait adds 2, so the preferences are read about 5 s after the
  // key, once the coins have landed.
  script += "wait 2\ndump-prefs prefs.json\nquit\n";
  run.dir().WriteFile("buy.txt", script);
  // Both launches share these arguments, the data folder above all: the second one finds the coins
  // the first one stored.
  const std::vector<std::string> common{"--headless", "--data-dir", run.DataDir(), "--seed",
                                        "1",          "--platform", "store.json",  "--dev-keys"};
  std::vector<std::string> args = common;
  args.insert(args.end(), {"--script", "buy.txt"});
  test::QuorvelResult r = run.RunRaw(args);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  const Json game = Json::parse(run.dir().ReadFile("game.json"));
  for (const char* path : {"Canvas/GamePage/Hud/TopBar/PauseButton",
                           "Canvas/GamePage/Hud/BoosterButtons/ShuffleButton",
                           "Canvas/GamePage/Hud/TopBar/CoinCounter"}) {
    EXPECT_NE(Find(game, path), nullptr) << path;
  }
  const Json prefs = Json::parse(run.dir().ReadFile("prefs.json"));
  // A missing key reads as 0 and fails the next check. That check must stop the test, since with
  // 60 stored no sample could lie strictly between the two amounts.
  const int stored = prefs["int"].value("usr_credit_amount", 0);
  ASSERT_GT(stored, 60) << "the purchase paid";

  std::vector<int> seen;
  for (int i = 0; i < 12; ++i) seen.push_back(Shown(run, "c" + std::to_string(i) + ".json"));
  // With 300 stored, samples 60, 180, 300 set this at 180, while 60, 300, 300 leave it false.
  bool between = false;
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) {
      // Equal neighbours pass, as the count stands still before the coins land and after the last
      // one.
      EXPECT_GE(seen[i], seen[i - 1]) << "counts up, never back";
    }
    between = between || (seen[i] > 60 && seen[i] < stored);
  }
  EXPECT_TRUE(between) << "the counter counted rather than jumped";

  test::MarkDailyBonusSeen(run);
  run.dir().WriteFile("again.txt",
                      "wait 2\n"
                      "tap-object Canvas/HomePage/PlayButton\n"
                      "wait 1.5\n"
                      "expect-text " +
                          std::string(kCount) + " " + std::to_string(stored) +
                          "\n"
                          "quit\n");
  // The expected count is the stored amount, so the test does not depend on what the purchase
  // pays.
  args = common;
  args.insert(args.end(), {"--script", "again.txt"});
  r = run.RunRaw(args);
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

}  // namespace
}  // namespace qv
