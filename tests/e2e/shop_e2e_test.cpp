// The real binary's shop: opened from the home page, a coin pack bought by tapping its price
// lands as coins that survive a restart; a store that refuses credits nothing and leaves the
// shop open for another try.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// The item's name in this path picks the pack, so it has to change together with kCoin40, the
// coins expected from it.
constexpr const char* kBuyButton = "ShopDialog/View/Scroll/Viewport/Content/Item_coin_40/BuyButton";
constexpr int kNewPlayerCoins = 60;
constexpr int kCoin40 = 13500;

// `outcome` is pasted in without escaping, so it must be a plain word: "success" gives {"pay":
// {"outcome": "success", "delay": 0.5}}.
std::string Store(const char* outcome) {
  return std::string(R"({"pay": {"outcome": ")") + outcome + R"(", "delay": 0.5}})";
}

// A missing amount reads as the new player's 60. An unreadable dump returns 60 as well, so there
// only the failed expectation tells it from a purchase that credited nothing.
int Credits(const test::QuorvelProcess& run, const std::string& name) {
  Json doc = Json::parse(run.dir().ReadFile(name), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << name;
  return doc.contains("int") ? doc["int"].value("usr_credit_amount", kNewPlayerCoins)
                             : kNewPlayerCoins;
}

// `script` is a file name in the run's folder, not the commands themselves. That file and
// store.json must be written first. A second call on the same `run` reuses its data folder and so
// acts as a restart.
test::QuorvelResult RunGame(test::QuorvelProcess& run, const std::string& script) {
  return run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--seed", "1", "--platform",
                     "store.json", "--script", script});
}

// Ends with a newline and leaves the shop open, so each test can append its own commands. The 4 s
// wait leaves room for the store's 0.5 s delay.
const std::string kOpenAndBuy = std::string("wait 2\n") +
                                "tap-object Canvas/HomePage/ShopButton\n"
                                "wait 1\n"
                                "tap-object " +
                                kBuyButton +
                                "\n"
                                "wait 4\n";

TEST(ShopE2e, ACoinPackBoughtInTheShopLandsAndSurvivesARestart) {
  test::QuorvelProcess run;
  run.dir().WriteFile("store.json", Store("success"));
  run.dir().WriteFile("buy.txt", kOpenAndBuy + "dump-prefs after.json\nquit\n");
  test::QuorvelResult r = RunGame(run, "buy.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // One pack on top of the starting coins: 60 + 13500 = 13560.
  EXPECT_EQ(Credits(run, "after.json"), kNewPlayerCoins + kCoin40);

  // Nothing is bought in this run, so the total must stay 13560; a pack credited again at start-up
  // would make it 27060.
  run.dir().WriteFile("again.txt", "wait 2\ndump-prefs restart.json\nquit\n");
  r = RunGame(run, "again.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Credits(run, "restart.json"), kNewPlayerCoins + kCoin40);
}

TEST(ShopE2e, ARefusedPurchaseCreditsNothingAndTheShopStaysUsable) {
  test::QuorvelProcess run;
  run.dir().WriteFile("store.json", Store("failure"));
  // The second tap comes without reopening the shop, so it relies on the dialog having stayed open
  // after the first refusal.
  run.dir().WriteFile("buy.txt", kOpenAndBuy +
                                     "dump-prefs after.json\n"
                                     "tap-object " +
                                     kBuyButton +
                                     "\n"
                                     "wait 2\n"
                                     "expect-text ShopDialog/View/Title Shop\n"
                                     "dump-prefs again.json\nquit\n");
  test::QuorvelResult r = RunGame(run, "buy.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  EXPECT_EQ(Credits(run, "after.json"), kNewPlayerCoins);
  // Checked after the second refusal too, so a late credit from the first try would also show up
  // here.
  EXPECT_EQ(Credits(run, "again.json"), kNewPlayerCoins);
}

}  // namespace
}  // namespace qv
