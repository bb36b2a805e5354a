// The real binary's membership reward: a subscriber of the platform's store entering home with the
// reward due gets "VIPDailyRewardDialog" (and nothing over it); collecting pays the coins and hints
// and only then stores the reward time, which a restart on the same day keeps: no second reward.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kDialog = "VIPDailyRewardDialog";

Json Read(const test::QuorvelProcess& run, const std::string& file) {
  Json doc = Json::parse(run.dir().ReadFile(file), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << file;
  return doc;
}

bool Has(const Json& tree, const std::string& path) {
  for (const Json& o : tree["objects"]) {
    if (o.value("path", "") == path) return true;
  }
  return false;
}

// Objects whose path is a dialog's root (no '/').
int OpenDialogs(const Json& tree) {
  int n = 0;
  for (const Json& o : tree["objects"]) {
    const std::string path = o.value("path", "");
    if (path.find('/') == std::string::npos && path.size() > 6 &&
        path.compare(path.size() - 6, 6, "Dialog") == 0) {
      ++n;
    }
  }
  return n;
}

int Stored(const Json& prefs, const char* key, int fallback) {
  return prefs.contains("int") ? prefs["int"].value(key, fallback) : fallback;
}

TEST(MemberRewardE2e, ADueRewardOpensOnHomeEntryPaysOnCollectAndIsNotOfferedAgainThatDay) {
  test::QuorvelProcess run;
  run.dir().WriteFile("store.json", R"({"pay": {"subscribed": true}})");
  // A returning player (levels passed, the shop's notice seen) with the reward never taken.
  run.dir().WriteFile(
      "data/prefs.json",
      R"({"int":{"usr_max_passed_lvl":20,"usr_credit_amount":501,"usr_hint_amount":2,)"
      R"("theme_shop_new":0}})");
  auto launch = [&](const char* script) {
    return run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--seed", "3", "--platform",
                       "store.json", "--script", script});
  };
  run.dir().WriteFile("due.txt",
                      "wait 2\n"
                      "dump-tree due.json\n"
                      "dump-prefs shown.json\n"
                      "tap-object VIPDailyRewardDialog/View/Collect\n"
                      "wait 5\n"
                      "dump-tree collected.json\n"
                      "dump-prefs paid.json\n"
                      "quit\n");
  test::QuorvelResult r = launch("due.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  const Json due = Read(run, "due.json");
  EXPECT_TRUE(Has(due, kDialog));
  EXPECT_EQ(OpenDialogs(due), 1) << "the reward is the only pop-up";
  // Home leaves the reward time to the dialog: nothing is stored before it pays.
  const Json shown = Read(run, "shown.json");
  EXPECT_FALSE(shown.contains("string") && shown["string"].contains("last_reward_diamonds_time"));
  EXPECT_FALSE(Has(Read(run, "collected.json"), kDialog));
  const Json paid = Read(run, "paid.json");
  EXPECT_EQ(Stored(paid, "usr_credit_amount", 0), 501 + 500);
  EXPECT_EQ(Stored(paid, "usr_hint_amount", 0), 2 + 5);
  ASSERT_TRUE(paid.contains("string"));
  EXPECT_TRUE(paid["string"].contains("last_reward_diamonds_time"));

  run.dir().WriteFile("again.txt",
                      "wait 2\n"
                      "dump-tree again.json\n"
                      "dump-prefs again_prefs.json\n"
                      "quit\n");
  r = launch("again.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  EXPECT_FALSE(Has(Read(run, "again.json"), kDialog));
  const Json again = Read(run, "again_prefs.json");
  EXPECT_EQ(Stored(again, "usr_credit_amount", 0), 501 + 500);
  EXPECT_EQ(Stored(again, "usr_hint_amount", 0), 2 + 5);
}

}  // namespace
}  // namespace qv
