// The real binary on the showcase scene: headless screenshots have the asked size and show
// something, the tree dump's rects are where taps land, taps change what the dump shows, and a
// run without any assets still works.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "e2e/quorvel_process.h"
#include "engine/sprite.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kCounter = "Canvas/Panel/Counter";
constexpr const char* kTapButton = "Canvas/Buttons/TapButton";
constexpr const char* kResetButton = "Canvas/Buttons/ResetButton";

Json ReadJson(const test::TempFolder& dir, const std::string& name) {
  Json doc = Json::parse(dir.ReadFile(name), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << name << " is not JSON";
  return doc;
}

Json Entry(const Json& dump, const std::string& path) {
  if (dump.contains("objects")) {
    for (const Json& o : dump["objects"]) {
      if (o["path"] == path) return o;
    }
  }
  return nullptr;
}

// How many different colours the picture has, counted on a coarse grid.
size_t DistinctColours(const Texture& t) {
  std::set<uint32_t> colours;
  for (int y = 0; y < t.height(); y += 8) {
    for (int x = 0; x < t.width(); x += 8) {
      const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
      colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
  }
  return colours.size();
}

TEST(ShowcaseE2e, HeadlessScreenshotHasTheAskedSizeAndIsNotBlank) {
  struct Case {
    std::vector<std::string> extra;
    int width, height;
  };
  const Case cases[] = {{{}, 1080, 1920}, {{"--size", "540x960"}, 540, 960}};
  for (const Case& c : cases) {
    test::QuorvelProcess run;
    test::QuorvelResult r = run.RunScript("frames 10\nscreenshot shots/home.png\n", c.extra);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::shared_ptr<Texture> shot = Texture::LoadFile(run.dir().Join("shots/home.png"));
    ASSERT_TRUE(shot) << "no PNG written";
    EXPECT_EQ(shot->width(), c.width);
    EXPECT_EQ(shot->height(), c.height);
    // Background gradient, panel, text and buttons: far more than a cleared frame's one colour.
    EXPECT_GT(DistinctColours(*shot), 50u) << c.width << "x" << c.height;
  }
}

TEST(ShowcaseE2e, TapsChangeTheDumpedCounterWhereTheDumpSaysTheButtonIs) {
  test::QuorvelProcess run;
  test::QuorvelResult first = run.RunScript("dump-tree before.json\n");
  ASSERT_EQ(first.exit_code, 0) << first.err;
  Json before = ReadJson(run.dir(), "before.json");
  EXPECT_EQ(before["scene"], "Showcase");
  EXPECT_EQ(Entry(before, kCounter)["text"], "Taps: 0");
  Json button = Entry(before, kTapButton);
  ASSERT_TRUE(button.contains("rect")) << "no rect for " << kTapButton;
  EXPECT_EQ(button["interactable"], true);
  const Json& rect = button["rect"];
  double cx = rect["x"].get<double>() + rect["width"].get<double>() / 2;
  double cy = rect["y"].get<double>() + rect["height"].get<double>() / 2;

  // Once by coordinates taken from the dump, once by path, at two screen sizes.
  for (const char* size : {"1080x1920", "720x1280"}) {
    std::ostringstream script;
    script << "tap " << cx << " " << cy << "\n"
           << "tap-object " << kTapButton << "\n"
           << "wait 0.5\n"
           << "dump-tree after.json\n"
           << "expect-text " << kCounter << " Taps: 2\n"
           << "tap-object " << kResetButton << "\n"
           << "expect-text " << kCounter << " Taps: 0\n";
    test::QuorvelResult r = run.RunScript(script.str(), {"--size", size});
    ASSERT_EQ(r.exit_code, 0) << size << ": " << r.err;
    EXPECT_EQ(Entry(ReadJson(run.dir(), "after.json"), kCounter)["text"], "Taps: 2") << size;
  }
}

TEST(ShowcaseE2e, RunsWithoutAnyAssets) {
  // No sprites, fonts, sounds or platform file: every lookup misses, nothing may crash.
  test::QuorvelProcess run;
  run.dir().WriteFile("empty/.keep", "");
  test::QuorvelResult r = run.RunScript(
      "tap-object Canvas/Buttons/TapButton\n"
      "expect-text Canvas/Panel/Counter Taps: 1\n"
      "screenshot shot.png\n",
      {"--assets", run.dir().Join("empty")});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::shared_ptr<Texture> shot = Texture::LoadFile(run.dir().Join("shot.png"));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1080);
}

TEST(ShowcaseE2e, WindowedScriptRunShowsTheSameScene) {
  // SDL's dummy video driver stands in for a display: the window loop, its input pumping and
  // rendering run, driven by the script.
  test::QuorvelProcess run;
  run.dir().WriteFile("script.txt",
                      "tap-object Canvas/Buttons/TapButton\n"
                      "expect-text Canvas/Panel/Counter Taps: 1\n"
                      "screenshot shot.png\n");
  test::QuorvelResult r =
      run.RunRaw({"--data-dir", run.DataDir(), "--platform", "none", "--script", "script.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::shared_ptr<Texture> shot = Texture::LoadFile(run.dir().Join("shot.png"));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 540);
  EXPECT_EQ(shot->height(), 960);
  EXPECT_GT(DistinctColours(*shot), 50u);
}

}  // namespace
}  // namespace qv
