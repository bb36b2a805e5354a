// The real binary buys coins from the simulated store (the developer keys stand in for the shop):
// the store's success lands as coins in the preferences and survives a restart; a cancelled
// purchase grants nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kStore = R"({
  "pay": {"outcome": "failure", "outcomes": {"coin_20": "success", "coin_10": "cancel"},
          "delay": 0.5, "prices": {"coin_20": "$19.99", "coin_10": "$9.99"}}
})";

Json Prefs(const test::QuorvelProcess& run, const std::string& name) {
  Json doc = Json::parse(run.dir().ReadFile(name), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << name;
  return doc;
}

// A new player's 60 coins are not stored until they change.
constexpr int kNewPlayerCoins = 60;
int Credits(const Json& prefs) {
  return prefs.contains("int") ? prefs["int"].value("usr_credit_amount", kNewPlayerCoins)
                               : kNewPlayerCoins;
}

TEST(PurchaseE2e, BoughtCoinsLandInThePreferencesAndSurviveARestart) {
  test::QuorvelProcess run;
  run.dir().WriteFile("store.json", kStore);
  run.dir().WriteFile("buy.txt",
                      "wait 2\n"
                      "dump-prefs before.json\n"
                      "key 4\n"   // coin_20
                      "wait 4\n"  // the store answers after 0.5 s, the coins land within 2.2 s
                      "key 3\n"   // coin_10, cancelled in the store sheet
                      "wait 4\n"
                      "dump-prefs after.json\n"
                      "quit\n");
  const std::vector<std::string> common{"--headless", "--data-dir", run.DataDir(), "--seed",
                                        "1",          "--platform", "store.json",  "--dev-keys"};
  std::vector<std::string> args = common;
  args.insert(args.end(), {"--script", "buy.txt"});
  test::QuorvelResult r = run.RunRaw(args);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  const int before = Credits(Prefs(run, "before.json"));
  const Json after = Prefs(run, "after.json");
  EXPECT_EQ(before, kNewPlayerCoins);
  EXPECT_EQ(Credits(after), before + 6240);
  EXPECT_EQ(after["int"].value("is_purchased", 0), 1);
  EXPECT_EQ(after["string"].value("iap_purchased_sku_list", ""),
            "[{\"sku\":\"coin_20\",\"price\":19.99}]");

  run.dir().WriteFile("again.txt", "wait 2\ndump-prefs restart.json\nquit\n");
  args = common;
  args.insert(args.end(), {"--script", "again.txt"});
  r = run.RunRaw(args);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Credits(Prefs(run, "restart.json")), before + 6240);
}

TEST(PurchaseE2e, WithoutDeveloperKeysTheKeysBuyNothing) {
  test::QuorvelProcess run;
  run.dir().WriteFile("store.json", kStore);
  run.dir().WriteFile("buy.txt", "wait 2\nkey 4\nwait 4\ndump-prefs p.json\nquit\n");
  test::QuorvelResult r = run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--seed", "1",
                                      "--platform", "store.json", "--script", "buy.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Credits(Prefs(run, "p.json")), kNewPlayerCoins);
}

}  // namespace
}  // namespace qv
