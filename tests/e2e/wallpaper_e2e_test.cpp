// The real binary's wallpaper shop: a packaged theme unlocked by level is chosen in the shop, is
// stored, and is still the one in use (marked in the shop, shown in its preview and behind home,
// with its animation) after a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kEntry = "Canvas/HomePage/WallpaperButton";
constexpr const char* kGrid = "WallPaperShopDialog/View/Scroll/Viewport/Content/";
constexpr const char* kPreview = "WallPaperShopDialog/View/Preview/LiveWallpaper";
constexpr const char* kHomeBackground = "Canvas/HomeBackground";

const Json* Find(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o.value("path", "") == path) return &o;
  }
  return nullptr;
}

Json Read(const test::QuorvelProcess& run, const std::string& file) {
  Json doc = Json::parse(run.dir().ReadFile(file), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << file;
  return doc;
}

int CurrentTheme(const Json& prefs) {
  return prefs.contains("int") ? prefs["int"].value("key_theme_current", 0) : 0;
}

test::QuorvelResult RunGame(test::QuorvelProcess& run, const std::string& script) {
  return run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--seed", "1", "--platform", "none",
                     "--script", script});
}

TEST(WallpaperE2e, AThemeChosenInTheShopIsStoredAndStillInUseAfterARestart) {
  test::QuorvelProcess run;
  // Level 151 is playable: "Rain" (level 140) is owned, "Leaf" (280) is not. With 501 coins and
  // the shop's notice seen, home pops neither the purchase guide nor the notice over the entry.
  run.dir().WriteFile(
      "data/prefs.json",
      R"({"int":{"usr_max_passed_lvl":150,"usr_credit_amount":501,"theme_shop_new":0}})");
  run.dir().WriteFile("choose.txt", std::string("wait 2\n") + "dump-tree before.json\n" +
                                        "tap-object " + kEntry +
                                        "\n"
                                        "wait 1\n"
                                        "tap-object " +
                                        kGrid +
                                        "Paper_-5/Cell\n"
                                        "wait 1\n"
                                        "dump-prefs locked.json\n"
                                        "wait 2\n"
                                        "tap-object " +
                                        kGrid +
                                        "Paper_-4/Cell\n"
                                        "wait 1\n"
                                        "dump-prefs chosen.json\n"
                                        "quit\n");
  test::QuorvelResult r = RunGame(run, "choose.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(CurrentTheme(Read(run, "locked.json")), 0) << "a locked theme is not applied";
  EXPECT_EQ(CurrentTheme(Read(run, "chosen.json")), -4);
  // Before any choice home shows the background of the player's job title at level 150: the sea,
  // with its bubbles.
  const Json before = Read(run, "before.json");
  const Json* home = Find(before, kHomeBackground);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->value("sprite", ""), "Scenes/Game/Fish");
  EXPECT_NE(Find(before, std::string(kHomeBackground) + "/FishEffect"), nullptr);
  // Home's entries stand once each.
  for (const char* entry : {"Canvas/HomePage/WallpaperButton", "Canvas/HomePage/SettingButton",
                            "Canvas/HomeBackground"}) {
    int seen = 0;
    for (const Json& o : before["objects"]) seen += o.value("path", "") == entry ? 1 : 0;
    EXPECT_EQ(seen, 1) << entry;
  }

  run.dir().WriteFile("again.txt", std::string("wait 2\n") +
                                       "dump-prefs restart.json\n"
                                       "dump-tree home.json\n"
                                       "tap-object " +
                                       kEntry +
                                       "\n"
                                       "wait 1\n"
                                       "dump-tree shop.json\n"
                                       "quit\n");
  r = RunGame(run, "again.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(CurrentTheme(Read(run, "restart.json")), -4);
  // Home's background shows the chosen theme's picture with the rain over it, and nothing of the
  // former sea.
  const Json after = Read(run, "home.json");
  home = Find(after, kHomeBackground);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->value("sprite", ""), "Scenes/Game/Rain");
  EXPECT_NE(Find(after, std::string(kHomeBackground) + "/RainEffect"), nullptr);
  EXPECT_EQ(Find(after, std::string(kHomeBackground) + "/FishEffect"), nullptr);
  const Json tree = Read(run, "shop.json");
  EXPECT_NE(Find(tree, std::string(kGrid) + "Paper_-4/Cell/InUse"), nullptr);
  EXPECT_EQ(Find(tree, std::string(kGrid) + "Paper_-1/Cell/InUse"), nullptr);
  // The theme in use leads the grid and the preview shows its picture.
  const Json* first = Find(tree, std::string(kGrid) + "Paper_-4");
  const Json* second = Find(tree, std::string(kGrid) + "Paper_-1");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_LT((*first)["rect"].value("x", 0.0), (*second)["rect"].value("x", 0.0));
  const Json* preview = Find(tree, kPreview);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->value("sprite", ""), "Scenes/Game/Rain");
}

}  // namespace
}  // namespace qv
