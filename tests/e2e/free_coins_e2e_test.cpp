// The real binary's free-coins button on the game page: the first tap opens the introduction
// with its claim of 50 coins; closing it pays them without a video and they are stored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr int kNewPlayerCoins = 60;

TEST(FreeCoinsE2e, ClosingTheFirstShowingPaysFiftyCoinsWithoutAVideo) {
  test::QuorvelProcess run;
  run.dir().WriteFile("claim.txt",
                      "wait 2\n"
                      "tap-object Canvas/HomePage/PlayButton\n"
                      "wait 1.5\n"
                      "tap-object Canvas/GamePage/FreeCoinsButton/Face\n"
                      "wait 1\n"
                      "expect-text FreeCoinsDialog/View/Watch/Label Claim\n"
                      "tap-object FreeCoinsDialog/View/CloseButton\n"
                      "wait 4\n"
                      "dump-prefs after.json\n"
                      "quit\n");
  test::QuorvelResult r = run.RunRaw(
      {"--headless", "--data-dir", run.DataDir(), "--seed", "1", "--script", "claim.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  const Json prefs = Json::parse(run.dir().ReadFile("after.json"), nullptr, false);
  ASSERT_FALSE(prefs.is_discarded());
  EXPECT_EQ(prefs["int"].value("usr_credit_amount", kNewPlayerCoins), kNewPlayerCoins + 50);
}

}  // namespace
}  // namespace qv
