// The real binary's start-up creates what the features lean on: the tip line a gift-code verdict
// shows on, and a way home from a launch route whose scene is not built. (The countdown centre
// runs on the wall clock, which a scripted run cannot move; tests/game/startup_test.cpp checks
// the hint-ad refill on it with a fake clock.)
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// quorvel headless with a platform settings file written into the run's folder.
test::QuorvelResult RunWithPlatform(test::QuorvelProcess& run, const Json& platform,
                                    const std::string& script) {
  run.dir().WriteFile("platform.json", platform.dump());
  run.dir().WriteFile("script.txt", script);
  return run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--platform",
                     run.dir().Join("platform.json"), "--seed", "1", "--script",
                     run.dir().Join("script.txt")});
}

Json ReadJson(const test::TempFolder& dir, const std::string& name) {
  Json doc = Json::parse(dir.ReadFile(name), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << name << " is not JSON";
  return doc;
}

TEST(WiringE2e, AnExpiredGiftCodeLinkShowsTheVerdictOnTheTipLine) {
  test::QuorvelProcess run;
  const Json platform = {
      {"launch", {{"url", "quorvel://giftcode?code=OLD"}}},
      {"giftCodes", {{"OLD", {{"code", 302}, {"msg", "This code has expired."}}}}},
      {"giftCodeDelay", 0.1}};
  test::QuorvelResult r = RunWithPlatform(run, platform,
                                          "wait 1\n"
                                          "expect-text GameMaster/TipLine/Tips/Tip \"This code has "
                                          "expired.\"\n"
                                          "quit\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST(WiringE2e, TheDailyChallengeLaunchOpensTheChallenge) {
  test::QuorvelProcess run;
  const Json platform = {
      {"notification", {{"fromDailyChallenge", true}}},
      {"abTests", {{"actConfig", R"({"control": {"dychl": {"trigger_levels": [1]}}})"}}}};
  std::string script;
  for (int i = 0; i < 8; ++i) script += "wait 0.2\ndump-tree step" + std::to_string(i) + ".json\n";
  script += "wait 2\ndump-tree challenge.json\nquit\n";
  test::QuorvelResult r = RunWithPlatform(run, platform, script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadJson(run.dir(), "challenge.json").value("scene", ""), "CrossChallenge");
  // The challenge route leaves the splash behind the cloud curtain (the plain way home has none).
  bool curtain = false;
  for (int i = 0; i < 8 && !curtain; ++i) {
    const Json step = ReadJson(run.dir(), "step" + std::to_string(i) + ".json");
    for (const Json& o : step.value("objects", Json::array())) {
      if (o.value("path", "") == "GameMaster/CloudTransition") curtain = true;
    }
  }
  EXPECT_TRUE(curtain) << "the daily-challenge route was not taken";
}

}  // namespace
}  // namespace qv
